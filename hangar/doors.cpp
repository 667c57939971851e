#include "hangar/doors.h"

#include <new>

#include "hangar/hangar_state.h"
#include "host/vessel.h"

namespace {

// The leaves' transform descriptions and group lists, shared by every hangar of the process.
// The host keeps pointers to them for as long as the animations exist, so once built they
// stay until the module is unloaded.
struct LeafTransforms {
    bool built;
    UINT groups[kDoorAnimationCount][2];
    alignas(MGROUP_TRANSLATE) unsigned char storage[kDoorAnimationCount][sizeof(MGROUP_TRANSLATE)];
};
LeafTransforms g_leafTransforms;

MGROUP_TRANSLATE* LeafTransform(int slot) {
    return reinterpret_cast<MGROUP_TRANSLATE*>(g_leafTransforms.storage[slot]);
}

void BuildLeafTransforms() {
    for (int d = 0; d < kDoorCount; ++d) {
        const Door& door = DoorTable(d);
        for (int i = 0; i < door.leafCount; ++i) {
            const DoorLeaf& leaf = door.leaves[i];
            UINT* groups = g_leafTransforms.groups[leaf.animationSlot];
            for (UINT g = 0; g < leaf.groupCount; ++g) groups[g] = leaf.groups[g];
            new (g_leafTransforms.storage[leaf.animationSlot])
                MGROUP_TRANSLATE(0, groups, leaf.groupCount, leaf.shift);
        }
    }
    g_leafTransforms.built = true;
}

// Puts the door's animations at its position: the position and the leaf range are looked up
// once for the door, then each leaf's animation is set. Inline in the door step's loop.
inline __attribute__((always_inline)) void SetDoorAnimations(const VESSEL& vessel,
                                                             const HangarState& h, int door) {
    const Door& d = DoorTable(door);
    const double position = DoorPosition(h, door);
    const DoorLeaf* const end = d.leaves + d.leafCount;
    for (const DoorLeaf* leaf = d.leaves; leaf != end; ++leaf)
        vessel.SetAnimation(h.animationIds[leaf->animationSlot], position);
}

}  // namespace

void InitDoors(HangarState& h) {
    for (int door = 0; door < kDoorCount; ++door) {
        h.doorState[door] = kDoorClosed;
        DoorPosition(h, door) = 0;
    }
    h.movingDoors = 0;
    h.doorSpeed = kDoorSpeed;
}

void SetDoorState(HangarState& h, int door, DoorState state) {
    h.doorState[door] = state;
    const uint32_t bit = 1u << door;
    h.movingDoors = state >= kDoorClosing ? h.movingDoors | bit : h.movingDoors & ~bit;
}

void DefineDoorAnimations(const VESSEL& vessel, HangarState& h) {
    if (!g_leafTransforms.built) BuildLeafTransforms();
    for (int d = 0; d < kDoorCount; ++d) {
        const Door& door = DoorTable(d);
        for (int i = 0; i < door.leafCount; ++i) {
            const DoorLeaf& leaf = door.leaves[i];
            UINT id = vessel.CreateAnimation(0.0);
            h.animationIds[leaf.animationSlot] = id;
            vessel.AddAnimationComponent(id, leaf.from, 1.0, LeafTransform(leaf.animationSlot));
        }
    }
}

void ToggleDoor(HangarState& h, int door) {
    DoorState s = h.doorState[door];
    h.doorState[door] = (s == kDoorClosed || s == kDoorClosing) ? kDoorOpening : kDoorClosing;
    h.movingDoors |= 1u << door;  // either way it moves
}

// One step of one moving door. The change to closed or open comes in the step after the one
// in which the position reached its end; the door then leaves the moving doors.
static void AdvanceDoor(HangarState& h, int door, double v) {
    double& position = DoorPosition(h, door);
    if (h.doorState[door] == kDoorClosing) {
        if (position > 0) {
            double n = position - v;
            position = n < 0 ? 0 : n;
        } else {
            h.doorState[door] = kDoorClosed;
            h.movingDoors &= ~(1u << door);
        }
    } else {
        if (position < 1) {
            double n = position + v;
            position = n > 1 ? 1 : n;
        } else {
            h.doorState[door] = kDoorOpen;
            h.movingDoors &= ~(1u << door);
        }
    }
}

// Each moving door's step, in door order, and its leaves put at its new position.
__attribute__((noinline)) static void MoveDoors(const VESSEL& vessel, HangarState& h, double dt) {
    const double v = h.doorSpeed * dt;
    for (uint32_t moving = h.movingDoors; moving != 0; moving &= moving - 1) {
        const int door = __builtin_ctz(moving);
        AdvanceDoor(h, door, v);
        SetDoorAnimations(vessel, h, door);
    }
}

// Nearly every step finds all nine doors at rest: then it pays for one test, and the work of
// moving doors is out of line.
void AdvanceDoors(const VESSEL& vessel, HangarState& h, double dt) {
    if (h.movingDoors != 0) MoveDoors(vessel, h, dt);
}

void ApplyDoorPositions(const VESSEL& vessel, const HangarState& h) {
    for (int door = 0; door < kDoorCount; ++door) SetDoorAnimations(vessel, h, door);
}
