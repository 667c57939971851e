// The hangar's keyboard commands: crew selection, EVA or transfer, ejection, the status line,
// the forced EVA mesh, the add-crew dialog and seven door keys.
#pragma once

#include "host/host_types.h"

class VESSEL;
struct HangarState;

// What the hangar answers the host for a key event.
enum KeyResult : int {
    kKeyLeftToHost = 0,  // not the hangar's, or used but still left to the host (M, doors)
    kKeyTaken = 1,       // the hangar took the key
};

KeyResult ConsumeHangarKey(VESSEL& vessel, HangarState& h, DWORD key, bool down,
                           const char* kstate);
