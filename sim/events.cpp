// Events of the run, handed to the sink that the command line or a test installs.
#include "sim/world.h"

namespace sim {

namespace {
EventSink eventSink = nullptr;
void* eventUser = nullptr;
}  // namespace

void SetEventSink(EventSink sink, void* user) {
    eventSink = sink;
    eventUser = user;
}

void EmitEvent(const char* kind, const std::string& text) {
    if (eventSink) eventSink(eventUser, TheWorld().simTime, kind, text.c_str());
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace sim
