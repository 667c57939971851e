// The module boundary: the exports the host calls and the library's load and unload hook.
#include <new>

#include "host/oapi.h"
#include "host/win_api.h"
#include "module/keldronbase2.h"
#include "vessel_kit/module_export.h"

namespace {

typedef void (*ExitRoutine)(HINSTANCE);

int g_moduleVersion = 0;              // Date2Int of the build date, worked out once
ExitRoutine g_exitRoutine = nullptr;  // found at load; this module exports none

}  // namespace

KELDRON_EXPORT VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
    KELDRONBASE2* hangar = new (std::nothrow) KELDRONBASE2(hVessel, flightModel);
    return hangar;
}

KELDRON_EXPORT void ovcExit(VESSEL* vessel) {
    delete static_cast<KELDRONBASE2*>(vessel);
}

KELDRON_EXPORT int GetModuleVersion() {
    if (g_moduleVersion == 0) {
        char date[] = "Aug 30 2010";
        g_moduleVersion = Date2Int(date);
    }
    return g_moduleVersion;
}

KELDRON_EXPORT const char* ModuleDate() {
    return "Dec 25 2011";
}

KELDRON_DLL_ENTRY BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) {
        InitLib(instance);
        FARPROC exit = GetProcAddress(static_cast<HMODULE>(instance), "ExitModule");
        if (!exit) exit = GetProcAddress(static_cast<HMODULE>(instance), "opcDLLExit");
        g_exitRoutine = reinterpret_cast<ExitRoutine>(exit);
    } else if (reason == DLL_PROCESS_DETACH) {
        if (g_exitRoutine) g_exitRoutine(instance);
    }
    return 1;
}
