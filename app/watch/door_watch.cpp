#include "app/watch/door_watch.h"

#include <cstdlib>
#include <sstream>

#include "app/script/vessel_names.h"
#include "sim/face/sim.h"

namespace app {

namespace {

bool ReportRests(void* self, Scene* scene, std::string*) {
    EventOutput* output = static_cast<EventOutput*>(self);
    for (const DoorRest& rest : scene->rested)
        EmitEvent(output, sim::SimTime(), "DOOR", DoorRestText(*scene, rest).c_str());
    return true;
}

}  // namespace

std::string DoorRestText(const Scene& scene, const DoorRest& rest) {
    const SceneVessel& vessel = scene.vessels[rest.vessel];
    const SceneDoor& door = vessel.doors[rest.door];
    return vessel.name + " " + door.key + " " + DoorStateName(door.state);
}

Watcher DoorEventWatcher(EventOutput* output) {
    return Watcher{output, nullptr, ReportRests, nullptr};
}

}  // namespace app
