#include "sound/sound_log.h"

#include "host/host_files.h"
#include "sound/sound_link.h"

namespace {

// Written once, when the file is created: a title, 29 '*' and an empty line.
constexpr char kLogHeader[] =
    "Orbiter Sound Log Started\n"
    "*****************************\n"
    "\n";
// Starts every entry: 38 '-'.
constexpr char kEntrySeparator[] = "--------------------------------------";

// The log exists afterwards, with its header if it had to be created; false when it can
// neither be opened nor created.
bool OpenOrCreateLog() {
    FILE* log = HostOpenFile(SOUND_LOG_FILE, "r+t");
    if (!log) {
        log = HostOpenFile(SOUND_LOG_FILE, "w+t");
        if (!log) return false;
        fprintf(log, "%s", kLogHeader);
    }
    fclose(log);
    return true;
}

}  // namespace

void WriteSoundLog(const char* message, const char* second) {
    SoundPluginLink& link = TheSoundLink();
    if (link.logEntries >= kMaxSoundLogEntries) return;
    // Appending to a log that could not be created would make one without its header.
    if (!OpenOrCreateLog()) return;
    FILE* log = HostOpenFile(SOUND_LOG_FILE, "a+t");
    if (!log) return;
    fprintf(log, "%s\n", kEntrySeparator);
    if (message) fprintf(log, "%s\n", message);
    if (second) fprintf(log, "%s\n", second);
    link.logEntries += 1;
    fclose(log);
}
