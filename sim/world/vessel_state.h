// A vessel's place and motion: status records in and out, the landed spot, and the changes the
// simulation makes.
#pragma once

#include "host/host_types.h"
#include "sim/formats/geometry.h"
#include "sim/world/vessel_record.h"

namespace sim {

// Every coordinate of a vessel's position (metres from the body's centre) and velocity (m/s)
// lies within +-kWorldLimit: far beyond anything a scenario needs, near enough that a save
// writes each in a few digits and reads it back as it was.
constexpr double kWorldLimit = 1e12;
// True when every coordinate is finite and within +-kWorldLimit.
bool WithinWorld(const VECTOR3& v);
// Why a vessel's state is refused, for messages.
constexpr const char* kOutsideWorld =
    "a coordinate of its position (m) or velocity (m/s) is not finite or lies beyond "
    "+-1000000000000";

void ApplyStatus(VesselRecord* record, const VESSELSTATUS& status);
void FillStatus(const VesselRecord& record, VESSELSTATUS* status);
void PlaceOnSurface(VesselRecord* record, const SurfaceSpot& spot);
inline void MarkChanged(VesselRecord* record, StandardKey key) {
    record->standard.changed[key] = true;
}
// Changes made by the simulation: they keep the landed spot in step (worked out again when next
// read) and mark the standard lines that now need new text. Inline, with Face: every walker
// moves and turns at every step.
inline void MovePosition(VesselRecord* record, const VECTOR3& pos) {
    record->pos = pos;
    if (record->landed) {
        record->spotStale = true;
        MarkChanged(record, kKeyPos);
        MarkChanged(record, kKeyHeading);
        MarkChanged(record, kKeyAlt);
    } else {
        MarkChanged(record, kKeyRPos);
    }
}
void TurnTo(VesselRecord* record, const MATRIX3& rot);

// Far from straight up or down: the turn's east and north parts cannot both come out zero,
// so the turn replaces any earlier one whole. (A 1e-9 share of the direction is far above
// rounding.)
inline bool ClearlyAcrossTheVertical(const VECTOR3& pos, const VECTOR3& direction) {
    const VECTOR3 across = Cross(pos, direction);
    return Dot(across, across) > 1e-18 * Dot(pos, pos) * Dot(direction, direction);
}
// Face's turn for a direction near the vertical, made at once.
void FaceNearTheVertical(VesselRecord* record, const VECTOR3& direction);
// Turns a landed vessel to face `direction` (global), upright where it stands now; straight up
// or down it keeps its heading. Marks no line: a walker's step marks them with its move. The
// turn is worked out when the rotation is next read.
inline void Face(VesselRecord* record, const VECTOR3& direction) {
    if (!ClearlyAcrossTheVertical(record->pos, direction)) {
        FaceNearTheVertical(record, direction);
        return;
    }
    record->facingPending = true;
    record->facingFrom = record->pos;
    record->facingDirection = direction;
    record->spotStale = true;
}

void MakePendingTurn(const VesselRecord& record);
void WorkOutSpot(const VesselRecord& record);
inline const MATRIX3& Rotation(const VesselRecord& record) {
    if (record.facingPending) MakePendingTurn(record);
    return record.rot;
}
inline const SurfaceSpot& Spot(const VesselRecord& record) {
    if (record.spotStale) WorkOutSpot(record);
    return record.spot;
}
// The rotation and spot as they stand, before something writes them directly.
inline void SettleRotationAndSpot(VesselRecord* record) {
    Rotation(*record);
    Spot(*record);
}

}  // namespace sim
