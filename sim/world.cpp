/*
 * Keeps the process's single world and turns handles into records and back. A handle carries a
 * token that indexes byToken, and focus changes resolve through the same lookup. CallbackScope
 * counts nested calls into modules and starts the waiting deletions when the count returns to
 * zero.
 */
#include "sim/world.h"

#include "host/handle32.h"
#include "host/text.h"

namespace sim {

World& TheWorld() {
    static World world;
    return world;
}

uint32_t NewToken() {
    static uint32_t lastToken = 0;  // process-wide, so no handle comes back after a restart
    // Counting starts at 1, leaving 0 to mean no vessel.
    return ++lastToken;
}

VesselRecord* RecordOf(OBJHANDLE handle) {
    World& world = TheWorld();
    uint32_t token = HandleToU32(handle);
    if (token == 0 || token >= world.byToken.size()) return nullptr;
    return world.byToken[token];
}

OBJHANDLE HandleOf(const VesselRecord& record) {
    return HandleFromU32(record.token);
}

OBJHANDLE BodyHandle() {
    return HandleFromU32(TheWorld().bodyToken);
}

VesselRecord* FindRecordByName(const char* name) {
    if (!name) return nullptr;
    for (auto& record : TheWorld().vessels)
        if (EqualsIgnoreCase(record->name.c_str(), name)) return record.get();
    return nullptr;
}

CallbackScope::CallbackScope() {
    ++TheWorld().callbackDepth;
}

CallbackScope::~CallbackScope() {
    World& world = TheWorld();
    // With two nested scopes the depth falls from 2 to 1 without a flush, then to 0 with one.
    if (--world.callbackDepth == 0) FlushDeletions();
}

bool SetFocusToken(uint32_t token) {
    World& world = TheWorld();
    VesselRecord* record = RecordOf(HandleFromU32(token));
    if (!record) return false;
    if (world.focus == token) return true;
    world.focus = token;
    EmitEvent("FOCUS", record->name);
    return true;
}

}  // namespace sim
