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

// The digits of a whole number (0 too) at `out`, most significant first; their count.
int WriteDigits(char* out, uint32_t number) {
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

// "%d %0.4f" of a door's state and position, as the formatted printing makes it: by hand for a
// position in 0..1 whose ten-thousandths are not within a millionth of a tie (the product
// v * 10000 is then rounded to the same whole number as the exact value would be: it is off
// by less than 1e-12), by the formatted printing for every other.
void FormatDoorValue(char* value, size_t capacity, DoorState state, double position) {
    const double scaled = position * 10000.0;
    const double below = std::floor(scaled);
    const bool plain = position >= 0.0 && position <= 1.0 && !std::signbit(position) &&
                       std::fabs(scaled - below - 0.5) > 1e-6 && capacity >= 32;
    if (!plain) {
        FormatText(value, capacity, "%d %0.4f", state, position);
        return;
    }
    const uint32_t tenThousandths = static_cast<uint32_t>(below) + (scaled - below > 0.5 ? 1 : 0);
    char* at = value;
    if (state < 0) *at++ = '-';
    at += WriteDigits(at, state < 0 ? 0u - static_cast<uint32_t>(state) : state);
    *at++ = ' ';
    at += WriteDigits(at, tenThousandths / 10000);
    *at++ = '.';
    const uint32_t fraction = tenThousandths % 10000;
    *at++ = static_cast<char>('0' + fraction / 1000);
    *at++ = static_cast<char>('0' + fraction / 100 % 10);
    *at++ = static_cast<char>('0' + fraction / 10 % 10);
    *at++ = static_cast<char>('0' + fraction % 10);
    *at = '\0';
}

// The common saved form of a state, white space, a sign or none and up to nine digits: read
// as strtol reads it. False for every other text, which is left to strtol.
constexpr int kPlainStateDigits = 9;  // below 2^31 whatever they are
bool ReadPlainState(const char* text, long* value, char** end) {
    const char* at = text;
    while (IsWhitespace(*at)) ++at;
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    long whole = 0;
    int digits = 0;
    for (; *at >= '0' && *at <= '9'; ++at, ++digits) {
        if (digits == kPlainStateDigits) return false;  // longer: strtol's, which holds the range
        whole = whole * 10 + (*at - '0');
    }
    if (digits == 0) return false;
    *value = negative ? -whole : whole;
    *end = const_cast<char*>(at);
    return true;
}

}  // namespace

int ReadDoorValue(const char* value, DoorState* state, double* position) {
    char* end = nullptr;
    long s = 0;
    // Blanks, sign, digits: like "%d", without overflow.
    if (!ReadPlainState(value, &s, &end)) s = strtol(value, &end, 10);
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
        FormatDoorValue(value, sizeof value, h.doorState[door], DoorPosition(h, door));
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
