// keldron-sim play SCENARIO: the hangar live in the terminal, in real time.
#pragma once

#include "app/cli/arguments.h"

namespace app::play {

// Runs until Ctrl-Q; the exit status (kExitBadInput when the scenario or the terminal cannot
// be used, before anything is shown).
int RunPlay(const Arguments& args);

}  // namespace app::play
