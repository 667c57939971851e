// The host's TextOutA on Windows. The module draws its HUD text with TextOutA on the device
// context that the host hands to clbkDrawHUD; the module is linked against the host's import
// library before the platform's, so its TextOutA is this one, which records text drawn on the
// host's frame and passes any other device context on to the platform's own TextOutA. This
// file does not see the platform's declaration of TextOutA, which names another library.
#ifdef _WIN32

#include "sim/platform/platform_win32.h"
#include "sim/world/hud_recorder.h"

extern "C" __declspec(dllexport) int __stdcall TextOutA(void* hdc, int x, int y, const char* text,
                                                        int count) {
    int recorded = sim::RecordHudText(hdc, x, y, text, count);
    return recorded ? recorded : sim::PlatformTextOut(hdc, x, y, text, count);
}

#endif
