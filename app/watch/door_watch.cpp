#include "app/watch/door_watch.h"

#include <cstdlib>
#include <sstream>

#include "app/script/vessel_names.h"
#include "sim/face/sim.h"

namespace app {

namespace {

bool ReportRests(void* self, Scene* scene, std::string*) {
    EventOutput* output = static_cast<EventOutput*>(self);
    for (const DoorRest& rest : scene->rested) {
        const SceneVessel& vessel = scene->vessels[rest.vessel];
        const SceneDoor& door = vessel.doors[rest.door];
        std::string text = vessel.name + " " + door.key + " " + DoorStateName(door.state);
        EmitEvent(output, sim::SimTime(), "DOOR", text.c_str());
    }
    return true;
}

}  // namespace

Watcher DoorEventWatcher(EventOutput* output) {
    return Watcher{output, nullptr, ReportRests, nullptr};
}

}  // namespace app
