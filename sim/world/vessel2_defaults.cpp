// The base VESSEL2 callbacks: the host's default behaviour for what a module leaves alone.
#include "host/oapi.h"
#include "host/vessel.h"

// Gives the VESSEL2 callbacks their default bodies: saving and loading go through VESSEL's
// default-state functions, and the others do nothing or return 0.
VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) {}
VESSEL2::~VESSEL2() {}

void VESSEL2::clbkSetClassCaps(FILEHANDLE cfg) {}

void VESSEL2::clbkSaveState(FILEHANDLE scn) {
    SaveDefaultState(scn);
}

// Reads until oapiReadScenario_nextline returns false; each line goes to ParseScenarioLineEx,
// which stores into the vessel's record and not into status.
void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) ParseScenarioLineEx(line, status);
}

void VESSEL2::clbkPostCreation() {}
void VESSEL2::clbkPostStep(double simt, double simdt, double mjd) {}
void VESSEL2::clbkVisualCreated(VISHANDLE vis, int refcount) {}
void VESSEL2::clbkVisualDestroyed(VISHANDLE vis, int refcount) {}
void VESSEL2::clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC) {}
int VESSEL2::clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) {
    return 0;
}
