/*
 * Forecasts how many steps a run takes and gives the length of each step. The forecast walks the
 * commands in time order, changing the time acceleration at each warp, and StepCountProblem turns
 * a total above kMostSteps into a message. StepLengthTo uses the same stops and tolerance, so a
 * change to one rule must be made in both.
 */
#include "app/script/step_plan.h"

#include <algorithm>
#include <cmath>

#include "host/text.h"

namespace app {

namespace {

constexpr size_t kCountTextCapacity = 64;

// Steps from `from` to `to` (elapsed seconds) at one time acceleration, a stop within the
// script's time tolerance of a step's end needing no step of its own.
double StepsBetween(double from, double to, double stepSeconds, double warp) {
    double length = to - from;
    if (length <= kScriptTimeTolerance) return 0;
    // A partial step counts as a whole one: 10 s in steps of 4 s at acceleration 1 gives 3, for a
    // tolerance far below a step. Taking the tolerance off first keeps a rounding remainder from
    // adding a step.
    return std::ceil((length - kScriptTimeTolerance) / (stepSeconds * warp));
}

std::string CountText(double steps) {
    // A count such as 1e300 would need 301 digits in %.0f, more than the buffer holds, so large
    // counts switch to three significant digits.
    char text[kCountTextCapacity];
    FormatText(text, sizeof text, steps < 1e12 ? "%.0f" : "%.3g", steps);
    return text;
}

}  // namespace

double StepsNeeded(const Script& script, double endTime, double stepSeconds, double startWarp) {
    double steps = 0, at = 0, warp = startWarp;
    for (const ScriptCommand& command : script.commands) {
        // Commands at or after endTime add no stop, since the last stretch ends there anyway. With
        // steps of 1 s, startWarp 1, a warp to 10 at 100 s and endTime 200, the sum is 100 + 10 =
        // 110.
        if (command.time >= endTime || steps > kMostSteps) break;
        steps += StepsBetween(at, command.time, stepSeconds, warp);
        at = std::max(at, command.time);
        if (command.action == ScriptAction::Warp) warp = command.factor;
    }
    return steps + StepsBetween(at, endTime, stepSeconds, warp);
}

std::string StepCountProblem(double steps, double stepSeconds, double endTime) {
    if (steps <= kMostSteps) return "";
    char numbers[kCountTextCapacity];
    FormatText(numbers, sizeof numbers, "a run of %g s in steps of %g s", endTime, stepSeconds);
    return std::string(numbers) + " would take " + CountText(steps) + " steps, more than the " +
           CountText(kMostSteps) +
           " a run may take: give --dt a longer step, end the run sooner or warp faster";
}

double StepLengthTo(double elapsed, double stop, double stepSeconds, double warp) {
    double left = stop - elapsed;
    // The step is in unaccelerated seconds, hence the division by warp below. With 30 s left, a 4
    // s step at acceleration 10 would cover 40 s, so 3 s is returned.
    if (stepSeconds * warp <= left + kScriptTimeTolerance) return stepSeconds;
    return left / warp;
}

}  // namespace app
