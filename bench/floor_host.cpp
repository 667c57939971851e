/*
 * Vessel objects hold only an index into one process-wide table that grows and never shrinks, so
 * copies share a record and it outlives them.
 */
#include "bench/floor_host.h"

#include <vector>

namespace {

struct FloorAnimation {
    double state = 0;
};
struct FloorRecord {
    std::vector<FloorAnimation> animations;
};

std::vector<FloorRecord> g_records(1);  // by token; token 0 is no vessel

// The pointer holds only until the next vessel is constructed, which may reallocate the table.
FloorRecord* RecordOf(uint32_t token) {
    return token == 0 || token >= g_records.size() ? nullptr : &g_records[token];
}

}  // namespace

// The token is taken before the record is appended, so the first vessel gets 1.
FloorVessel::FloorVessel(UINT animations) : token_(static_cast<uint32_t>(g_records.size())) {
    g_records.emplace_back();
    g_records.back().animations.resize(animations);
}

bool FloorVessel::SetAnimation(UINT anim, double state) const {
    FloorRecord* record = RecordOf(token_);
    if (!record || anim >= record->animations.size()) return false;
    record->animations[anim].state = state;
    return true;
}

// An unknown id also reads as 0, like an animation at rest there.
double FloorVessel::AnimationState(UINT anim) const {
    FloorRecord* record = RecordOf(token_);
    return record && anim < record->animations.size() ? record->animations[anim].state : 0;
}
