// keldron-sim --version: what the hangar's module in the add-on tree says of itself.
#pragma once

#include "app/cli/arguments.h"

namespace app {

// Loads the module of the hangar's class from the tree and prints its version and date; the
// exit status (kExitBadInput when the tree or the module cannot be used).
int PrintModuleVersion(const Arguments& args);

}  // namespace app
