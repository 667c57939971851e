// The transport's keyboard commands: the crew console (selection, EVA or transfer through the
// docking port, ejection, the status line) and the airlock.
#pragma once

#include "host/host_types.h"
#include "vessel_kit/key_result.h"

class VESSEL;
struct TransportState;

// A held Shift or Control leaves every key to the host.
KeyResult ConsumeTransportKey(const VESSEL& vessel, TransportState& t, DWORD key, bool down,
                              const char* kstate);
