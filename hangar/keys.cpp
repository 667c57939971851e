/*
 * Looks a pressed key up in a table and carries out the row it finds on the hangar's shared state.
 * Crew keys go on to the crew console, while the others change the EVA mesh, start the add-crew
 * dialog or toggle a door. A door key only sets the door's state; the motion follows in
 * AdvanceDoors during later steps.
 */
#include "hangar/keys.h"

#include "hangar/add_crew_dialog.h"
#include "hangar/class_caps.h"
#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "host/keys.h"
#include "host/vessel.h"
#include "vessel_kit/crew_console.h"
#include "vessel_kit/hud_message.h"

namespace {

enum class KeyAction { CrewConsole, EvaMesh, AddCrew, Door };

struct KeyCommand {
    DWORD key;
    bool ignoredWithModifiers;  // a held Shift or Control leaves the key to the host
    KeyAction action;
    int door;  // for KeyAction::Door
    // Returned as it stands once the action has run, so kKeyLeftToHost here does not mean that
    // nothing happened: key 3 toggles door 5 and is still left to the host.
    KeyResult result;
};

const KeyCommand kKeyCommands[] = {
    {OAPI_KEY_E, true, KeyAction::CrewConsole, 0, kKeyTaken},
    {OAPI_KEY_1, true, KeyAction::CrewConsole, 0, kKeyTaken},
    {OAPI_KEY_2, true, KeyAction::CrewConsole, 0, kKeyTaken},
    {OAPI_KEY_S, false, KeyAction::CrewConsole, 0, kKeyTaken},
    {OAPI_KEY_ESCAPE, true, KeyAction::CrewConsole, 0, kKeyTaken},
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
// Both formats take an integer, two strings and an integer, an order that edits must keep.
constexpr CrewConsoleTexts kConsoleTexts = {
    "Slot %i  %s \"%s\" aged %i Selected for EVA or Transfer, please press \"E\" to EVA",
    "Slot %i %s \"%s\" aged %i Selected for EVA or Transfer, please press \"E\" to EVA",
    kHangarSeats,
};

void ForceEvaMesh(HangarState& h) {
    h.crew.SetEvaMeshOverride(kForcedEvaMesh);
    ShowMessage(h.message, "Mesh changed");
}

void Perform(VESSEL& vessel, HangarState& h, const KeyCommand& command) {
    switch (command.action) {
        case KeyAction::CrewConsole:
            // Five keys share this action, so the key itself is passed on to tell them apart.
            PerformCrewConsoleKey({h.crew, h.selectedSlot, h.message, kConsoleTexts}, vessel,
                                  command.key);
            return;
        case KeyAction::EvaMesh:
            return ForceEvaMesh(h);
        case KeyAction::AddCrew:
            return StartAddCrew(h);
        case KeyAction::Door:
            // Toggles without the airlock interlock of the action areas, which holds only while no
            // row names door 3 or 4.
            return ToggleDoor(h, command.door);
    }
}

}  // namespace

KeyResult ConsumeHangarKey(VESSEL& vessel, HangarState& h, DWORD key, bool down,
                           const char* kstate) {
    // Acting on releases too would undo a door key: closed (0) becomes opening (3), then closing
    // (2).
    if (!down) return kKeyLeftToHost;
    for (const KeyCommand& command : kKeyCommands) {
        if (command.key != key) continue;
        if (command.ignoredWithModifiers && ModifierHeld(kstate)) return kKeyLeftToHost;
        Perform(vessel, h, command);
        return command.result;
    }
    return kKeyLeftToHost;
}
