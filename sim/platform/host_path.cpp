#include "sim/platform/host_path.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <vector>

#include "host/text.h"
#ifdef _WIN32
#include "sim/platform/platform_win32.h"
#else
#include <unistd.h>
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
std::string MatchingEntry(DIR* dir, const std::string& part) {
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
    return match;
}

std::string FindEntry(const std::string& folder, const std::string& part) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return std::string();
    std::string match = MatchingEntry(dir, part);
    closedir(dir);
    return match;
}

// The same in the folder open at `folder`, which stays open. An entry of exactly that name is
// asked for first, so that the folder is listed only when a name differs in case.
std::string FindEntryAt(int folder, const std::string& part) {
    struct stat exact;
    if (fstatat(folder, part.c_str(), &exact, AT_SYMLINK_NOFOLLOW) == 0) return part;
    int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!dir) {
        if (copy >= 0) close(copy);
        return std::string();
    }
    std::string match = MatchingEntry(dir, part);
    closedir(dir);
    return match;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The folder that holds the path's last part, opened part by part from the root at this
// moment, no part a link; and the last part's name as it exists (as given when it does not).
// -1 when the path is refused or a folder on the way is missing or not a folder. found (if
// given) is the POSIX path of the last part, each part as it exists.
int OpenParentFolder(const char* hostPath, std::string* last, std::string* found = nullptr) {
    errno = EINVAL;
    if (!hostPath || hostPath[0] == '\0') return -1;
    if (IsSeparator(hostPath[0]) || StartsWithDrive(hostPath)) return -1;
    std::vector<std::string> parts;
    if (!SplitHostPath(hostPath, &parts) || parts.empty()) return -1;
    int folder = open(HostRoot().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (size_t i = 0; folder >= 0 && i + 1 < parts.size(); ++i) {
        std::string entry = FindEntryAt(folder, parts[i]);
        int next = entry.empty() ? -1
                                 : openat(folder, entry.c_str(),
                                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        int reason = entry.empty() ? ENOENT : errno;
        struct stat info;  // a link to a folder is refused as ENOTDIR: say it is a link
        if (reason == ENOTDIR && fstatat(folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode))
            reason = ELOOP;
        close(folder);
        folder = next;
        errno = reason;
        if (found) *found = JoinPath(found->empty() ? HostRoot() : *found, entry);
    }
    if (folder < 0) return -1;
    *last = FindEntryAt(folder, parts.back());
    if (last->empty()) *last = parts.back();
    if (found) *found = JoinPath(found->empty() ? HostRoot() : *found, *last);
    return folder;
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
int OpenHostPath(const char* hostPath, int flags) {
    return OpenHostPathNamed(hostPath, flags, nullptr);
}

int OpenHostPathNamed(const char* hostPath, int flags, std::string* posixPath) {
    std::string name;
    if (posixPath) posixPath->clear();
    int folder = OpenParentFolder(hostPath, &name, posixPath);
    if (folder < 0) return -1;
    // Not truncated before it is known to be a file of its own; not waiting for a writer or a
    // reader at a FIFO.
    const bool truncates = (flags & O_TRUNC) != 0;
    int fd = openat(folder, name.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    0666);
    close(folder);
    if (fd < 0) return -1;
    struct stat info;
    // A file with another name is refused: that name may lie outside the tree.
    bool usable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
    int reason = usable ? 0 : EINVAL;
    usable = usable && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
    usable = usable && !(truncates && ftruncate(fd, 0) != 0);
    if (usable) return fd;
    if (reason == 0) reason = errno;
    close(fd);
    errno = reason;
    return -1;
}

bool RemoveHostPath(const char* hostPath) {
    std::string name;
    int folder = OpenParentFolder(hostPath, &name);
    if (folder < 0) return false;
    struct stat info;
    bool removed = fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                   S_ISREG(info.st_mode) && unlinkat(folder, name.c_str(), 0) == 0;
    close(folder);
    return removed;
}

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
