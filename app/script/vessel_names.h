// Vessel names as a script sees them: a script names a vessel by one word, so a name with a
// blank or a '#' (which starts a comment) cannot be named in a script at all.
#pragma once

#include <set>
#include <string>

#include "host/host_types.h"

namespace app {

std::string VesselName(OBJHANDLE vessel);
// True when a script can name the vessel: not empty, no blank, no '#'.
bool IsScriptName(const std::string& name);

// Warns once per name about every vessel of the world that a script cannot name.
struct NameCheck {
    std::set<std::string> warned;
};
void WarnAboutUnnamableVessels(NameCheck* check);

}  // namespace app
