#include "vessel_kit/crew_console.h"

#include "crew/crew_manager.h"
#include "crew/eva_messages.h"
#include "host/keys.h"
#include "host/vessel.h"
#include "vessel_kit/hud_message.h"

namespace {

constexpr char kNobodyToSelect[] = "Sorry no one aboard unable to select";

void SendSelectedOnEva(const CrewConsole& c) {
    const EvaResult result = c.crew.SendSlotOnEva(c.selectedSlot);
    if (result == kTransferDone) {
        ShowFormattedMessage(c.message, kTransferDoneFormat, c.crew.LastDepartureName());
    } else if (result == kEvaDone) {
        ShowFormattedMessage(c.message, kEvaDoneFormat, c.crew.LastDepartureName());
    } else if (const char* text = EvaFailureText(result)) {
        ShowMessage(c.message, text);
    }
    if (result == kTransferDone || result == kEvaDone) c.selectedSlot = 0;
}

// Moves the selection one slot (+1 next, -1 previous) within the members aboard and shows the
// member selected.
void SelectMember(const CrewConsole& c, int32_t step) {
    const int32_t n = c.crew.MemberCount();
    if (n == 0) return ShowMessage(c.message, kNobodyToSelect);
    // The selection stops at either end instead of wrapping: with three aboard, key 1 at slot 2
    // stays at 2 and shows that member again.
    if (step > 0 && c.selectedSlot < n - 1) ++c.selectedSlot;
    if (step < 0 && c.selectedSlot > 0) --c.selectedSlot;
    const int32_t slot = c.selectedSlot;
    const char* format = step > 0 ? c.texts.nextMemberFormat : c.texts.previousMemberFormat;
    // The format is one of the vessel's own constant texts, never outside text.
    ShowFormattedMessage(c.message, format, static_cast<int>(slot), c.crew.MemberRole(slot),
                         c.crew.MemberName(slot), static_cast<int>(c.crew.MemberAge(slot)));
}

void ShowCrewStatus(const CrewConsole& c, const VESSEL& vessel) {
    const int32_t n = c.crew.MemberCount();
    ShowFormattedMessage(c.message, "%i souls aboard ship %s, %i seats available",
                         static_cast<int>(n), vessel.GetName(),
                         static_cast<int>(c.texts.seats - n));
}

void EjectSelected(const CrewConsole& c) {
    const EvaResult result = c.crew.EjectSlot(c.selectedSlot);
    if (result == kEvaDone)
        ShowFormattedMessage(c.message, "%s EJECTED", c.crew.LastDepartureName());
    else if (result == kEvaHandoffUnwritten)
        ShowMessage(c.message, kHandoffUnwrittenText);
    c.selectedSlot = 0;
}

}  // namespace

bool PerformCrewConsoleKey(const CrewConsole& console, const VESSEL& vessel, DWORD key) {
    switch (key) {
        case OAPI_KEY_E:
            SendSelectedOnEva(console);
            return true;
        case OAPI_KEY_1:
            SelectMember(console, +1);
            return true;
        case OAPI_KEY_2:
            SelectMember(console, -1);
            return true;
        case OAPI_KEY_ESCAPE:
            EjectSelected(console);
            return true;
        case OAPI_KEY_S:
            ShowCrewStatus(console, vessel);
            return true;
        default:
            return false;
    }
}
