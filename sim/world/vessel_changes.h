// What the host notes of a vessel that changed, for those who show the world step by step
// (TakeChanges in the face): one bit per kind of change.
#pragma once

#include <cstdint>

namespace sim {

enum VesselChange : uint32_t {
    kVesselCreated = 1,
    kAnimationSet = 2,   // SetAnimation
    kAttachmentSet = 4,  // CreateAttachment, SetAttachmentParams
    kEmptyMassSet = 8,   // SetEmptyMass, oapiSetEmptyMass
    kKeyPressed = 16,    // a key was pressed while it had the focus
};

struct ChangedVessel {
    uint32_t token;       // HandleToU32 of the vessel
    uint32_t changes;     // VesselChange bits; 0: the vessel is gone
    uint64_t animations;  // bit (id % 64) of each animation whose state was set
};

}  // namespace sim
