// The host's HUD recorder behind its TextOutA on Windows (hud.cpp). No platform header here:
// the host's own TextOutA (hud_text_win32.cpp) must not see the platform's TextOutA.
#pragma once

#ifdef _WIN32

namespace sim {

// Records the call and returns 1 when hdc is the frame being drawn; 0 otherwise.
int RecordHudText(void* hdc, int x, int y, const char* text, int count);

}  // namespace sim

#endif
