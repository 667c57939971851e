/*
 * One on/off flag per fault, set and read by index; an index past the end is ignored when set and
 * reads as off.
 */
#include "sim/faults.h"

#include <cstddef>

namespace sim {
namespace {

// LibraryAbsent has to stay the last enumerator, or later ones fall outside the array.
constexpr size_t kFaultCount = static_cast<size_t>(Fault::LibraryAbsent) + 1;

bool gFaults[kFaultCount] = {};

size_t FaultIndex(Fault fault) {
    return static_cast<size_t>(fault);
}

}  // namespace

void SetFault(Fault fault, bool on) {
    size_t index = FaultIndex(fault);
    if (index < kFaultCount) gFaults[index] = on;
}

bool FaultActive(Fault fault) {
    size_t index = FaultIndex(fault);
    return index < kFaultCount && gFaults[index];
}

void ClearFaults() {
    for (bool& fault : gFaults) fault = false;
}

}  // namespace sim
