/*
 * Builds a fresh PlayState on each call from the scene and the host's live vessel data.
 * GatherPlayState takes the base's pose first, because the positions of the focus vessel and of
 * the others are converted through that one frame. The outline, doors, airlock and areas are added
 * only when the base is in the scene and has a pose. The focus vessel and the others are gathered
 * in either case.
 */
#include "app/play/play_state.h"

#include <algorithm>
#include <cstring>

#include "app/play/hangar_layout.h"
#include "app/script/vessel_names.h"
#include "host/crew_plugin.h"
#include "host/vessel.h"
#include "sim/face/motion.h"
#include "sim/face/sim.h"
#include "sim/formats/geometry.h"
#include "sim/formats/mesh_file.h"

namespace app::play {

namespace {

constexpr char kFocusGlyph = '@';
constexpr char kOtherGlyph = 'o';
constexpr char kEjectedGlyph = '!';
constexpr char kAreaGlyph = '*';

std::string ClassOf(OBJHANDLE vessel) {
    VESSEL* face = sim::Interface(vessel);
    const char* name = face ? face->GetClassName() : nullptr;
    return name ? name : "";
}

// A name shorter than the prefix compares as different, so it needs no length check of its own.
bool IsWalkerClass(const std::string& className) {
    return className.compare(0, strlen(kCrewClassPrefix), kCrewClassPrefix) == 0;
}

// The world's view of the base: where a global point is in the base's frame.
struct BaseFrame {
    VECTOR3 origin{0, 0, 0};
    MATRIX3 rotation = sim::Identity();

    // Shifts the origin to the base, then undoes the base's rotation with the transpose, which for
    // a rotation is its inverse. With no rotation and the origin at (100, 0, 50), the global point
    // (103, 0, 54) becomes (3, 0, 4).
    VECTOR3 Local(const VECTOR3& global) const {
        return sim::TMul(rotation, sim::Sub(global, origin));
    }
};

// When the host gives no pose, `*local` is left as it was, so callers must test the result before
// they use it.
bool PositionIn(const BaseFrame& frame, OBJHANDLE vessel, VECTOR3* local) {
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation = sim::Identity();
    if (!sim::VesselPose(vessel, &position, &rotation)) return false;
    *local = frame.Local(position);
    return true;
}

// The first point replaces whatever the box held, so its earlier values never widen the result.
// The points (2, 5) and then (-1, 7) give x from -1 to 2 and z from 5 to 7. Calls that build one
// box must share the same `empty`.
void Extend(ViewBox* box, bool* empty, double x, double z) {
    if (*empty) {
        *box = ViewBox{x, x, z, z};
        *empty = false;
        return;
    }
    box->minX = std::min(box->minX, x);
    box->maxX = std::max(box->maxX, x);
    box->minZ = std::min(box->minZ, z);
    box->maxZ = std::max(box->maxZ, z);
}

// A mesh group's extent seen from above, shifted by `offset`; false when it has no vertices.
bool GroupBox(const sim::MeshGroup& group, const VECTOR3& offset, ViewBox* box) {
    bool empty = true;
    for (const VECTOR3& v : group.vertices) Extend(box, &empty, v.x + offset.x, v.z + offset.z);
    return !empty;
}

// Takes the vertices without the group offset that DrawnDoor adds, so that offset cannot stretch
// the outline while a door moves.
void AddOutline(OBJHANDLE base, ViewScene* scene) {
    bool empty = true;
    for (UINT m = 0; m < sim::MeshCount(base); ++m) {
        const sim::Mesh* mesh = sim::VesselMesh(base, m);
        if (!mesh) continue;
        for (const sim::MeshGroup& group : mesh->groups)
            for (const VECTOR3& v : group.vertices) Extend(&scene->outline, &empty, v.x, v.z);
    }
    scene->hasOutline = !empty;
}

// The door's leaves are the mesh groups labelled "DOORn ...": where the animations have moved
// them now, and where they stand closed; the rest of the label names the door.
ViewDoor DrawnDoor(OBJHANDLE base, const sim::Mesh& mesh, DoorStatus* status) {
    ViewDoor door;
    door.number = status->number;
    door.state = status->state;
    // The blank at the end keeps door 1 from taking the leaves of door 10: "DOOR1 " does not begin
    // "DOOR10 rear".
    const std::string key = "DOOR" + std::to_string(status->number) + " ";
    bool emptyClosed = true;
    for (UINT g = 0; g < mesh.groups.size(); ++g) {
        const sim::MeshGroup& group = mesh.groups[g];
        if (group.label.compare(0, key.size(), key) != 0) continue;
        // Comes before the vertex check, so a group without vertices can still name the door.
        if (status->name.empty()) status->name = group.label.substr(key.size());
        ViewBox at, rest;
        if (!GroupBox(group, sim::GroupOffset(base, 0, g), &at)) continue;
        door.leaves.push_back(at);
        // Cannot fail here, since the same group has just given `at`; two opposite corners then
        // bring the whole box into `closed`.
        GroupBox(group, VECTOR3{0, 0, 0}, &rest);
        Extend(&door.closed, &emptyClosed, rest.minX, rest.minZ);
        Extend(&door.closed, &emptyClosed, rest.maxX, rest.maxZ);
    }
    return door;
}

// Mesh 0 is the only one searched, and DrawnDoor asks for group offsets with the same index 0, so
// the two must change together.
void AddDoors(OBJHANDLE base, std::vector<DoorStatus>* doors, ViewScene* scene) {
    const sim::Mesh* mesh = sim::MeshCount(base) > 0 ? sim::VesselMesh(base, 0) : nullptr;
    if (!mesh) return;
    for (DoorStatus& status : *doors) scene->doors.push_back(DrawnDoor(base, *mesh, &status));
}

// The base's own action areas, at their centres.
void AddAreas(Scene* scene, OBJHANDLE base, ViewScene* view) {
    ReadAreas(scene);
    for (const SceneArea& area : scene->areas)
        if (area.owner == base)
            view->areas.push_back(ViewMark{area.centre.x, area.centre.z, kAreaGlyph});
}

// The doors of the base as the scene has them; AddDoors names them from the mesh.
std::vector<DoorStatus> DoorsOf(const SceneVessel& base) {
    // The number is read after the key's first four characters, so "DOOR2" gives 2; a shorter key
    // must not get here.
    std::vector<DoorStatus> doors;
    for (const SceneDoor& door : base.doors)
        doors.push_back(DoorStatus{atoi(door.key.c_str() + 4), door.state, door.position, ""});
    return doors;
}

PublishedAirlock AirlockOf(const SceneVessel& vessel) {
    const SceneAirlock& a = vessel.airlock;
    return PublishedAirlock{ViewBox{a.xMin, a.xMax, a.zMin, a.zMax}, a.open, a.freeSeats};
}

// The focus is tested first, so an ejected crew member who has it shows as @ and not as !.
char GlyphOf(const OtherVessel& other) {
    if (other.focus) return kFocusGlyph;
    return other.ejected ? kEjectedGlyph : kOtherGlyph;
}

void AddOthers(OBJHANDLE base, const BaseFrame& frame, const std::vector<OBJHANDLE>& ejected,
               PlayState* state) {
    OBJHANDLE focus = sim::Focus();
    for (OBJHANDLE vessel : sim::Vessels()) {
        if (vessel == base) continue;
        OtherVessel other;
        other.name = VesselName(vessel);
        VECTOR3 local{0, 0, 0};
        // A vessel without a pose has no place on the map and is left out of the list as well.
        if (!PositionIn(frame, vessel, &local)) continue;
        other.x = local.x;
        other.z = local.z;
        other.walking = sim::Walking(vessel);
        other.focus = vessel == focus;
        other.ejected = std::find(ejected.begin(), ejected.end(), vessel) != ejected.end();
        state->others.push_back(other);
        state->scene.crew.push_back(ViewMark{other.x, other.z, GlyphOf(other)});
    }
}

void GatherFocus(const Scene& scene, const BaseFrame& frame, PlayState* state) {
    OBJHANDLE focus = sim::Focus();
    if (!focus) return;
    state->focusName = VesselName(focus);
    state->focusClass = ClassOf(focus);
    state->focusWalks = IsWalkerClass(state->focusClass);
    VECTOR3 local{0, 0, 0};
    if (PositionIn(frame, focus, &local)) {
        state->focusX = local.x;
        state->focusZ = local.z;
    }
    const SceneVessel* vessel = SceneVesselOf(scene, focus);
    // A focus vessel that the scene does not hold keeps the name and class set above, but shows no
    // crew and no airlock.
    if (!vessel) return;
    for (const SceneMember& member : vessel->crew)
        state->crew.push_back(CrewAboard{member.role, member.name, member.age});
    state->hasAirlock = vessel->hasAirlock;
    if (vessel->hasAirlock) state->airlock = AirlockOf(*vessel);
}

}  // namespace

OBJHANDLE ChooseBase() {
    std::vector<OBJHANDLE> vessels = sim::Vessels();
    for (OBJHANDLE vessel : vessels)
        if (ClassOf(vessel) == kHangarClass) return vessel;
    if (OBJHANDLE focus = sim::Focus()) return focus;
    return vessels.empty() ? nullptr : vessels.front();
}

PlayState GatherPlayState(Scene* scene, OBJHANDLE base, const std::vector<OBJHANDLE>& ejected) {
    PlayState state;
    BaseFrame frame;
    const SceneVessel* vessel = base ? SceneVesselOf(*scene, base) : nullptr;
    if (vessel && sim::VesselPose(base, &frame.origin, &frame.rotation)) {
        state.baseName = vessel->name;
        AddOutline(base, &state.scene);
        if (vessel->className == kHangarClass) {
            // Must come before AddDoors, which goes through this list and writes each door's name
            // back into it.
            state.doors = DoorsOf(*vessel);
            AddDoors(base, &state.doors, &state.scene);
        }
        if (vessel->hasAirlock) state.scene.airlocks.push_back(AirlockOf(*vessel).box);
        AddAreas(scene, base, &state.scene);
    } else {
        // AddOthers then has no vessel to pass over as the base. If there was no base, or the
        // scene lacks it, the frame is still the identity and positions stay global.
        base = nullptr;
    }
    GatherFocus(*scene, frame, &state);
    AddOthers(base, frame, ejected, &state);
    return state;
}

}  // namespace app::play
