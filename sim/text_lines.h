// Small text files of the add-on tree (class configs, host.cfg, scenarios, meshes): read whole
// or line by line, written whole.
#pragma once

#include <string>
#include <vector>

namespace sim {

// Lines without their ending ("\n" or "\r\n"); a last line without an ending counts.
std::vector<std::string> SplitLines(const std::string& text);
// Lines without their line ends, blanks trimmed at both ends. False, with the path and the
// reason in error, when unreadable.
bool ReadTrimmedLines(const std::string& posixPath, std::vector<std::string>* lines,
                      std::string* error);
std::string Trim(const std::string& text);

// The whole file appended to text. False, with the path and the reason in error, when it
// cannot be opened or read.
bool ReadTextFile(const std::string& posixPath, std::string* text, std::string* error);

// Replaces the file with text. False, with the path and the reason in error, when it cannot be
// created or not every byte reached the disk.
bool WriteTextFile(const std::string& posixPath, const std::string& text, std::string* error);

}  // namespace sim
