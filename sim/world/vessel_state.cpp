// A vessel's place in the world: position, orientation and the landed spot, as status records
// carry them.
#include "sim/world/vessel_state.h"

#include <cmath>

#include "sim/formats/geometry.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

void UpdateSpotFromPose(VesselRecord* record) {
    double longitude, latitude, radius;
    EquatorialPosition(record->pos, &longitude, &latitude, &radius);
    record->spot.longitude = longitude / kDegree;
    record->spot.latitude = latitude / kDegree;
    record->spot.altitude = radius - kBodyRadius;
    record->spot.heading = HeadingAt(record->pos, record->rot) / kDegree;
}

void MarkChanged(VesselRecord* record, StandardKey key) {
    record->standard.changed[key] = true;
}

}  // namespace

bool WithinWorld(const VECTOR3& v) {
    for (double c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > kWorldLimit) return false;
    return true;
}

void PlaceOnSurface(VesselRecord* record, const SurfaceSpot& spot) {
    double longitude = spot.longitude * kDegree;
    double latitude = spot.latitude * kDegree;
    record->spot = spot;
    record->landed = true;
    record->pos = Scale(SurfaceUp(longitude, latitude), kBodyRadius + spot.altitude);
    record->rot = SurfaceRotation(longitude, latitude, spot.heading * kDegree);
    record->vel = VECTOR3{0, 0, 0};
}

void MovePosition(VesselRecord* record, const VECTOR3& pos) {
    record->pos = pos;
    if (record->landed) {
        UpdateSpotFromPose(record);
        MarkChanged(record, kKeyPos);
        MarkChanged(record, kKeyHeading);
        MarkChanged(record, kKeyAlt);
    } else {
        MarkChanged(record, kKeyRPos);
    }
}

void TurnTo(VesselRecord* record, const MATRIX3& rot) {
    record->rot = rot;
    if (record->landed) {
        UpdateSpotFromPose(record);
        MarkChanged(record, kKeyHeading);
    } else {
        MarkChanged(record, kKeyARot);
    }
}

void ApplyStatus(VesselRecord* record, const VESSELSTATUS& status) {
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
    status->arot = AnglesFromRotation(record.rot);
    status->rbody = BodyHandle();
    status->status = record.landed ? 1 : 0;
}

}  // namespace sim
