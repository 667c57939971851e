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
// folder; the host only keeps them below it and can refuse creation for a test.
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

}  // namespace

// Folders (and devices) are not files to the host: opening or removing one fails, as it does
// on the simulator's own platform.

namespace {

FILE* OpenHostFile(const char* path, const char* mode) {
    char posixMode[kModeCapacity];
    if (!PosixMode(mode, posixMode, sizeof posixMode)) return nullptr;
    bool writes = ModeWrites(posixMode);
    if (writes && sim::Refused(sim::Fault::RefuseFileCreation)) return nullptr;
    std::string posixPath;
    if (!sim::ResolveHostPath(path, !writes, &posixPath)) return nullptr;
    bool exists = sim::IsRegularFile(posixPath);
    if (writes ? sim::IsFolder(posixPath) : !exists) return nullptr;
    FILE* file = fopen(posixPath.c_str(), posixMode);
    if (file && !exists) sim::ForgetResolvedPaths();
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
    std::string posixPath;
    if (!sim::ResolveHostPath(path, true, &posixPath) || !sim::IsRegularFile(posixPath)) return -1;
    sim::ForgetResolvedPaths();
    return remove(posixPath.c_str()) == 0 ? 0 : -1;
}
#endif
