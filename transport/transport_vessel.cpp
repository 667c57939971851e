#include "transport/transport_vessel.h"

#include <new>

#include "transport/class_caps.h"
#include "transport/keys.h"
#include "transport/post_step.h"
#include "transport/scenario_state.h"

#define TRANSPORT_EXPORT extern "C" __attribute__((visibility("default")))

KELDRONTRANSPORT::KELDRONTRANSPORT(OBJHANDLE hVessel, int flightModel)
    : VESSEL2(hVessel, flightModel) {}

KELDRONTRANSPORT::~KELDRONTRANSPORT() {
    transport.crew.Detach();
}

void KELDRONTRANSPORT::clbkSetClassCaps(FILEHANDLE cfg) {
    SetTransportClassCaps(*this, transport);
}

void KELDRONTRANSPORT::clbkSaveState(FILEHANDLE scn) {
    SaveTransportState(*this, transport, scn);
}

void KELDRONTRANSPORT::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    LoadTransportState(*this, transport, scn, status);
}

void KELDRONTRANSPORT::clbkPostStep(double simt, double simdt, double mjd) {
    TransportPostStep(transport);
}

void KELDRONTRANSPORT::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hdc) {
    VESSEL2::clbkDrawHUD(mode, hps, hdc);
    DrawMessageLine(transport.message, hps, hdc);
}

int KELDRONTRANSPORT::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    return ConsumeTransportKey(*this, transport, key, down, kstate);
}

TRANSPORT_EXPORT VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
    return new (std::nothrow) KELDRONTRANSPORT(hVessel, flightModel);
}

TRANSPORT_EXPORT void ovcExit(VESSEL* vessel) {
    delete static_cast<KELDRONTRANSPORT*>(vessel);
}
