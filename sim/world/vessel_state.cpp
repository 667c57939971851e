// A vessel's place in the world: position, orientation and the landed spot, as status records
// carry them.
#include "sim/world/vessel_state.h"

#include <cmath>

#include "sim/formats/geometry.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// Worked out when next read (Spot): from the same position and rotation, so the same figures.
void UpdateSpotFromPose(VesselRecord* record) {
    record->spotStale = true;
}

void TurnToFace(VesselRecord* record, const VECTOR3& from, const VECTOR3& direction) {
    double longitude, latitude, radius;
    EquatorialPosition(from, &longitude, &latitude, &radius);
    double east = Dot(direction, SurfaceEast(longitude));
    double north = Dot(direction, SurfaceNorth(longitude, latitude));
    if (east == 0.0 && north == 0.0) return;  // straight up or down: keep the heading
    record->rot = SurfaceRotation(longitude, latitude, std::atan2(east, north));
}

}  // namespace

void WorkOutSpot(const VesselRecord& record) {
    double longitude, latitude, radius;
    EquatorialPosition(record.pos, &longitude, &latitude, &radius);
    record.spotStale = false;
    record.spot.longitude = longitude / kDegree;
    record.spot.latitude = latitude / kDegree;
    record.spot.altitude = radius - kBodyRadius;
    record.spot.heading = HeadingAt(record.pos, Rotation(record)) / kDegree;
}

void MakePendingTurn(const VesselRecord& record) {
    record.facingPending = false;
    TurnToFace(const_cast<VesselRecord*>(&record), record.facingFrom, record.facingDirection);
}

void FaceNearTheVertical(VesselRecord* record, const VECTOR3& direction) {
    Rotation(*record);  // the turn before this one, which this one may keep
    TurnToFace(record, record->pos, direction);
    record->spotStale = true;
}

bool WithinWorld(const VECTOR3& v) {
    for (double c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > kWorldLimit) return false;
    return true;
}

void PlaceOnSurface(VesselRecord* record, const SurfaceSpot& spot) {
    double longitude = spot.longitude * kDegree;
    double latitude = spot.latitude * kDegree;
    record->spot = spot;
    record->spotStale = false;
    record->facingPending = false;
    record->landed = true;
    record->pos = Scale(SurfaceUp(longitude, latitude), kBodyRadius + spot.altitude);
    record->rot = SurfaceRotation(longitude, latitude, spot.heading * kDegree);
    record->vel = VECTOR3{0, 0, 0};
}

void TurnTo(VesselRecord* record, const MATRIX3& rot) {
    record->facingPending = false;
    record->rot = rot;
    if (record->landed) {
        UpdateSpotFromPose(record);
        MarkChanged(record, kKeyHeading);
    } else {
        MarkChanged(record, kKeyARot);
    }
}

void ApplyStatus(VesselRecord* record, const VESSELSTATUS& status) {
    SettleRotationAndSpot(record);  // kept as it stands when the vessel lifts off
    record->facingPending = false;
    record->landed = status.status == 1;
    record->pos = status.rpos;
    record->vel = status.rvel;
    record->angularVel = status.vrot;
    record->rot = RotationFromAngles(status.arot);
    if (record->landed) UpdateSpotFromPose(record);
}

void FillStatus(const VesselRecord& record, VESSELSTATUS* status) {
    *status = VESSELSTATUS{};
    status->rpos = record.pos;
    status->rvel = record.vel;
    status->vrot = record.angularVel;
    status->arot = AnglesFromRotation(Rotation(record));
    status->rbody = BodyHandle();
    status->status = record.landed ? 1 : 0;
}

}  // namespace sim
