// What the world tells a listener beside it, and asks it: the warnings it writes, the files
// modules open, the modules' set-up calls, and whether an operation is to fail. Tests listen
// through the recorder (sim/recorder/); the world knows nothing of who listens. Every hook is
// none while nobody listens, and costs the world one test of a pointer then.
#pragma once

#include <cstddef>
#include <string>

#include "host/host_types.h"

namespace sim {

// The operations a test can make fail.
enum class Fault {
    NoVesselInterface,     // oapiGetVesselInterface gives none
    RefuseVesselCreation,  // oapiCreateVessel gives none
    RefuseFileCreation,    // HostOpenFile refuses to create or write files
    LibraryAbsent,         // LoadLibraryA and GetModuleHandleA find nothing
};
constexpr size_t kFaultCount = static_cast<size_t>(Fault::LibraryAbsent) + 1;

struct WorldHooks {
    // A warning as written to standard error, without the prefix "keldron-sim: warning: ".
    void (*warned)(const std::string& line) = nullptr;
    // A HostOpenFile call: the host path and mode as given (either may be none), and whether
    // the file opened.
    void (*fileOpened)(const char* path, const char* mode, bool opened) = nullptr;
    void (*moduleInitialised)(HINSTANCE module) = nullptr;  // an InitLib call
    void (*date2IntCalled)() = nullptr;                     // a Date2Int call
    // Whether the operation is to fail, for everything or for this vessel name or class (none
    // or empty: no name, no class). None while no fault is armed.
    bool (*refuses)(Fault fault, const char* name, const char* className) = nullptr;
};

}  // namespace sim
