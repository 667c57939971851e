// Failures on demand as tests switch them on (probe.h); the recorder keeps the switches and
// the world asks it.
#include "sim/face/probe.h"
#include "sim/recorder/recorder.h"

namespace sim {

void SetFault(Fault fault, bool on) {
    ArmFault(fault, on);
}

void SetFaultFor(Fault fault, const std::string& nameOrClass, bool on) {
    ArmFaultFor(fault, nameOrClass, on);
}

}  // namespace sim
