// The crew transport's own state: its crew, the member its crew keys act on and its message
// line. The vessel class holds one; every transport operation works on it.
#pragma once

#include <cstdint>

#include "crew/crew_manager.h"
#include "vessel_kit/hud_message.h"

struct TransportState {
    CrewManager crew;
    int32_t selectedSlot;  // roster slot that the EVA and eject keys act on
    HudMessage message;
};
