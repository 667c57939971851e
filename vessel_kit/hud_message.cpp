/*
 * Holds one message with its countdown. Showing a text replaces the old one and restarts the full
 * time, with no queue, and only drawing counts the time down.
 */
#include "vessel_kit/hud_message.h"

#include <cstdarg>
#include <cstring>

#include "host/oapi.h"
#include "host/text.h"
#include "host/win_api.h"

void ShowMessage(HudMessage& message, const char* text) {
    CopyText(message.text, sizeof message.text, text);
    message.remaining = kMessageSeconds;
}

void ShowFormattedMessage(HudMessage& message, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatTextV(message.text, sizeof message.text, format, args);
    va_end(args);
    message.remaining = kMessageSeconds;
}

void DrawHudMessage(HudMessage& message, const HUDPAINTSPEC* hps, HDC hdc) {
    // The negated test also treats a NaN as expired, which a plain "<= 0" would let through.
    if (!(message.remaining > 0)) return;
    int y = (hps->H / 60) * 15;
    TextOutA(hdc, kMessageX, y, message.text, static_cast<int>(strlen(message.text)));
    message.remaining -= oapiGetSimStep();
    if (message.remaining < 0) message.remaining = 0;
}
