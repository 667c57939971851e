#include "bench/door_floor.h"

namespace {

// Leaves per door, and the id of each door's first animation.
constexpr int kLeaves[9] = {10, 10, 2, 1, 1, 3, 4, 4, 3};
constexpr UINT kFirst[9] = {0, 10, 20, 22, 23, 24, 27, 31, 35};

}  // namespace

__attribute__((noinline)) void FloorPostStep(const FloorVessel& vessel, FloorDoors& doors,
                                             double dt) {
    for (int door = 0; door < 9; ++door) {
        const int32_t state = doors.state[door];
        if (state < 2) continue;
        double& position = doors.position[door];
        const double v = doors.speed * dt;
        if (state == 2) {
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
}
