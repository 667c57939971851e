#include "bench/door_floor.h"

namespace {

// Leaves per door, and the id of each door's first animation.
constexpr int kLeaves[9] = {10, 10, 2, 1, 1, 3, 4, 4, 3};
constexpr UINT kFirst[9] = {0, 10, 20, 22, 23, 24, 27, 31, 35};

void MoveDoor(const VESSEL& vessel, FloorDoors& doors, int door, double v) {
    double& position = doors.position[door];
    if (doors.state[door] == 2) {
        if (position > 0) {
            position = position - v < 0 ? 0 : position - v;
        } else {
            doors.state[door] = 0;
            doors.moving &= ~(1u << door);
        }
    } else {
        if (position < 1) {
            position = position + v > 1 ? 1 : position + v;
        } else {
            doors.state[door] = 1;
            doors.moving &= ~(1u << door);
        }
    }
    const double p = position;
    for (UINT id = kFirst[door], end = kFirst[door] + kLeaves[door]; id != end; ++id)
        vessel.SetAnimation(id, p);
}

// The moving doors, out of line, so that a step with every door at rest pays for one test.
__attribute__((noinline)) void MoveDoors(const VESSEL& vessel, FloorDoors& doors, double dt) {
    const double v = doors.speed * dt;
    for (uint32_t moving = doors.moving; moving != 0; moving &= moving - 1)
        MoveDoor(vessel, doors, __builtin_ctz(moving), v);
}

}  // namespace

__attribute__((noinline)) void FloorPostStep(const VESSEL& vessel, FloorDoors& doors, double dt) {
    if (doors.moving != 0) MoveDoors(vessel, doors, dt);
}
