// Starting and stopping the world: a run begins from the world's first state and leaves it
// there when it stops.
#include "sim/platform/host_path.h"
#include "sim/world/world.h"

namespace sim {

bool Start(const Options& options, std::string* error) {
    if (gWorld.running) {
        EventSink sink = gWorld.eventSink;  // set for the run being started
        void* user = gWorld.eventUser;
        Stop();
        SetEventSink(sink, user);
    }
    if (!IsFolder(options.root)) {
        if (error) *error = "the add-on tree '" + options.root + "' is not a folder";
        return false;
    }
    gWorld.options = options;
    gWorld.random.seed(options.seed);
    SetHostRoot(options.root);
    gWorld.bodyToken = NewToken();
    gWorld.running = true;
    std::string message;
    if (!ActivatePlugins(&message)) {
        Stop();
        if (error) *error = message;
        return false;
    }
    return true;
}

void Stop() {
    if (gWorld.running) {
        EndAllVessels();
        UnloadAllLibraries();
    }
    gWorld = World();
    ForgetHostRoot();
}

}  // namespace sim
