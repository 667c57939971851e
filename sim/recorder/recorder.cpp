// The recorder of tests: one per process, listening to the world through its hooks while a
// test records or a fault is armed.
#include "sim/recorder/recorder.h"

#include <algorithm>

#include "host/text.h"
#include "sim/world/world.h"

namespace sim {

namespace {

struct TargetedFault {
    Fault fault;
    std::string nameOrClass;
};

struct Recorder {
    bool recording = false;
    std::vector<std::string> warnings;
    std::vector<FileOpen> fileOpens;
    HINSTANCE moduleInstance = nullptr;  // the last instance handed to InitLib
    int date2IntCalls = 0;
    bool faults[kFaultCount] = {};  // armed for everything
    std::vector<TargetedFault> targetedFaults;
};

Recorder gRecorder;

void NoteWarning(const std::string& line) {
    gRecorder.warnings.push_back(line);
}

void NoteFileOpen(const char* path, const char* mode, bool opened) {
    gRecorder.fileOpens.push_back(FileOpen{path ? path : "", mode ? mode : "", opened});
}

void NoteModuleInitialised(HINSTANCE module) {
    gRecorder.moduleInstance = module;
}

void NoteDate2IntCall() {
    ++gRecorder.date2IntCalls;
}

size_t FaultIndex(Fault fault) {
    return static_cast<size_t>(fault);
}

bool Matches(const char* target, const char* text) {
    // Null or empty text matches no target, which also keeps null away from EqualsIgnoreCase.
    return text && *text && EqualsIgnoreCase(target, text);
}

// Installed as gWorld.hooks.refuses while a fault is armed. A fault armed for everything answers
// first; otherwise an aimed one counts when its target equals either the name or the class, so a
// single target can hit one vessel by name and others by class.
bool Refuses(Fault fault, const char* name, const char* className) {
    if (FaultActive(fault)) return true;
    for (const TargetedFault& aimed : gRecorder.targetedFaults) {
        if (aimed.fault != fault) continue;
        const char* target = aimed.nameOrClass.c_str();
        if (Matches(target, name) || Matches(target, className)) return true;
    }
    return false;
}

// The world asks about faults only while one is armed.
void NoteWhetherArmed() {
    // Recomputed from both kinds of fault after each change, because switching one off says
    // nothing about the rest: with two armed and one cleared the hook stays, and it returns to
    // null with the last.
    bool armed = !gRecorder.targetedFaults.empty();
    for (bool on : gRecorder.faults) armed = armed || on;
    gWorld.hooks.refuses = armed ? &Refuses : nullptr;
}

}  // namespace

// Sets the four reporting hooks and leaves refuses alone, so faults armed earlier stay in force.
// What was recorded before is kept; ResetRecorder clears it.
void StartRecording() {
    gRecorder.recording = true;
    WorldHooks& hooks = gWorld.hooks;
    hooks.warned = &NoteWarning;
    hooks.fileOpened = &NoteFileOpen;
    hooks.moduleInitialised = &NoteModuleInitialised;
    hooks.date2IntCalled = &NoteDate2IntCall;
}

bool Recording() {
    return gRecorder.recording;
}

void ResetRecorder() {
    gRecorder = Recorder();
    // Replacing all the hooks drops refuses too, in step with the faults just cleared.
    gWorld.hooks = WorldHooks();
}

const std::vector<std::string>& RecordedWarnings() {
    return gRecorder.warnings;
}

const std::vector<FileOpen>& RecordedFileOpens() {
    return gRecorder.fileOpens;
}

HINSTANCE RecordedModuleInstance() {
    return gRecorder.moduleInstance;
}

int RecordedDate2IntCalls() {
    return gRecorder.date2IntCalls;
}

void ArmFault(Fault fault, bool on) {
    size_t index = FaultIndex(fault);
    // A fault value outside the array is ignored rather than written past its end.
    if (index < kFaultCount) gRecorder.faults[index] = on;
    NoteWhetherArmed();
}

void ArmFaultFor(Fault fault, const std::string& nameOrClass, bool on) {
    std::vector<TargetedFault>& aimed = gRecorder.targetedFaults;
    // An entry for the same fault and target goes first, whether arming or disarming. Arming
    // "Alpha" and then "ALPHA" leaves one entry, spelled "ALPHA", and a single disarm removes it.
    aimed.erase(std::remove_if(aimed.begin(), aimed.end(),
                               [&](const TargetedFault& t) {
                                   return t.fault == fault &&
                                          EqualsIgnoreCase(t.nameOrClass.c_str(),
                                                           nameOrClass.c_str());
                               }),
                aimed.end());
    if (on) aimed.push_back(TargetedFault{fault, nameOrClass});
    NoteWhetherArmed();
}

bool FaultActive(Fault fault) {
    size_t index = FaultIndex(fault);
    return index < kFaultCount && gRecorder.faults[index];
}

}  // namespace sim
