// Script commands that move crew and vessels: walk, action, dock and undock.
#pragma once

#include <string>

#include "app/script/script.h"

namespace app {

// Carries out a walk, action, dock or undock command. False with a message when it cannot be
// done (or the command is none of these).
bool RunMotionCommand(const ScriptCommand& command, std::string* error);

}  // namespace app
