// Progress of a long run on standard error, one line rewritten in place, while standard error
// is a terminal; nothing otherwise, so that logs and pipes get only the messages.
#pragma once

namespace app {

struct Progress {
    bool enabled = false;  // standard error is a terminal
    bool shown = false;    // a progress line stands on the terminal now
    double endTime = 0;    // seconds of simulation time the run goes to
    int percent = -1;      // last shown
};

void StartProgress(Progress* progress, double endTime);
// Rewrites the line when the run has come a whole percent further.
void ShowProgress(Progress* progress, double elapsed);
// Takes the line away (before an event or a message, and at the end).
void ClearProgress(Progress* progress);

}  // namespace app
