// One run of keldron-sim: read the script, start the host on the add-on tree, load the
// scenario, step it while carrying out the script, then save, draw and stop.
#pragma once

#include "app/cli/arguments.h"

namespace app {

// Time at which a run without --until ends: 1 s after the last command (1 s without any).
constexpr double kRunTailSeconds = 1.0;

// Starts the host on the arguments' tree with their seed and loads the scenario; with
// demoTransfer, the demo's transfer file is put in place in between, once the run holds the
// tree. False, with the reason on standard error, when any of them is refused.
bool StartWorld(const Arguments& args, const std::string& scenarioPath, bool demoTransfer);

// Runs with complete arguments (CompleteArguments). Returns the exit status; errors go to
// standard error, events to standard output.
int RunSession(const Arguments& args);

}  // namespace app
