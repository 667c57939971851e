// What play shows of the hangar's doors: their roles, what works them and which groups of the
// hangar's mesh make their leaves.
#pragma once

namespace app::play {

constexpr const char* kHangarClass = "KELDRONBASE2";
constexpr int kHangarDoorCount = 9;
constexpr int kMostLeafGroups = 20;

struct HangarDoor {
    const char* role;
    const char* key;    // the key that works it, "-" for none
    const char* areas;  // the action areas that work it
    int groupCount;
    unsigned groups[kMostLeafGroups];
};

// DOOR0 to DOOR8.
const HangarDoor& HangarDoorInfo(int number);

}  // namespace app::play
