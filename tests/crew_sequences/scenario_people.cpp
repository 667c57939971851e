/*
 * Builds the start scenario by joining two text literals around a generated hand-off record, and
 * turns scenario text back into counts of people. Reading runs from text to vessel blocks, from
 * their lines or names to a Person, and from there to the key under which that person is counted.
 * Crew lines, crew vessels and hex records all pass their names through PlainName, so one person
 * gets the same key in each form. StartScenario and RefusedAtStart read the current settings at
 * each call, so settings must be in place before either is used.
 */
#include "tests/crew_sequences/scenario_people.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/crew_sequences/crew_sequence.h"

namespace crew_sequences {

namespace {

// Two hangars and three transports at the Cape, each with crew of its own (every person a
// weight of their own); the first hangar and the first transport each carry a fifth valid crew
// line, which finds no seat, and a line they must refuse (age 0, pulse 0). The second transport
// keeps a surplus line and the record of a member on the way to the third, whose transfer
// vessel waits beside it.
const char kHangarsText[] =
    "BEGIN_FOCUS\n"
    "  Ship Base1\n"
    "END_FOCUS\n"
    "\n"
    "BEGIN_SHIPS\n"
    "Base1:KELDRONBASE2\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6700000 28.5200000\n"
    "  HEADING 0.00\n"
    "  ALT 0.000\n"
    "  UMMUCREW Capt-Ada_Vance-40-66-71\n"
    "  UMMUCREW Eng-Bo_Kerrin-33-70-82\n"
    "  UMMUCREW Doc-Cy_Omara-52-64-66\n"
    "  UMMUCREW -Dee_Lusk-25-72-59\n"
    "  UMMUCREW Sci-Eli_Parr-38-68-77\n"
    "  UMMUCREW Sec-No_Age-0-70-60\n"
    "END\n"
    "Base2:KELDRONBASE2\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6600000 28.5200000\n"
    "  HEADING 90.00\n"
    "  ALT 0.000\n"
    "  UMMUCREW Capt-Fay_Dunmore-45-65-90\n"
    "  UMMUCREW Tech-Gus_Hale-31-71-68\n"
    "  UMMUCREW Vip-Hal_Ibsen-60-62-85\n"
    "END\n"
    "Ferry1:KELDRONTRANSPORT\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6500000 28.5200000\n"
    "  HEADING 0.00\n"
    "  ALT 0.000\n"
    "  UMMUCREW Capt-Ivy_Janek-36-67-61\n"
    "  UMMUCREW Eng-Jon_Kell-29-73-79\n"
    "  UMMUCREW Sci-Kim_Lowe-41-69-57\n"
    "  UMMUCREW Pax-Lou_Marr-22-75-63\n"
    "  UMMUCREW Doc-Max_Nolan-47-66-88\n"
    "  UMMUCREW Sec-Ned_Zero-30-0-60\n"
    "END\n"
    "Ferry2:KELDRONTRANSPORT\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6495000 28.5200000\n"
    "  HEADING 0.00\n"
    "  ALT 0.000\n"
    "  UMMUCREW Capt-Ona_Pike-39-68-73\n"
    "  UMMUCREW Sci-Pat_Quinn-27-70-58\n"
    "  UMMUSURPLUS Pax-Sue_Tarn-44-70-66\n";

// Ferry2's record of the member on the way, then the rest.
const char kTransferVessel[] = "UMmuTFerry3";
// Name and figures must agree with the UMMU_NAME and UMMU_VITALS lines of the UMmuTFerry3 block
// below. Record and vessel then both give "Uma Vey", age 31, weight 64.
const char kTransferRecordName[] = "UMmu_Pax-Uma Vey";
constexpr int kTransferAge = 31, kTransferPulse = 70, kTransferWeight = 64;

// Opens with the END of Ferry2, whose block kHangarsText leaves open so that StartScenario can put
// the UMMUTRANSFER line inside it.
const char kFerriesText[] =
    "END\n"
    "Ferry3:KELDRONTRANSPORT\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6490000 28.5200000\n"
    "  HEADING 0.00\n"
    "  ALT 0.000\n"
    "  UMMUCREW Eng-Rae_Sole-34-69-64\n"
    "END\n"
    "UMmuTFerry3:UMmu\n"
    "  STATUS Landed Earth\n"
    "  POS -80.6490000 28.5205000\n"
    "  HEADING 0.00\n"
    "  ALT 0.000\n"
    "  UMMU_NAME UMmu_Pax-Uma Vey\n"
    "  UMMU_MESH ummu/ummu\n"
    "  UMMU_VITALS 31 70 64 100 0\n"
    "  UMMU_DATAPOINT 1\n"
    "END\n"
    "END_SHIPS\n";

// Values are spelled exactly as in the scenario text, because RefusedAtStart looks them up there
// as substrings.
const RefusedLine kRefusedAtStart[] = {{"Base1", "Sec-No_Age-0-70-60"},
                                       {"Ferry1", "Sec-Ned_Zero-30-0-60"}};

// Made while the simulation runs: the hangar's four, and the transport's two.
const Person kHangarDefaultCrew[] = {{"Milo Corvane", 41, 74},
                                     {"Greta Lumenora", 27, 55},
                                     {"Oskar Mendwelle", 15, 45},
                                     {"Ruben Jr Corvane", 15, 45}};
const Person kTransportDefaultCrew[] = {{"Ida Brannock", 34, 62}, {"Teo Marlow", 29, 70}};

constexpr size_t kMemberNameChars = 25;  // what a roster keeps of a name
constexpr size_t kTagChars = 32;         // what an arrival reads of a crew vessel's tag
constexpr size_t kRecordBytes = 104;
// Includes the closing zero, so a record holds at most 39 characters of a name.
constexpr size_t kRecordNameBytes = 40;
// Byte offsets of four-byte integers, lowest byte first; the last one ends at byte 96, and
// RecordHex leaves the remaining eight bytes zero.
constexpr size_t kAgeAt = 80, kPulseAt = 84, kResourceAt = 88, kWeightAt = 92;
constexpr int kResource = 100;

// Taking off the carriage return lets text with Windows line ends match "END" and the other
// markers. A line of blanks alone comes out empty.
std::string Trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

// Shifting an unsigned copy gives the same bytes on any host and for negative values: 70 becomes
// 46 00 00 00 in hexadecimal.
void PutInt32(unsigned char* at, int value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

int Int32At(const unsigned char* at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | at[i];
    return static_cast<int>(v);
}

// The -1 for any other character is what makes PersonOfRecordHex reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One vessel block of a scenario: its name, class and lines, trimmed.
struct Block {
    std::string name, className;
    std::vector<std::string> lines;
};

// Lines outside BEGIN_SHIPS and END_SHIPS are skipped, so "Ship Base1" in the focus section makes
// no block. A block that lacks its END still keeps the lines read up to END_SHIPS.
std::vector<Block> ShipBlocks(const std::string& text) {
    std::vector<Block> blocks;
    std::istringstream in(text);
    bool ships = false, inBlock = false;
    for (std::string raw; std::getline(in, raw);) {
        const std::string line = Trimmed(raw);
        if (line == "BEGIN_SHIPS") ships = true;
        if (line == "END_SHIPS") ships = false;
        if (!ships || line == "BEGIN_SHIPS") continue;
        if (inBlock && line == "END") {
            inBlock = false;
        } else if (inBlock) {
            // Tested before the colon search, so a colon within a block's line cannot start a new
            // block.
            blocks.back().lines.push_back(line);
        } else if (const size_t colon = line.find(':'); colon != std::string::npos) {
            blocks.push_back({line.substr(0, colon), line.substr(colon + 1), {}});
            inBlock = true;
        }
    }
    return blocks;
}

// The person of a walking or transfer crew vessel's block, as the crew plug-in saves it.
Person CrewVesselPerson(const Block& block) {
    Person p;
    // "UMmuT" and "UMmu_" are both five characters, so the same cut yields the tag. What follows
    // "UMmuT" is no person's name ("Ferry3"), so a transfer vessel's tag comes from its UMMU_NAME
    // line instead.
    const bool transfer = block.name.compare(0, 5, "UMmuT") == 0;
    std::string tag = block.name.size() > 5 ? block.name.substr(5) : "";
    for (char& c : tag)
        if (c == '_') c = ' ';
    for (const std::string& line : block.lines) {
        if (transfer && line.compare(0, 10, "UMMU_NAME ") == 0)
            tag = line.size() > 15 ? line.substr(15) : "";
        // Without this line age and weight stay 0, and the person is still counted, under a key
        // with those zeros.
        if (line.compare(0, 12, "UMMU_VITALS ") == 0) {
            std::istringstream in(line.substr(12));
            // Read only to reach the weight behind it: "31 70 64 100 0" gives age 31 and weight
            // 64.
            int pulse = 0;
            in >> p.age >> pulse >> p.weight;
        }
    }
    p.name = NameOfTag(tag);
    return p;
}

}  // namespace

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    const size_t n = strlen(prefix);
    if (s.size() < n) return false;
    // The casts are needed because toupper is undefined for negative char values, which bytes
    // above 127 can be.
    for (size_t i = 0; i < n; ++i)
        if (toupper(static_cast<unsigned char>(s[i])) !=
            toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Pulse is left out, so a changed pulse does not make a new person. Two people alike in all three
// parts share a key and show as a count of 2.
std::string Person::Key() const {
    return name + "|" + std::to_string(age) + "|" + std::to_string(weight);
}

std::string StartScenario() {
    std::string text =
        std::string(kHangarsText) + "  UMMUTRANSFER " + kTransferVessel + " " +
        RecordHex(kTransferRecordName, kTransferAge, kTransferPulse, kTransferWeight) + "\n" +
        kFerriesText;
    // Erases the first match, line break included. Text that is not found is silently left alone,
    // so an edited crew line must be edited in the calls below too.
    auto drop = [&](const char* line) {
        const size_t at = text.find(line);
        if (at != std::string::npos) text.erase(at, strlen(line));
    };
    if (!CurrentSettings().hangarKeptLines) {
        drop("  UMMUCREW Sci-Eli_Parr-38-68-77\n");
        drop("  UMMUCREW Sec-No_Age-0-70-60\n");
    }
    if (!CurrentSettings().transportKeptLines) {
        drop("  UMMUCREW Doc-Max_Nolan-47-66-88\n");
        drop("  UMMUCREW Sec-Ned_Zero-30-0-60\n");
    }
    return text;
}

// Searches the finished scenario instead of the settings, so a line that StartScenario dropped is
// not expected to be kept by any vessel.
std::vector<RefusedLine> RefusedAtStart() {
    std::vector<RefusedLine> lines;
    const std::string scenario = StartScenario();
    for (const RefusedLine& r : kRefusedAtStart)
        if (scenario.find(r.value) != std::string::npos) lines.push_back(r);
    return lines;
}

std::vector<Person> DefaultCrew(const std::string& className) {
    if (className == kHangarClass)
        return {std::begin(kHangarDefaultCrew), std::end(kHangarDefaultCrew)};
    if (className == kTransportClass)
        return {std::begin(kTransportDefaultCrew), std::end(kTransportDefaultCrew)};
    return {};
}

// With all kept lines in place the start scenario counts 18 people: 5, 3, 5, 3 and 1 from the five
// vessels, and one from the transfer vessel.
PeopleCount ScenarioPeople(const std::string& text) {
    PeopleCount people;
    for (const Block& block : ShipBlocks(text)) {
        if (block.className == kHangarClass || block.className == kTransportClass) {
            for (const std::string& line : block.lines) {
                const size_t blank = line.find(' ');
                if (blank == std::string::npos) continue;
                const std::string key = line.substr(0, blank);
                Person p;
                // A UMMUTRANSFER key matches neither prefix, which keeps its member from counting
                // twice. The range check leaves out the refused lines, such as the one with age 0.
                if ((StartsWithNoCase(key, "UMMUCREW") || StartsWithNoCase(key, "UMMUSURPLUS")) &&
                    ParseCrewValue(Trimmed(line.substr(blank + 1)), true, &p))
                    people[p.Key()] += 1;
            }
        } else if (block.className.compare(0, 4, "UMmu") == 0 &&
                   (block.name.compare(0, 5, "UMmu_") == 0 ||
                    block.name.compare(0, 5, "UMmuT") == 0)) {
            people[CrewVesselPerson(block).Key()] += 1;
        }
    }
    return people;
}

// The cut comes before the digits are stripped, so a digit that the cut leaves at the end goes
// too. "Milo Corvane2" becomes "Milo Corvane"; a name of digits alone becomes empty.
std::string PlainName(std::string name) {
    if (name.size() > kMemberNameChars) name.resize(kMemberNameChars);
    while (!name.empty() && isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    return name;
}

// The role counts towards the 32 characters, so a long role shortens the name. Without a dash the
// whole tag is the name.
std::string NameOfTag(std::string tag) {
    if (tag.size() > kTagChars) tag.resize(kTagChars);
    const size_t dash = tag.find('-');
    return PlainName(dash == std::string::npos ? tag : tag.substr(dash + 1));
}

// Splits at the first four dashes, so a name cannot contain one, while an empty role is allowed
// ("-Dee_Lusk-25-72-59"). On false, person is left unchanged.
bool ParseCrewValue(const std::string& value, bool inRange, Person* person) {
    const size_t first = value.find('-');
    if (first == std::string::npos) return false;
    const size_t second = value.find('-', first + 1);
    if (second == std::string::npos) return false;
    const size_t third = value.find('-', second + 1);
    // The guard is needed because npos + 1 wraps to 0, and the search would find the first dash
    // again and accept a value with too few fields.
    const size_t fourth = third == std::string::npos ? third : value.find('-', third + 1);
    if (fourth == std::string::npos) return false;
    std::string name = value.substr(first + 1, second - first - 1);
    for (char& c : name)
        if (c == '_') c = ' ';
    // atoi gives 0 for text without a number; the range check refuses that, but a call without
    // inRange accepts it.
    const int age = atoi(value.substr(second + 1, third - second - 1).c_str());
    const int pulse = atoi(value.substr(third + 1, fourth - third - 1).c_str());
    const int weight = atoi(value.substr(fourth + 1).c_str());
    if (name.empty()) return false;
    // Both ends of each range are allowed. "Sec-No_Age-0-70-60" fails on its age and
    // "Sec-Ned_Zero-30-0-60" on its pulse.
    if (inRange && (age < 1 || age > 140 || pulse < 1 || pulse > 180 || weight < 5 || weight > 300))
        return false;
    person->name = PlainName(name);
    person->age = age;
    person->weight = weight;
    return true;
}

std::string RecordHex(const std::string& recordName, int age, int pulse, int weight) {
    // Starting from zeros ends the name and fixes the unused bytes, so equal arguments always give
    // equal text.
    unsigned char record[kRecordBytes] = {};
    memcpy(record, recordName.data(), std::min(recordName.size(), kRecordNameBytes - 1));
    PutInt32(record + kAgeAt, age);
    PutInt32(record + kPulseAt, pulse);
    PutInt32(record + kResourceAt, kResource);
    PutInt32(record + kWeightAt, weight);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : record) {
        // High half first: age 31 is stored as bytes 1f 00 00 00 and printed as "1f000000".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

// Takes digits of either case, checks no ranges, and writes to person only once the whole text has
// been decoded.
bool PersonOfRecordHex(const std::string& hex, Person* person) {
    if (hex.size() != 2 * kRecordBytes) return false;
    unsigned char record[kRecordBytes];
    for (size_t i = 0; i < kRecordBytes; ++i) {
        const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        record[i] = static_cast<unsigned char>(high * 16 + low);
    }
    // The length is bounded because a decoded name field may fill all 40 bytes with no closing
    // zero.
    const std::string name(reinterpret_cast<const char*>(record),
                           strnlen(reinterpret_cast<const char*>(record), kRecordNameBytes));
    // Drops the five characters of "UMmu_", then the role: "UMmu_Pax-Uma Vey" gives "Uma Vey". A
    // record name of five characters or fewer gives an empty name.
    person->name = NameOfTag(name.size() > 5 ? name.substr(5) : "");
    person->age = Int32At(record + kAgeAt);
    person->weight = Int32At(record + kWeightAt);
    return true;
}

}  // namespace crew_sequences
