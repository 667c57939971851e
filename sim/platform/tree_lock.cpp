#include "sim/platform/tree_lock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace sim {
namespace {

// The caller names the tree.
constexpr char kInUse[] =
    "another run is using this add-on tree; a tree takes one run at a time (wait for the "
    "other to end, or give this one a tree of its own with --root)";

}  // namespace

#ifdef _WIN32
namespace {

// A file of the tree's root that this run alone has open: no other process can open it while
// the run holds it, and the system removes it when the run lets it go or the process ends.
constexpr char kLockFileName[] = "keldron-sim.lock";

HANDLE gHeldTree = INVALID_HANDLE_VALUE;

}  // namespace

bool HoldTree(const std::string& root, std::string* problem) {
    ReleaseTree();
    std::string path = root + "\\" + kLockFileName;
    gHeldTree = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (gHeldTree != INVALID_HANDLE_VALUE) return true;
    DWORD reason = GetLastError();
    *problem = reason == ERROR_SHARING_VIOLATION || reason == ERROR_ACCESS_DENIED
                   ? kInUse
                   : "cannot create " + path + " to hold the tree for this run (error " +
                         std::to_string(reason) + ")";
    return false;
}

void ReleaseTree() {
    if (gHeldTree != INVALID_HANDLE_VALUE) CloseHandle(gHeldTree);
    gHeldTree = INVALID_HANDLE_VALUE;
}
#else
namespace {

// The root folder itself, open and locked (flock): the lock goes with the process however it
// ends, and nothing is left in the tree.
int gHeldTree = -1;

}  // namespace

bool HoldTree(const std::string& root, std::string* problem) {
    ReleaseTree();
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *problem =
            "cannot open the add-on tree to hold it for this run: " + std::string(strerror(errno));
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int reason = errno;
        close(fd);
        *problem = reason == EWOULDBLOCK ? std::string(kInUse)
                                         : "cannot hold the add-on tree for this run: " +
                                               std::string(strerror(reason));
        return false;
    }
    gHeldTree = fd;
    return true;
}

void ReleaseTree() {
    if (gHeldTree >= 0) close(gHeldTree);
    gHeldTree = -1;
}
#endif

}  // namespace sim
