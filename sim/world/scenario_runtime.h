// Scenario files loaded into the running world and saved from it (POSIX paths, not host paths).
#pragma once

#include <string>
#include <vector>

namespace sim {

// False with "file:line: reason" when the file cannot be read faithfully or a vessel cannot be
// made; nothing of the scenario is left then. Messages call the file shownAs when it is given.
bool LoadScenarioFile(const char* path, std::string* error, const char* shownAs = nullptr);
// within: as WriteTextFile takes it.
bool SaveScenarioFile(const char* path, std::string* error,
                      const std::vector<std::string>* within = nullptr);

}  // namespace sim
