// The events that script commands acting on the world give of themselves (KEY, TYPE, WALK,
// ...), so that whoever reads a run sees each cause just before what follows from it.
#pragma once

#include <string>

#include "app/script/script.h"

namespace app {

struct CommandEvent {
    const char* kind = "";
    std::string text;
};

// The event of a command, or false for one that gives none of its own: focus and create (the
// host reports FOCUS and CREATE when they happen), dump and areas (events already).
bool CommandEventOf(const ScriptCommand& command, CommandEvent* event);

}  // namespace app
