// Crew vessels on foot: each step the host walks them on the ground toward a point in a
// reference vessel's frame, facing the way they go.
#include "sim/world/walkers.h"

#include <cstdint>
#include <vector>

#include "host/handle32.h"
#include "sim/formats/geometry.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// A walker off the ground turns at once, its orientation line marked.
void TurnToFacing(VesselRecord* walker, const VECTOR3& direction) {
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
    VECTOR3 goal = Add(Mul(Rotation(*reference), walk.target), reference->pos);
    VECTOR3 ahead = Sub(goal, walker->pos);
    double distance = Length(ahead);
    double stride = kWalkSpeed * seconds;
    if (distance > 0.0) {
        if (walker->landed)
            Face(walker, ahead);  // the move below marks the heading line
        else
            TurnToFacing(walker, ahead);
    }
    if (distance <= stride) {
        MovePosition(walker, goal);
        walk.active = false;
        return;
    }
    MovePosition(walker, Add(walker->pos, Scale(ahead, stride / distance)));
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

}  // namespace sim
