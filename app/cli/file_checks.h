// Checks on the files of a run, made before the host starts, so that a run neither starts on
// input it cannot read nor fails at its end for an output it cannot write. Every problem is
// told in the operating system's words ("No such file or directory").
#pragma once

#include <string>

#include "app/cli/arguments.h"

namespace app {

// Why the file cannot be read: missing, not a regular file, over the size limit of input files
// (sim::kTextFileLimit) or not open to us; empty when it can.
std::string ReadProblem(const std::string& path);
// The whole file appended to text, bounded as above; false with why it cannot be read.
bool ReadInputFile(const std::string& path, std::string* text, std::string* problem);
// Why the folder cannot be used: missing, or not a folder; empty when it can.
std::string FolderProblem(const std::string& path);
// Why the file cannot be written: its folder is missing or not a folder, or the path is a
// folder itself; empty when it can be. path is absolute.
std::string WriteProblem(const std::string& path);

// The scenario file to load: the path given when it exists, otherwise the same name in the
// tree's Scenarios folder (for a relative name). False with a message naming each path once.
bool FindScenario(const FileArgument& scenario, const std::string& root, std::string* path,
                  std::string* error);

// The path with every link on it followed, as far as it exists: a save named on the command
// line goes where the user's link points (a save replaces the file at its name).
std::string WithLinksFollowed(const std::string& path);

// True when path lies inside folder (and is not the folder itself), symbolic links followed.
// Both absolute.
bool IsInsideFolder(const std::string& path, const std::string& folder);

}  // namespace app
