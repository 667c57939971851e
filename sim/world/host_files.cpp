// File access for modules and plug-ins: host paths resolved below the working folder.
#include "host/host_files.h"

#include <cstring>
#include <string>

#include "sim/platform/host_path.h"
#include "sim/world/world.h"
#ifdef _WIN32
#include "sim/platform/platform_win32.h"

namespace {

// Modules open their files with the real C library, on host paths relative to the working
// folder; the host only keeps them below it and can refuse creation for a test. There is no
// FIFO to wait on here: a pipe lives under \\.\pipe\, which no host path below the working
// folder reaches. Links in the tree (symbolic links need a privilege, junctions do not) are
// followed as the simulator's own C library follows them: the platform gives fopen no way to
// refuse one at the moment of opening.
FILE* OpenHostFile(const char* path, const char* mode) {
    if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return nullptr;
    if (!sim::StaysBelowWorkingFolder(path)) return nullptr;
    bool writes = mode[0] != 'r' || strchr(mode, '+') != nullptr;
    if (writes && sim::Refused(sim::Fault::RefuseFileCreation)) return nullptr;
    return fopen(path, mode);
}

}  // namespace

int HostRemoveFile(const char* path) {
    if (!sim::StaysBelowWorkingFolder(path)) return -1;
    return remove(path) == 0 ? 0 : -1;
}
#else
#include <fcntl.h>
#include <unistd.h>

namespace {

// Room for the longest mode fopen understands ("rb+x", "w+bx" ...) and its terminator.
constexpr size_t kModeCapacity = 8;

// The mode without the text flag 't' (binary and text files are the same here). False when the
// mode is not one fopen takes or does not fit.
bool PosixMode(const char* mode, char* posix, size_t capacity) {
    if (!mode || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return false;
    size_t length = 0;
    for (const char* c = mode; *c != '\0'; ++c) {
        if (*c == 't') continue;
        if (length + 1 >= capacity) return false;
        posix[length++] = *c;
    }
    posix[length] = '\0';
    return true;
}

// Modes that create, truncate or change a file.
bool ModeWrites(const char* mode) {
    return mode[0] != 'r' || strchr(mode, '+') != nullptr;
}

// The open(2) flags of an fopen mode.
int OpenFlags(const char* mode) {
    const bool both = strchr(mode, '+') != nullptr;
    int flags = mode[0] == 'r' ? (both ? O_RDWR : O_RDONLY) : (both ? O_RDWR : O_WRONLY);
    if (mode[0] == 'w') flags |= O_CREAT | O_TRUNC;
    if (mode[0] == 'a') flags |= O_CREAT | O_APPEND;
    if (strchr(mode, 'x')) flags |= O_EXCL;
    return flags;
}

}  // namespace

// Folders (and devices) are not files to the host: opening or removing one fails, as it does
// on the simulator's own platform.

namespace {

// The path is looked up and checked when it is opened (sim::OpenHostPath): a link or a FIFO
// put at a file's name during the run is refused then, whatever an earlier open found.
FILE* OpenHostFile(const char* path, const char* mode) {
    char posixMode[kModeCapacity];
    if (!PosixMode(mode, posixMode, sizeof posixMode)) return nullptr;
    bool writes = ModeWrites(posixMode);
    if (writes && sim::Refused(sim::Fault::RefuseFileCreation)) return nullptr;
    int fd = sim::OpenHostPath(path, OpenFlags(posixMode));
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, posixMode);
    if (!file) {
        close(fd);
        return nullptr;
    }
    if (writes) sim::ForgetResolvedPaths();  // the file may be new
    return file;
}

}  // namespace
#endif

// Every open is told with its mode as given: a binary record opened without "b" is
// corrupted on the host's own platform, so tests look at the mode.
FILE* HostOpenFile(const char* path, const char* mode) {
    FILE* file = OpenHostFile(path, mode);
    const sim::WorldHooks& hooks = sim::gWorld.hooks;
    if (hooks.fileOpened) hooks.fileOpened(path, mode, file != nullptr);
    return file;
}

#ifndef _WIN32  // Windows: above
int HostRemoveFile(const char* path) {
    if (!sim::RemoveHostPath(path)) return -1;
    sim::ForgetResolvedPaths();
    return 0;
}
#endif
