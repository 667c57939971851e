// Animations as the host keeps them for a vessel (vessel_record.h).
#pragma once

#include "host/host_types.h"
#include "sim/world/vessel_record.h"

namespace sim {

// Translation that the vessel's animations currently apply to a mesh group (vessel frame).
VECTOR3 AnimatedGroupOffset(const VesselRecord& record, UINT mesh, UINT group);

}  // namespace sim
