// The failures that tests switch on (probe.h), as the parts of the host that can fail read
// them.
#pragma once

#include "sim/runner/probe.h"
#include "sim/world/world.h"

namespace sim {

bool FaultActive(Fault fault);
bool ArmedFaultFor(Fault fault, const char* name, const char* className);
// Also true when the fault is aimed at this name or this class. It runs on every
// oapiGetVesselInterface: while no fault is armed it is one test. Empty or null texts match
// nothing.
inline bool FaultActiveFor(Fault fault, const char* name, const char* className) {
    return gWorld.faultArmed && ArmedFaultFor(fault, name, className);
}

}  // namespace sim
