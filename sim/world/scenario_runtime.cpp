// Scenarios at run time: loading creates the vessels and hands each its lines through a
// FILEHANDLE; saving asks every vessel for its lines and writes the other blocks back as read.
//
// The default parser, like the real host's, applies the standard lines (STATUS, POS, ...) and
// keeps nothing else: a vessel that must not lose a line keeps it itself. A standard line whose
// value it refuses is dropped at once, with a warning; any other line is named in a warning when
// the vessel is saved without a line of its key (the hangar hands its DOORn lines to the parser
// and writes them again itself, so they are not lost and not named).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>

#include "host/handle32.h"
#include "host/text.h"
#include "sim/formats/geometry.h"
#include "sim/formats/scenario_file.h"
#include "sim/formats/text_lines.h"
#include "sim/world/callbacks.h"
#include "sim/world/docking.h"
#include "sim/world/events.h"
#include "sim/world/fail.h"
#include "sim/world/scenario_lines.h"
#include "sim/world/scenario_runtime.h"
#include "sim/world/scenario_streams.h"
#include "sim/world/vessel_lifecycle.h"
#include "sim/world/vessel_record.h"
#include "sim/world/vessel_state.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// A heading just below a full turn (the last bits of the platform's trigonometry) is written
// as 0, never as "360.0000".
double WrittenHeading(double degrees) {
    return degrees >= 359.99995 ? 0.0 : degrees;
}

constexpr std::string_view kKeyNames[kStandardKeyCount] = {"STATUS", "POS",  "HEADING", "ALT",
                                                           "RPOS",   "RVEL", "AROT"};
constexpr double kAltitudeShown = 0.0005;  // metres; a smaller ALT is not worth a line
constexpr size_t kLineCapacity = 256;

// The word and the key alike without regard to the case of ASCII letters.
bool IsKey(std::string_view word, std::string_view key) {
    if (word.size() != key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (AsciiLower(word[i]) != AsciiLower(key[i])) return false;
    return true;
}

// The text up to its first blank or tab: a line's key, a status word.
std::string_view FirstWord(std::string_view text) {
    size_t cut = 0;
    while (cut < text.size() && text[cut] != ' ' && text[cut] != '\t') ++cut;
    return text.substr(0, cut);
}

int KeyIndex(std::string_view word) {
    for (int k = 0; k < kStandardKeyCount; ++k)
        if (IsKey(word, kKeyNames[k])) return k;
    return -1;
}

bool IsBlankText(const char* text) {
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t') return false;
    return true;
}

// Reads exactly `count` finite numbers from text; false when one is missing or not finite, or
// when more text follows. The numbers are read from a terminated copy of the text (on the
// stack when it is short, as a line's value is).
bool ReadNumbers(std::string_view text, double* values, int count) {
    char small[128];
    std::string large;
    const char* at = small;
    if (text.size() < sizeof small) {
        memcpy(small, text.data(), text.size());
        small[text.size()] = '\0';
    } else {
        large.assign(text);
        at = large.c_str();
    }
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        values[i] = strtod(at, &end);
        if (end == at || !std::isfinite(values[i])) return false;
        at = end;
    }
    return IsBlankText(at);
}

std::string NumbersNeeded(int key, int count) {
    return std::string(kKeyNames[key]) + " needs " + std::to_string(count) + " finite number" +
           (count == 1 ? "" : "s");
}

// "Landed Earth" or "Orbiting Earth". Empty when applied, else why not.
std::string ApplyStatusWord(VesselRecord* record, std::string_view rest) {
    const std::string_view word = FirstWord(rest);
    bool landed = IsKey(word, "Landed");
    if (!landed && !IsKey(word, "Orbiting")) return "STATUS must be Landed or Orbiting";
    const std::string_view body = TrimmedView(rest.substr(word.size()));
    if (body.empty()) return "STATUS names no body";
    if (!IsKey(body, kBodyName)) return "the host simulates no body '" + std::string(body) + "'";
    SettleRotationAndSpot(record);
    if (landed)
        PlaceOnSurface(record, record->spot);
    else
        record->landed = false;
    return "";
}

std::string ApplySpotValue(VesselRecord* record, int key, std::string_view rest) {
    double values[2];
    SurfaceSpot spot = Spot(*record);
    if (key == kKeyPos) {
        if (!ReadNumbers(rest, values, 2)) return NumbersNeeded(key, 2);
        spot.longitude = values[0];
        spot.latitude = values[1];
    } else {
        if (!ReadNumbers(rest, values, 1)) return NumbersNeeded(key, 1);
        (key == kKeyHeading ? spot.heading : spot.altitude) = values[0];
    }
    record->spot = spot;
    if (record->landed) PlaceOnSurface(record, spot);
    return "";
}

// A landed vessel stands where its spot puts it: like the real host, it takes no position,
// velocity or orientation from these lines (so the order of the lines does not matter).
std::string ApplyFreeValue(VesselRecord* record, int key, std::string_view rest) {
    double v[3];
    if (!ReadNumbers(rest, v, 3)) return NumbersNeeded(key, 3);
    if (record->landed) return "";
    VECTOR3 value{v[0], v[1], v[2]};
    if (key == kKeyRPos) record->pos = value;
    if (key == kKeyRVel) record->vel = value;
    if (key == kKeyARot) {
        record->facingPending = false;
        record->rot = RotationFromAngles(Scale(value, kDegree));
    }
    return "";
}

// Empty when applied, else why the value is refused.
std::string ApplyStandardLine(VesselRecord* record, int key, std::string_view rest) {
    switch (key) {
        case kKeyStatus:
            return ApplyStatusWord(record, rest);
        case kKeyPos:
        case kKeyHeading:
        case kKeyAlt:
            return ApplySpotValue(record, key, rest);
        default:
            return ApplyFreeValue(record, key, rest);
    }
}

std::string FormatStandardLine(const VesselRecord& record, int key) {
    char line[kLineCapacity];
    double longitude = 0, latitude = 0, radius = 0;
    if (key == kKeyPos || key == kKeyAlt)
        EquatorialPosition(record.pos, &longitude, &latitude, &radius);
    switch (key) {
        case kKeyStatus:
            FormatText(line, sizeof line, "STATUS %s %s", record.landed ? "Landed" : "Orbiting",
                       kBodyName);
            break;
        case kKeyPos:
            FormatText(line, sizeof line, "POS %.7f %.7f", longitude / kDegree, latitude / kDegree);
            break;
        case kKeyHeading:
            FormatText(line, sizeof line, "HEADING %.4f",
                       WrittenHeading(HeadingAt(record.pos, Rotation(record)) / kDegree));
            break;
        case kKeyAlt:
            FormatText(line, sizeof line, "ALT %.3f", radius - kBodyRadius);
            break;
        case kKeyRPos:
            FormatText(line, sizeof line, "RPOS %.3f %.3f %.3f", record.pos.x, record.pos.y,
                       record.pos.z);
            break;
        case kKeyRVel:
            FormatText(line, sizeof line, "RVEL %.4f %.4f %.4f", record.vel.x, record.vel.y,
                       record.vel.z);
            break;
        default: {
            VECTOR3 angles = Scale(AnglesFromRotation(Rotation(record)), 1.0 / kDegree);
            FormatText(line, sizeof line, "AROT %.4f %.4f %.4f", angles.x, angles.y, angles.z);
            break;
        }
    }
    return line;
}

// The standard keys a save writes, in order: each at most once.
struct KeyList {
    int keys[kStandardKeyCount];
    int count = 0;
    void Add(int key) { keys[count++] = key; }
    const int* begin() const { return keys; }
    const int* end() const { return keys + count; }
};

// Keys written: those read, in their order, then what the vessel's state needs besides.
KeyList KeysToWrite(const VesselRecord& record) {
    const StandardLines& standard = record.standard;
    KeyList keys;
    for (int key : standard.order) keys.Add(key);
    static const int kLandedKeys[] = {kKeyStatus, kKeyPos, kKeyHeading};
    static const int kFreeKeys[] = {kKeyStatus, kKeyRPos, kKeyRVel, kKeyARot};
    if (record.landed) {
        for (int key : kLandedKeys)
            if (!standard.read[key]) keys.Add(key);
        double radius = Length(record.pos);
        if (!standard.read[kKeyAlt] && std::fabs(radius - kBodyRadius) > kAltitudeShown)
            keys.Add(kKeyAlt);
    } else {
        for (int key : kFreeKeys)
            if (!standard.read[key]) keys.Add(key);
    }
    return keys;
}

// "Date MJD <days>" in the environment block sets the start date.
double StartMjdOf(const ScenarioFile& scenario) {
    for (const ScenarioBlock& block : scenario.blocks)
        for (const std::string& raw : block.lines) {
            std::string line = Trim(raw);
            if (!StartsWithIgnoreCase(line.c_str(), "Date")) continue;
            std::string rest = Trim(line.substr(4));
            if (!StartsWithIgnoreCase(rest.c_str(), "MJD")) continue;
            double mjd;
            if (ReadNumbers(rest.substr(3), &mjd, 1)) return mjd;
        }
    return kDefaultMjd;
}

// A line from a scenario file is named by its file and line number, which say the vessel too.
void WarnDropped(const VesselRecord& record, const std::string& where, const std::string& line,
                 const std::string& reason) {
    const std::string who = where.empty() ? "vessel '" + record.name + "': " : where;
    Warn(who + "line " + QuotedLine(line) + " dropped: " + reason);
}

// Where a line stands in a scenario file: the file (its name kept by the world for the run) and
// the line's number; no file for a line from elsewhere.
struct LinePlace {
    const char* file = nullptr;
    int line = 0;
};

// "FILE:LINE: ", or empty.
std::string WhereText(const LinePlace& place) {
    if (!place.file) return "";
    return std::string(place.file) + ":" + std::to_string(place.line) + ": ";
}

// The place of the scenario line a vessel hands to the default parser while it loads: the line
// it read last, when `line` is that line (in the buffer it was read into, or its text); none
// for any other line.
LinePlace PlaceOfLoadedLine(const VesselRecord& record, const char* line) {
    const ScenarioStream* stream = record.loading;
    if (!stream || !stream->file || !stream->lineNumbers || stream->next == 0) return {};
    const size_t index = stream->next - 1;
    if (index >= stream->lineNumbers->size()) return {};
    const std::vector<char>& buffer = stream->current;
    const std::less<const char*> before;
    const bool inBuffer = !buffer.empty() && !before(line, buffer.data()) &&
                          before(line, buffer.data() + buffer.size());
    if (!inBuffer && TrimmedView(line) != (*stream->lines)[index]) return {};
    return LinePlace{stream->file, (*stream->lineNumbers)[index]};
}

// Whether the line's first word (up to its first blank or tab) is the key, in any case of
// ASCII letters. The key is itself a first word, so a match of its length is a whole word.
bool StartsWithKey(std::string_view line, std::string_view key) {
    const size_t n = key.size();
    if (line.size() < n || (line.size() > n && line[n] != ' ' && line[n] != '\t')) return false;
    return IsKey(line.substr(0, n), key);
}

// Names the lines the vessel loaded and no longer writes: those whose key is not among the
// lines it wrote itself (besides SaveDefaultState's) in [first, end of out).
void ReportDroppedLines(VesselRecord* record, const std::vector<std::string>& out, size_t first,
                        const ScenarioStream& stream) {
    const size_t count = out.size() - first;
    size_t from = 0;  // a vessel writes its lines in the order it read them, most often
    for (DroppedLine& line : record->dropped) {
        if (line.reported) continue;
        const std::string_view text = line.text;
        const std::string_view key = FirstWord(text);
        bool written = false;
        for (size_t n = 0; n < count && !written; ++n) {
            const size_t i = first + (from + n) % count;
            const bool standard =
                stream.defaultWritten && i >= stream.defaultBegin && i < stream.defaultEnd;
            written = !standard && StartsWithKey(out[i], key);
            if (written) from = (from + n + 1) % count;
        }
        if (written) continue;
        line.reported = true;
        WarnDropped(*record, WhereText(LinePlace{line.file, line.line}), line.text,
                    "not a standard line, and the vessel does not save it");
    }
}

// Where a vessel is, as a standard line may change it.
struct Place {
    bool landed;
    SurfaceSpot spot;
    VECTOR3 pos;
    MATRIX3 rot;
    VECTOR3 vel;
};

Place PlaceOf(const VesselRecord& record) {
    return Place{record.landed, Spot(record), record.pos, Rotation(record), record.vel};
}

void RestorePlace(VesselRecord* record, const Place& before) {
    record->landed = before.landed;
    record->spot = before.spot;
    record->spotStale = false;
    record->facingPending = false;
    record->pos = before.pos;
    record->rot = before.rot;
    record->vel = before.vel;
}

void UndoLoad(const std::vector<uint32_t>& created) {
    for (uint32_t token : created) DeleteVesselRecord(HandleFromU32(token), nullptr);
}

}  // namespace

// Every line a vessel loads from a scenario comes here (the hangar's door and crew lines too):
// the word and the rest are looked at in place, and only what is kept is copied.
void ParseDefaultLine(VesselRecord* record, const char* given) {
    const char* line = given ? given : "";
    const std::string_view whole(line);
    record->parsed.emplace_back(whole);
    const std::string_view view = TrimmedView(whole);
    if (view.empty()) return;
    const std::string_view word = FirstWord(view);
    const size_t cut = word.size();
    const bool dockInfo = IsKey(word, "DOCKINFO");
    const int key = dockInfo ? -1 : KeyIndex(word);
    if (!dockInfo && key < 0) {
        const LinePlace place = PlaceOfLoadedLine(*record, line);
        record->dropped.push_back(DroppedLine{std::string(view), place.file, place.line, false});
        return;
    }
    const std::string_view rest = TrimmedView(view.substr(cut));
    if (dockInfo) {
        if (!ReadDockInfoLine(record, std::string(rest)))
            WarnDropped(*record, WhereText(PlaceOfLoadedLine(*record, line)), std::string(view),
                        "DOCKINFO needs PORT:OTHERPORT,OTHER");
        return;
    }
    // A value that would put the vessel beyond the world's bounds is refused as a whole, so
    // that no save writes a number the reader cannot take back.
    const Place before = PlaceOf(*record);
    std::string refusal = ApplyStandardLine(record, key, rest);
    if (refusal.empty() && !(WithinWorld(record->pos) && WithinWorld(record->vel))) {
        RestorePlace(record, before);
        refusal = kOutsideWorld;
    }
    if (!refusal.empty()) {
        WarnDropped(*record, WhereText(PlaceOfLoadedLine(*record, line)), std::string(view),
                    refusal);
        return;
    }
    StandardLines& standard = record->standard;
    if (!standard.read[key]) {
        if (standard.order.empty()) standard.order.reserve(kStandardKeyCount);
        standard.order.push_back(key);
    }
    standard.read[key] = true;
    standard.text[key].assign(view);
    standard.changed[key] = false;
}

void WriteDefaultState(const VesselRecord& record, ScenarioStream* stream) {
    std::vector<std::string>* out = stream->out;
    const StandardLines& standard = record.standard;
    stream->defaultBegin = out->size();
    for (int key : KeysToWrite(record)) {
        bool asRead = standard.read[key] && !standard.changed[key];
        out->push_back(asRead ? standard.text[key] : FormatStandardLine(record, key));
    }
    WriteDockInfoLines(record, out);
    stream->defaultEnd = out->size();
    stream->defaultWritten = true;
}

void SaveVesselLines(VesselRecord* record, std::vector<std::string>* out, bool reportDropped) {
    ScenarioStream stream;
    stream.out = out;
    size_t first = out->size();
    // Room for about the lines the vessel read: most vessels write them back.
    out->reserve(first + record->parsed.size() + kStandardKeyCount);
    if (!record->callbacks) {
        WriteDefaultState(*record, &stream);
    } else {
        CallbackScope scope(record);
        StreamScope live(&stream);
        record->callbacks->clbkSaveState(&stream);
    }
    if (reportDropped) ReportDroppedLines(record, *out, first, stream);
}

bool LoadScenarioFile(const char* path, std::string* error, const char* shownAs) {
    World& world = gWorld;
    std::string message;
    const std::string opened = path ? path : "";
    const std::string file = shownAs && *shownAs ? shownAs : opened;
    if (!world.running) {
        return Fail(error, "the host is not running");
    }
    ScenarioFile scenario;
    if (!ReadScenarioFile(opened, &scenario, &message)) {
        // The reader names the file it opened.
        if (message.compare(0, opened.size() + 1, opened + ":") == 0)
            message = file + message.substr(opened.size());
        return Fail(error, message);
    }
    world.startMjd = StartMjdOf(scenario);
    CallbackScope scope;
    // The file's name stays with the world: a dropped line is named by it when a save finds it
    // gone.
    if (world.scenarioPaths.empty() || world.scenarioPaths.back() != file)
        world.scenarioPaths.push_back(file);
    const char* const place = world.scenarioPaths.back().c_str();
    std::vector<uint32_t> created;
    for (const ScenarioVessel& vessel : scenario.vessels) {
        CreationRequest request{
            vessel.name.c_str(), vessel.className.c_str(), nullptr, &vessel.lines, place,
            &vessel.lineNumbers};
        VesselRecord* record = CreateVesselRecord(request, &message);
        if (!record) {
            if (error)
                *error = file + ":" + std::to_string(vessel.firstLine) + ": vessel '" +
                         vessel.name + "': " + message;
            UndoLoad(created);
            return false;
        }
        created.push_back(record->token);
    }
    if (!LinkScenarioDocks(created, &message)) {
        UndoLoad(created);
        return Fail(error, file + ": " + message);
    }
    VesselRecord* focus = nullptr;
    if (!scenario.focus.empty()) {
        focus = FindRecordByName(scenario.focus.c_str());
        if (!focus) {
            if (error)
                *error = file + ": focus vessel '" + scenario.focus + "' is not in the scenario";
            UndoLoad(created);
            return false;
        }
    } else if (!created.empty()) {
        focus = RecordOf(HandleFromU32(created.front()));
    }
    if (focus) SetFocusToken(focus->token);
    scenario.vessels.clear();
    world.scenario = std::move(scenario);
    return true;
}

// A line that would not read back as itself is left out, with a warning, so that the rest of
// the scenario is saved and loads again.
void DropUnwritableLines(const VesselRecord& record, std::vector<std::string>* lines) {
    auto kept = std::remove_if(lines->begin(), lines->end(), [&record](const std::string& line) {
        const char* cause = UnwritableLineCause(line);
        if (!cause) return false;
        Warn("vessel '" + record.name + "': line " + QuotedLine(line) + " not saved: " + cause);
        return true;
    });
    lines->erase(kept, lines->end());
}

bool SaveScenarioFile(const char* path, std::string* error,
                      const std::vector<std::string>* within) {
    World& world = gWorld;
    std::string message;
    ScenarioFile scenario = world.scenario;
    scenario.vessels.clear();
    scenario.vessels.reserve(world.vessels.size());
    for (size_t i = 0; i < world.vessels.size(); ++i) {
        VesselRecord* record = world.vessels[i].get();
        ScenarioVessel vessel;
        vessel.name = record->name;
        vessel.className = record->className;
        SaveVesselLines(record, &vessel.lines, true);
        DropUnwritableLines(*record, &vessel.lines);
        scenario.vessels.push_back(std::move(vessel));
    }
    VesselRecord* focus = FocusRecord();
    scenario.focus = focus ? focus->name : "";
    if (!WriteScenarioFile(path ? path : "", scenario, &message, within)) {
        return Fail(error, message);
    }
    return true;
}

bool WrittenHeadingOf(const VesselRecord& record, double* degrees) {
    const KeyList keys = KeysToWrite(record);
    if (std::find(keys.begin(), keys.end(), kKeyHeading) == keys.end()) return false;
    std::string line = FormatStandardLine(record, kKeyHeading);
    *degrees = std::strtod(line.c_str() + kKeyNames[kKeyHeading].size(), nullptr);
    return true;
}

}  // namespace sim

bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line) {
    sim::ScenarioStream* stream = sim::LiveStream(scn);
    if (!stream || !stream->lines || stream->next >= stream->lines->size()) return false;
    const std::string& text = (*stream->lines)[stream->next++];
    stream->current.assign(text.begin(), text.end());
    stream->current.push_back('\0');
    line = stream->current.data();
    return true;
}

// Line ends in a value would split the line and break the file's block structure.
void oapiWriteScenario_string(FILEHANDLE scn, const char* item, const char* string) {
    sim::ScenarioStream* stream = sim::LiveStream(scn);
    if (!stream || !stream->out) return;
    const std::string_view key = item ? item : "";
    const std::string_view value = string ? string : "";
    std::string& line = stream->out->emplace_back();
    line.reserve(key.size() + 1 + value.size());
    line.append(key);
    if (!value.empty()) line.append(1, ' ').append(value);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
}
