// What the host keeps of one vessel: where it is, the definition its class set-up gives it,
// its meshes, animations and attachment points, its docking ports, the scenario lines it was
// loaded with and where it is walking.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/host_types.h"
#include "host/vessel.h"
#include "sim/world/vessel_definition.h"

namespace sim {

struct ScenarioStream;

constexpr size_t kAttachmentIdCapacity = 32;  // characters + terminator

struct AnimationComponent {
    double state0, state1;              // the animation state range the component runs over
    const MGROUP_TRANSFORM* transform;  // the module's, kept alive by it
    AnimationComponent* next;           // the animation's next component, or none
};

// An animation's components, in the order they were added.
struct Animation {
    AnimationComponent* first = nullptr;
    AnimationComponent* last = nullptr;
};

struct AttachmentPoint {
    bool toParent;
    VECTOR3 pos, dir, rot;  // exactly as last set
    char id[kAttachmentIdCapacity];
};

struct MeshSlot {
    MESHHANDLE mesh;  // from oapiLoadMeshGlobal; may be none
    WORD visibility;
};

// The host's standard scenario lines of a vessel.
enum StandardKey {
    kKeyStatus,
    kKeyPos,
    kKeyHeading,
    kKeyAlt,
    kKeyRPos,
    kKeyRVel,
    kKeyARot,
    kStandardKeyCount
};

struct StandardLines {
    std::string text[kStandardKeyCount];  // the line as read
    bool read[kStandardKeyCount] = {};
    bool changed[kStandardKeyCount] = {};  // the simulation set the value after loading
    std::vector<int> order;                // keys in the order they were read
};

// A line the default parser did not keep; named in a warning once it is gone for good.
struct DroppedLine {
    std::string text;
    const char* file = nullptr;  // the scenario file it came from (named by the world), or none
    int line = 0;                // its line number there
    bool reported = false;
};

// Where a landed vessel stands. Degrees and metres, as the scenario lines give them.
struct SurfaceSpot {
    double longitude = 0.0;
    double latitude = 0.0;
    double heading = 0.0;
    double altitude = 0.0;
};

// A docking port. Its handle (DOCKHANDLE) is the address of this record.
struct DockPort {
    VECTOR3 pos, dir, rot;  // vessel frame, as created
    uint32_t mate = 0;      // token of the vessel docked here; 0 = free (a deleted mate frees it)
    UINT matePort = 0;      // the mate's port
};

// A DOCKINFO line read with a vessel's scenario lines, linked once every vessel exists.
struct DockInfoEntry {
    UINT port = 0;
    UINT matePort = 0;
    std::string mate;  // the other vessel's name
};

// Where a walking crew vessel is going: a point in a reference vessel's frame.
struct WalkOrder {
    bool active = false;
    uint32_t reference = 0;  // token of the vessel whose frame the target is in
    VECTOR3 target{0, 0, 0};
};

struct VesselRecord {
    uint32_t token = 0;
    std::string name;
    std::string className;
    VESSEL* iface = nullptr;
    VESSEL2* callbacks = nullptr;  // iface as a VESSEL2, or none
    OvcExitFn exitFn = nullptr;    // the module's; none when the host made the interface

    bool landed = true;
    // Where it stands while landed, kept in step with pos and rot; read through Spot()
    // (vessel_state.h), which works it out from them when a move left it to be done.
    mutable SurfaceSpot spot;
    mutable bool spotStale = false;
    VECTOR3 pos{0, 0, 0};  // global, metres
    // Vessel frame -> global; read through Rotation() (vessel_state.h), which first makes a
    // pending turn.
    mutable MATRIX3 rot{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // A walker's turn to face a direction, made when its rotation is next read: the same
    // rotation as turning at once, without the trigonometry on every step of a walk.
    mutable bool facingPending = false;
    VECTOR3 facingFrom{0, 0, 0};       // global: where it stood when it turned
    VECTOR3 facingDirection{0, 0, 0};  // global
    VECTOR3 vel{0, 0, 0};              // global, m/s
    VECTOR3 angularVel{0, 0, 0};       // vessel frame, rad/s

    double emptyMass = 0.0;
    VesselDefinition definition;
    std::vector<MeshSlot> meshes;
    std::vector<Animation> animations;
    std::deque<AnimationComponent> components;  // of every animation; handles point at these
    std::vector<double> animationStates;  // by animation id, apart: SetAnimation touches only these
    UINT animationCount = 0;              // animationStates.size(), for SetAnimation's test
    bool animationStateRefused = false;   // a state that is no finite number was refused (told)
    std::vector<std::unique_ptr<AttachmentPoint>> attachments;  // creation order
    CallCounts calls;
    bool changeListed = false;   // in World::changedVessels since the last TakeChanges
    uint32_t changeSlot = 0;     // its place there while listed
    uint32_t changes = 0;        // what changed since then: VesselChange bits
    uint64_t animationsSet = 0;  // and bit (id % 64) of each animation set since then

    StandardLines standard;
    std::vector<std::string> parsed;          // every line handed to the default parser
    std::vector<DroppedLine> dropped;         // unknown lines handed to the default parser
    const ScenarioStream* loading = nullptr;  // what its clbkLoadStateEx reads, while it runs
    bool deletePending = false;
    bool ending = false;  // its ovcExit is running

    std::vector<std::unique_ptr<DockPort>> docks;  // creation order: port numbers
    std::vector<DockInfoEntry> dockInfo;           // read, not yet linked
    WalkOrder walk;
};

// A vessel that may still be called: not being deleted, not ending.
inline bool Callable(const VesselRecord* record) {
    return record && !record->deletePending && !record->ending;
}

}  // namespace sim
