// Failures on demand: the switches that tests turn on, for everything or aimed at one vessel
// name or class, read by the parts of the host that can be made to fail.
#include "sim/runner/faults.h"

#include <algorithm>

#include "sim/runner/probe.h"
#include "sim/world/world.h"

namespace sim {

namespace {

size_t FaultIndex(Fault fault) {
    return static_cast<size_t>(fault);
}

void NoteWhetherArmed() {
    bool armed = !gWorld.targetedFaults.empty();
    for (bool on : gWorld.faults) armed = armed || on;
    gWorld.faultArmed = armed;
}

}  // namespace

void SetFault(Fault fault, bool on) {
    size_t index = FaultIndex(fault);
    if (index < kFaultCount) gWorld.faults[index] = on;
    NoteWhetherArmed();
}

void SetFaultFor(Fault fault, const std::string& nameOrClass, bool on) {
    std::vector<TargetedFault>& aimed = gWorld.targetedFaults;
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

}  // namespace sim
