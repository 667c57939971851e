// The run's clocks as the command line and the tests drive and read them (sim.h): frames with
// and without a time step, the clocks and the time acceleration. The step itself is the
// world's (clocks.h).
#include "sim/face/sim.h"
#include "sim/world/clocks.h"
#include "sim/world/world.h"

namespace sim {

void Step(double dt) {
    StepWorld(dt);
}

void DrawFrame() {
    DrawWorldFrame();
}

double SimTime() {
    return gWorld.simTime;
}

double SysTime() {
    return gWorld.sysTime;
}

double SimStep() {
    return gWorld.simStep;
}

void SetWarp(double factor) {
    gWorld.warp = factor;
}

double Warp() {
    return gWorld.warp;
}

}  // namespace sim
