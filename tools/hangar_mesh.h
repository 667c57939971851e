// The hangar's mesh "KELDRONBASE6": a floor slab, walls, a roof frame, storage bays and the
// leaves of the nine doors, each leaf in the groups that the hangar's door animations slide.
#pragma once

#include "sim/formats/mesh_file.h"

// Mesh frame: x to the right, y up, z to the front; metres.
constexpr int kHangarGroupCount = 91;  // groups 0..90

// Fills `mesh` with the whole base, kHangarGroupCount groups, none of them empty.
void BuildHangarMesh(sim::Mesh* mesh);
