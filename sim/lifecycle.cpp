// Starting and stopping the world.
#include "sim/faults.h"
#include "sim/host_path.h"
#include "sim/world.h"

namespace sim {

namespace {

void ResetWorld(const Options& options) {
    World& world = TheWorld();
    world.options = options;
    world.simTime = world.simStep = world.sysTime = 0.0;
    world.warp = 1.0;
    world.startMjd = kDefaultMjd;
    world.random.seed(options.seed);
    world.focus = 0;
    world.scenario = ScenarioFile();
    ResetHud();
    ResetInputBox();
}

}  // namespace

bool Start(const Options& options, std::string* error) {
    World& world = TheWorld();
    // This comes before the folder check, so a Start with a bad root still ends the world that was
    // running.
    if (world.running) Stop();
    if (!IsFolder(options.root)) {
        if (error) *error = "the add-on tree '" + options.root + "' is not a folder";
        return false;
    }
    ResetWorld(options);
    SetHostRoot(options.root);
    world.bodyToken = NewToken();
    // Set before the plug-ins are activated: Stop returns at once while this is false, so a failed
    // activation would otherwise skip the cleanup.
    world.running = true;
    std::string message;
    if (!ActivatePlugins(&message)) {
        Stop();
        if (error) *error = message;
        return false;
    }
    return true;
}

void Stop() {
    World& world = TheWorld();
    if (!world.running) return;
    // Vessels and the input box's callback may rely on library code, so both go before the
    // libraries are unloaded.
    EndAllVessels();
    ResetInputBox();
    UnloadAllLibraries();
    ClearFaults();
    world.running = false;
}

}  // namespace sim
