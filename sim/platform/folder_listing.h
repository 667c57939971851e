// A folder's entries as the host's platform lists them for a directory search: the names that
// match a pattern of '*' and '?' wildcards, folders included, in the platform's order.
#pragma once

#include <string>
#include <vector>

namespace sim {

// One found entry of a directory search.
struct FoundEntry {
    std::string name;
    bool folder = false;
};

// Every plain file and folder of posixFolder whose name matches namePattern ('*' any run of
// characters, '?' exactly one, letters without regard to case), appended in the order of their
// upper-case names compared byte by byte, as the host's platform lists them. False when the
// folder cannot be read. (On Windows the real directory search runs instead.)
bool ListMatchingEntries(const std::string& posixFolder, const std::string& namePattern,
                         std::vector<FoundEntry>* entries);

}  // namespace sim
