// The crew transport vessel class: the host's view of one small transport with a docking port
// and a crew of up to four.
#pragma once

#include "host/vessel.h"
#include "transport/transport_state.h"

class KELDRONTRANSPORT : public VESSEL2 {
  public:
    using VESSEL2::VESSEL2;  // vessel handle and flight model
    ~KELDRONTRANSPORT() override;

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hdc) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;

    TransportState transport{};
};
