/*
 * Small text helpers without shared state; VesselBlockLines builds on SplitLines, the others stand
 * alone.
 */
#include "tests/support/lines.h"

#include <algorithm>
#include <sstream>

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final line break adds no empty line: "a\nb\n" and "a\nb" both give two lines.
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

std::vector<std::string> VesselBlockLines(const std::string& scenario, const std::string& header) {
    std::vector<std::string> block;
    bool inside = false;
    for (const std::string& raw : SplitLines(scenario)) {
        // A blank line has no first non-space, and min turns that npos into the line's length, so
        // substr gives an empty line instead of throwing.
        const std::string line = raw.substr(std::min(raw.find_first_not_of(' '), raw.size()));
        // The order of these three tests keeps both the header and END out of the block: END
        // leaves before the push, and `inside` turns true only after it.
        if (inside && line == "END") break;
        if (inside) block.push_back(line);
        inside = inside || line == header;
    }
    return block;
}

std::vector<std::string> LastLines(const std::vector<std::string>& lines, size_t n) {
    return std::vector<std::string>(lines.end() - std::min(n, lines.size()), lines.end());
}

int CountOf(const std::string& text, const std::string& needle) {
    int n = 0;
    // Searching on from at + 1, not past the match, counts overlaps: "aa" occurs twice in "aaa".
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

std::string QuotedText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}
