#include "sound_ids.h"

#include <cstdint>
#include <cstring>

#include "host/handle32.h"

namespace {

// The ids by vessel: an open table on the vessel's 32-bit handle, twice as many slots as ids,
// so that a vessel is found in a slot or two however many have asked before it.
constexpr uint32_t kSlots = 2 * kMaxSoundIdVessels;
static_assert((kSlots & (kSlots - 1)) == 0, "a power of two");

struct Slot {
    uint32_t token;
    int idPlusOne;  // 0: the slot is free
};

Slot g_slots[kSlots];
int g_vesselCount;

uint32_t FirstSlotOf(uint32_t token) {
    return (token * 2654435761u) & (kSlots - 1);  // Knuth's multiplicative spread
}

}  // namespace

int SoundIdOf(OBJHANDLE vessel) {
    if (!vessel) return kNoSoundId;
    const uint32_t token = HandleToU32(vessel);
    uint32_t slot = FirstSlotOf(token);
    for (; g_slots[slot].idPlusOne != 0; slot = (slot + 1) & (kSlots - 1))
        if (g_slots[slot].token == token) return g_slots[slot].idPlusOne - 1;
    if (g_vesselCount == kMaxSoundIdVessels) return kNoSoundId;
    g_slots[slot] = Slot{token, g_vesselCount + 1};
    return g_vesselCount++;
}

void ForgetSoundIds() {
    memset(g_slots, 0, sizeof g_slots);
    g_vesselCount = 0;
}
