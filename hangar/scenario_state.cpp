#include "hangar/scenario_state.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "hangar/doors.h"
#include "hangar/hangar_state.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"

namespace {

constexpr size_t kDoorValueCapacity = 256;             // 255 characters and the terminator
constexpr size_t kDoorKeyLength = sizeof "DOOR0" - 1;  // "DOOR0" .. "DOOR8"

const char* const kDoorKeys[kDoorCount] = {"DOOR0", "DOOR1", "DOOR2", "DOOR3", "DOOR4",
                                           "DOOR5", "DOOR6", "DOOR7", "DOOR8"};

// The door a line is for: its key is "DOOR" in any case and the door's digit, any text may
// follow; -1 for any other line.
int DoorOfLine(const char* line) {
    if (!StartsWithIgnoreCase(line, "DOOR")) return -1;
    const char digit = line[kDoorKeyLength - 1];
    return digit >= '0' && digit < '0' + kDoorCount ? digit - '0' : -1;
}

}  // namespace

void ReadDoorValue(const char* value, DoorState* state, double* position) {
    char* end = nullptr;
    long s = strtol(value, &end, 10);  // blanks, sign, digits: like "%d", without overflow
    if (end == value) return;
    *state = static_cast<DoorState>(s < INT_MIN ? INT_MIN : s > INT_MAX ? INT_MAX : s);
    const char* rest = end;
    double p = strtod(rest, &end);
    // A door stands somewhere along its stroke: a position that is not a number is refused
    // (the door keeps its own), one beyond either end is taken as that end.
    if (end != rest && std::isfinite(p)) *position = p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

void SaveHangarState(const VESSEL& vessel, const HangarState& h, FILEHANDLE scn) {
    vessel.SaveDefaultState(scn);
    char value[kDoorValueCapacity];
    for (int door = 0; door < kDoorCount; ++door) {
        // Positions lie in 0..1 (ReadDoorValue), so the text always fits the line.
        FormatText(value, sizeof value, "%d %0.4f", h.doorState[door], DoorPosition(h, door));
        oapiWriteScenario_string(scn, kDoorKeys[door], value);
    }
    h.crew.WriteCrewScenarioLines(scn);
}

void LoadHangarState(const VESSEL& vessel, HangarState& h, FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (h.crew.TakeScenarioLine(line) != kScenarioLineNotCrew) continue;
        const int door = DoorOfLine(line);
        if (door >= 0)
            ReadDoorValue(line + kDoorKeyLength, &h.doorState[door], &DoorPosition(h, door));
        vessel.ParseScenarioLineEx(line, status);
    }
    ApplyDoorPositions(vessel, h);
}
