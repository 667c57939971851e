// The vessels as the command line and the tests see them (sim.h): found by name, made and placed
// from outside, the focus, every vessel in creation order, where one stands, its meshes, poses
// and animations.
#include <string>
#include <vector>

#include "host/handle32.h"
#include "sim/face/sim.h"
#include "sim/formats/geometry.h"
#include "sim/world/animation.h"
#include "sim/world/meshes.h"
#include "sim/world/vessel_lifecycle.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

namespace sim {

// Lets outside callers find, create, place and inspect vessels by handle. Each handle is resolved
// to its record at the time of the call, and an unknown one gives none, zero, false or an empty
// list. Points given in a vessel's frame become global by rotating them with that vessel's
// rotation and then adding its position.
OBJHANDLE FindVessel(const char* name) {
    VesselRecord* record = FindRecordByName(name);
    return record ? HandleOf(*record) : nullptr;
}

VESSEL* Interface(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? record->iface : nullptr;
}

bool StatusAt(OBJHANDLE ref, const VECTOR3& local, VESSELSTATUS* status) {
    VesselRecord* record = RecordOf(ref);
    if (!record || !status) return false;
    FillStatus(*record, status);
    // Must follow FillStatus, so that the computed position is the one that stays. With ref at
    // (100, 0, 0) and unrotated, local (0, 0, 5) gives (100, 0, 5).
    status->rpos = Add(Mul(Rotation(*record), local), record->pos);
    return true;
}

OBJHANDLE CreateVessel(const char* name, const char* className, const VESSELSTATUS& status,
                       std::string* error) {
    return CreateVesselAt(name, className, status, error);
}

bool PlaceVessel(OBJHANDLE vessel, OBJHANDLE ref, const VECTOR3& local) {
    VesselRecord* record = RecordOf(vessel);
    VesselRecord* frame = RecordOf(ref);
    if (!record || !frame) return false;
    VECTOR3 pos = Add(Mul(Rotation(*frame), local), frame->pos);
    // The target is checked before anything moves, so a refused placement leaves the vessel where
    // it was.
    if (!WithinWorld(pos)) return false;
    MovePosition(record, pos);
    return true;
}

// A focus token of 0 means that no vessel has the focus.
OBJHANDLE Focus() {
    World& world = gWorld;
    return world.focus ? HandleFromU32(world.focus) : nullptr;
}

bool SetFocus(OBJHANDLE vessel) {
    return SetFocusToken(HandleToU32(vessel));
}

// The list is a snapshot: vessels created or ended later do not change it.
std::vector<OBJHANDLE> Vessels() {
    std::vector<OBJHANDLE> handles;
    for (auto& record : gWorld.vessels) handles.push_back(HandleOf(*record));
    return handles;
}

// Either output may be null when the caller wants only the other.
bool VesselPose(OBJHANDLE vessel, VECTOR3* position, MATRIX3* rotation) {
    VesselRecord* record = RecordOf(vessel);
    if (!record) return false;
    if (position) *position = record->pos;
    if (rotation) *rotation = Rotation(*record);
    return true;
}

UINT MeshCount(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? static_cast<UINT>(record->meshes.size()) : 0;
}

const Mesh* VesselMesh(OBJHANDLE vessel, UINT meshIndex) {
    VesselRecord* record = RecordOf(vessel);
    return record ? LoadedMesh(*record, meshIndex) : nullptr;
}

VECTOR3 GroupOffset(OBJHANDLE vessel, UINT mesh, UINT group) {
    VesselRecord* record = RecordOf(vessel);
    return record ? AnimatedGroupOffset(*record, mesh, group) : VECTOR3{0, 0, 0};
}

// Collects the translate components into values of its own, in the order ForEachTranslate visits
// them.
std::vector<TranslateComponent> TranslateComponents(OBJHANDLE vessel) {
    std::vector<TranslateComponent> found;
    VesselRecord* record = RecordOf(vessel);
    if (!record) return found;
    ForEachTranslate(*record, [&](size_t anim, const AnimationComponent& component,
                                  const MGROUP_TRANSLATE& translate) {
        TranslateComponent out;
        out.animation = static_cast<UINT>(anim);
        out.state0 = component.state0;
        out.state1 = component.state1;
        out.mesh = translate.mesh;
        // The group numbers are copied out of the array that translate points to, so the result
        // does not depend on that memory afterwards. Without an array the list stays empty,
        // whatever ngrp says.
        if (translate.grp) out.groups.assign(translate.grp, translate.grp + translate.ngrp);
        out.shift = translate.shift;
        found.push_back(out);
    });
    return found;
}

// The caller must pass a real vector, since it is emptied before the vessel is looked up. The
// states are copied, so later animation does not alter them.
void AnimationStates(OBJHANDLE vessel, std::vector<double>* states) {
    states->clear();
    if (VesselRecord* record = RecordOf(vessel)) *states = record->animationStates;
}

}  // namespace sim
