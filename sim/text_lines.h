// Reading small text files (class configs, host.cfg) line by line.
#pragma once

#include <string>
#include <vector>

namespace sim {

// Lines without their line ends, blanks trimmed at both ends. False when unreadable.
bool ReadTrimmedLines(const std::string& posixPath, std::vector<std::string>* lines);
std::string Trim(const std::string& text);

}  // namespace sim
