// What tests record of a run, kept beside the world rather than in it: the failures they arm,
// the warnings the host wrote, every file a module opened, and the modules' set-up calls. The
// world reports to it through its hooks (world_hooks.h) and never sees it. Until a test starts
// recording or arms a fault, none of the hooks is set and the world pays nothing for it.
#pragma once

#include <string>
#include <vector>

#include "host/host_types.h"
#include "sim/world/world_hooks.h"

namespace sim {

// One HostOpenFile call.
struct FileOpen {
    std::string path;  // host path as given
    std::string mode;  // as given ("rb", "w", "at" ...)
    bool opened = false;
};

// From now on the world's warnings, file opens and module set-up calls are recorded here.
void StartRecording();
bool Recording();
// Forgets what was recorded and every fault armed, and stops listening: the state before the
// first StartRecording or ArmFault. The run's Stop calls it.
void ResetRecorder();

const std::vector<std::string>& RecordedWarnings();  // in order, without the prefix
const std::vector<FileOpen>& RecordedFileOpens();    // in order
HINSTANCE RecordedModuleInstance();                  // the latest InitLib's; none before
int RecordedDate2IntCalls();

// For every vessel, file and library.
void ArmFault(Fault fault, bool on);
// Aimed at one vessel name or class (names and classes match without regard to case).
void ArmFaultFor(Fault fault, const std::string& nameOrClass, bool on);
bool FaultActive(Fault fault);  // armed for everything

}  // namespace sim
