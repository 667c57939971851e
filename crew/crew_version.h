// The installed crew plug-in's version, read once per process from its version file.
#pragma once

// Version file of the crew plug-in, relative to the simulator's working folder.
constexpr char kCrewVersionFile[] = "meshes\\UMmu\\ver.dtf";
// The crew module works with version 2 or later; below counts as outdated.
constexpr float kRequiredCrewVersion = 2.0f;
// Characters of the version file's first line that are converted.
constexpr int kVersionLineMaxChars = 13;

// The version as the first line of the version file gives it, or -1 when the file cannot be
// opened. The first value other than 0 is kept for the life of the process; while none has
// been read (file missing, or its text gives 0) every call reads the file again.
float InstalledCrewVersion();

// The leading decimal number of a text (leading blanks skipped, optional sign, digits with an
// optional fraction and exponent); 0 when the text does not start with one (or with one
// of more than 63 characters).
double ParseVersionText(const char* text);
