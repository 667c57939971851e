// The sound connection's log, "OrbiterSound_Log.txt" in the simulator's working folder: a
// header when the file is new, then one entry per connection failure, at most 101 entries
// per process. Lines end as the platform's text files do.
#pragma once

#include <cstdint>

#define SOUND_LOG_FILE "OrbiterSound_Log.txt"

// Entries a process writes at most: the count is tested before each entry, so the entry
// made while it stands at 100 is still written.
constexpr int32_t kMaxSoundLogEntries = 101;

// Appends one entry: a separator line, then the message and the second text, each on its
// own line when present. A file that cannot be opened, created or appended to is skipped.
void WriteSoundLog(const char* message, const char* second);
