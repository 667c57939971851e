// How long a run is in steps, known before it starts: a run that would practically never end
// (a step of 1e-300 s, or a crawl at a tiny time acceleration) is refused at the start.
#pragma once

#include <string>

#include "app/script/script.h"

namespace app {

// The most steps a run may take: a simulated day at 50 steps per second is 4.32 million.
constexpr double kMostSteps = 1e8;
// Time acceleration a script may set.
constexpr double kLeastWarp = 0.1;
constexpr double kMostWarp = 100000;

// Steps a run from 0 to endTime takes, at stepSeconds times the time acceleration that the
// script's warp commands set (startWarp before the first), each step cut short so that it
// ends at the next command's time. Counting stops once above kMostSteps.
double StepsNeeded(const Script& script, double endTime, double stepSeconds, double startWarp);

// Why a run of that many steps is refused; empty when it is not.
std::string StepCountProblem(double steps, double stepSeconds, double endTime);

// The step length to ask of the host at `elapsed`: stepSeconds, unless a step that long at
// this time acceleration would pass `stop` (the next command's time or the end), then what is
// left of the way there.
double StepLengthTo(double elapsed, double stop, double stepSeconds, double warp);

}  // namespace app
