// The host's input box: one open box at a time, remembered with the vessel that opened it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/oapi.h"

namespace sim {

constexpr size_t kInputAnswerCapacity = 256;  // typed answer + terminator

struct InputBox {
    bool open = false;
    std::string title;
    std::string initialText;
    int width = 0;
    uint32_t owner = 0;  // token of the vessel that opened it, 0 = none
    InputBoxClbk callback = nullptr;
    void* userData = nullptr;
    uint64_t serial = 0;  // counts boxes opened, to see a box opened from a callback
    char answer[kInputAnswerCapacity] = {};
};

// Closes the box that this vessel opened, if one is open.
void CloseInputBoxOf(uint32_t owner);

}  // namespace sim
