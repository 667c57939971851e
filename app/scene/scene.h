// The scene: what the world shows at a step, the one place that reads doors, crew, airlocks and
// action areas from the host. Every output (door events, picture, replay page, trace, play)
// draws from it, so none can disagree with another.
//
// It is read once per step through the host's typed calls, and only for the vessels the host
// tells changed (created, deleted, an animation state, an attachment point or the empty mass
// set): a vessel that did not change costs nothing, however many there are, and of a vessel
// whose animations were set only the doors whose own animation was set are read.
//
// Doors are the mesh groups labelled with a door's scenario key ("DOOR0 front door"); a door's
// position is the state of the animation that moves its groups. A door whose animations were
// set to new values in a step is moving (opening when its position rose, closing when it
// fell); a moving door whose animations were set to the same values has come to rest at its
// end (open after opening, closed after closing).
//
// What the vessel's module keeps to itself, its door state codes and who is aboard, reaches the
// host only in the vessel's saved lines ("DOOR0 3 0.2500", "UMMUCREW Capt-Milo_Corvane-41-65-
// 74"): they are read when the vessel is first seen, and again only after it got a key press
// or its airlock or mass was set, never for a door that moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_types.h"

namespace app {

constexpr uint8_t kNoDoor = UINT8_MAX;

// Door state codes, as the hangar numbers them.
constexpr int kDoorClosed = 0, kDoorOpen = 1, kDoorClosing = 2, kDoorOpening = 3;

// "open", "closed", "opening", "closing" (a state below 2 other than 1 is at rest, closed; one
// above 3 moves like opening).
const char* DoorStateName(int state);

struct SceneDoor {
    std::string key;     // "DOOR0"
    std::string name;    // "front door": the rest of its groups' label; may be empty
    UINT animation = 0;  // the animation that moves its groups
    int state = kDoorClosed;
    double position = 0;       // 0 closed .. 1 open
    bool movedInStep = false;  // moving after the last step: the next may bring it to rest
};

// A member aboard, from a crew line "ROLE-NAME-AGE-PULSE-WEIGHT".
struct SceneMember {
    std::string role, name;  // the name with blanks
    int age = 0;
    // "Capt Milo Corvane", or the name alone for a member without a role.
    std::string Label() const { return role.empty() ? name : role + " " + name; }
};

// A crew airlock as the vessel publishes it (attachment point "UMmu"): its box in the vessel's
// own frame and its free seats.
struct SceneAirlock {
    double xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    double yMin = 0, yMax = 0;
    bool open = false;
    int freeSeats = 0;
};

struct SceneVessel {
    OBJHANDLE handle = nullptr;
    std::string name, className;
    bool walker = false;           // a crew member outside (class "UMmu...")
    std::vector<SceneDoor> doors;  // by door number
    UINT animationsUsed = 0;       // 1 + the highest animation id of its doors
    // The door whose animation has each bit (id % 64) of the host's note of animations set,
    // kNoDoor for none; when two doors share a bit (or there are more doors than the table
    // names), every door whose bit was set is read.
    uint8_t doorOfBit[64];
    uint64_t doorBits = 0;  // the bits that stand for a door's animation
    bool doorBitsShared = false;
    std::vector<double> animationStates;  // every animation's state, by id: ReadAnimationStates
    bool hasAirlock = false;
    SceneAirlock airlock;
    bool carriesCrew = false;       // it has crew lines or an airlock
    std::vector<SceneMember> crew;  // in roster order
};

// A door that came to rest in the last step.
struct DoorRest {
    uint32_t vessel;  // index in Scene::vessels
    uint32_t door;    // index in its doors
};

// An action area in use in the crew plug-in's table.
struct SceneArea {
    OBJHANDLE owner = nullptr;
    std::string ownerName;
    int id = 0;
    VECTOR3 centre{0, 0, 0};  // in the owner's frame, metres
    double radius = 0;        // metres
};

struct Scene {
    std::vector<SceneVessel> vessels;  // every vessel, in creation order
    // Index in vessels by the vessel's token less firstToken (kNoVessel for none): tokens run on
    // across a process, and the table holds only those from the first vessel this scene saw.
    std::vector<uint32_t> indexOfToken;
    uint32_t firstToken = 0;
    std::vector<DoorRest> rested;    // doors that came to rest in the last step
    std::vector<SceneArea> areas;    // as of the last ReadAreas
    std::vector<std::string> lines;  // room for a vessel's saved lines while it is read
    std::string frameVessel;         // the run's views are seen from above it (ChooseFrameVessel)
    bool listed = false;             // the host's vessels have been listed once
};

constexpr uint32_t kNoVessel = UINT32_MAX;

// Forgets everything read: for a new run.
void ClearScene(Scene* scene);
// Reads every vessel the host tells changed since the last read (every vessel the first time)
// and notes the doors that came to rest.
void ReadScene(Scene* scene);
// The action areas in use now, in record order, for those who draw them.
void ReadAreas(Scene* scene);
// Every vessel's animation states now, for those who draw every mesh group where it is (not
// read with each step: a moving door sets its animations in every step).
void ReadAnimationStates(Scene* scene);
// "DOOR0" for a mesh group label "DOOR0 front door" (or "DOOR0"); empty for a label that names
// no door.
std::string DoorKeyOf(const std::string& label);
// The vessel of that handle; none when the scene does not know it.
const SceneVessel* SceneVesselOf(const Scene& scene, OBJHANDLE vessel);

// "Capt-Milo_Corvane-41-65-74" -> Capt, Milo Corvane, 41; false for another shape.
bool ParseCrewValue(const std::string& value, SceneMember* member);

}  // namespace app
