/*
 * Turns a vessel's meshes, translate components and animation states into JSON arrays read by
 * position, keeping nothing between calls. Vertices and states pass through one rounding helper,
 * so their text stays short; component shifts and state bounds go out unrounded.
 */
#include "app/watch/replay_model.h"

#include <cmath>
#include <vector>

#include "sim/face/sim.h"
#include "sim/formats/mesh_file.h"

namespace app {

namespace {

using nlohmann::json;

constexpr double kCentimetres = 100;      // per metre
constexpr double kStateResolution = 1e6;  // per unit of an animation state

// Scales, rounds to a whole number and scales back: 1.23456 at 100 gives 1.23. -0.004 rounds to
// negative zero, which equals 0 and leaves as plain 0.
double Rounded(double value, double resolution) {
    double r = std::round(value * resolution) / resolution;
    return r == 0 ? 0 : r;  // no "-0"
}

// Vertices lie flat, so vertex i starts at element 3 * i of "v".
json GroupJson(const sim::MeshGroup& group) {
    json vertices = json::array();
    for (const VECTOR3& v : group.vertices) {
        vertices.push_back(Rounded(v.x, kCentimetres));
        vertices.push_back(Rounded(v.y, kCentimetres));
        vertices.push_back(Rounded(v.z, kCentimetres));
    }
    return {{"v", vertices}, {"t", group.triangles}};
}

}  // namespace

json MeshJson(const sim::Mesh& mesh) {
    json groups = json::array();
    for (const sim::MeshGroup& group : mesh.groups) groups.push_back(GroupJson(group));
    return {{"g", groups}};
}

json TranslateComponentsJson(OBJHANDLE vessel) {
    json components = json::array();
    for (const sim::TranslateComponent& c : sim::TranslateComponents(vessel))
        components.push_back(json::array({c.animation, c.state0, c.state1, c.mesh, c.groups,
                                          json::array({c.shift.x, c.shift.y, c.shift.z})}));
    return components;
}

json AnimationStatesJson(const std::vector<double>& states) {
    json out = json::array();
    for (double state : states) out.push_back(Rounded(state, kStateResolution));
    return out;
}

}  // namespace app
