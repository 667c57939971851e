// Scenario files of the command line and the tests (sim.h), loaded into the world and saved
// from it.
#include "sim/face/sim.h"
#include "sim/world/scenario_runtime.h"

namespace sim {

bool LoadScenario(const char* path, std::string* error, const char* shownAs) {
    return LoadScenarioFile(path, error, shownAs);
}

bool SaveScenario(const char* path, std::string* error, const std::vector<std::string>* within) {
    return SaveScenarioFile(path, error, within);
}

}  // namespace sim
