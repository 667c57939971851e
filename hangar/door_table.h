// The door table: which animation slot, stroke range, slide and mesh groups make up each leaf
// of the nine doors. Plain data, shared by the door mechanisms and the hangar mesh generator.
#pragma once

#include "hangar/door_state.h"
#include "host/host_types.h"

// One leaf: an animation that slides its mesh groups by `shift` while the door position goes
// from `from` to 1.
struct DoorLeaf {
    int animationSlot;  // index into HangarState::animationIds
    double from;
    VECTOR3 shift;  // metres, hangar frame
    UINT groups[2];
    UINT groupCount;
};

struct Door {
    const DoorLeaf* leaves;
    int leafCount;
};

// The door table, DOOR0 .. DOOR8.
extern const Door kDoorTable[kDoorCount];
inline const Door& DoorTable(int door) {
    return kDoorTable[door];
}
