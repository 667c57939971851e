#include "transport/keys.h"

#include "crew/eva_messages.h"
#include "host/keys.h"
#include "host/vessel.h"
#include "transport/class_caps.h"
#include "transport/transport_state.h"

namespace {

constexpr int kKeyTaken = 1, kKeyLeftToHost = 0;

void SendSelectedOut(TransportState& t) {
    const int32_t result = t.crew.SendOnEva(t.crew.MemberName(t.selectedSlot));
    if (result == kTransferDone)
        PutMessage(t.message, kTransferDoneFormat, t.crew.LastDepartureName());
    else if (result == kEvaDone)
        PutMessage(t.message, kEvaDoneFormat, t.crew.LastDepartureName());
    else if (const char* text = EvaFailureText(result))
        PutMessage(t.message, "%s", text);
    if (result == kTransferDone || result == kEvaDone) t.selectedSlot = 0;
}

// Moves the selection one slot (+1 next, -1 previous) within the members aboard.
void SelectMember(TransportState& t, int32_t step) {
    const int32_t n = t.crew.MemberCount();
    if (n == 0) return PutMessage(t.message, "Sorry no one aboard unable to select");
    if (step > 0 && t.selectedSlot < n - 1) ++t.selectedSlot;
    if (step < 0 && t.selectedSlot > 0) --t.selectedSlot;
    const int32_t slot = t.selectedSlot;
    PutMessage(t.message, "Slot %i %s \"%s\" aged %i selected, press \"E\" for EVA or transfer",
               static_cast<int>(slot), t.crew.MemberRole(slot), t.crew.MemberName(slot),
               static_cast<int>(t.crew.MemberAge(slot)));
}

void EjectSelected(TransportState& t) {
    if (t.crew.EjectMember(t.crew.MemberName(t.selectedSlot)) == kEvaDone)
        PutMessage(t.message, "%s EJECTED", t.crew.LastDepartureName());
    t.selectedSlot = 0;
}

void ToggleAirlock(TransportState& t) {
    const int32_t state = t.crew.airlockState ? 0 : 1;
    if (SetTransportAirlock(t, state) == 1)
        PutMessage(t.message, "%s", state ? "Airlock open" : "Airlock closed");
}

void ShowCrewStatus(const VESSEL& vessel, TransportState& t) {
    const int32_t n = t.crew.MemberCount();
    PutMessage(t.message, "%i souls aboard ship %s, %i seats available", static_cast<int>(n),
               vessel.GetName(), static_cast<int>(kTransportSeats - n));
}

}  // namespace

int ConsumeTransportKey(const VESSEL& vessel, TransportState& t, DWORD key, bool down,
                        const char* kstate) {
    if (!down || ModifierHeld(kstate)) return kKeyLeftToHost;
    switch (key) {
        case OAPI_KEY_E:
            SendSelectedOut(t);
            return kKeyTaken;
        case OAPI_KEY_1:
            SelectMember(t, +1);
            return kKeyTaken;
        case OAPI_KEY_2:
            SelectMember(t, -1);
            return kKeyTaken;
        case OAPI_KEY_ESCAPE:
            EjectSelected(t);
            return kKeyTaken;
        case OAPI_KEY_A:
            ToggleAirlock(t);
            return kKeyTaken;
        case OAPI_KEY_S:
            ShowCrewStatus(vessel, t);
            return kKeyTaken;
        default:
            return kKeyLeftToHost;
    }
}
