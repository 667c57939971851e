// The shared action-area table: owned here for the life of the process, zero at load, its
// address exported to vessel modules. The test entry CrewPluginTrigger fires an area the way
// a walking crew member does: it writes the owner and the id into the table's trailer.
#include "action_table.h"

#include <cstdint>

#include "host/crew_plugin.h"
#include "host/text.h"
#include "plugin_export.h"
#include "plugin_log.h"

namespace {

ActionAreaTable g_actionAreas;

}  // namespace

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
