// The host's input box: one open box at a time. The box remembers the vessel that opened it and
// closes when that vessel goes, so that no answer calls into a deleted vessel.
#include "sim/world/input_box.h"

#include "sim/formats/event_text.h"
#include "sim/world/callbacks.h"
#include "sim/world/events.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

void CloseInputBoxOf(uint32_t owner) {
    InputBox& box = gWorld.inputBox;
    if (box.open && owner != 0 && box.owner == owner) box.open = false;
}

}  // namespace sim

void oapiOpenInputBox(const char* title, InputBoxClbk clbk, const char* buf, int vislen,
                      void* usrdata) {
    sim::InputBox& box = sim::gWorld.inputBox;
    box.open = true;
    box.title = title ? title : "";
    box.initialText = buf ? buf : "";
    box.width = vislen;
    const sim::VesselRecord* opener = sim::CallingRecord();
    box.owner = opener ? opener->token : 0;
    box.callback = clbk;
    box.userData = usrdata;
    ++box.serial;
    sim::EmitEvent("INPUTBOX", sim::QuotedEventText(box.title));
}
