// The transport's message line: one text on the head-up display for a while.
#pragma once

#include <cstddef>

#include "host/host_types.h"

constexpr size_t kMessageLineCapacity = 256;  // 255 characters and the terminator
constexpr double kMessageLineSeconds = 15;    // simulation seconds a message stays

struct MessageLine {
    char text[kMessageLineCapacity];
    double remaining;  // seconds still to show; shown while greater than 0
};

// Formats into the line (cut to fit) and puts it up for kMessageLineSeconds.
__attribute__((format(printf, 2, 3))) void PutMessage(MessageLine& line, const char* format, ...);
// Draws the line while time remains and counts it down by the last simulation step.
void DrawMessageLine(MessageLine& line, const HUDPAINTSPEC* hps, HDC hdc);
