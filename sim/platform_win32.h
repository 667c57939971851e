// The host's pieces that only Windows needs: there the module's own calls into the operating
// system are the real ones, so the host works on the real file system and loader too.
#pragma once

#ifdef _WIN32

#include <cstdio>
#include <string>

// No platform header here: hud_text_win32.cpp must not see the platform's TextOutA.

namespace sim {

struct LoadedLibrary;

// Makes the tree root the working folder, as the simulator runs in its installation folder,
// so that relative host paths resolve there. Returns the root as an absolute path.
std::string EnterWorkingFolder(const std::string& root);

// fopen of a module's host path, relative to the working folder; none when refused.
FILE* OpenHostFile(const char* path, const char* mode);

// LoadLibrary by full path; none with the loader's reason on failure.
void* OpenLibraryFile(const std::string& path, std::string* reason);
void CloseLibraryFile(void* handle);

// A library that something in the process loaded through the real loader (the module loads
// the crew plug-in itself), taken into the host's list with a reference of its own. None when
// no library of that file name is loaded.
LoadedLibrary* AdoptLoadedLibrary(const char* fileName);

// The host's HUD recorder behind its TextOutA (hud.cpp); 0 when hdc is not the frame drawn.
int RecordHudText(void* hdc, int x, int y, const char* text, int count);
// The platform's own TextOutA, for device contexts that are not the host's.
int PlatformTextOut(void* hdc, int x, int y, const char* text, int count);

}  // namespace sim

#endif
