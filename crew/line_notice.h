// Telling the user of a line of a vessel's scenario block that the vessel could not use as it
// stands: what became of it, the vessel and the line, on the host's standard error and on the
// debug line ("crew line not read, kept as it is: Base: UMMUCREW ...").
#pragma once

#include "host/host_types.h"

// What became of a crew line the roster cannot read: it is written back as it came.
constexpr char kCrewLineNotRead[] = "crew line not read, kept as it is";
// What became of a crew line the vessel could not keep: no memory for it.
constexpr char kCrewLineNotKept[] = "crew line dropped, no memory to keep it";
// What became of a door line whose state cannot be read: the door stays as it was.
constexpr char kDoorLineNotRead[] = "door line not read, the door stays as it was";
// What became of a door line whose state was read but not its position.
constexpr char kDoorPositionNotRead[] = "door position not read, the door keeps its position";

// "<what>: <vessel's name>: <line>" on standard error (one line) and on the debug line (cut to
// fit). A null vessel or line counts as an empty name or line.
void TellScenarioLine(OBJHANDLE vessel, const char* what, const char* line);
