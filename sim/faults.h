// Failures on demand: the switches that tests turn on through sim::SetFault, read by the parts
// of the host that can be made to fail.
#pragma once

#include "sim.h"

namespace sim {

// True while the fault is switched on.
bool FaultActive(Fault fault);
// Switches every fault off (a fresh start of the world).
void ClearFaults();

}  // namespace sim
