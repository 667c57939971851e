// A vessel's place and motion: status records in and out, the landed spot, and the changes the
// simulation makes.
#pragma once

#include "host/host_types.h"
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
// Changes made by the simulation: they keep the landed spot in step and mark the standard
// lines that now need new text.
void MovePosition(VesselRecord* record, const VECTOR3& pos);
void TurnTo(VesselRecord* record, const MATRIX3& rot);

}  // namespace sim
