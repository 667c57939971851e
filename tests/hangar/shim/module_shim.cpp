// A stand-in for the module library that holds none of the hangar's code: the host loads it
// as Modules\KELDRONBASE2.dll and it hands each entry point on to the test program, which
// links the hangar's code itself. The host then drives the test program's only copy of the
// hangar, and the tests can read the hangar record that the host holds.
#include "tests/hangar/shim/module_shim.h"
#include "host/vessel.h"
#include "host/win_api.h"

namespace {

ModuleEntryPoints g_entryPoints = {};

}  // namespace

SHIM_EXPORT void InstallModuleEntryPoints(const ModuleEntryPoints* entryPoints) {
    g_entryPoints = entryPoints ? *entryPoints : ModuleEntryPoints{};
}

SHIM_EXPORT VESSEL* ovcInit(OBJHANDLE hVessel, int flightModel) {
    return g_entryPoints.init ? g_entryPoints.init(hVessel, flightModel) : nullptr;
}

SHIM_EXPORT void ovcExit(VESSEL* vessel) {
    if (g_entryPoints.exit) g_entryPoints.exit(vessel);
}

KELDRON_DLL_ENTRY BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    return g_entryPoints.dllMain ? g_entryPoints.dllMain(instance, reason, reserved) : 1;
}
