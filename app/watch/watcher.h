// An output that watches a run (door events, trace, picture, replay page): the run loop calls
// its hooks at three moments, for every watcher in the order they were added. A hook left
// empty is skipped. A hook answers false, with a message, when its output cannot go on; the
// run then stops with that message.
#pragma once

#include <string>

#include "app/scene/scene.h"

namespace app {

struct Watcher {
    void* self;
    // Before each step, once the commands due then have run and the scene has been read;
    // `first` before the first step. `elapsed`: seconds of simulation time since the run began.
    bool (*look)(void* self, Scene* scene, double elapsed, bool first, std::string* error);
    // After each step, the scene read.
    bool (*step)(void* self, Scene* scene, std::string* error);
    // Once after the last step and the save.
    bool (*end)(void* self, Scene* scene, std::string* error);
};

}  // namespace app
