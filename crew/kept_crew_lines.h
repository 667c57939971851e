// Crew lines of a vessel's scenario block that the roster did not take, kept by the crew
// module so that saving writes them back: the host's default parser would drop them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host_types.h"

// At most kMaxKeptCrewLines lines and kKeptCrewTextCapacity bytes; a line beyond either is
// not kept (the vessel passes it to the host like any line it does not know).
constexpr int32_t kMaxKeptCrewLines = 100;
constexpr size_t kKeptCrewTextCapacity = 8192;  // bytes, each line's terminator included

// Scenario key of a surplus crew line: a readable crew line that found every seat taken when
// the vessel was loaded. It is kept and written back under this key and never enrols anybody,
// so that it cannot take the seat of a member who was outside when the scenario was saved.
constexpr char kSurplusCrewLineKey[] = "UMMUSURPLUS";

struct KeptCrewLines {
    // Empty. The text beyond `used` is never read, so it is left unset: zeroing 8 KB for every
    // new vessel would be most of the cost of creating one.
    KeptCrewLines() : used(0), count(0) { text[0] = '\0'; }

    char text[kKeptCrewTextCapacity];  // the lines one after another, each terminated
    uint32_t used;                     // bytes of text in use
    int32_t count;                     // lines kept
};

// Keeps a line as it is; false when it does not fit (nothing is kept then).
bool KeepCrewLine(KeptCrewLines& kept, const char* line);
// Writes the kept lines as they came, in order.
void WriteKeptCrewLines(const KeptCrewLines& kept, FILEHANDLE scn);
void ClearKeptCrewLines(KeptCrewLines& kept);
