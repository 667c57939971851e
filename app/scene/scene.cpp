#include "app/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/script/vessel_names.h"
#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/vessel.h"
#include "sim/face/sim.h"
#include "sim/formats/mesh_file.h"

namespace app {

namespace {

constexpr const char* kAirlockPointId = "UMmu";  // a crew airlock, published for others
constexpr const char* kCrewKey = "UMMUCREW ";
constexpr size_t kCrewKeyLength = 9;
constexpr const char* kDoorKey = "DOOR";
constexpr size_t kDoorKeyLength = 4;
// What may change what only the vessel's saved lines tell (an attachment point set, only when
// the point is or was its airlock).
constexpr uint32_t kSavedLineChanges = sim::kVesselCreated | sim::kEmptyMassSet | sim::kKeyPressed;

bool IsMoving(int state) {
    return state >= kDoorClosing;
}

// --- doors ---

// The door number of a group label "DOORn ..." (or "DOORn"); -1 for another label.
int DoorNumberOf(const std::string& label) {
    size_t end = label.find(' ');
    if (end == std::string::npos) end = label.size();
    if (end <= kDoorKeyLength || label.compare(0, kDoorKeyLength, kDoorKey) != 0) return -1;
    if (label[kDoorKeyLength] == '0' && end > kDoorKeyLength + 1) return -1;  // "DOOR07"
    int number = 0;
    for (size_t i = kDoorKeyLength; i < end; ++i) {
        if (label[i] < '0' || label[i] > '9' || number > 100000) return -1;
        number = number * 10 + (label[i] - '0');
    }
    return number;
}

// Which door each bit of the host's note of animations set stands for.
void NoteDoorBits(SceneVessel* vessel) {
    std::fill(std::begin(vessel->doorOfBit), std::end(vessel->doorOfBit), kNoDoor);
    vessel->doorBits = 0;
    vessel->doorBitsShared = vessel->doors.size() >= kNoDoor;
    for (size_t d = 0; d < vessel->doors.size(); ++d) {
        const UINT bit = vessel->doors[d].animation % 64;
        vessel->doorBitsShared |= (vessel->doorBits >> bit & 1) != 0;
        vessel->doorBits |= uint64_t{1} << bit;
        vessel->doorOfBit[bit] = static_cast<uint8_t>(d);
    }
}

// The doors are the groups of the vessel's first mesh whose label names a door and that an
// animation moves, by door number; the first such group of a door (in mesh order) gives its
// animation and its name. Seen for the first time, a door is at rest where its animation stands.
void FindDoors(SceneVessel* vessel) {
    vessel->doors.clear();
    const sim::Mesh* mesh =
        sim::MeshCount(vessel->handle) > 0 ? sim::VesselMesh(vessel->handle, 0) : nullptr;
    if (!mesh) return;
    std::vector<int> numbers;  // of vessel->doors, ascending
    for (UINT g = 0; g < mesh->groups.size(); ++g) {
        const std::string& label = mesh->groups[g].label;
        int number = DoorNumberOf(label);
        UINT animation = 0;
        if (number < 0) continue;
        auto at = std::lower_bound(numbers.begin(), numbers.end(), number);
        if (at != numbers.end() && *at == number) continue;
        if (!sim::AnimationMovingGroup(vessel->handle, 0, g, &animation)) continue;
        SceneDoor door;
        door.key = kDoorKey + std::to_string(number);
        door.animation = animation;
        if (label.size() > door.key.size() + 1) door.name = label.substr(door.key.size() + 1);
        sim::AnimationStateOf(vessel->handle, animation, &door.position);
        vessel->doors.insert(vessel->doors.begin() + (at - numbers.begin()), door);
        vessel->animationsUsed = std::max(vessel->animationsUsed, animation + 1);
        numbers.insert(at, number);
    }
}

// A door whose animation was set in a step (a door that moves sets it in every step). An
// opening door keeps its code (a scenario's 7 opens it like 3). Only a door that a step saw
// moving comes to rest: one toggled twice between steps never moved.
inline void ReadDoor(SceneDoor* door, double position, DoorRest rest,
                     std::vector<DoorRest>* rested) {
    if (position == door->position && !IsMoving(door->state)) return;  // at rest, left so
    if (position > door->position) {
        if (door->state < kDoorOpening) door->state = kDoorOpening;
    } else if (position < door->position) {
        door->state = kDoorClosing;
    } else if (IsMoving(door->state)) {  // set where it stood: at its end now
        door->state = door->state == kDoorClosing ? kDoorClosed : kDoorOpen;
        if (door->movedInStep) rested->push_back(rest);
    }
    door->position = position;
    door->movedInStep = IsMoving(door->state);
}

// The doors whose animations were set (`animations`: bit id % 64 of each), and no other.
void ReadDoors(SceneVessel* vessel, uint32_t index, uint64_t animations,
               std::vector<DoorRest>* rested) {
    animations &= vessel->doorBits;  // a door's other leaves move with it
    if (animations == 0) return;
    UINT count = 0;
    const double* states = sim::AnimationStates(vessel->handle, &count);
    if (count < vessel->animationsUsed) return;
    SceneDoor* doors = vessel->doors.data();
    if (vessel->doorBitsShared) {
        for (uint32_t d = 0; d < vessel->doors.size(); ++d)
            if (animations >> (doors[d].animation % 64) & 1)
                ReadDoor(&doors[d], states[doors[d].animation], DoorRest{index, d}, rested);
        return;
    }
    for (; animations != 0; animations &= animations - 1) {
        const uint32_t d = vessel->doorOfBit[__builtin_ctzll(animations)];
        ReadDoor(&doors[d], states[doors[d].animation], DoorRest{index, d}, rested);
    }
}

// A saved door line "DOORn STATE POSITION" of one of the vessel's doors.
void ReadDoorLine(const std::string& line, SceneVessel* vessel) {
    size_t end = line.find(' ');
    if (end == std::string::npos) return;
    for (SceneDoor& door : vessel->doors) {
        if (line.compare(0, end, door.key) != 0 || door.key.size() != end) continue;
        char* rest = nullptr;
        long state = strtol(line.c_str() + end, &rest, 10);
        if (rest == line.c_str() + end) return;
        door.state = static_cast<int>(state);
        return;
    }
}

// --- crew and airlock ---

void ReadAirlock(SceneVessel* vessel) {
    vessel->hasAirlock = false;
    VESSEL* v = sim::Interface(vessel->handle);
    if (!v) return;
    for (DWORD i = 0; i < v->AttachmentCount(false); ++i) {
        ATTACHMENTHANDLE point = v->GetAttachmentHandle(false, i);
        const char* id = v->GetAttachmentId(point);
        if (!id || strcmp(id, kAirlockPointId) != 0) continue;
        VECTOR3 pos{0, 0, 0}, dir{0, 0, 0}, rot{0, 0, 0};
        v->GetAttachmentParams(point, pos, dir, rot);
        vessel->hasAirlock = true;
        // The box's bounds are (pos.x, pos.y) in x, (pos.z, dir.x) in y and (dir.y, dir.z) in z.
        vessel->airlock =
            SceneAirlock{pos.x, pos.y, dir.y,      dir.z,
                         pos.z, dir.x, rot.x != 0, static_cast<int>(std::trunc(rot.z))};
        return;
    }
}

// The door codes and who is aboard, from the vessel's saved lines.
void ReadSavedLines(SceneVessel* vessel, std::vector<std::string>* lines) {
    vessel->crew.clear();
    bool crewLines = false;
    if (sim::SavedLines(vessel->handle, lines))
        for (const std::string& line : *lines) {
            if (line.compare(0, kDoorKeyLength, kDoorKey) == 0) ReadDoorLine(line, vessel);
            if (line.compare(0, kCrewKeyLength, kCrewKey) != 0) continue;
            crewLines = true;
            SceneMember member;
            if (ParseCrewValue(line.substr(kCrewKeyLength), &member))
                vessel->crew.push_back(member);
        }
    vessel->carriesCrew = crewLines || vessel->hasAirlock;
}

void ReadChanges(Scene* scene, uint32_t index, const sim::ChangedVessel& changed) {
    SceneVessel* vessel = &scene->vessels[index];
    const uint32_t changes = changed.changes;
    if (changes & sim::kAnimationSet) ReadDoors(vessel, index, changed.animations, &scene->rested);
    bool airlockSet = false;
    if (changes & sim::kAttachmentSet) {
        const bool hadAirlock = vessel->hasAirlock;
        ReadAirlock(vessel);
        airlockSet = hadAirlock || vessel->hasAirlock;  // not a walker's own points
    }
    if ((changes & kSavedLineChanges) || airlockSet) ReadSavedLines(vessel, &scene->lines);
}

// --- vessels ---

SceneVessel FirstLook(OBJHANDLE handle, std::vector<std::string>* lines) {
    SceneVessel vessel;
    vessel.handle = handle;
    vessel.name = VesselName(handle);
    if (VESSEL* v = sim::Interface(handle))
        if (const char* className = v->GetClassName()) vessel.className = className;
    vessel.walker = vessel.className.compare(0, strlen(kCrewClassPrefix), kCrewClassPrefix) == 0;
    FindDoors(&vessel);
    NoteDoorBits(&vessel);
    ReadAirlock(&vessel);
    ReadSavedLines(&vessel, lines);
    for (SceneDoor& door : vessel.doors) door.movedInStep = IsMoving(door.state);
    return vessel;
}

uint32_t IndexOf(const Scene& scene, uint32_t token) {
    const uint32_t slot = token - scene.firstToken;  // huge for a token before the first
    return slot < scene.indexOfToken.size() ? scene.indexOfToken[slot] : kNoVessel;
}

// The vessels as the host lists them now: those known kept, the new ones looked at.
void TakeVesselList(Scene* scene) {
    std::vector<SceneVessel> vessels;
    for (OBJHANDLE handle : sim::Vessels()) {
        uint32_t index = IndexOf(*scene, HandleToU32(handle));
        vessels.push_back(index == kNoVessel ? FirstLook(handle, &scene->lines)
                                             : std::move(scene->vessels[index]));
    }
    scene->vessels = std::move(vessels);
    scene->listed = true;
    std::fill(scene->indexOfToken.begin(), scene->indexOfToken.end(), kNoVessel);
    // A world's tokens only grow: the first vessel listed has the smallest this scene sees.
    if (scene->indexOfToken.empty() && !scene->vessels.empty())
        scene->firstToken = HandleToU32(scene->vessels[0].handle);
    for (uint32_t i = 0; i < scene->vessels.size(); ++i) {
        const uint32_t slot = HandleToU32(scene->vessels[i].handle) - scene->firstToken;
        if (slot >= scene->indexOfToken.size()) scene->indexOfToken.resize(slot + 1, kNoVessel);
        scene->indexOfToken[slot] = i;
    }
}

}  // namespace

const char* DoorStateName(int state) {
    if (state == kDoorOpen) return "open";
    if (state == kDoorClosing) return "closing";
    if (state >= kDoorOpening) return "opening";
    return "closed";
}

void ClearScene(Scene* scene) {
    *scene = Scene();
}

void ReadScene(Scene* scene) {
    scene->rested.clear();
    size_t count = 0;
    bool listChanged = false;
    const sim::ChangedVessel* changed = sim::TakeChanges(&count, &listChanged);
    if (listChanged || !scene->listed) TakeVesselList(scene);
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = IndexOf(*scene, changed[i].token);
        if (index != kNoVessel && !(changed[i].changes & sim::kVesselCreated))
            ReadChanges(scene, index, changed[i]);
    }
    if (scene->rested.size() > 1)  // in the order of the vessels and their doors
        std::sort(scene->rested.begin(), scene->rested.end(),
                  [](const DoorRest& a, const DoorRest& b) {
                      return a.vessel < b.vessel || (a.vessel == b.vessel && a.door < b.door);
                  });
}

void ReadAreas(Scene* scene) {
    scene->areas.clear();
    const ActionAreaTable* table = sim::ActionAreaTableOf();
    if (!table) return;
    for (int i = 0; i < kActionAreaRecords; ++i) {
        const ActionArea& record = table->records[i];
        if (record.inUse != 1) continue;
        SceneArea area;
        area.owner = HandleFromU32(record.owner);
        const SceneVessel* owner = SceneVesselOf(*scene, area.owner);
        if (!owner) continue;
        area.ownerName = owner->name;
        area.id = record.areaId;
        area.centre = VECTOR3{record.centreX, record.centreY, record.centreZ};
        area.radius = record.radius;
        scene->areas.push_back(area);
    }
}

std::string DoorKeyOf(const std::string& label) {
    return DoorNumberOf(label) < 0 ? std::string() : label.substr(0, label.find(' '));
}

void ReadAnimationStates(Scene* scene) {
    for (SceneVessel& vessel : scene->vessels)
        sim::AnimationStates(vessel.handle, &vessel.animationStates);
}

const SceneVessel* SceneVesselOf(const Scene& scene, OBJHANDLE vessel) {
    uint32_t index = IndexOf(scene, HandleToU32(vessel));
    return index == kNoVessel ? nullptr : &scene.vessels[index];
}

bool ParseCrewValue(const std::string& value, SceneMember* member) {
    size_t roleEnd = value.find('-');
    if (roleEnd == std::string::npos) return false;
    size_t end = value.size();
    for (int field = 0; field < 3; ++field) {  // age, pulse, weight from the end
        end = value.rfind('-', end - 1);
        if (end == std::string::npos || end <= roleEnd) return false;
    }
    member->role = value.substr(0, roleEnd);
    member->name = value.substr(roleEnd + 1, end - roleEnd - 1);
    std::replace(member->name.begin(), member->name.end(), '_', ' ');
    member->age = atoi(value.c_str() + end + 1);
    return !member->name.empty();
}

}  // namespace app
