// Door state codes. A state read from a scenario may hold any value: below 2 is at rest,
// above 3 moves like opening.
#pragma once

#include <cstdint>

typedef int32_t DoorState;

constexpr DoorState kDoorClosed = 0;
constexpr DoorState kDoorOpen = 1;
constexpr DoorState kDoorClosing = 2;
constexpr DoorState kDoorOpening = 3;

constexpr int kDoorCount = 9;            // DOOR0 .. DOOR8
constexpr int kDoorAnimationCount = 38;  // one animation per door leaf
constexpr double kDoorSpeed = 0.25;      // fraction of a stroke per second of simulation time
