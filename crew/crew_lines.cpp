// The roster in the scenario: one UMMUCREW line per member when the vessel is saved, and the
// roster rebuilt from those lines when it is loaded. The value is one word of five fields
// joined by '-' (role-name-age-pulse-weight) with every blank written as '_'.
#include <cstring>

#include "crew/crew_manager.h"
#include "crew/eva_handoff.h"
#include "crew/line_notice.h"
#include "crew/transfer_line.h"
#include "host/oapi.h"
#include "host/text.h"

namespace {

constexpr size_t kWrittenValueCapacity = 300;  // characters and the terminator
constexpr size_t kReadValueCapacity = 400;     // a longer value word is cut at 399 characters
constexpr size_t kCrewLineKeyLength = sizeof kCrewLineKey - 1;
constexpr size_t kNumberFieldMaxChars = 5;  // a number is read from at most this many characters
constexpr char kFieldSeparator = '-';
constexpr char kBlankInValue = '_';  // a value is one word: blanks travel as '_'

// White space as isspace takes it in the C locale, so that a crew line reads the same
// whatever locale the host process runs in.
bool IsWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool InRange(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

// "role-name-age-pulse-weight", blanks as '_'.
// Appends text to the value at `at`, cut at `end` (the last byte, kept for the terminator).
char* AppendText(char* at, char* end, const char* text) {
    while (at < end && *text) *at++ = *text++;
    return at;
}

// Appends a whole number in decimal, as "%i" writes it.
char* AppendInt(char* at, char* end, int32_t number) {
    char digits[12];
    int count = 0;
    uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : number;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0 && at < end) *at++ = '-';
    while (count > 0 && at < end) *at++ = digits[--count];
    return at;
}

// "role-name-age-pulse-weight", as "%s-%s-%i-%i-%i" makes it, with every blank as '_'; cut to
// the capacity and terminated. Saving every member of every vessel writes one: made by hand,
// without the formatted printing's machinery.
void FormatCrewValue(const CrewMember& member, char* value, size_t capacity) {
    if (capacity == 0) return;
    char* at = value;
    char* const end = value + capacity - 1;
    at = AppendText(at, end, member.role);
    at = AppendText(at, end, "-");
    at = AppendText(at, end, member.name);
    at = AppendText(at, end, "-");
    at = AppendInt(at, end, member.age);
    at = AppendText(at, end, "-");
    at = AppendInt(at, end, member.pulse);
    at = AppendText(at, end, "-");
    at = AppendInt(at, end, static_cast<int32_t>(member.weight));
    *at = '\0';
    ReplaceChar(value, ' ', kBlankInValue);
}

// The first whitespace-delimited word of text, leading whitespace skipped, cut to fit and
// terminated; empty when none.
void CopyFirstWord(char* word, size_t capacity, const char* text) {
    while (IsWhitespace(*text)) ++text;
    size_t length = 0;
    while (length + 1 < capacity && text[length] != '\0' && !IsWhitespace(text[length])) ++length;
    memcpy(word, text, length);
    word[length] = '\0';
}

// Characters of text before its first '-' (or its end), at most maxChars.
size_t FieldLength(const char* text, size_t maxChars) {
    size_t length = 0;
    while (length < maxChars && text[length] != '\0' && text[length] != kFieldSeparator) ++length;
    return length;
}

// The text after the first '-' of `from`, or null when it has none.
const char* AfterSeparator(const char* from) {
    const char* separator = strchr(from, kFieldSeparator);
    return separator ? separator + 1 : nullptr;
}

// A number field: at most its first 5 characters, cut at '-'; an optional '+', then the
// leading digits. No digits give 0.
int32_t ReadNumberField(const char* field) {
    const size_t length = FieldLength(field, kNumberFieldMaxChars);
    size_t at = 0;
    if (at < length && field[at] == '+') ++at;
    int32_t value = 0;  // five digits at most: no overflow
    for (; at < length && field[at] >= '0' && field[at] <= '9'; ++at)
        value = value * 10 + (field[at] - '0');
    return value;
}

// The number field after the next '-' of `from`: false when there is no such '-' or the
// number lies outside low..high. `next` is where the following field's search starts.
bool ReadRangedField(const char* from, int32_t low, int32_t high, int32_t* value,
                     const char** next) {
    const char* field = AfterSeparator(from);
    if (!field) return false;
    *value = ReadNumberField(field);
    *next = field;
    return InRange(*value, low, high);
}

// Fills the member from a crew value; false when a field is missing, empty or out of range.
bool ParseCrewValue(const char* value, CrewMember& member) {
    // A value beginning with '-' has no role; a '_' in the role stays a '_'.
    CopyTextPrefix(member.role, sizeof member.role, value, FieldLength(value, kMemberRoleMaxChars));
    const char* name = AfterSeparator(value);
    if (!name) return false;
    CopyTextPrefix(member.name, sizeof member.name, name, FieldLength(name, kMemberNameMaxChars));
    CleanName(member.name);  // every '_' (a blank in the value) is a blank again
    if (member.name[0] == '\0') return false;
    // The name field may be longer than what is kept: the age follows the '-' that ends it.
    const char* at = name;
    int32_t weight = 0;
    if (!ReadRangedField(at, kMinAge, kMaxAge, &member.age, &at)) return false;
    // The pulse range of enrolment (0 included), so that every member written reads back.
    if (!ReadRangedField(at, kMinPulse, kMaxPulse, &member.pulse, &at)) return false;
    if (!ReadRangedField(at, kMinWeight, kMaxWeight, &weight, &at)) return false;
    member.weight = weight;
    return true;
}

// The first scenario line after Attach: the crew enrolled at set-up leaves, with its mass,
// so that the loaded vessel holds exactly the crew of its lines.
void EmptySetUpCrew(CrewManager& m) {
    m.SetCrewMass(0);
    m.ClearRoster();
    m.crewLinesRead = 0;
    m.PublishFreeSeats();
}

// The value word of a crew line, and whether the roster could take a member from it.
bool ReadableCrewValue(const char* line, char (&value)[kReadValueCapacity]) {
    CopyFirstWord(value, sizeof value, line + kCrewLineKeyLength);
    CrewMember member{};
    return ParseCrewValue(value, member);
}

}  // namespace

ScenarioLineResult CrewManager::KeepLine(const char* line, const char* head, const char* rest) {
    if (KeepCrewLine(keptLines, head, rest)) return kScenarioLineKept;
    // No memory for it: the line goes on to the host, which drops it; the user hears which
    // line of which vessel, and why.
    TellScenarioLine(namedVessel, kCrewLineNotKept, line);
    return kScenarioLineNotCrew;
}

ScenarioLineResult CrewManager::TakeScenarioLine(const char* line) {
    if (!line) return kScenarioLineNotCrew;
    if (ReadCrewLine(line) == 1) return kScenarioLineMember;
    if (StartsWithIgnoreCase(line, kTransferLineKey)) return TakeTransferLine(line);
    if (StartsWithIgnoreCase(line, kSurplusCrewLineKey)) return KeepLine(line, line);
    if (!StartsWithIgnoreCase(line, kCrewLineKey)) return kScenarioLineNotCrew;
    char value[kReadValueCapacity];
    const bool readable = ReadableCrewValue(line, value);
    const bool full = memberCount >= seatLimit || memberCount >= kRosterCapacity;
    if (Ready() && full && readable) {
        // Everything after the key goes with it, however long.
        const char* rest = line + kCrewLineKeyLength;
        while (IsWhitespace(*rest)) ++rest;
        return KeepLine(line, kSurplusCrewLineKey, rest);
    }
    return KeepAsItCame(line, readable);
}

ScenarioLineResult CrewManager::KeepAsItCame(const char* line, bool readable) {
    const ScenarioLineResult kept = KeepLine(line, line);
    // Nobody was enrolled from it: the user hears why the vessel has one member fewer.
    if (kept == kScenarioLineKept && !readable)
        TellScenarioLine(namedVessel, kCrewLineNotRead, line);
    return kept;
}

ScenarioLineResult CrewManager::TakeTransferLine(const char* line) {
    char vessel[kSpawnedNameCapacity];
    EvaHandoffRecord record;
    // A line that cannot be read is kept as it came, like a crew line the roster refuses.
    if (!ReadTransferLine(line, vessel, sizeof vessel, &record)) return KeepAsItCame(line, false);
    NoteTransferLoaded(ownerVessel, vessel, record);
    RestoreTransferFile(record);
    return kScenarioLineTransfer;
}

void CrewManager::WriteCrewScenarioLines(FILEHANDLE scn) const {
    WriteCrewLines(scn);
    if (!scn) return;
    WriteKeptCrewLines(keptLines, scn);
    // Only while the member is still on the way: once taken aboard, the line has done its work.
    char value[kTransferLineValueCapacity];
    for (int32_t next = 0; TransferValueToSave(ownerVessel, &next, value, sizeof value);)
        oapiWriteScenario_string(scn, kTransferLineKey, value);
}

int32_t CrewManager::WriteCrewLines(FILEHANDLE scn) const {
    if (!Ready() || memberCount < 1 || !scn) return 0;
    char value[kWrittenValueCapacity];
    for (int32_t slot = 0; slot < memberCount; ++slot) {
        FormatCrewValue(roster[slot], value, sizeof value);
        oapiWriteScenario_string(scn, kCrewLineKey, value);
    }
    return 1;
}

int32_t CrewManager::ReadCrewLine(const char* line) {
    if (!Ready() || !line) return 0;
    if (crewLinesRead == -1) EmptySetUpCrew(*this);
    if (!StartsWithIgnoreCase(line, kCrewLineKey) || !RoomForNextMember()) return 0;

    char value[kReadValueCapacity];
    CopyFirstWord(value, sizeof value, line + kCrewLineKeyLength);
    CrewMember& member = roster[memberCount];
    member = CrewMember{};
    if (!ParseCrewValue(value, member)) {
        member = CrewMember{};
        return 0;
    }
    crewLinesRead += 1;
    SetCrewMass(crewMass + member.weight);
    TakeNextSlot();
    if (AirlockLink* link = Link()) link->SetFreeSeats(seatLimit - memberCount);
    return 1;
}
