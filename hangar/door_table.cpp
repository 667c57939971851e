#include "hangar/door_table.h"

#include "hangar/door_state.h"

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

}  // namespace

const Door kDoorTable[kDoorCount] = {
    MakeDoor(kFrontDoor),        MakeDoor(kSecondLargeDoor),  MakeDoor(kRearDoor),
    MakeDoor(kInnerAirlockDoor), MakeDoor(kOuterAirlockDoor), MakeDoor(kStorageBay1),
    MakeDoor(kStorageBay2),      MakeDoor(kStorageBay3),      MakeDoor(kStorageBay4),
};
