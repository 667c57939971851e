// Events of the run and the host's warnings.
#pragma once

#include <string>

namespace sim {

// One event line to the sink the command line or a test installed, at the current time.
void EmitEvent(const char* kind, const std::string& text);
// "keldron-sim: warning: <text>" on standard error, and told to the listener (world_hooks.h).
void Warn(const std::string& text);

}  // namespace sim
