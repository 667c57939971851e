// Time: the simulation clock advances by the step length times the time acceleration, the
// system clock by the step length alone, so runs are reproducible. One frame per Step.
#include "sim/world.h"

namespace sim {

namespace {

constexpr double kRandomRange = 4294967295.0;  // largest output of the 32-bit generator

void RunPostSteps(World& world, double mjd) {
    CallbackScope scope;
    size_t count = world.vessels.size();  // vessels created during the step wait for the next
    for (size_t i = 0; i < count; ++i) {
        VesselRecord* record = world.vessels[i].get();
        if (record->callbacks) record->callbacks->clbkPostStep(world.simTime, world.simStep, mjd);
    }
}

}  // namespace

void Step(double dt) {
    World& world = TheWorld();
    if (!world.running) return;
    world.simStep = dt * world.warp;
    world.simTime += world.simStep;
    world.sysTime += dt;
    double mjd = world.startMjd + world.simTime / kSecondsPerDay;
    AdvanceWalkers(world.simStep);
    RunPostSteps(world, mjd);
    FlushDeletions();
    DrawHudFrame();
    ReportDebugLine();
    ReportHud();
}

double SimTime() {
    return TheWorld().simTime;
}
double SysTime() {
    return TheWorld().sysTime;
}
double SimStep() {
    return TheWorld().simStep;
}
void SetWarp(double factor) {
    TheWorld().warp = factor;
}
double Warp() {
    return TheWorld().warp;
}

}  // namespace sim

double oapiGetSimStep() {
    return sim::TheWorld().simStep;
}
double oapiGetSysTime() {
    return sim::TheWorld().sysTime;
}

double oapiRand() {
    return static_cast<double>(sim::TheWorld().random()) / sim::kRandomRange;
}
