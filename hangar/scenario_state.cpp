#include "hangar/scenario_state.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "crew/line_notice.h"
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

// White space as isspace takes it in the C locale.
bool IsWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Up to 15 digits make a whole number below 2^53: it and every power of ten up to 1e15 are
// exact doubles, so one division gives the correctly rounded value, as strtod does.
constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The common saved form of a number, "digits[.digits]" after white space with at most 15
// digits, ending the text or followed by white space: read as strtod reads it, without its
// general machinery. False for every other text, which is left to strtod.
bool ReadPlainDecimal(const char* text, double* value, char** end) {
    const char* at = text;
    while (IsWhitespace(*at)) ++at;
    uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    for (; *at >= '0' && *at <= '9'; ++at, ++digits) whole = whole * 10 + (*at - '0');
    if (*at == '.')
        for (++at; *at >= '0' && *at <= '9'; ++at, ++digits, ++decimals)
            whole = whole * 10 + (*at - '0');
    if (digits == 0 || digits > kExactDigits || (*at != '\0' && !IsWhitespace(*at))) return false;
    *value = static_cast<double>(whole) / kPowersOfTen[decimals];
    *end = const_cast<char*>(at);
    return true;
}

// The door a line is for: its key is "DOOR" in any case and the door's digit, any text may
// follow; -1 for any other line.
int DoorOfLine(const char* line) {
    if (!StartsWithIgnoreCase(line, "DOOR")) return -1;
    const char digit = line[kDoorKeyLength - 1];
    return digit >= '0' && digit < '0' + kDoorCount ? digit - '0' : -1;
}

}  // namespace

int ReadDoorValue(const char* value, DoorState* state, double* position) {
    char* end = nullptr;
    long s = strtol(value, &end, 10);  // blanks, sign, digits: like "%d", without overflow
    if (end == value) return 0;
    *state = static_cast<DoorState>(s < INT_MIN ? INT_MIN : s > INT_MAX ? INT_MAX : s);
    const char* rest = end;
    double p;
    if (!ReadPlainDecimal(rest, &p, &end)) p = strtod(rest, &end);
    // A door stands somewhere along its stroke: a position that is not a number is refused
    // (the door keeps its own), one beyond either end is taken as that end.
    if (end == rest || !std::isfinite(p)) return 1;
    *position = p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
    return 2;
}

namespace {

// A door's line: its state and position, and the user told of what could not be read.
void ReadDoorLine(const VESSEL& vessel, HangarState& h, int door, const char* line) {
    DoorState state = h.doorState[door];
    const int read = ReadDoorValue(line + kDoorKeyLength, &state, &DoorPosition(h, door));
    SetDoorState(h, door, state);
    if (read == 0) TellScenarioLine(vessel.GetHandle(), kDoorLineNotRead, line);
    if (read == 1) TellScenarioLine(vessel.GetHandle(), kDoorPositionNotRead, line);
}

}  // namespace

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
        if (door >= 0) ReadDoorLine(vessel, h, door, line);
        vessel.ParseScenarioLineEx(line, status);
    }
    ApplyDoorPositions(vessel, h);
}
