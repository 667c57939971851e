// Failures on demand as tests switch them on (probe.h); the world keeps the switches
// (faults.h).
#include "sim/world/faults.h"
#include "sim/face/probe.h"

namespace sim {

void SetFault(Fault fault, bool on) {
    ArmFault(fault, on);
}

void SetFaultFor(Fault fault, const std::string& nameOrClass, bool on) {
    ArmFaultFor(fault, nameOrClass, on);
}

}  // namespace sim
