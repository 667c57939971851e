// The runner's view of the vessels (sim.h): found by name, made and placed from outside, the
// focus, every vessel in creation order, and where one stands.
#include <string>
#include <vector>

#include "host/handle32.h"
#include "sim/formats/geometry.h"
#include "sim/runner/sim.h"
#include "sim/world/callbacks.h"
#include "sim/world/vessel_lifecycle.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

namespace sim {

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
    // The offset is turned into global axes before ref's position is added: with an identity
    // rotation, local (0, 0, 10) and ref at (100, 0, 0) give (100, 0, 10). This follows FillStatus
    // so that the computed rpos is the one that stays.
    status->rpos = Add(Mul(Rotation(*record), local), record->pos);
    return true;
}

OBJHANDLE CreateVessel(const char* name, const char* className, const VESSELSTATUS& status,
                       std::string* error) {
    // Deletions requested while the vessel is being created wait for the outermost scope to end.
    // The scope closes after the return value is worked out, so the handle is read while the
    // record still exists.
    CallbackScope scope;
    VesselRecord* record =
        CreateVesselRecord(CreationRequest{name, className, &status, nullptr}, error);
    return record ? HandleOf(*record) : nullptr;
}

bool PlaceVessel(OBJHANDLE vessel, OBJHANDLE ref, const VECTOR3& local) {
    VesselRecord* record = RecordOf(vessel);
    VesselRecord* frame = RecordOf(ref);
    if (!record || !frame) return false;
    VECTOR3 pos = Add(Mul(Rotation(*frame), local), frame->pos);
    // Tested before anything is changed, so a refused position leaves the vessel where it was.
    if (!WithinWorld(pos)) return false;
    MovePosition(record, pos);
    return true;
}

OBJHANDLE Focus() {
    World& world = gWorld;
    // Token 0 means no focus and becomes a null handle.
    return world.focus ? HandleFromU32(world.focus) : nullptr;
}

bool SetFocus(OBJHANDLE vessel) {
    return SetFocusToken(HandleToU32(vessel));
}

std::vector<OBJHANDLE> Vessels() {
    std::vector<OBJHANDLE> handles;
    for (auto& record : gWorld.vessels) handles.push_back(HandleOf(*record));
    return handles;
}

bool VesselPose(OBJHANDLE vessel, VECTOR3* position, MATRIX3* rotation) {
    VesselRecord* record = RecordOf(vessel);
    if (!record) return false;
    // Either output may be null when the caller wants just the other.
    if (position) *position = record->pos;
    if (rotation) *rotation = Rotation(*record);
    return true;
}

UINT MeshCount(OBJHANDLE vessel) {
    VesselRecord* record = RecordOf(vessel);
    return record ? static_cast<UINT>(record->meshes.size()) : 0;
}

}  // namespace sim
