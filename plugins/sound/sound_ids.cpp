#include "sound_ids.h"

#include <cstdint>

#include "host/handle32.h"

namespace {

uint32_t g_vesselTokens[kMaxSoundIdVessels];  // the vessel of each id, by its 32-bit handle
int g_vesselCount;

}  // namespace

int SoundIdOf(OBJHANDLE vessel) {
    if (!vessel) return kNoSoundId;
    const uint32_t token = HandleToU32(vessel);
    for (int id = 0; id < g_vesselCount; ++id)
        if (g_vesselTokens[id] == token) return id;
    if (g_vesselCount == kMaxSoundIdVessels) return kNoSoundId;
    g_vesselTokens[g_vesselCount] = token;
    return g_vesselCount++;
}

void ForgetSoundIds() {
    g_vesselCount = 0;
}
