// Events of the run, handed to the sink that the command line or a test installs, and the
// host's warnings.
#include "sim/world/events.h"

#include <cstdio>

#include "sim/world/world.h"

namespace sim {

namespace {
constexpr const char* kWarningPrefix = "keldron-sim: warning: ";
}  // namespace

void EmitEvent(const char* kind, const std::string& text) {
    if (gWorld.eventSink) gWorld.eventSink(gWorld.eventUser, gWorld.simTime, kind, text.c_str());
}

void Warn(const std::string& text) {
    // One line, whatever the text holds (names and lines come from files).
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (gWorld.hooks.warned) gWorld.hooks.warned(line);
    fprintf(stderr, "%s%s\n", kWarningPrefix, line.c_str());
}

}  // namespace sim
