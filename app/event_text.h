// Free texts in event lines (HUD "...", DEBUG "...", INPUTBOX "...", TYPE "..."): between
// double quotes, a quote as \", a line end as \n and other control characters as \xNN, as the
// host writes them.
#pragma once

#include <string>

namespace app {

std::string QuotedEventText(const std::string& text);

// The text inside a quoted event text; true when `quoted` is one ("..." with nothing after
// it). Other backslashes stand for themselves, as the host leaves them.
bool UnquotedEventText(const std::string& quoted, std::string* text);

}  // namespace app
