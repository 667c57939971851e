// The transport's keyboard commands: crew selection, EVA or transfer through the docking
// port, ejection, the airlock and the status line.
#pragma once

#include "host/host_types.h"

class VESSEL;
struct TransportState;

// 1 when the transport took the key, 0 to leave it to the host.
int ConsumeTransportKey(const VESSEL& vessel, TransportState& t, DWORD key, bool down,
                        const char* kstate);
