// The crew console of a crew-carrying vessel, on its keys: 1 and 2 select the next and the
// previous member aboard, E sends the selected member out on EVA (or across to the docked
// vessel), Esc ejects the selected member and S shows the status line. Each vessel passes in
// the texts that are its own.
#pragma once

#include <cstdint>

#include "host/host_types.h"

struct CrewManager;
class VESSEL;
struct HudMessage;

// What differs from vessel to vessel.
struct CrewConsoleTexts {
    // The member selected by key 1 and by key 2: slot, role, name and age, in this order.
    const char* nextMemberFormat;
    const char* previousMemberFormat;
    int32_t seats;  // the status line counts the free seats from these
};

// The parts of a vessel's own state the console works on.
struct CrewConsole {
    CrewManager& crew;
    int32_t& selectedSlot;  // roster slot that the EVA and eject keys act on
    HudMessage& message;
    const CrewConsoleTexts& texts;
};

// True when the key is one of the console's (E, 1, 2, Esc, S); it has then been worked.
bool PerformCrewConsoleKey(const CrewConsole& console, const VESSEL& vessel, DWORD key);
