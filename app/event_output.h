// The run's report on standard output: one line per event, "%10.3f KIND text", and for
// DUMP and AREAS the dumped lines after it, indented by four blanks. Every event also goes
// to the trace when one is open.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/trace.h"

namespace app {

struct EventOutput {
    FILE* out = stdout;
    TraceFile* trace = nullptr;  // none: no trace
    int failure = 0;             // errno of the first write to out that failed; 0 none
};

// Why the events could not be written ("cannot write to standard output: ...");
// empty while every write went through.
std::string OutputProblem(const EventOutput& output);

// "%10.3f KIND text", without the line end; no blank after KIND when text is empty.
std::string EventLine(double simTime, const char* kind, const char* text);

void EmitEvent(EventOutput* output, double simTime, const char* kind, const char* text);
void EmitEventWithLines(EventOutput* output, double simTime, const char* kind, const char* text,
                        const std::vector<std::string>& lines);

// A sim::EventSink; user is the EventOutput.
void ReceiveHostEvent(void* user, double simTime, const char* kind, const char* text);

}  // namespace app
