// The callbacks in the order the host first calls them: class set-up, scenario lines, steps,
// keys and the head-up display, and the save.
#include "transport/transport_vessel.h"

#include "transport/class_caps.h"
#include "transport/keys.h"
#include "transport/post_step.h"
#include "transport/scenario_state.h"

KELDRONTRANSPORT::~KELDRONTRANSPORT() {
    transport.crew.Detach();
}

void KELDRONTRANSPORT::clbkSetClassCaps(FILEHANDLE /*cfg: the class config is not read*/) {
    SetTransportClassCaps(*this, transport);
}

void KELDRONTRANSPORT::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    LoadTransportState(*this, transport, scn, status);
}

void KELDRONTRANSPORT::clbkPostStep(double /*simt*/, double /*simdt*/, double /*mjd*/) {
    TransportPostStep(transport);
}

int KELDRONTRANSPORT::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    return ConsumeTransportKey(*this, transport, key, down, kstate);
}

void KELDRONTRANSPORT::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hdc) {
    VESSEL2::clbkDrawHUD(mode, hps, hdc);
    DrawHudMessage(transport.message, hps, hdc);
}

void KELDRONTRANSPORT::clbkSaveState(FILEHANDLE scn) {
    SaveTransportState(*this, transport, scn);
}
