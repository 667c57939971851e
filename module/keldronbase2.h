// The hangar vessel class: the host's view of one hangar base.
#pragma once

#include "hangar/hangar_state.h"
#include "host/vessel.h"

// Passes the host's callbacks on to the hangar functions, which all work on the one HangarState
// held here. The constructor sets up the doors before the host can call back; the destructor
// forgets the crew dialog, then detaches the crew.
class KELDRONBASE2 : public VESSEL2 {
  public:
    KELDRONBASE2(OBJHANDLE hVessel, int flightModel);
    ~KELDRONBASE2() override;

    void clbkSetClassCaps(FILEHANDLE cfg) override;
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;
    void clbkPostCreation() override;
    void clbkPostStep(double simt, double simdt, double mjd) override;
    void clbkVisualCreated(VISHANDLE vis, int refcount) override;
    void clbkVisualDestroyed(VISHANDLE vis, int refcount) override;
    void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hdc) override;
    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override;

    HangarState hangar;
};
