// Doors as the run's reader sees them: a vessel's scenario lines "DOORn STATE POSITION" (the
// hangar's nine doors), read after every step, give one DOOR event when a door that was moving
// comes to rest at an end: "DOOR Keldron DOOR0 open" or "... closed".
#pragma once

#include <string>
#include <vector>

#include "app/events/event_output.h"
#include "host/host_types.h"

namespace app {

// One door line of a vessel.
struct DoorLine {
    std::string key;      // "DOOR0"
    int state = 0;        // 0 closed, 1 open, 2 closing, 3 opening (other values as read)
    double position = 0;  // 0 closed .. 1 open
};

// The door lines among a vessel's scenario lines, in their order.
std::vector<DoorLine> DoorLinesOf(const std::vector<std::string>& lines);
// The door lines of a vessel as it would save them now; empty when it has none.
std::vector<DoorLine> VesselDoors(OBJHANDLE vessel);

// "open", "closed", "opening", "closing" (a state below 2 other than 1 is at rest, closed; one
// above 3 moves like opening).
const char* DoorStateName(int state);

struct DoorWatch {
    struct Watched {
        OBJHANDLE vessel = nullptr;
        std::vector<DoorLine> doors;  // empty: the vessel has no doors
    };
    std::vector<Watched> vessels;
};

// Looks at every vessel and reports each door that came to rest since the last look. A vessel
// seen for the first time only has its doors noted.
void WatchDoors(DoorWatch* watch, EventOutput* output);

}  // namespace app
