// The run's clocks and time acceleration as the runner reads and sets them (sim.h); the step
// itself is the world's (clocks.cpp).
#include "sim/runner/sim.h"
#include "sim/world/world.h"

namespace sim {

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
