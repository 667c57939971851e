// The head-up display frame of the focus vessel, drawn into a recorder: each TextOutA call on
// the frame's device context is kept, and the frame's texts joined make the HUD event.
#include "sim/world/hud.h"

#include <cstring>

#include "host/text.h"
#include "host/win_api.h"
#include "sim/formats/event_text.h"
#include "sim/world/callbacks.h"
#include "sim/world/events.h"
#include "sim/world/hud_recorder.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

constexpr int kHudMode = 1;                   // the standard surface/orbit display
constexpr const char* kHudSeparator = " | ";  // between the texts of one frame
constexpr int kMarkerDivisor = 30;            // marker size: a thirtieth of the height

HudFrame& Hud() {
    return gWorld.hud;
}

void JoinFrameText(HudFrame& hud) {
    hud.text.clear();
    for (size_t i = 0; i < hud.calls.size(); ++i) {
        if (i > 0) hud.text += kHudSeparator;
        hud.text += hud.calls[i].text;
    }
}

}  // namespace

void DrawHudFrame() {
    World& world = gWorld;
    HudFrame& hud = world.hud;
    hud.used = 0;
    VesselRecord* focus = FocusRecord();
    if (focus && focus->callbacks) {
        int w = world.options.hudWidth, h = world.options.hudHeight;
        HUDPAINTSPEC paint{w, h, w / 2, h / 2, 1.0, h / kMarkerDivisor};
        hud.drawing = true;
        {
            CallbackScope scope(focus);
            focus->callbacks->clbkDrawHUD(kHudMode, &paint, reinterpret_cast<HDC>(&hud));
        }
        hud.drawing = false;
    }
    // Records beyond this frame's keep their text buffers for later frames.
    for (size_t i = hud.used; i < hud.calls.size(); ++i)
        hud.spareTexts.push_back(std::move(hud.calls[i].text));
    hud.calls.resize(hud.used);
    JoinFrameText(hud);
}

void ReportHud() {
    HudFrame& hud = Hud();
    if (hud.text == hud.reported) return;
    hud.reported = hud.text;
    EmitEvent("HUD", QuotedEventText(hud.text));
}

void ReportDebugLine() {
    World& world = gWorld;
    world.debugLine[OAPI_DEBUGSTRING_CAPACITY - 1] = '\0';
    if (strcmp(world.debugLine, world.reportedDebug) == 0) return;
    CopyText(world.reportedDebug, sizeof world.reportedDebug, world.debugLine);
    EmitEvent("DEBUG", QuotedEventText(world.debugLine));
}

}  // namespace sim

// Records the call when hdc is the frame being drawn: the count as given and that many
// characters, as the platform's TextOutA reads them (a zero byte does not end the text).
#ifdef _WIN32  // reached through the host's TextOutA, hud_text_win32.cpp
int sim::RecordHudText(void* hdc, int x, int y, const char* text, int count) {
#else
BOOL TextOutA(HDC hdc, int x, int y, const char* text, int count) {
#endif
    sim::HudFrame& hud = sim::gWorld.hud;
    if (hdc != reinterpret_cast<HDC>(&hud) || !hud.drawing) return 0;
    size_t length = (text && count > 0) ? static_cast<size_t>(count) : 0;
    if (hud.used == hud.calls.size()) {
        std::string buffer;
        if (!hud.spareTexts.empty()) {
            buffer = std::move(hud.spareTexts.back());
            hud.spareTexts.pop_back();
        }
        hud.calls.push_back(sim::TextCall{x, y, count, std::move(buffer)});
    }
    sim::TextCall& call = hud.calls[hud.used++];
    call.x = x;
    call.y = y;
    call.count = count;
    if (length > 0)
        call.text.assign(text, length);
    else
        call.text.clear();
    return 1;
}

char* oapiDebugString() {
    return sim::gWorld.debugLine;
}
