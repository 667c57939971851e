// The host's input box as the command line and the tests answer or cancel it (sim.h). An
// answer goes to the callback of the vessel that opened the box, as that vessel's call.
#include "sim/world/input_box.h"
#include "host/text.h"
#include "sim/face/sim.h"
#include "sim/world/callbacks.h"
#include "sim/world/hud.h"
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

}  // namespace sim
