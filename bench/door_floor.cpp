#include "bench/door_floor.h"

namespace {

// Leaves per door, and the id of each door's first animation.
constexpr int kLeaves[9] = {10, 10, 2, 1, 1, 3, 4, 4, 3};
constexpr UINT kFirst[9] = {0, 10, 20, 22, 23, 24, 27, 31, 35};

void MoveDoor(const VESSEL& vessel, FloorDoors& doors, int door, double dt) {
    double& position = doors.position[door];
    const double v = doors.speed * dt;
    if (doors.state[door] == 2) {
        if (position > 0)
            position = position - v < 0 ? 0 : position - v;
        else
            doors.state[door] = 0;
    } else {
        if (position < 1)
            position = position + v > 1 ? 1 : position + v;
        else
            doors.state[door] = 1;
    }
    const double p = position;
    for (UINT id = kFirst[door], end = kFirst[door] + kLeaves[door]; id != end; ++id)
        vessel.SetAnimation(id, p);
}

// The doors from `first` on, the first of them moving. Out of line, so that a step with every
// door at rest pays for the nine tests alone.
__attribute__((noinline)) void MoveDoorsFrom(const VESSEL& vessel, FloorDoors& doors, int first,
                                             double dt) {
    for (int door = first; door < 9; ++door)
        if (doors.state[door] >= 2) MoveDoor(vessel, doors, door, dt);
}

}  // namespace

__attribute__((noinline)) void FloorPostStep(const VESSEL& vessel, FloorDoors& doors, double dt) {
    for (int door = 0; door < 9; ++door)
        if (doors.state[door] >= 2) return MoveDoorsFrom(vessel, doors, door, dt);
}
