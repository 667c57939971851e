// Vessel classes: a class config and the module it names, read once per run.
#pragma once

#include <string>
#include <vector>

#include "host/vessel.h"

namespace sim {

struct ClassModule {
    OvcInitFn init = nullptr;
    OvcExitFn exit = nullptr;
    void* library = nullptr;  // handle of the module's library
};

// A vessel class, read once per run: its config's lines and its module.
struct VesselClass {
    std::vector<std::string> configLines;
    ClassModule module;  // none: the host's own VESSEL2
};

// The class, read from Config/Vessels/<className>.cfg and its module loaded on first use.
const VesselClass* FindVesselClass(const std::string& className, std::string* error);

}  // namespace sim
