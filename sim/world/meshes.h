// Meshes as the host keeps them: loaded once per run and shared by every vessel.
#pragma once

#include "host/host_types.h"
#include "sim/formats/mesh_file.h"
#include "sim/world/vessel_record.h"

namespace sim {

// The mesh in the vessel's slot, when the host loaded it; none otherwise.
const Mesh* LoadedMesh(const VesselRecord& record, UINT meshIndex);

}  // namespace sim
