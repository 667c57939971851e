/*
 * Routes buffered key presses for the transport: the crew console is offered each unmodified press
 * first, and only one it declines can toggle the airlock.
 */
#include "transport/keys.h"

#include "host/keys.h"
#include "host/vessel.h"
#include "transport/class_caps.h"
#include "transport/transport_state.h"
#include "vessel_kit/crew_console.h"

namespace {

constexpr char kSelectedFormat[] =
    "Slot %i %s \"%s\" aged %i selected, press \"E\" for EVA or transfer";
constexpr CrewConsoleTexts kConsoleTexts = {kSelectedFormat, kSelectedFormat, kTransportSeats};

void ToggleAirlock(TransportState& t) {
    const int32_t state = t.crew.AirlockState() ? 0 : 1;
    // The text appears only when the change reports 1, so otherwise the line never claims a state
    // that was not set.
    if (SetTransportAirlock(t, state) == 1)
        ShowMessage(t.message, state ? "Airlock open" : "Airlock closed");
}

}  // namespace

KeyResult ConsumeTransportKey(const VESSEL& vessel, TransportState& t, DWORD key, bool down,
                              const char* kstate) {
    // Releases are left to the host too; otherwise one tap of A would toggle the airlock twice.
    if (!down || ModifierHeld(kstate)) return kKeyLeftToHost;
    if (PerformCrewConsoleKey({t.crew, t.selectedSlot, t.message, kConsoleTexts}, vessel, key))
        return kKeyTaken;
    if (key != OAPI_KEY_A) return kKeyLeftToHost;
    ToggleAirlock(t);
    return kKeyTaken;
}
