// Events of the run and the host's warnings.
#pragma once

#include <string>

namespace sim {

// One event line to the sink the command line or a test installed, at the current time.
void EmitEvent(const char* kind, const std::string& text);
// "keldron-sim: warning: <text>" on standard error, and kept for tests.
void Warn(const std::string& text);
// The text in double quotes, one line whatever it holds: a quote becomes \", a line end \n
// and any other control character \xNN. Backslashes stay as they are (host paths use them).
std::string Quoted(const std::string& text);

}  // namespace sim
