// Failures on demand, kept in the world: the switches that tests turn on and the parts of the
// host that can be made to fail read.
#include "sim/world/faults.h"

#include <algorithm>

#include "sim/world/world.h"

namespace sim {

namespace {

// Keeps two kinds of switches in the world, one flag per fault that holds for everything and a
// list of faults aimed at a name or class. Both arming functions end by recomputing one summary
// flag, which FaultActiveFor tests first so that the list is not walked while nothing is armed.
// Code that changes either kind must refresh that flag, or FaultActiveFor misses the change.
size_t FaultIndex(Fault fault) {
    return static_cast<size_t>(fault);
}

void NoteWhetherArmed() {
    // Recomputed from all switches, since turning one fault off must not hide another that is
    // still on.
    bool armed = !gWorld.targetedFaults.empty();
    for (bool on : gWorld.faults) armed = armed || on;
    gWorld.faultArmed = armed;
}

}  // namespace

void ArmFault(Fault fault, bool on) {
    size_t index = FaultIndex(fault);
    if (index < kFaultCount) gWorld.faults[index] = on;
    NoteWhetherArmed();
}

void ArmFaultFor(Fault fault, const std::string& nameOrClass, bool on) {
    std::vector<TargetedFault>& aimed = gWorld.targetedFaults;
    // Removing an equal entry first means that arming twice leaves one entry, and a single
    // switch-off is enough.
    aimed.erase(std::remove_if(aimed.begin(), aimed.end(),
                               [&](const TargetedFault& t) {
                                   return t.fault == fault &&
                                          EqualsIgnoreCase(t.nameOrClass.c_str(),
                                                           nameOrClass.c_str());
                               }),
                aimed.end());
    if (on) aimed.push_back(TargetedFault{fault, nameOrClass});
    NoteWhetherArmed();
}

bool FaultActive(Fault fault) {
    size_t index = FaultIndex(fault);
    return index < kFaultCount && gWorld.faults[index];
}

bool ArmedFaultFor(Fault fault, const char* name, const char* className) {
    if (FaultActive(fault)) return true;
    for (const TargetedFault& aimed : gWorld.targetedFaults) {
        if (aimed.fault != fault) continue;
        const char* target = aimed.nameOrClass.c_str();
        if ((name && *name && EqualsIgnoreCase(target, name)) ||
            (className && *className && EqualsIgnoreCase(target, className)))
            return true;
    }
    return false;
}

bool FaultActiveFor(Fault fault, const char* name, const char* className) {
    return gWorld.faultArmed && ArmedFaultFor(fault, name, className);
}

}  // namespace sim
