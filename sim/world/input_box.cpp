// The host's input box: one open box at a time, answered or cancelled from outside. The box
// remembers the vessel that opened it and closes when that vessel goes, so that no answer calls
// into a deleted vessel.
#include "sim/world/input_box.h"

#include "sim/formats/event_text.h"
#include "sim/runner/sim.h"
#include "sim/world/callbacks.h"
#include "sim/world/events.h"
#include "sim/world/hud.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

bool InputBoxOpen() {
    return gWorld.inputBox.open;
}

const char* InputBoxTitle() {
    const InputBox& box = gWorld.inputBox;
    return box.open ? box.title.c_str() : "";
}

bool AnswerInputBox(const char* text) {
    InputBox& box = gWorld.inputBox;
    if (!box.open) return false;
    CopyText(box.answer, sizeof box.answer, text);
    uint64_t serial = box.serial;
    bool accepted = true;
    if (box.callback) {
        CallbackScope scope(RecordOf(HandleFromU32(box.owner)));
        accepted = box.callback(&box, box.answer, box.userData);
    }
    if (accepted && box.serial == serial) box.open = false;  // unless the callback opened another
    ReportDebugLine();
    return accepted;
}

void CancelInputBox() {
    gWorld.inputBox.open = false;
}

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
