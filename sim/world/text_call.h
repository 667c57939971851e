// One TextOutA call of a head-up display frame, as the host records it.
#pragma once

#include <string>

namespace sim {

// `count` as given, and that many characters from the text (zero bytes included, as the
// platform's TextOutA reads them).
struct TextCall {
    int x, y;
    int count;
    std::string text;
};

}  // namespace sim
