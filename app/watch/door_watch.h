// Door events: a door that was moving and came to rest at an end in a step gives one DOOR
// event, "DOOR Keldron DOOR0 open" or "... closed".
#pragma once

#include "app/events/event_output.h"
#include "app/watch/watcher.h"

namespace app {

// Reports on `output`, which must outlive the run.
Watcher DoorEventWatcher(EventOutput* output);

// The text of a door's DOOR event: "Keldron DOOR0 open".
std::string DoorRestText(const Scene& scene, const DoorRest& rest);

}  // namespace app
