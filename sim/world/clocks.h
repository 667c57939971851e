// The world's clocks: one frame with a time step, or one without while paused.
#pragma once

namespace sim {

// Simulation time advances by dt x time acceleration, the system clock by dt; walkers move,
// every vessel gets clbkPostStep, deletions requested during the step take effect; then the
// focus vessel's head-up display is drawn. Nothing while the world is not running.
void StepWorld(double dt);
// The focus vessel's head-up display drawn with a step length of 0, and the debug line read.
void DrawWorldFrame();

}  // namespace sim
