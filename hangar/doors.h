// The nine door mechanisms: each a state machine with a position that the host animations of
// its leaves follow.
#pragma once

#include "hangar/door_state.h"
#include "hangar/door_table.h"

class VESSEL;
struct HangarState;

// Sets the starting door state: all closed at position 0, speed kDoorSpeed.
void InitDoors(HangarState& h);
// Creates the 38 leaf animations on the vessel (once per hangar, at construction).
void DefineDoorAnimations(const VESSEL& vessel, HangarState& h);
// Gives a door a state (any value, as a scenario may hold) and keeps the moving doors' bits.
void SetDoorState(HangarState& h, int door, DoorState state);
// Starts or reverses a door's motion; the position is not touched.
void ToggleDoor(HangarState& h, int door);
// Moves every moving door by one step of dt seconds and updates its animations.
void AdvanceDoors(const VESSEL& vessel, HangarState& h, double dt);
// Puts every door's animations at the door's position (after loading).
void ApplyDoorPositions(const VESSEL& vessel, const HangarState& h);
