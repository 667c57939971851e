#include "tests/support/lines.h"

#include <sstream>

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix) {
    std::vector<std::string> matches;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) matches.push_back(line);
    return matches;
}
