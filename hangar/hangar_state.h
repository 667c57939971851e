// The hangar vessel's own state, field by field in the order the vessel keeps it. The vessel
// class (module/) holds one; every hangar operation works on it.
#pragma once

#include <cstdint>

#include "crew/crew_manager.h"
#include "hangar/add_crew_dialog.h"
#include "hangar/door_state.h"
#include "hangar/scenario_state.h"
#include "host/host_types.h"
#include "vessel_kit/hud_message.h"

struct HangarState {
    // Every field starts zeroed except the crew manager's unset storage (see CrewManager).
    DoorState doorState[kDoorCount] = {};  // DOOR0 .. DOOR8
    CrewManager crew;
    int32_t selectedSlot = 0;  // roster slot that the EVA and eject keys act on
    HudMessage message = {};
    AddCrewDialog dialog = {};
    double door0Position = 0;       // 0 closed .. 1 open
    double doorSpeed = 0;           // common to all doors, fraction of a stroke per second
    double doorPositions1[8] = {};  // DOOR1 .. DOOR8; use DoorPosition() to address any door
    int32_t soundId = 0;
    double rotDragTimer = 0;  // simulation seconds gathered towards the next drag update
    UINT meshIndex = 0;
    MESHHANDLE mesh = nullptr;
    UINT animationIds[kDoorAnimationCount] = {};  // by animation slot, see the door table
    // Bit d set while door d is moving (its state 2 or above): every change of a door's state
    // goes through SetDoorState, so that a step with every door at rest tests this word alone.
    uint32_t movingDoors = 0;
};

inline double& DoorPosition(HangarState& h, int door) {
    return door == 0 ? h.door0Position : h.doorPositions1[door - 1];
}
inline double DoorPosition(const HangarState& h, int door) {
    return door == 0 ? h.door0Position : h.doorPositions1[door - 1];
}
