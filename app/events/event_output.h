// The run's report: one line per event, "%10.3f KIND text", and for DUMP and AREAS the
// dumped lines after it, indented by four blanks. Every event is also kept for those who record
// the run (the trace, the replay page), and the events that tell the run's story go to the
// story when one is told.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/progress.h"

namespace app {

// One event as it was reported.
struct RecordedEvent {
    double time = 0;
    std::string kind, text;          // text as on the event line
    std::vector<std::string> lines;  // DUMP and AREAS: the dumped lines
};

struct EventOutput {
    FILE* out = stdout;
    FILE* story = nullptr;                               // none: no story told
    std::vector<std::vector<RecordedEvent>*> recorders;  // each gets every event appended
    const char* outName = "standard output";             // names out in messages
    int failure = 0;               // errno of the first write to out that failed; 0 none
    Progress* progress = nullptr;  // taken off the terminal before an event; none: no progress
};

// Why the events could not be written ("cannot write to standard output: ...");
// empty while every write went through.
std::string OutputProblem(const EventOutput& output);

// Whether an event belongs to the story: what the user does and sees (notes, keys, answers,
// walks, the focus, the message line, input boxes, action areas worked, doors at their ends,
// docking, saves), not the host's bookkeeping (sounds, dumps, creations, the debug line).
bool IsStoryEvent(const char* kind, const char* text);

// "%10.3f KIND text", without the line end; no blank after KIND when text is empty.
std::string EventLine(double simTime, const char* kind, const char* text);

void EmitEvent(EventOutput* output, double simTime, const char* kind, const char* text);
void EmitEventWithLines(EventOutput* output, double simTime, const char* kind, const char* text,
                        const std::vector<std::string>& lines);

// A sim::EventSink; user is the EventOutput.
void ReceiveHostEvent(void* user, double simTime, const char* kind, const char* text);

}  // namespace app
