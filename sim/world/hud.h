// The focus vessel's head-up display frame, drawn into a recorder after every step, and the
// HUD and DEBUG events it gives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sim/world/text_call.h"

namespace sim {

struct HudFrame {
    std::vector<TextCall> calls;          // the latest frame's TextOutA records
    size_t used = 0;                      // records filled in the frame being drawn
    std::vector<std::string> spareTexts;  // texts of records a shorter frame let go, for reuse
    bool drawing = false;                 // inside the focus vessel's clbkDrawHUD
    std::string text;                     // the frame's texts joined with " | "
    std::string reported;                 // text of the last HUD event
};

void DrawHudFrame();
void ReportDebugLine();
void ReportHud();

}  // namespace sim
