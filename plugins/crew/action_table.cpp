// The shared action-area table: owned here while the plug-in is loaded, zero at every load
// (a loader that keeps the library's memory from one load to the next, as a fuzzer does, still
// gives each load an empty table and log), its address exported to vessel modules. The test entry
// CrewPluginTrigger fires an area the way a walking crew member does: it writes the owner and the
// id into the table's trailer.
#include "action_table.h"

#include <cstdint>

#include "host/crew_plugin.h"
#include "host/text.h"
#include "host/win_api.h"
#include "plugin_export.h"
#include "plugin_log.h"

namespace {

ActionAreaTable g_actionAreas;

}  // namespace

KELDRON_DLL_ENTRY BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_actionAreas = ActionAreaTable{};
        CrewPluginClearLog();
    }
    return 1;
}

ActionAreaTable& PluginActionTable() {
    return g_actionAreas;
}

CREW_PLUGIN_EXPORT ActionAreaTable* GetActionStructureAdress() {
    LogLine("GetActionStructureAdress");
    return &g_actionAreas;
}

CREW_PLUGIN_EXPORT void CrewPluginTrigger(uint32_t vesselToken, int32_t areaId) {
    LogLine("CrewPluginTrigger %u %d", static_cast<unsigned>(vesselToken),
            static_cast<int>(areaId));
    g_actionAreas.triggerVessel = vesselToken;
    g_actionAreas.triggerId = areaId;
}
