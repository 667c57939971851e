/*
 * Keeps one line on the terminal up to date with the simulated time. StartProgress decides whether
 * anything is shown, ShowProgress rewrites the line when the percentage changes, and ClearProgress
 * removes it so that other output can take its place.
 */
#include "app/cli/progress.h"

#include <cmath>
#include <cstdio>

#include "host/text.h"
#include "sim/platform/standard_streams.h"

namespace app {

namespace {

constexpr size_t kLineCapacity = 128;
// Back to the line's start, then erase to its end, so a shorter text leaves no rest of a longer
// one.
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

void StartProgress(Progress* progress, double endTime) {
    *progress = Progress();
    // The endTime test also keeps ShowProgress from dividing by zero.
    progress->enabled = sim::IsTerminal(stderr) && endTime > 0;
    progress->endTime = endTime;
}

void ShowProgress(Progress* progress, double elapsed) {
    if (!progress->enabled) return;
    int percent = static_cast<int>(std::floor(100 * elapsed / progress->endTime));
    if (percent == progress->percent) return;
    progress->percent = percent;
    char line[kLineCapacity];
    FormatText(line, sizeof line, "%skeldron-sim: %.3f of %.3f s simulated (%d%%)", kEraseLine,
               elapsed, progress->endTime, percent);
    fputs(line, stderr);
    fflush(stderr);
    progress->shown = true;
}

void ClearProgress(Progress* progress) {
    if (!progress->shown) return;
    fputs(kEraseLine, stderr);
    fflush(stderr);
    progress->shown = false;
    // No percentage equals -1 in a run from 0 upwards, so the next ShowProgress draws the line
    // again even at the same percentage.
    progress->percent = -1;
}

}  // namespace app
