// A vessel's message line: one text shown on the head-up display for a while.
#pragma once

#include <cstddef>

#include "host/host_types.h"

constexpr size_t kHudMessageCapacity = 256;  // 255 characters and the terminator
constexpr double kMessageSeconds = 15;       // how long a message stays, simulation seconds
constexpr int kMessageX = 5;                 // pixels from the left edge

struct HudMessage {
    char text[kHudMessageCapacity];
    double remaining;  // seconds still to show; shown while greater than 0
};

// Puts the text up for kMessageSeconds, replacing any message shown.
void ShowMessage(HudMessage& message, const char* text);
// Formats straight into the line (cut to fit) and puts it up like ShowMessage.
__attribute__((format(printf, 2, 3))) void ShowFormattedMessage(HudMessage& message,
                                                                const char* format, ...);
// Draws the line while time remains and counts it down by the last simulation step.
void DrawHudMessage(HudMessage& message, const HUDPAINTSPEC* hps, HDC hdc);
