// What the replay page's 3D view draws of a vessel, as JSON: its meshes as the host's mesh
// reader holds them, the translate components of its animations, and their states at a frame
// (from the scene, scene.h).
// The page slides every group as the host does (sim.h, TranslateComponent), so it needs the
// components once and the states per frame, never the offsets themselves.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "host/host_types.h"

namespace sim {
struct Mesh;
}

namespace app {

// {"g": [{"v": [x, y, z, ...], "t": [i, j, k, ...]}, ...]}: every group in mesh order, its
// vertices (metres, to the centimetre, mesh frame) and triangles (three indices each).
nlohmann::json MeshJson(const sim::Mesh& mesh);
// [[animation, state0, state1, mesh slot, [group, ...], [x, y, z]], ...]: every translate
// component of the vessel's animations, the shift in metres (vessel frame).
nlohmann::json TranslateComponentsJson(OBJHANDLE vessel);
// [state, ...] by animation id (as the scene holds them), to a millionth.
nlohmann::json AnimationStatesJson(const std::vector<double>& states);

}  // namespace app
