// Crew vessels on foot: the host walks them on the ground toward a point in a reference
// vessel's frame, and hands a walker's action to the crew plug-in, which decides which action
// area it stands in and writes the trigger into its table.
#include <cmath>
#include <cstdint>

#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/text.h"
#include "sim/platform/library_file.h"
#include "sim/runner/motion.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// The stand-in crew plug-in's action entry: 1 with the owner's handle (32-bit form) and the
// area id when the crew vessel stands in an area, 0 when it stands in none, -1 when the
// vessel is not one of the plug-in's crew vessels.
constexpr char kCrewActionExport[] = "CrewPluginAction";
typedef int32_t (*CrewActionFn)(uint32_t walker, uint32_t* owner, int32_t* areaId);

constexpr size_t kClassPrefixLength = 4;  // "UMmu"

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool IsCrewVessel(const VesselRecord& record) {
    return record.className.compare(0, kClassPrefixLength, CREW_VESSEL_CLASS) == 0;
}

// Turns a landed walker to face `direction` (global), upright at its position.
void Face(VesselRecord* walker, const VECTOR3& direction) {
    double longitude, latitude, radius;
    EquatorialPosition(walker->pos, &longitude, &latitude, &radius);
    double east = Dot(direction, SurfaceEast(longitude));
    double north = Dot(direction, SurfaceNorth(longitude, latitude));
    if (east == 0.0 && north == 0.0) return;  // straight up or down: keep the heading
    TurnTo(walker, SurfaceRotation(longitude, latitude, std::atan2(east, north)));
}

void AdvanceWalker(VesselRecord* walker, double seconds) {
    WalkOrder& walk = walker->walk;
    const VesselRecord* reference = RecordOf(HandleFromU32(walk.reference));
    if (!reference || walker->deletePending) {
        walk.active = false;  // the reference is gone: stand where it is
        return;
    }
    VECTOR3 goal = Add(Mul(reference->rot, walk.target), reference->pos);
    VECTOR3 ahead = Sub(goal, walker->pos);
    double distance = Length(ahead);
    double stride = kWalkSpeed * seconds;
    if (distance > 0.0) Face(walker, ahead);
    if (distance <= stride) {
        MovePosition(walker, goal);
        walk.active = false;
        return;
    }
    MovePosition(walker, Add(walker->pos, Scale(ahead, stride / distance)));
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
    TurnTo(record, SurfaceRotation(longitude, latitude, HeadingAt(record->pos, record->rot)));
}

CrewActionFn CrewActionEntry() {
    LoadedLibrary* plugin = FindLibraryByFileName(CREW_PLUGIN_LIBRARY);
    if (!plugin) return nullptr;
    return reinterpret_cast<CrewActionFn>(FindOwnExport(plugin->handle, kCrewActionExport));
}

}  // namespace

// Only the vessels that walk: a step with none costs the others nothing.
void AdvanceWalkers(double seconds) {
    std::vector<uint32_t>& walkers = gWorld.walkers;
    size_t kept = 0;
    for (uint32_t token : walkers) {
        VesselRecord* record = RecordOf(HandleFromU32(token));
        if (!record || !record->walk.active) continue;
        AdvanceWalker(record, seconds);
        if (record->walk.active) walkers[kept++] = token;
    }
    walkers.resize(kept);
}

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
    CrewActionFn act = CrewActionEntry();
    if (!act) return Fail(error, "the crew plug-in is not loaded");
    uint32_t owner = 0;
    int32_t areaId = 0;
    int32_t result;
    {
        CallbackScope scope;
        result = act(record->token, &owner, &areaId);
    }
    if (result < 0)
        return Fail(error, "'" + record->name + "' is not a crew vessel of the crew plug-in");
    if (result == 0) return Fail(error, "'" + record->name + "' stands in no action area");
    VesselRecord* ownerRecord = RecordOf(HandleFromU32(owner));
    std::string ownerName = ownerRecord ? ownerRecord->name : std::to_string(owner);
    EmitEvent("ACTION", ownerName + " " + std::to_string(areaId));
    return true;
}

}  // namespace sim
