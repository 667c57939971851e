// The floor of the hangar's door update: the least that one step of nine doors must do, on the
// same host, through the same VESSEL::SetAnimation and with the same animation ids as the
// hangar. One test of a word whose bits are the moving doors; per moving door its position
// advanced and held at its end (or its state changed there, and its bit cleared) and one
// SetAnimation per leaf. Built with the module's flags.
#pragma once

#include <cstdint>

#include "host/vessel.h"

struct FloorDoors {
    int32_t state[9];
    double position[9];
    double speed;
    uint32_t moving;  // bit d: door d moving
};

// One step of dt seconds of the nine doors of a hangar, whose 38 animations the hangar made
// door by door (DOOR0's ten first, DOOR8's three last).
void FloorPostStep(const VESSEL& vessel, FloorDoors& doors, double dt);
