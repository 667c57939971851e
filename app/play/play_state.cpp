#include "app/play/play_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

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

constexpr const char* kAirlockId = "UMmu";
constexpr char kFocusGlyph = '@';
constexpr char kOtherGlyph = 'o';
constexpr char kAreaGlyph = '*';

std::string ClassOf(OBJHANDLE vessel) {
    VESSEL* face = sim::Interface(vessel);
    const char* name = face ? face->GetClassName() : nullptr;
    return name ? name : "";
}

bool IsWalkerClass(const std::string& className) {
    return className.compare(0, strlen(kCrewClassPrefix), kCrewClassPrefix) == 0;
}

// The world's view of the base: where a global point is in the base's frame.
struct BaseFrame {
    VECTOR3 origin{0, 0, 0};
    MATRIX3 rotation = sim::Identity();

    VECTOR3 Local(const VECTOR3& global) const {
        return sim::TMul(rotation, sim::Sub(global, origin));
    }
};

bool PositionIn(const BaseFrame& frame, OBJHANDLE vessel, VECTOR3* local) {
    VECTOR3 position{0, 0, 0};
    MATRIX3 rotation = sim::Identity();
    if (!sim::VesselPose(vessel, &position, &rotation)) return false;
    *local = frame.Local(position);
    return true;
}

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
    const std::string key = "DOOR" + std::to_string(status->number) + " ";
    bool emptyClosed = true;
    for (UINT g = 0; g < mesh.groups.size(); ++g) {
        const sim::MeshGroup& group = mesh.groups[g];
        if (group.label.compare(0, key.size(), key) != 0) continue;
        if (status->name.empty()) status->name = group.label.substr(key.size());
        ViewBox at, rest;
        if (!GroupBox(group, sim::GroupOffset(base, 0, g), &at)) continue;
        door.leaves.push_back(at);
        GroupBox(group, VECTOR3{0, 0, 0}, &rest);
        Extend(&door.closed, &emptyClosed, rest.minX, rest.minZ);
        Extend(&door.closed, &emptyClosed, rest.maxX, rest.maxZ);
    }
    return door;
}

void AddDoors(OBJHANDLE base, std::vector<DoorStatus>* doors, ViewScene* scene) {
    const sim::Mesh* mesh = sim::MeshCount(base) > 0 ? sim::VesselMesh(base, 0) : nullptr;
    if (!mesh) return;
    for (DoorStatus& status : *doors) scene->doors.push_back(DrawnDoor(base, *mesh, &status));
}

// "AREA record owner id x y z radius ...": the base's own areas, at their centres.
void AddAreas(const std::string& baseName, ViewScene* scene) {
    std::vector<std::string> lines;
    sim::DumpActionAreas(&lines);
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string tag, record, owner, id;
        double x = 0, y = 0, z = 0;
        if (!(words >> tag >> record >> owner >> id >> x >> y >> z) || tag != "AREA") continue;
        if (owner == baseName) scene->areas.push_back(ViewMark{x, z, kAreaGlyph});
    }
}

// What the dump of a vessel tells: its doors, crew and published airlock.
void ReadDump(OBJHANDLE vessel, std::vector<DoorStatus>* doors, std::vector<CrewAboard>* crew,
              PublishedAirlock* airlock, bool* hasAirlock) {
    std::vector<std::string> lines;
    if (!sim::DumpVessel(vessel, &lines)) return;
    for (const std::string& line : lines) {
        DoorStatus door;
        CrewAboard member;
        if (doors && ReadDoorLine(line, &door)) doors->push_back(door);
        if (crew && ReadCrewLine(line, &member)) crew->push_back(member);
        if (airlock && !*hasAirlock && ReadAirlockLine(line, airlock)) *hasAirlock = true;
    }
}

void AddOthers(OBJHANDLE base, const BaseFrame& frame, PlayState* state) {
    OBJHANDLE focus = sim::Focus();
    for (OBJHANDLE vessel : sim::Vessels()) {
        if (vessel == base) continue;
        OtherVessel other;
        other.name = VesselName(vessel);
        VECTOR3 local{0, 0, 0};
        if (!PositionIn(frame, vessel, &local)) continue;
        other.x = local.x;
        other.z = local.z;
        other.walking = sim::Walking(vessel);
        other.focus = vessel == focus;
        state->others.push_back(other);
        state->scene.crew.push_back(
            ViewMark{other.x, other.z, other.focus ? kFocusGlyph : kOtherGlyph});
    }
}

void GatherFocus(const BaseFrame& frame, PlayState* state) {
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
    ReadDump(focus, nullptr, &state->crew, &state->airlock, &state->hasAirlock);
}

}  // namespace

OBJHANDLE ChooseBase() {
    std::vector<OBJHANDLE> vessels = sim::Vessels();
    for (OBJHANDLE vessel : vessels)
        if (ClassOf(vessel) == kHangarClass) return vessel;
    if (OBJHANDLE focus = sim::Focus()) return focus;
    return vessels.empty() ? nullptr : vessels.front();
}

PlayState GatherPlayState(OBJHANDLE base) {
    PlayState state;
    BaseFrame frame;
    if (base && sim::VesselPose(base, &frame.origin, &frame.rotation)) {
        state.baseName = VesselName(base);
        AddOutline(base, &state.scene);
        PublishedAirlock airlock;
        bool hasAirlock = false;
        if (ClassOf(base) == kHangarClass) {
            ReadDump(base, &state.doors, nullptr, &airlock, &hasAirlock);
            AddDoors(base, &state.doors, &state.scene);
        } else {
            ReadDump(base, nullptr, nullptr, &airlock, &hasAirlock);
        }
        if (hasAirlock) state.scene.airlocks.push_back(airlock.box);
        AddAreas(state.baseName, &state.scene);
    } else {
        base = nullptr;
    }
    GatherFocus(frame, &state);
    AddOthers(base, frame, &state);
    return state;
}

bool ReadDoorLine(const std::string& line, DoorStatus* door) {
    int number = 0, stateCode = 0, used = 0;
    double position = 0;
    if (sscanf(line.c_str(), "DOOR%d %d %lf%n", &number, &stateCode, &position, &used) != 3 ||
        used != static_cast<int>(line.size()) || number < 0)
        return false;
    *door = DoorStatus{number, stateCode, position, std::string()};
    return true;
}

// role-name-age-pulse-weight; the name's blanks are written as '_', the role may be empty.
bool ReadCrewLine(const std::string& line, CrewAboard* member) {
    const std::string key = "UMMUCREW ";
    if (line.compare(0, key.size(), key) != 0) return false;
    std::string fields = line.substr(key.size());
    size_t roleEnd = fields.find('-');
    size_t weightStart = fields.rfind('-');
    size_t pulseStart = weightStart == std::string::npos || weightStart == 0
                            ? std::string::npos
                            : fields.rfind('-', weightStart - 1);
    size_t ageStart = pulseStart == std::string::npos || pulseStart == 0
                          ? std::string::npos
                          : fields.rfind('-', pulseStart - 1);
    if (roleEnd == std::string::npos || ageStart == std::string::npos || ageStart <= roleEnd)
        return false;
    member->role = fields.substr(0, roleEnd);
    member->name = fields.substr(roleEnd + 1, ageStart - roleEnd - 1);
    std::replace(member->name.begin(), member->name.end(), '_', ' ');
    member->age = atoi(fields.substr(ageStart + 1, pulseStart - ageStart - 1).c_str());
    return true;
}

// The crew airlock's attachment: position (xmin, xmax, ymin), direction (ymax, zmin, zmax),
// rotation (open, auxiliary value, free seats).
bool ReadAirlockLine(const std::string& line, PublishedAirlock* airlock) {
    std::istringstream words(line);
    std::string tag, id, kind;
    double v[9];
    if (!(words >> tag >> id >> kind) || tag != "ATTACH" || id != kAirlockId || kind != "tochild")
        return false;
    for (double& value : v)
        if (!(words >> value)) return false;
    airlock->box = ViewBox{v[0], v[1], v[4], v[5]};
    airlock->open = v[6] != 0;
    airlock->freeSeats = static_cast<int>(v[8]);
    return true;
}

}  // namespace app::play
