// Scenario files loaded into the running world and saved from it (POSIX paths, not host paths).
#pragma once

#include <string>

namespace sim {

// False with "file:line: reason" when the file cannot be read faithfully or a vessel cannot be
// made; nothing of the scenario is left then.
bool LoadScenarioFile(const char* path, std::string* error);
bool SaveScenarioFile(const char* path, std::string* error);

}  // namespace sim
