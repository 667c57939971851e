// What keldron-sim says on standard error: every line starts "keldron-sim: ", warnings
// "keldron-sim: warning: ", so that they stand out from the host's and the modules' output.
#pragma once

#include <string>
#include <vector>

namespace app {

struct Progress;

// Messages take the progress line (if any) off the terminal first; none: no progress line.
void ShowMessagesBelow(Progress* progress);

void ReportError(const std::string& message);
void ReportErrors(const std::vector<std::string>& messages);
void ReportWarning(const std::string& message);

// Flushes standard output. A write there that failed, now or before (a full disk, a closed
// pipe), is reported and turns a completed run's status into a failed one; otherwise status
// stays as it is.
int FinishStandardOutput(int status);

}  // namespace app
