// The hangar's keyboard commands.
#pragma once

#include "host/host_types.h"

class VESSEL;
struct HangarState;

// 1 when the hangar took the key, 0 to leave it to the host.
int ConsumeHangarKey(VESSEL& vessel, HangarState& h, DWORD key, bool down, const char* kstate);
