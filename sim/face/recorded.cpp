// What the host records for tests (probe.h), read from the recorder beside the world. Reading
// a record that nothing kept would pass for "none": the test is stopped instead.
#include <cstdio>
#include <cstdlib>

#include "sim/face/probe.h"
#include "sim/recorder/recorder.h"

namespace sim {

namespace {

void RequireRecording(const char* what) {
    if (Recording()) return;
    fprintf(stderr, "keldron-sim: %s read, but this run is not recorded (sim::RecordRun)\n", what);
    abort();
}

}  // namespace

void RecordRun() {
    StartRecording();
}

const std::vector<std::string>& Warnings() {
    RequireRecording("sim::Warnings()");
    return RecordedWarnings();
}

const std::vector<FileOpen>& FileOpens() {
    RequireRecording("sim::FileOpens()");
    return RecordedFileOpens();
}

HINSTANCE InitialisedModule() {
    RequireRecording("sim::InitialisedModule()");
    return RecordedModuleInstance();
}

int Date2IntCalls() {
    RequireRecording("sim::Date2IntCalls()");
    return RecordedDate2IntCalls();
}

}  // namespace sim
