// What keldron-sim says on standard error: every line starts "keldron-sim: ", warnings
// "keldron-sim: warning: ", so that they stand out from the host's and the modules' output.
#pragma once

#include <string>
#include <vector>

namespace app {

void ReportError(const std::string& message);
void ReportErrors(const std::vector<std::string>& messages);
void ReportWarning(const std::string& message);

}  // namespace app
