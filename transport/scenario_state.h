// The transport's scenario lines: the host's standard lines (docking included), its airlock
// state "AIRLOCK 0|1" and one UMMUCREW line per member.
#pragma once

#include "host/host_types.h"

class VESSEL;
struct TransportState;

void SaveTransportState(const VESSEL& vessel, const TransportState& t, FILEHANDLE scn);
void LoadTransportState(const VESSEL& vessel, TransportState& t, FILEHANDLE scn, void* status);
