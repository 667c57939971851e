/*
 * Keeps one text and its countdown: a new message overwrites both, and a draw takes one simulation
 * step off the time, so a message does not age while the display is not drawn.
 */
#include "transport/message_line.h"

#include <cstdarg>
#include <cstring>

#include "host/oapi.h"
#include "host/text.h"
#include "host/win_api.h"

namespace {
constexpr int kLineX = 5;  // pixels from the left edge
}  // namespace

void PutMessage(MessageLine& line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatTextV(line.text, sizeof line.text, format, args);
    va_end(args);
    line.remaining = kMessageLineSeconds;
}

void DrawMessageLine(MessageLine& line, const HUDPAINTSPEC* hps, HDC hdc) {
    if (!(line.remaining > 0)) return;
    // The integer division comes first: a height of 768 gives 12 * 15 = 180.
    const int y = (hps->H / 60) * 15;  // a quarter down the display
    TextOutA(hdc, kLineX, y, line.text, static_cast<int>(strlen(line.text)));
    line.remaining -= oapiGetSimStep();
    if (line.remaining < 0) line.remaining = 0;
}
