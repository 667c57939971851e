// Events of the run, handed to the sink that the command line or a test installs.
#include "host/text.h"
#include "sim/world.h"

namespace sim {

namespace {
EventSink eventSink = nullptr;
void* eventUser = nullptr;
constexpr size_t kControlEscapeCapacity = 5;  // "\xNN" and the terminator
}  // namespace

void SetEventSink(EventSink sink, void* user) {
    eventSink = sink;
    eventUser = user;
}

void EmitEvent(const char* kind, const std::string& text) {
    if (eventSink) eventSink(eventUser, TheWorld().simTime, kind, text.c_str());
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char escape[kControlEscapeCapacity];
            FormatText(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace sim
