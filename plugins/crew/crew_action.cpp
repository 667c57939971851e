// A walking crew member's action: the host calls CrewPluginAction for a crew vessel (the
// script's action); the plug-in looks for an action area in use, of any vessel, within whose
// radius the crew vessel stands in that vessel's frame, takes the one whose centre is nearest
// (the first in record order on a tie), and writes its owner and id into the table's trailer,
// where the owner's crew module picks the trigger up on its next poll.
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "action_table.h"
#include "crew_vessel.h"
#include "host/handle32.h"
#include "host/oapi.h"
#include "host/text.h"
#include "plugin_export.h"
#include "plugin_log.h"
#include "plugins/host_contract.h"

namespace {

// The crew vessel's position in the area's owner's frame; false when the owner is gone.
bool PositionInOwnerFrame(const ActionArea& area, const VECTOR3& global, VECTOR3* local) {
    VESSEL* owner = oapiGetVesselInterface(HandleFromU32(area.owner));
    if (!owner) return false;
    owner->Global2Local(global, *local);
    return true;
}

double DistanceToCentre(const ActionArea& area, const VECTOR3& local) {
    const double dx = local.x - area.centreX, dy = local.y - area.centreY,
                 dz = local.z - area.centreZ;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Index of the area the point stands in, or -1.
int AreaAt(const ActionAreaTable& table, const VECTOR3& global) {
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < kActionAreaRecords; ++i) {
        const ActionArea& area = table.records[i];
        VECTOR3 local;
        if (area.inUse != 1 || !PositionInOwnerFrame(area, global, &local)) continue;
        const double distance = DistanceToCentre(area, local);
        if (distance > area.radius || (best >= 0 && distance >= bestDistance)) continue;
        best = i;
        bestDistance = distance;
    }
    return best;
}

bool IsOwnCrewVessel(VESSEL* vessel) {
    return vessel && EqualsIgnoreCase(vessel->GetClassName(), CREW_VESSEL_CLASS);
}

}  // namespace

// The host's entry, CREW_PLUGIN_ACTION_EXPORT: the owner (32-bit handle) and id of the
// triggered area are given back.
CREW_PLUGIN_EXPORT int32_t CrewPluginAction(uint32_t walkerToken, uint32_t* owner,
                                            int32_t* areaId) {
    LogLine("CrewPluginAction %u", static_cast<unsigned>(walkerToken));
    OBJHANDLE walker = HandleFromU32(walkerToken);
    if (!IsOwnCrewVessel(oapiGetVesselInterface(walker))) return kCrewActionNotCrew;
    VECTOR3 global{0, 0, 0};
    oapiGetGlobalPos(walker, &global);
    ActionAreaTable& table = PluginActionTable();
    const int index = AreaAt(table, global);
    if (index < 0) return kCrewActionNoArea;
    const ActionArea& area = table.records[index];
    table.triggerVessel = area.owner;
    table.triggerId = area.areaId;
    if (owner) *owner = area.owner;
    if (areaId) *areaId = area.areaId;
    LogLine("trigger %u %d", static_cast<unsigned>(area.owner), static_cast<int>(area.areaId));
    return kCrewActionTriggered;
}

static_assert(std::is_same<decltype(&CrewPluginAction), CrewPluginActionFn>::value,
              "CrewPluginAction has the type the host calls it with");
