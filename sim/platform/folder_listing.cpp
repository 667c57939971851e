// Folder listings on POSIX systems, in the order and with the wildcards of the host's platform.
#ifndef _WIN32  // Windows: the real directory search

#include "sim/platform/folder_listing.h"

#include <dirent.h>

#include <algorithm>

#include "host/text.h"
#include "sim/platform/host_path.h"

namespace sim {

namespace {

// '*' matches any run of characters, '?' exactly one; letters match without regard to case.
bool MatchesWildcard(const char* pattern, const char* name) {
    const char* star = nullptr;  // last '*' seen, for backtracking
    const char* resume = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern != '\0' &&
                   (*pattern == '?' || AsciiLower(*pattern) == AsciiLower(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// The platform's file system keeps a folder's names in the order of their upper-case forms,
// compared byte by byte: "A.cfg", "b.cfg", "C.cfg", "_.cfg".
bool ListedBefore(const FoundEntry& a, const FoundEntry& b) {
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(AsciiUpper(a.name[i]));
        const unsigned char y = static_cast<unsigned char>(AsciiUpper(b.name[i]));
        if (x != y) return x < y;
    }
    return a.name.size() < b.name.size();
}

}  // namespace

bool ListMatchingEntries(const std::string& posixFolder, const std::string& namePattern,
                         std::vector<FoundEntry>* entries) {
    DIR* dir = opendir(posixFolder.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        if (!MatchesWildcard(namePattern.c_str(), entry->d_name)) continue;
        const std::string path = posixFolder + "/" + entry->d_name;
        const bool folder = IsFolder(path);
        if (folder || IsRegularFile(path)) entries->push_back({entry->d_name, folder});
    }
    closedir(dir);
    std::sort(entries->begin(), entries->end(), ListedBefore);
    return true;
}

}  // namespace sim

#endif
