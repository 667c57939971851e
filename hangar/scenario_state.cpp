#include "hangar/scenario_state.h"

#include <climits>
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

bool IsCrewLine(const char* line) {
    return StartsWithIgnoreCase(line, kCrewLineKey);
}

}  // namespace

void ReadDoorValue(const char* value, DoorState* state, double* position) {
    char* end = nullptr;
    long s = strtol(value, &end, 10);  // blanks, sign, digits: like "%d", without overflow
    if (end == value) return;
    *state = static_cast<DoorState>(s < INT_MIN ? INT_MIN : s > INT_MAX ? INT_MAX : s);
    const char* rest = end;
    double p = strtod(rest, &end);
    if (end != rest) *position = p;
}

void SaveHangarState(const VESSEL& vessel, const HangarState& h, FILEHANDLE scn) {
    vessel.SaveDefaultState(scn);
    char value[kDoorValueCapacity];
    for (int door = 0; door < kDoorCount; ++door) {
        // An absurd position from a hand-edited scenario is cut to the line's capacity.
        FormatText(value, sizeof value, "%d %0.4f", h.doorState[door], DoorPosition(h, door));
        oapiWriteScenario_string(scn, kDoorKeys[door], value);
    }
    h.crew.WriteCrewLines(scn);
    WriteKeptCrewLines(h.keptCrewLines, scn);
}

void LoadHangarState(const VESSEL& vessel, HangarState& h, FILEHANDLE scn, void* status) {
    h.keptCrewLines.used = 0;
    h.keptCrewLines.count = 0;
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        if (h.crew.ReadCrewLine(line) == 1) continue;
        if (IsCrewLine(line) && KeepCrewLine(h.keptCrewLines, line)) continue;
        for (int door = 0; door < kDoorCount; ++door)
            if (StartsWithIgnoreCase(line, kDoorKeys[door])) {
                ReadDoorValue(line + kDoorKeyLength, &h.doorState[door], &DoorPosition(h, door));
                break;
            }
        vessel.ParseScenarioLineEx(line, status);
    }
    ApplyDoorPositions(vessel, h);
}

bool KeepCrewLine(KeptCrewLines& kept, const char* line) {
    const size_t size = strlen(line) + 1;
    if (kept.count >= kMaxKeptCrewLines || size > sizeof kept.text - kept.used) return false;
    memcpy(kept.text + kept.used, line, size);
    kept.used += static_cast<uint32_t>(size);
    kept.count += 1;
    return true;
}

void WriteKeptCrewLines(const KeptCrewLines& kept, FILEHANDLE scn) {
    const char* line = kept.text;
    for (int32_t i = 0; i < kept.count; ++i) {
        // The whole line as the item: the host writes it back exactly, spacing and all.
        oapiWriteScenario_string(scn, line, "");
        line += strlen(line) + 1;
    }
}
