// --trace: the run as one JSON object per line, written for every N-th step (--trace-every)
// and once before the first step. The first record holds everything; each later one holds
// "t" and "step" and only what changed since the record before: under "vessels" the vessels
// of which something changed, each by its "name" with only the fields that changed, "gone" for the
// names of vessels no longer there, under "doors" the doors that changed (by "door"), under "crew"
// the crews that changed, a gone vessel's doors and crew as null, and "events" when there are any.
// Every record is written, so the state at any recorded step is the first record with the later
// ones applied in turn (tools/plot_trace.py does so). A full record:
//   {"t":..., "step":..., "vessels":[{"name", "class", "position":[x,y,z], "view":[x,y],
//    "heading", "walker"}], "doors":{VESSEL:[{"door", "name", "state", "code", "position"}]},
//   "crew":{VESSEL:{"count", "aboard":[...], "freeSeats"}}, "events":[{"t", "kind", ...}]}
// Positions are metres: "position" in the host's global frame, "view" in the top view's
// (picture.h: x right, y down the page); headings in degrees as the scenario gives them.
// "events" holds every event since the record before, each with its own fields (a HUD's
// "text", a CREATE's "vessel" and "class", a DOOR's "vessel", "door" and "state", ...);
// texts are escaped once, as JSON escapes them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/events/event_output.h"
#include "app/scene/top_view.h"
#include "app/watch/watcher.h"

namespace app {

// What the last record left the reader with, as JSON texts by vessel name (doors by door).
struct TraceMemory {
    bool started = false;  // a first record has been written
    std::map<std::string, std::map<std::string, std::string>> vessels;  // field by field
    std::map<std::string, std::string> crew;
    std::map<std::string, std::map<std::string, std::string>> doors;
};

struct TraceFile {
    FILE* file = nullptr;               // none: tracing is off
    std::string shownPath;              // names the file in messages
    uint32_t every = 1;                 // steps per record
    uint64_t steps = 0;                 // steps taken so far
    bool recorded = false;              // the last step taken has its record
    int failure = 0;                    // errno of the first write that failed; 0 none
    std::vector<RecordedEvent> events;  // since the last record: the run's output adds to them
    TraceMemory memory;                 // what the records so far tell
};

// Creates the file at path; shownPath names it in the message when that fails.
bool OpenTrace(const std::string& path, const std::string& shownPath, uint32_t every,
               TraceFile* trace, std::string* error);
// The trace as a watcher: a record before the first step, one after every N-th step, and at the
// end the record of the last step, unless it has one and no event came after it. Each record
// takes the events since the one before.
Watcher TraceWatcher(TraceFile* trace);
// False with a message when something could not be written.
bool CloseTrace(TraceFile* trace, std::string* error);

// One record as its line (without the line end).
std::string TraceRecordText(const TopView& view, uint64_t step,
                            const std::vector<RecordedEvent>& events);
// The record of what changed since `memory` (everything for a memory not started), which it
// then holds.
std::string TraceChangesText(const TopView& view, uint64_t step,
                             const std::vector<RecordedEvent>& events, TraceMemory* memory);
// One event as its JSON object.
std::string EventJsonText(const RecordedEvent& event);

}  // namespace app
