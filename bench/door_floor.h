// The floor of the hangar's per-step cost: the same door logic as one plain function, built
// with the module's flags, calling a SetAnimation in another shared library that does only
// what any host must (floor_host).
#pragma once

#include "bench/floor_host.h"

struct FloorDoors {
    int32_t state[9];
    double position[9];
    double speed;
};

// One step of dt seconds of the nine doors of one vessel whose 38 animations are numbered door
// by door (DOOR0's ten first, DOOR8's three last).
void FloorPostStep(const FloorVessel& vessel, FloorDoors& doors, double dt);
