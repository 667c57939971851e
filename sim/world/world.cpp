#include "sim/world/world.h"
#include "sim/world/callbacks.h"
#include "sim/world/events.h"
#include "sim/world/vessel_lifecycle.h"
#include "sim/world/vessel_record.h"

namespace sim {

World gWorld;
char gNoName[1] = {'\0'};

uint32_t NewToken() {
    // Process-wide: a handle kept from an earlier run never names a vessel of a later one. 0 is
    // the null handle, skipped should the count ever come round.
    static uint32_t lastToken = 0;
    if (++lastToken == 0) ++lastToken;
    return lastToken;
}

OBJHANDLE BodyHandle() {
    return HandleFromU32(gWorld.bodyToken);
}

VesselRecord* FindRecordByName(const char* name) {
    if (!name) return nullptr;
    auto found = gWorld.byName.find(name);
    return found == gWorld.byName.end() ? nullptr : found->second;
}

CallbackScope::CallbackScope(VesselRecord* vessel) : outerCalling_(gWorld.calling) {
    ++gWorld.callbackDepth;
    if (vessel && vessel->iface) gWorld.calling = vessel->iface;
}

VesselRecord* CallingRecord() {
    return gWorld.calling ? RecordOf(gWorld.calling->GetHandle()) : nullptr;
}

CallbackScope::~CallbackScope() {
    gWorld.calling = outerCalling_;
    // With two scopes nested the depth goes 2, 1, 0, so deletions wait for the outermost.
    if (--gWorld.callbackDepth == 0) FlushDeletions();
}

bool SetFocusToken(uint32_t token) {
    VesselRecord* record = RecordOf(HandleFromU32(token));
    if (!record) return false;
    if (gWorld.focus == token) return true;
    gWorld.focus = token;
    EmitEvent("FOCUS", record->name);
    return true;
}

}  // namespace sim
