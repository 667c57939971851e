#include "hangar/keys.h"

#include "crew/eva_messages.h"
#include "hangar/add_crew_dialog.h"
#include "hangar/class_caps.h"
#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "host/keys.h"
#include "host/vessel.h"

namespace {

enum class KeyAction { Eva, NextMember, PreviousMember, Status, Eject, EvaMesh, AddCrew, Door };

struct KeyCommand {
    DWORD key;
    bool ignoredWithModifiers;  // a held Shift or Control leaves the key to the host
    KeyAction action;
    int door;  // for KeyAction::Door
    KeyResult result;
};

const KeyCommand kKeyCommands[] = {
    {OAPI_KEY_E, true, KeyAction::Eva, 0, kKeyTaken},
    {OAPI_KEY_1, true, KeyAction::NextMember, 0, kKeyTaken},
    {OAPI_KEY_2, true, KeyAction::PreviousMember, 0, kKeyTaken},
    {OAPI_KEY_S, false, KeyAction::Status, 0, kKeyTaken},
    {OAPI_KEY_ESCAPE, true, KeyAction::Eject, 0, kKeyTaken},
    {OAPI_KEY_C, false, KeyAction::EvaMesh, 0, kKeyTaken},
    {OAPI_KEY_M, true, KeyAction::AddCrew, 0, kKeyLeftToHost},
    // The door keys: the airlock doors (DOOR3, DOOR4) have none.
    {OAPI_KEY_G, false, KeyAction::Door, 0, kKeyLeftToHost},
    {OAPI_KEY_O, false, KeyAction::Door, 1, kKeyLeftToHost},
    {OAPI_KEY_K, false, KeyAction::Door, 2, kKeyLeftToHost},
    {OAPI_KEY_3, false, KeyAction::Door, 5, kKeyLeftToHost},
    {OAPI_KEY_4, false, KeyAction::Door, 6, kKeyLeftToHost},
    {OAPI_KEY_5, false, KeyAction::Door, 7, kKeyLeftToHost},
    {OAPI_KEY_6, false, KeyAction::Door, 8, kKeyLeftToHost},
};

constexpr char kForcedEvaMesh[] = "mmu";
constexpr char kNobodyToSelect[] = "Sorry no one aboard unable to select";

void SendSelectedOnEva(HangarState& h) {
    const int32_t result = h.crew.SendOnEva(h.crew.MemberName(h.selectedSlot));
    if (result == kTransferDone) {
        ShowFormattedMessage(h.message, kTransferDoneFormat, h.crew.LastDepartureName());
    } else if (result == kEvaDone) {
        ShowFormattedMessage(h.message, kEvaDoneFormat, h.crew.LastDepartureName());
    } else if (const char* text = EvaFailureText(result)) {
        ShowMessage(h.message, text);
    }
    if (result == kTransferDone || result == kEvaDone) h.selectedSlot = 0;
}

constexpr char kNextMemberFormat[] =
    "Slot %i  %s \"%s\" aged %i Selected for EVA or Transfer, please press \"E\" to EVA";
constexpr char kPreviousMemberFormat[] =
    "Slot %i %s \"%s\" aged %i Selected for EVA or Transfer, please press \"E\" to EVA";

// Moves the selection one slot (+1 next, -1 previous) within the members aboard and shows the
// member selected.
void SelectMember(HangarState& h, int32_t step) {
    const int32_t n = h.crew.MemberCount();
    if (n == 0) return ShowMessage(h.message, kNobodyToSelect);
    if (step > 0 && h.selectedSlot < n - 1) ++h.selectedSlot;
    if (step < 0 && h.selectedSlot > 0) --h.selectedSlot;
    const int32_t slot = h.selectedSlot;
    ShowFormattedMessage(h.message, step > 0 ? kNextMemberFormat : kPreviousMemberFormat,
                         static_cast<int>(slot), h.crew.MemberRole(slot), h.crew.MemberName(slot),
                         static_cast<int>(h.crew.MemberAge(slot)));
}

void ShowCrewStatus(const VESSEL& vessel, HangarState& h) {
    const int32_t n = h.crew.MemberCount();
    ShowFormattedMessage(h.message, "%i souls aboard ship %s, %i seats available",
                         static_cast<int>(n), vessel.GetName(), static_cast<int>(kHangarSeats - n));
}

void EjectSelected(HangarState& h) {
    if (h.crew.EjectMember(h.crew.MemberName(h.selectedSlot)) == kEvaDone)
        ShowFormattedMessage(h.message, "%s EJECTED", h.crew.LastDepartureName());
    h.selectedSlot = 0;
}

void ForceEvaMesh(HangarState& h) {
    h.crew.SetEvaMeshOverride(kForcedEvaMesh);
    ShowMessage(h.message, "Mesh changed");
}

void Perform(VESSEL& vessel, HangarState& h, const KeyCommand& command) {
    switch (command.action) {
        case KeyAction::Eva:
            return SendSelectedOnEva(h);
        case KeyAction::NextMember:
            return SelectMember(h, +1);
        case KeyAction::PreviousMember:
            return SelectMember(h, -1);
        case KeyAction::Status:
            return ShowCrewStatus(vessel, h);
        case KeyAction::Eject:
            return EjectSelected(h);
        case KeyAction::EvaMesh:
            return ForceEvaMesh(h);
        case KeyAction::AddCrew:
            return StartAddCrew(h);
        case KeyAction::Door:
            return ToggleDoor(h, command.door);
    }
}

}  // namespace

KeyResult ConsumeHangarKey(VESSEL& vessel, HangarState& h, DWORD key, bool down,
                           const char* kstate) {
    if (!down) return kKeyLeftToHost;
    for (const KeyCommand& command : kKeyCommands) {
        if (command.key != key) continue;
        if (command.ignoredWithModifiers && ModifierHeld(kstate)) return kKeyLeftToHost;
        Perform(vessel, h, command);
        return command.result;
    }
    return kKeyLeftToHost;
}
