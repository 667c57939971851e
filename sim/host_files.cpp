// File access for modules and plug-ins: host paths resolved below the working folder.
#include "host/host_files.h"

#include <cstring>
#include <string>

#include "sim/host_path.h"
#include "sim/world.h"
#ifdef _WIN32
#include "sim/platform_win32.h"
using sim::OpenHostFile;  // the real C library on the real file system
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
    if (writes && sim::FaultActive(sim::Fault::RefuseFileCreation)) return nullptr;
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

// Every open is recorded with its mode as given: a binary record opened without "b" is
// corrupted on the host's own platform, so tests look at the mode.
FILE* HostOpenFile(const char* path, const char* mode) {
    FILE* file = OpenHostFile(path, mode);
    sim::gWorld.fileOpens.push_back(
        sim::FileOpen{path ? path : "", mode ? mode : "", file != nullptr});
    return file;
}

#ifndef _WIN32  // Windows: platform_win32.cpp
int HostRemoveFile(const char* path) {
    std::string posixPath;
    if (!sim::ResolveHostPath(path, true, &posixPath) || !sim::IsRegularFile(posixPath)) return -1;
    sim::ForgetResolvedPaths();
    return remove(posixPath.c_str()) == 0 ? 0 : -1;
}
#endif

namespace sim {

const std::vector<FileOpen>& FileOpens() {
    return gWorld.fileOpens;
}

}  // namespace sim
