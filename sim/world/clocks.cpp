// Time: the simulation clock advances by the step length times the time acceleration, the
// system clock by the step length alone, so runs are reproducible. One frame per step.
#include "sim/world/clocks.h"

#include "sim/world/hud.h"
#include "sim/world/vessel_lifecycle.h"
#include "sim/world/walkers.h"
#include "sim/world/world.h"

namespace sim {

namespace {

constexpr double kRandomRange = 4294967295.0;  // largest output of the 32-bit generator

// The deletions the vessels ask for wait for the end of the step (one flush, in StepWorld); a
// vessel marked for deletion gets no more calls (its stepper is idle by then).
void RunPostSteps(World& world) {
    ++world.callbackDepth;
    const VESSEL* const outerCalling = world.calling;
    size_t count = world.steppers.size();  // vessels created during the step wait for the next
    for (size_t i = 0; i < count; ++i) {
        VESSEL2* target = world.steppers[i];
        world.calling = target;
        target->clbkPostStep(world.simTime, world.simStep, world.mjd);
    }
    world.calling = outerCalling;
    --world.callbackDepth;
}

}  // namespace

void StepWorld(double dt) {
    World& world = gWorld;
    if (!world.running) return;
    world.simStep = dt * world.warp;
    world.simTime += world.simStep;
    world.sysTime += dt;
    world.mjd = world.startMjd + world.simTime / kSecondsPerDay;
    AdvanceWalkers(world.simStep);
    RunPostSteps(world);
    FlushDeletions();
    DrawHudFrame();
    ReportDebugLine();
    ReportHud();
}

void DrawWorldFrame() {
    World& world = gWorld;
    if (!world.running) return;
    world.simStep = 0;
    DrawHudFrame();
    ReportDebugLine();
    ReportHud();
}

}  // namespace sim

double oapiGetSimStep() {
    return sim::gWorld.simStep;
}
double oapiGetSysTime() {
    return sim::gWorld.sysTime;
}

double oapiRand() {
    return static_cast<double>(sim::gWorld.random()) / sim::kRandomRange;
}
