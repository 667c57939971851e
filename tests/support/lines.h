// Texts as lines: splitting at line ends, and picking the lines that start with a prefix.
#pragma once

#include <string>
#include <vector>

// The text split at line ends, without them.
std::vector<std::string> SplitLines(const std::string& text);

// The lines that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix);
