#include "hangar/doors.h"

#include <new>

#include "hangar/hangar_state.h"
#include "host/vessel.h"

namespace {

// Shifts are along x for the large, rear and airlock doors, along z for the storage bays.
constexpr VECTOR3 X(double d) {
    return VECTOR3{d, 0, 0};
}
constexpr VECTOR3 Z(double d) {
    return VECTOR3{0, 0, d};
}

// Telescoping leaves: the longest travel spans the whole stroke, shorter ones start later,
// so all leaves arrive together at position 1.
const DoorLeaf kFrontDoor[] = {
    {0, 0.8, X(21.1), {20, 37}, 2},  {1, 0.6, X(42.9), {21, 38}, 2},
    {2, 0.4, X(65.2), {22, 39}, 2},  {3, 0.2, X(87.0), {23, 40}, 2},
    {4, 0.0, X(108.8), {24, 41}, 2}, {5, 0.0, X(-108.8), {19, 42}, 2},
    {6, 0.2, X(-87.0), {18, 43}, 2}, {7, 0.4, X(-65.2), {17, 44}, 2},
    {8, 0.6, X(-42.9), {16, 45}, 2}, {9, 0.8, X(-21.1), {15, 46}, 2},
};
const DoorLeaf kSecondLargeDoor[] = {
    {10, 0.8, X(21.1), {10, 27}, 2},  {11, 0.6, X(42.9), {11, 28}, 2},
    {12, 0.4, X(65.2), {12, 29}, 2},  {13, 0.2, X(87.0), {13, 30}, 2},
    {14, 0.0, X(108.8), {14, 31}, 2}, {15, 0.0, X(-108.8), {9, 32}, 2},
    {16, 0.2, X(-87.0), {8, 33}, 2},  {17, 0.4, X(-65.2), {7, 34}, 2},
    {18, 0.6, X(-42.9), {6, 35}, 2},  {19, 0.8, X(-21.1), {5, 36}, 2},
};
const DoorLeaf kRearDoor[] = {
    {20, 0.0, X(14.0), {26, 4}, 2},
    {21, 0.0, X(-14.0), {25, 3}, 2},
};
const DoorLeaf kInnerAirlockDoor[] = {{22, 0.0, X(-2.78), {55, 0}, 1}};
const DoorLeaf kOuterAirlockDoor[] = {{23, 0.0, X(-2.78), {54, 56}, 2}};
const DoorLeaf kStorageBay1[] = {
    {24, 0.6, Z(29.2), {77, 61}, 2},
    {25, 0.3, Z(57.6), {78, 62}, 2},
    {26, 0.0, Z(85.6), {79, 63}, 2},
};
const DoorLeaf kStorageBay2[] = {
    {27, 0.75, Z(32.4), {74, 83}, 2},
    {28, 0.5, Z(63.5), {73, 82}, 2},
    {29, 0.25, Z(95.5), {72, 81}, 2},
    {30, 0.0, Z(124.5), {71, 80}, 2},
};
// The fourth leaf of storage bay 3 keeps the last animation slot.
const DoorLeaf kStorageBay3[] = {
    {31, 0.75, Z(32.4), {70, 87}, 2},
    {32, 0.5, Z(63.5), {69, 86}, 2},
    {33, 0.25, Z(95.5), {68, 85}, 2},
    {37, 0.0, Z(124.5), {67, 84}, 2},
};
const DoorLeaf kStorageBay4[] = {
    {34, 0.6, Z(29.2), {64, 90}, 2},
    {35, 0.3, Z(57.6), {89, 65}, 2},
    {36, 0.0, Z(85.6), {66, 88}, 2},
};

template <int N>
constexpr Door MakeDoor(const DoorLeaf (&leaves)[N]) {
    return Door{leaves, N};
}

const Door kDoors[kDoorCount] = {
    MakeDoor(kFrontDoor),        MakeDoor(kSecondLargeDoor),  MakeDoor(kRearDoor),
    MakeDoor(kInnerAirlockDoor), MakeDoor(kOuterAirlockDoor), MakeDoor(kStorageBay1),
    MakeDoor(kStorageBay2),      MakeDoor(kStorageBay3),      MakeDoor(kStorageBay4),
};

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
    for (const Door& door : kDoors) {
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

void SetDoorAnimations(const VESSEL& vessel, const HangarState& h, int door, double position) {
    const Door& d = kDoors[door];
    for (int i = 0; i < d.leafCount; ++i)
        vessel.SetAnimation(h.animationIds[d.leaves[i].animationSlot], position);
}

}  // namespace

const Door& DoorTable(int door) {
    return kDoors[door];
}

void InitDoors(HangarState& h) {
    for (int door = 0; door < kDoorCount; ++door) {
        h.doorState[door] = kDoorClosed;
        DoorPosition(h, door) = 0;
    }
    h.doorSpeed = kDoorSpeed;
}

void DefineDoorAnimations(const VESSEL& vessel, HangarState& h) {
    if (!g_leafTransforms.built) BuildLeafTransforms();
    for (const Door& door : kDoors) {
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
}

// One step of one moving door. The change to closed or open comes in the step after the one
// in which the position reached its end.
static void AdvanceDoor(HangarState& h, int door, double dt) {
    double& position = DoorPosition(h, door);
    double v = h.doorSpeed * dt;
    if (h.doorState[door] == kDoorClosing) {
        if (position > 0) {
            double n = position - v;
            position = n < 0 ? 0 : n;
        } else {
            h.doorState[door] = kDoorClosed;
        }
    } else {
        if (position < 1) {
            double n = position + v;
            position = n > 1 ? 1 : n;
        } else {
            h.doorState[door] = kDoorOpen;
        }
    }
}

void AdvanceDoors(const VESSEL& vessel, HangarState& h, double dt) {
    for (int door = 0; door < kDoorCount; ++door) {
        if (h.doorState[door] < kDoorClosing) continue;  // at rest
        AdvanceDoor(h, door, dt);
        SetDoorAnimations(vessel, h, door, DoorPosition(h, door));
    }
}

void ApplyDoorPositions(const VESSEL& vessel, const HangarState& h) {
    for (int door = 0; door < kDoorCount; ++door)
        SetDoorAnimations(vessel, h, door, DoorPosition(h, door));
}
