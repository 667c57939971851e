// Starting and stopping the world: a run begins from the world's first state and leaves it
// there when it stops, with the recorder of tests emptied. The event sink may be set, and the
// recording started, before the start.
#include "sim/face/sim.h"
#include "sim/platform/host_path.h"
#include "sim/platform/tree_lock.h"
#include "sim/recorder/recorder.h"
#include "sim/world/events.h"
#include "sim/world/fail.h"
#include "sim/world/libraries.h"
#include "sim/world/vessel_lifecycle.h"
#include "sim/world/world.h"

namespace sim {

void SetEventSink(EventSink sink, void* user) {
    gWorld.eventSink = sink;
    gWorld.eventUser = user;
}

bool Start(const Options& options, std::string* error) {
    if (gWorld.running) {
        EventSink sink = gWorld.eventSink;  // set for the run being started, as is recording
        void* user = gWorld.eventUser;
        bool recording = Recording();
        Stop();
        SetEventSink(sink, user);
        if (recording) StartRecording();
    }
    if (!IsFolder(options.root)) {
        return Fail(error, "the add-on tree '" + options.root + "' is not a folder");
    }
    std::string held;
    if (options.holdsTree && !HoldTree(options.root, &held)) return Fail(error, held);
    gWorld.options = options;
    gWorld.random.seed(options.seed);
    std::string problem;
    SetHostRoot(options.root, &problem);
    if (!problem.empty()) Warn(problem);
    gWorld.bodyToken = NewToken();
    gWorld.firstToken = gWorld.bodyToken;  // the world's table starts at its first token
    gWorld.running = true;
    std::string message;
    if (!ActivatePlugins(&message)) {
        Stop();
        return Fail(error, message);
    }
    return true;
}

void Stop() {
    if (gWorld.running) {
        EndAllVessels();
        UnloadAllLibraries();
    }
    gWorld = World();
    ResetRecorder();
    ForgetHostRoot();
    ReleaseTree();
}

}  // namespace sim
