/*
 * Emits a DOOR event for each door the scene lists as come to rest. DoorEventWatcher puts
 * ReportRests and its output into a Watcher, and DoorRestText builds the event's text from the
 * scene.
 */
#include "app/watch/door_watch.h"

#include <cstdlib>
#include <sstream>

#include "app/script/vessel_names.h"
#include "sim/face/sim.h"

namespace app {

namespace {

[[gnu::noinline]] void EmitRests(EventOutput* output, const Scene& scene) {
    for (const DoorRest& rest : scene.rested)
        EmitEvent(output, sim::SimTime(), "DOOR", DoorRestText(scene, rest).c_str());
}

// Nearly every step brings no door to rest: then it costs a test.
bool ReportRests(void* self, Scene* scene, std::string*) {
    if (!scene->rested.empty()) EmitRests(static_cast<EventOutput*>(self), *scene);
    return true;
}

}  // namespace

std::string DoorRestText(const Scene& scene, const DoorRest& rest) {
    // A rest holds indices, the door's counting within its vessel, and they are not range-checked,
    // so it must belong to this same scene.
    const SceneVessel& vessel = scene.vessels[rest.vessel];
    const SceneDoor& door = vessel.doors[rest.door];
    return vessel.name + " " + door.key + " " + DoorStateName(door.state);
}

// The watcher keeps only the pointer, which ReportRests casts back from self, so the output must
// outlive it.
Watcher DoorEventWatcher(EventOutput* output) {
    return Watcher{output, nullptr, ReportRests, nullptr};
}

}  // namespace app
