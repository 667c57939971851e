// Crew vessels on foot as the script drives them: a walk ordered toward a point in a reference
// vessel's frame (the world moves them, walkers.cpp), and a walker's action handed to the crew
// plug-in, which decides which action area it stands in and writes the trigger into its table.
#include <cmath>
#include <cstdint>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/text.h"
#include "plugins/host_contract.h"
#include "sim/face/motion.h"
#include "sim/formats/geometry.h"
#include "sim/platform/library_file.h"
#include "sim/world/callbacks.h"
#include "sim/world/events.h"
#include "sim/world/fail.h"
#include "sim/world/libraries.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

namespace sim {

namespace {

bool IsCrewVessel(const VesselRecord& record) {
    return record.className.compare(0, sizeof kCrewClassPrefix - 1, kCrewClassPrefix) == 0;
}

// Puts a vessel on the ground where it is: landed, at rest, upright.
void StandOnGround(VesselRecord* record) {
    if (!record->landed) {
        record->landed = true;
        record->standard.changed[kKeyStatus] = true;
    }
    record->vel = VECTOR3{0, 0, 0};
    record->angularVel = VECTOR3{0, 0, 0};
    double longitude, latitude, radius;
    EquatorialPosition(record->pos, &longitude, &latitude, &radius);
    TurnTo(record, SurfaceRotation(longitude, latitude, HeadingAt(record->pos, Rotation(*record))));
}

CrewPluginActionFn CrewActionEntry() {
    LoadedLibrary* plugin = FindLibraryByFileName(CREW_PLUGIN_LIBRARY);
    if (!plugin) return nullptr;
    return reinterpret_cast<CrewPluginActionFn>(
        FindOwnExport(plugin->handle, CREW_PLUGIN_ACTION_EXPORT));
}

}  // namespace

bool Walk(OBJHANDLE walker, OBJHANDLE reference, const VECTOR3& target, std::string* error) {
    VesselRecord* record = RecordOf(walker);
    VesselRecord* frame = RecordOf(reference);
    if (!record || !frame) return Fail(error, "no such vessel");
    if (!IsCrewVessel(*record))
        return Fail(error, "'" + record->name + "' is not a crew vessel (class '" +
                               record->className + "')");
    if (record->deletePending) return Fail(error, "'" + record->name + "' is being deleted");
    if (frame == record) return Fail(error, "a crew vessel cannot walk in its own frame");
    StandOnGround(record);
    if (!record->walk.active) gWorld.walkers.push_back(record->token);
    record->walk.active = true;
    record->walk.reference = frame->token;
    record->walk.target = target;
    return true;
}

bool Walking(OBJHANDLE walker) {
    VesselRecord* record = RecordOf(walker);
    return record && record->walk.active;
}

bool WorkActionArea(OBJHANDLE walker, std::string* error) {
    VesselRecord* record = RecordOf(walker);
    if (!record) return Fail(error, "no such vessel");
    CrewPluginActionFn act = CrewActionEntry();
    if (!act) return Fail(error, "the crew plug-in is not loaded");
    uint32_t owner = 0;
    int32_t areaId = 0;
    int32_t result;
    {
        CallbackScope scope;
        result = act(record->token, &owner, &areaId);
    }
    if (result < kCrewActionNoArea)
        return Fail(error, "'" + record->name + "' is not a crew vessel of the crew plug-in");
    if (result == kCrewActionNoArea)
        return Fail(error, "'" + record->name + "' stands in no action area");
    VesselRecord* ownerRecord = RecordOf(HandleFromU32(owner));
    std::string ownerName = ownerRecord ? ownerRecord->name : std::to_string(owner);
    EmitEvent("ACTION", ownerName + " " + std::to_string(areaId));
    return true;
}

}  // namespace sim
