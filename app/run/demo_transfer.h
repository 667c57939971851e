// The demo's scenario holds a transfer on its way to Keldron (the vessel UMmuTKeldron): the
// crew's transfer file holds its member, as the sending crew module left it. The receiving
// crew module consumes the file, so every demo, and every play of the demo's scenario, puts it
// in place again before it starts.
#pragma once

#include <string>

namespace app {

// Writes the transfer file into the tree of the started run, as a module writes it (the name
// checked when it is opened); false (and reported) when it cannot be written whole.
bool PlaceDemoTransfer();

// True when scenarioPath is the tree's demo scenario.
bool IsDemoScenario(const std::string& scenarioPath, const std::string& root);

}  // namespace app
