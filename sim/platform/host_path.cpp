#include "sim/platform/host_path.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <vector>

#include "host/text.h"
#ifdef _WIN32
#include "sim/platform/platform_win32.h"
#endif

namespace sim {
namespace {

// The add-on tree's root and what is known of its files.
struct HostTree {
    std::string root = ".";  // as given
    std::string realRoot;    // without links; empty until worked out
    // Host paths whose every part exists, by their lower-case form: the POSIX path found.
    // Forgotten whenever the host creates or removes a file.
    std::map<std::string, std::string> resolved;
};

HostTree gTree;

#ifndef _WIN32  // Windows: the real file system resolves host paths, platform_win32.cpp

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "C:..." names a drive of the host's machine, not a place below the working folder.
bool StartsWithDrive(const char* path) {
    return IsAsciiLetter(path[0]) && path[1] == ':';
}

// Splits a host path into its parts; empty and "." parts are dropped. False on a ".." part.
bool SplitHostPath(const char* path, std::vector<std::string>* parts) {
    std::string part;
    for (const char* c = path;; ++c) {
        if (*c != '\0' && !IsSeparator(*c)) {
            part.push_back(*c);
            continue;
        }
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts->push_back(part);
        part.clear();
        if (*c == '\0') return true;
    }
}

// The entry of `folder` named `part`: the exact name when it exists, else the first (in byte
// order) that equals it without regard to letter case. Empty when there is none.
std::string FindEntry(const std::string& folder, const std::string& part) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return std::string();
    std::string match;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strcmp(name, part.c_str()) == 0) {
            match = name;
            break;
        }
        if (EqualsIgnoreCase(name, part.c_str()) && (match.empty() || match.compare(name) > 0))
            match = name;
    }
    closedir(dir);
    return match;
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return std::string();
    return resolved;
}

// True when `path` is `folder` or lies below it (both canonical).
bool IsWithin(const std::string& path, const std::string& folder) {
    if (folder == "/") return true;
    if (path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || path[folder.size()] == '/';
}

// The part of the path that exists must not lead out of the root through a symbolic link.
bool StaysBelowRoot(const std::string& existing) {
    std::string& realRoot = gTree.realRoot;
    if (realRoot.empty()) realRoot = RealPath(HostRoot());
    std::string realExisting = RealPath(existing);
    return !realRoot.empty() && !realExisting.empty() && IsWithin(realExisting, realRoot);
}

// The cache key of a path: its parts as given (an exact name wins over others of another
// case), '/' between them.
std::string CacheKey(const std::vector<std::string>& parts) {
    std::string key;
    for (const std::string& part : parts) {
        if (!key.empty()) key.push_back('/');
        key += part;
    }
    return key;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
#endif

}  // namespace

void ForgetHostRoot() {
    gTree = HostTree();
}

void SetHostRoot(const std::string& root, std::string* problem) {
    gTree = HostTree();
    gTree.root = root.empty() ? std::string(".") : root;
#ifdef _WIN32
    // The simulator runs in its installation folder.
    std::string reason;
    gTree.root = EnterWorkingFolder(gTree.root, &reason);
    if (problem) *problem = reason;
#else
    if (problem) problem->clear();
#endif
}

const std::string& HostRoot() {
    return gTree.root;
}

void ForgetResolvedPaths() {
    gTree.resolved.clear();
}

bool IsRegularFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

#ifndef _WIN32
bool ResolveHostPath(const char* hostPath, bool mustExist, std::string* posixPath) {
    if (!hostPath || hostPath[0] == '\0') return false;
    if (IsSeparator(hostPath[0]) || StartsWithDrive(hostPath)) return false;
    std::vector<std::string> parts;
    if (!SplitHostPath(hostPath, &parts)) return false;  // "." alone names the root
    std::string key = CacheKey(parts);
    std::map<std::string, std::string>& resolved = gTree.resolved;
    auto known = resolved.find(key);
    if (known != resolved.end()) {
        *posixPath = known->second;
        return true;
    }

    std::string existing = HostRoot();
    size_t found = 0;
    for (; found < parts.size(); ++found) {
        std::string entry = FindEntry(existing, parts[found]);
        if (entry.empty()) break;
        existing = JoinPath(existing, entry);
    }
    if (found < parts.size() && mustExist) return false;
    if (!StaysBelowRoot(existing)) return false;
    if (found == parts.size()) {
        resolved.emplace(key, existing);
        *posixPath = existing;
        return true;
    }

    std::string path = existing;
    for (size_t i = found; i < parts.size(); ++i) path = JoinPath(path, parts[i]);
    *posixPath = path;
    return true;
}

#endif

}  // namespace sim
