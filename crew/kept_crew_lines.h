// Crew lines of a vessel's scenario block that the roster did not take, kept by the crew
// module so that saving writes them back: the host's default parser would drop them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host_types.h"

// Scenario key of a surplus crew line: a readable crew line that found every seat taken when
// the vessel was loaded. It is kept and written back under this key and never enrols anybody,
// so that it cannot take the seat of a member who was outside when the scenario was saved.
constexpr char kSurplusCrewLineKey[] = "UMMUSURPLUS";

// Every line, however many and however long: the text grows on the heap as lines are kept,
// which happens while a scenario is read, never during a step.
struct KeptCrewLines {
    KeptCrewLines() = default;
    ~KeptCrewLines();
    // A copy has text of its own (no lines when the memory cannot be had).
    KeptCrewLines(const KeptCrewLines& other) { *this = other; }
    KeptCrewLines& operator=(const KeptCrewLines& other);

    char* text = nullptr;  // the lines one after another, each terminated
    size_t used = 0;       // bytes of text in use
    size_t capacity = 0;   // bytes of text made
    int32_t count = 0;     // lines kept
};

// Keeps head and then rest (none: nothing) as one line; false when the memory cannot be had
// (nothing is kept then).
bool KeepCrewLine(KeptCrewLines& kept, const char* head, const char* rest = nullptr);
// Writes the kept lines as they came, in order.
void WriteKeptCrewLines(const KeptCrewLines& kept, FILEHANDLE scn);
// Forgets every line and gives back their memory.
void ClearKeptCrewLines(KeptCrewLines& kept);
