// The floor of the hangar's per-step cost: the same door logic as one plain function, built
// with the module's flags, calling the host's SetAnimation in its shared library.
#pragma once

#include "host/host_types.h"

class VESSEL;

struct FloorDoors {
    int32_t state[9];
    double position[9];
    double speed;
};

// One step of dt seconds of the nine doors of one vessel whose 38 animations were created
// door by door (DOOR0's ten first, DOOR8's three last).
void FloorPostStep(const VESSEL& vessel, FloorDoors& doors, double dt);
