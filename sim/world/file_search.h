// Open directory searches (FindFirstFileA): a search handle is the address of one of them.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/platform/folder_listing.h"

namespace sim {

// One open FindFirstFileA search: the matching entries in the platform's order, and the next
// one to hand out.
struct FileSearch {
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

}  // namespace sim
