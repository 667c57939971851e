// The hangar's keyboard commands: crew selection, EVA or transfer, ejection, the status line,
// the forced EVA mesh, the add-crew dialog and seven door keys.
#pragma once

#include "host/host_types.h"
#include "vessel_kit/key_result.h"

class VESSEL;
struct HangarState;

KeyResult ConsumeHangarKey(VESSEL& vessel, HangarState& h, DWORD key, bool down,
                           const char* kstate);
