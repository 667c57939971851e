// The hangar's scenario lines: DOOR0 .. DOOR8 ("state position"), then the crew's lines (the
// roster's, then the crew lines the crew module kept).
#pragma once

#include <cstddef>
#include <cstdint>

#include "hangar/door_state.h"
#include "host/host_types.h"

class VESSEL;
struct HangarState;

void SaveHangarState(const VESSEL& vessel, const HangarState& h, FILEHANDLE scn);
// Reads the vessel's block; every line the crew module neither takes nor keeps also goes to
// the host's parser.
void LoadHangarState(const VESSEL& vessel, HangarState& h, FILEHANDLE scn, void* status);
// Reads the value text of a DOORn line into the door; a field that cannot be read keeps
// its value. The fields read: 2 both, 1 the state alone, 0 none. Exposed for tests.
int ReadDoorValue(const char* value, DoorState* state, double* position);
