/*
 * Reads vessel names from the host and tells which of them a script can write as one word. The
 * names already warned about live in the caller's NameCheck, so the same one must be passed each
 * time to avoid repeats.
 */
#include "app/script/vessel_names.h"

#include <vector>

#include "app/cli/messages.h"
#include "host/oapi.h"
#include "sim/face/sim.h"

namespace app {

namespace {

constexpr size_t kNameCapacity = 256;  // vessel names, terminator included

}  // namespace

std::string VesselName(OBJHANDLE vessel) {
    char name[kNameCapacity];
    // Terminating the buffer before and after the call gives an empty name if the host writes
    // nothing and a bounded one if it fills the buffer.
    name[0] = '\0';
    oapiGetObjectName(vessel, name, static_cast<int>(sizeof name));
    name[sizeof name - 1] = '\0';
    return name;
}

bool IsScriptName(const std::string& name) {
    return !name.empty() && name.find_first_of(" \t\r\n\v\f#") == std::string::npos;
}

void WarnAboutUnnamableVessels(NameCheck* check) {
    for (OBJHANDLE vessel : sim::Vessels()) {
        std::string name = VesselName(vessel);
        // The insert reports false for a name seen before, so two vessels sharing a name give one
        // warning.
        if (IsScriptName(name) || !check->warned.insert(name).second) continue;
        ReportWarning("a script cannot name the vessel '" + name +
                      "': a script names a vessel by one word without '#'");
    }
}

}  // namespace app
