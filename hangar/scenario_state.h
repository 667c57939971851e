// The hangar's scenario lines: DOOR0 .. DOOR8 ("state position"), then the crew's lines, then
// the crew lines the crew reader did not take, kept as they came.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hangar/door_state.h"
#include "host/host_types.h"

class VESSEL;
struct HangarState;

// Crew lines the crew reader left (crew manager not ready, no seat left, a line it refuses):
// kept byte for byte and in order, so that saving writes them back and no member of a
// scenario's crew is lost. At most kMaxKeptCrewLines lines and kKeptCrewTextCapacity bytes;
// a line beyond either goes to the host's default parser like any line the hangar does not
// know.
constexpr int32_t kMaxKeptCrewLines = 100;
constexpr size_t kKeptCrewTextCapacity = 8192;  // bytes, each line's terminator included

struct KeptCrewLines {
    char text[kKeptCrewTextCapacity];  // the lines one after another, each terminated
    uint32_t used;                     // bytes of text in use
    int32_t count;                     // lines kept
};

void SaveHangarState(const VESSEL& vessel, const HangarState& h, FILEHANDLE scn);
// Reads the vessel's block; every line the crew does not take also goes to the host's parser,
// except the crew lines the hangar keeps.
void LoadHangarState(const VESSEL& vessel, HangarState& h, FILEHANDLE scn, void* status);
// Reads the value text of a DOORn line into the door; a field that cannot be read keeps
// its value. Exposed for tests.
void ReadDoorValue(const char* value, DoorState* state, double* position);
// Keeps a crew line; false when it does not fit (nothing is kept then).
bool KeepCrewLine(KeptCrewLines& kept, const char* line);
// Writes the kept lines as they came, in order.
void WriteKeptCrewLines(const KeptCrewLines& kept, FILEHANDLE scn);
