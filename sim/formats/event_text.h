// Free texts in event lines (HUD "...", DEBUG "...", INPUTBOX "...", TYPE "..."): between
// double quotes, one line whatever the text holds: a quote as \", a line end as \n and other
// control characters as \xNN. Backslashes stay as they are (host paths use them).
#pragma once

#include <string>

namespace sim {

std::string QuotedEventText(const std::string& text);

// The text inside a quoted event text; true when `quoted` is one ("..." with nothing after
// it). Other backslashes stand for themselves, as the host leaves them.
bool UnquotedEventText(const std::string& quoted, std::string* text);

}  // namespace sim
