// The host's input box: one open box at a time, answered or cancelled from outside.
#include "host/text.h"
#include "sim/world.h"

namespace sim {

bool InputBoxOpen() {
    return TheWorld().inputBox.open;
}

const char* InputBoxTitle() {
    const InputBox& box = TheWorld().inputBox;
    return box.open ? box.title.c_str() : "";
}

// False means that no box was open or that the callback refused the text; a refusal leaves the box
// open, so it can be answered again. Without a callback the text is accepted.
bool AnswerInputBox(const char* text) {
    InputBox& box = TheWorld().inputBox;
    if (!box.open) return false;
    CopyText(box.answer, sizeof box.answer, text);
    // If the callback opens a new box, the serial goes from, say, 3 to 4; the comparison below
    // then fails and the new box stays open.
    uint64_t serial = box.serial;
    bool accepted = true;
    if (box.callback) {
        CallbackScope scope;
        accepted = box.callback(&box, box.answer, box.userData);
    }
    if (accepted && box.serial == serial) box.open = false;  // unless the callback opened another
    ReportDebugLine();
    return accepted;
}

void CancelInputBox() {
    // The callback is not called.
    TheWorld().inputBox.open = false;
}

void ResetInputBox() {
    InputBox& box = TheWorld().inputBox;
    // The serial is carried over the reset, so a box opened afterwards does not reuse an earlier
    // number.
    uint64_t serial = box.serial;
    box = InputBox();
    box.serial = serial;
}

}  // namespace sim

void oapiOpenInputBox(const char* title, InputBoxClbk clbk, const char* buf, int vislen,
                      void* usrdata) {
    sim::InputBox& box = sim::TheWorld().inputBox;
    box.open = true;
    box.title = title ? title : "";
    box.callback = clbk;
    box.userData = usrdata;
    ++box.serial;
    sim::EmitEvent("INPUTBOX", sim::Quoted(box.title));
}
