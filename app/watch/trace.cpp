/*
 * Writes a run as JSON lines, each holding only what differs from the JSON texts that the record
 * before left in TraceMemory. The watcher hooks capture the scene, build the record, write it and
 * empty the list of pending events. Differences are judged on serialised text after rounding, so a
 * change lost in rounding counts as none. OpenTrace comes before the hooks and CloseTrace after
 * them; without an open file the hooks do nothing. A failed write does not stop the run: it is
 * remembered and reported at closing.
 */
#include "app/watch/trace.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/cli/text_format.h"
#include "host/text.h"
#include "sim/formats/event_text.h"

namespace app {

namespace {

using nlohmann::json;

constexpr double kTimeResolution = 1e6;  // per second
constexpr size_t kNumberTextCapacity = 64;

using app::Latin1ToUtf8;

// Declared here, this overload would hide the one for a single string in the enclosing namespace;
// the using-declaration above brings that one in beside it, and the call in the loop needs it to
// compile.
std::vector<std::string> Latin1ToUtf8(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) out.push_back(Latin1ToUtf8(line));
    return out;
}

// The words of an event's text, split at blanks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// The text after the first `count` words.
std::string Rest(const std::string& text, size_t count) {
    // Each round skips blanks, then a word: for "PLAY 3 1" and a count of 1, `at` goes to 4, then
    // past the blank to 5, giving "3 1". Spacing inside the rest stays as written. Running out of
    // text leaves npos, which gives an empty string.
    size_t at = 0;
    for (size_t i = 0; i < count && at != std::string::npos; ++i) {
        at = text.find_first_not_of(' ', at);
        at = at == std::string::npos ? at : text.find(' ', at);
    }
    if (at == std::string::npos) return "";
    at = text.find_first_not_of(' ', at);
    return at == std::string::npos ? "" : text.substr(at);
}

// A number as JSON: whole numbers as integers; a word that is no number as text.
json Number(const std::string& word) {
    char* end = nullptr;
    // A point, an exponent or the letter n (as in "nan" and "inf") rules out the integer parse.
    // The parse counts only when it used the whole word; an empty word needs its own test, because
    // its end is also a terminator.
    if (word.find_first_of(".eEnN") == std::string::npos) {
        long long whole = strtoll(word.c_str(), &end, 10);
        if (!word.empty() && end && *end == '\0') return whole;
    }
    // Takes decimals, exponents and whatever the integer parse did not use up. NaN and infinity
    // stay text, since JSON has no number for them.
    double value = strtod(word.c_str(), &end);
    if (!word.empty() && end && *end == '\0' && std::isfinite(value)) return value;
    return Latin1ToUtf8(word);
}

// A quoted event text once unquoted; as written when it is not one.
std::string Unquoted(const std::string& text) {
    std::string plain;
    return sim::UnquotedEventText(text, &plain) ? plain : text;
}

// The fields of an event by its kind; the whole text as "text" for a kind not known here.
void AddFields(const RecordedEvent& event, json* out) {
    // The word counts in the conditions guard the indexing of `w`. A known kind with another
    // count, such as a DOCK of three words, falls through to the last branch and keeps its whole
    // text, so nothing is lost. An empty text adds no field there.
    const std::string& k = event.kind;
    const std::string& text = event.text;
    std::vector<std::string> w = Words(text);
    json& o = *out;
    if (k == "HUD" || k == "DEBUG" || k == "INPUTBOX" || k == "TYPE") {
        o["text"] = Latin1ToUtf8(Unquoted(text));
    } else if (k == "CREATE" && w.size() == 2) {
        o["vessel"] = Latin1ToUtf8(w[0]);
        o["class"] = Latin1ToUtf8(w[1]);
    } else if ((k == "DELETE" || k == "FOCUS" || k == "WORK" || k == "DUMP") && w.size() == 1) {
        o["vessel"] = Latin1ToUtf8(w[0]);
    } else if (k == "ACTION" && w.size() == 2) {
        o["owner"] = Latin1ToUtf8(w[0]);
        o["area"] = Number(w[1]);
    } else if (k == "DOOR" && w.size() == 3) {
        o["vessel"] = Latin1ToUtf8(w[0]);
        o["door"] = Latin1ToUtf8(w[1]);
        o["state"] = Latin1ToUtf8(w[2]);
    } else if (k == "SOUND" && !w.empty()) {
        o["call"] = Latin1ToUtf8(w[0]);
        o["arguments"] = Latin1ToUtf8(Rest(text, 1));
    } else if (k == "KEY" && !w.empty() && w.size() <= 2) {
        o["key"] = Latin1ToUtf8(w[0]);
        if (w.size() == 2) o["modifier"] = Latin1ToUtf8(w[1]);
    } else if ((k == "WALK" || k == "PLACE") && w.size() == 5) {
        o["vessel"] = Latin1ToUtf8(w[0]);
        o["reference"] = Latin1ToUtf8(w[1]);
        // The library makes an array of this list, as it makes an object only when every element
        // is a pair that starts with a string.
        o["point"] = {Number(w[2]), Number(w[3]), Number(w[4])};
    } else if (k == "DOCK" && w.size() == 4) {
        o["vessel"] = Latin1ToUtf8(w[0]);
        o["port"] = Number(w[1]);
        o["other"] = Latin1ToUtf8(w[2]);
        o["otherPort"] = Number(w[3]);
    } else if (k == "UNDOCK" && w.size() == 2) {
        o["vessel"] = Latin1ToUtf8(w[0]);
        o["port"] = Number(w[1]);
    } else if (k == "WARP" && w.size() == 1) {
        o["factor"] = Number(w[0]);
    } else if (k == "SAVE") {
        // The whole text, not its first word, so a file name with blanks survives.
        o["file"] = Latin1ToUtf8(text);
    } else if (!text.empty()) {
        o["text"] = Latin1ToUtf8(text);
    }
    if (!event.lines.empty()) o["lines"] = Latin1ToUtf8(event.lines);
}

// Times to the microsecond, finer than any step, without the sums' last bits.
double Time(double seconds) {
    // For example, 0.1 + 0.2 sums to 0.30000000000000004 and leaves as 0.3.
    return std::round(seconds * kTimeResolution) / kTimeResolution;
}

json EventJson(const RecordedEvent& event) {
    json out = {{"t", Time(event.time)}, {"kind", Latin1ToUtf8(event.kind)}};
    AddFields(event, &out);
    return out;
}

json VesselJson(const ViewVessel& vessel) {
    json out = {{"name", Latin1ToUtf8(vessel.name)},
                {"class", Latin1ToUtf8(vessel.className)},
                {"position", {vessel.global.x, vessel.global.y, vessel.global.z}},
                {"view", {vessel.origin.x, vessel.origin.y}},
                {"walker", vessel.walker}};
    // Null rather than a missing field, so that VesselChanges can report a heading that is lost.
    // Both arms are wrapped because the conditional needs one type.
    out["heading"] = vessel.hasHeading ? json(vessel.headingDegrees) : json(nullptr);
    return out;
}

// A door's position to the four places a save writes ("DOOR0 3 0.2500").
double SavedPosition(double position) {
    // Goes through text and back: 0.33333 becomes 0.3333. Movement below the fourth place
    // therefore makes no new door entry.
    char text[kNumberTextCapacity];
    FormatText(text, sizeof text, "%.4f", position);
    return std::strtod(text, nullptr);
}

// AddDoorChanges compares this object as a whole, so one changed field writes the whole door
// again.
json DoorJson(const SceneDoor& door) {
    return {{"door", Latin1ToUtf8(door.key)},
            {"name", Latin1ToUtf8(door.name)},
            {"state", DoorStateName(door.state)},
            {"code", door.state},
            {"position", SavedPosition(door.position)}};
}

// Needs a vessel whose `scene` is set. The object is compared as a whole by AddCrewChanges, so one
// member leaving repeats the full list.
json CrewJson(const ViewVessel& vessel) {
    json aboard = json::array();
    for (const SceneMember& member : vessel.scene->crew)
        aboard.push_back(Latin1ToUtf8(member.Label()));
    json out = {{"count", vessel.scene->crew.size()}, {"aboard", aboard}};
    out["freeSeats"] =
        vessel.scene->hasAirlock ? json(vessel.scene->airlock.freeSeats) : json(nullptr);
    return out;
}

// The text of a JSON value, as one line of plain ASCII.
std::string Text(const json& value) {
    // The replace handler puts a substitute character for malformed UTF-8, where the default would
    // throw. Object keys come out sorted, so equal values give equal texts, which the comparisons
    // with memory rely on.
    return value.dump(-1, ' ', true, json::error_handler_t::replace);
}

}  // namespace

std::string EventJsonText(const RecordedEvent& event) {
    return Text(EventJson(event));
}

// Works without memory: all four sections are present even when empty. A vessel without doors has
// no entry under "doors", and walkers have none under "crew".
std::string TraceRecordText(const TopView& view, uint64_t step,
                            const std::vector<RecordedEvent>& events) {
    json record = {{"t", Time(view.time)}, {"step", step}};
    json vessels = json::array(), doors = json::object(), crew = json::object();
    for (const ViewVessel& vessel : view.vessels) {
        vessels.push_back(VesselJson(vessel));
        if (!vessel.scene->doors.empty()) {
            json list = json::array();
            for (const SceneDoor& door : vessel.scene->doors) list.push_back(DoorJson(door));
            doors[Latin1ToUtf8(vessel.name)] = list;
        }
        if (vessel.scene->carriesCrew && !vessel.walker)
            crew[Latin1ToUtf8(vessel.name)] = CrewJson(vessel);
    }
    json list = json::array();
    for (const RecordedEvent& event : events) list.push_back(EventJson(event));
    record["vessels"] = vessels;
    record["doors"] = doors;
    record["crew"] = crew;
    record["events"] = list;
    return Text(record);
}

namespace {

// No map at all means a vessel not seen before, so every field of it counts as changed.
bool SameField(const std::map<std::string, std::string>* before, const std::string& key,
               const std::string& text) {
    if (!before) return false;
    auto known = before->find(key);
    return known != before->end() && known->second == text;
}

// A vessel's fields that differ from what memory holds of it (every field of a new one), with
// its name; null when none differs.
json VesselChanges(const json& entry, const std::map<std::string, std::string>* before,
                   std::map<std::string, std::string>* fields) {
    // The name goes in first and is never compared, as the reader needs it to tell whose fields
    // follow. Every field's text is stored in `fields`, changed or not, so that the next
    // comparison has the full set.
    json changed = {{"name", entry["name"]}};
    for (const auto& field : entry.items()) {
        std::string text = Text(field.value());
        if (field.key() != "name" && !SameField(before, field.key(), text))
            changed[field.key()] = field.value();
        (*fields)[field.key()] = std::move(text);
    }
    // A size of 1 is the name alone, so nothing else differs. A new vessel is returned in any
    // case.
    return changed.size() > 1 || !before ? changed : json(nullptr);
}

// The vessels' entries that differ from memory's, and the names of the vessels gone.
void AddVesselChanges(const TopView& view, TraceMemory* memory, json* record) {
    json changed = json::array();
    // Built beside the old memory, not over it: the old entries are still needed for the
    // comparisons and for finding the vessels gone. It replaces them at the end.
    std::map<std::string, std::map<std::string, std::string>> now;
    for (const ViewVessel& vessel : view.vessels) {
        auto known = memory->vessels.find(vessel.name);
        json entry = VesselChanges(VesselJson(vessel),
                                   known == memory->vessels.end() ? nullptr : &known->second,
                                   &now[vessel.name]);
        if (!entry.is_null()) changed.push_back(entry);
    }
    json gone = json::array();
    for (const auto& known : memory->vessels)
        if (now.find(known.first) == now.end()) gone.push_back(Latin1ToUtf8(known.first));
    // The first record has the section even when it is empty; later ones leave it out when nothing
    // changed.
    if (!memory->started || !changed.empty()) (*record)["vessels"] = changed;
    if (!gone.empty()) (*record)["gone"] = gone;
    memory->vessels = std::move(now);
}

void AddDoorChanges(const TopView& view, TraceMemory* memory, json* record) {
    json changed = json::object();
    std::map<std::string, std::map<std::string, std::string>> now;
    for (const ViewVessel& vessel : view.vessels) {
        // Leaves the vessel out of `now`, so one that had doors in the last record and has none
        // now is reported as null, just like a vessel that is gone.
        if (vessel.scene->doors.empty()) continue;
        json list = json::array();
        std::map<std::string, std::string>& doors = now[vessel.name];
        // The index operator adds an empty map for an unknown vessel, so all its doors count as
        // new. The addition disappears when memory is replaced below.
        const std::map<std::string, std::string>& before = memory->doors[vessel.name];
        for (const SceneDoor& door : vessel.scene->doors) {
            json entry = DoorJson(door);
            std::string text = Text(entry);
            auto known = before.find(door.key);
            if (known == before.end() || known->second != text) list.push_back(entry);
            doors[door.key] = std::move(text);
        }
        if (!list.empty()) changed[Latin1ToUtf8(vessel.name)] = list;
    }
    for (const auto& known : memory->doors)
        if (!known.second.empty() && now.find(known.first) == now.end())
            changed[Latin1ToUtf8(known.first)] = nullptr;
    if (!memory->started || !changed.empty()) (*record)["doors"] = changed;
    memory->doors = std::move(now);
}

void AddCrewChanges(const TopView& view, TraceMemory* memory, json* record) {
    json changed = json::object();
    std::map<std::string, std::string> now;
    for (const ViewVessel& vessel : view.vessels) {
        // The same condition as in TraceRecordText. A vessel that stops carrying crew gets no
        // entry in `now`, and the loop below then writes its crew as null.
        if (!vessel.scene->carriesCrew || vessel.walker) continue;
        json entry = CrewJson(vessel);
        std::string text = Text(entry);
        auto known = memory->crew.find(vessel.name);
        if (known == memory->crew.end() || known->second != text)
            changed[Latin1ToUtf8(vessel.name)] = entry;
        now[vessel.name] = std::move(text);
    }
    for (const auto& known : memory->crew)
        if (now.find(known.first) == now.end()) changed[Latin1ToUtf8(known.first)] = nullptr;
    if (!memory->started || !changed.empty()) (*record)["crew"] = changed;
    memory->crew = std::move(now);
}

}  // namespace

std::string TraceChangesText(const TopView& view, uint64_t step,
                             const std::vector<RecordedEvent>& events, TraceMemory* memory) {
    json record = {{"t", Time(view.time)}, {"step", step}};
    // Each of these three compares with its own part of memory and then replaces it, so a call
    // with the same memory cannot be repeated for the same record.
    AddVesselChanges(view, memory, &record);
    AddDoorChanges(view, memory, &record);
    AddCrewChanges(view, memory, &record);
    if (!memory->started || !events.empty()) {
        json list = json::array();
        for (const RecordedEvent& event : events) list.push_back(EventJson(event));
        record["events"] = list;
    }
    // Set only after all sections are built, since each of them reads it to decide whether an
    // empty section is written. Set earlier, a first record without doors would lack its "doors":
    // {}.
    memory->started = true;
    return Text(record);
}

bool OpenTrace(const std::string& path, const std::string& shownPath, uint32_t every,
               TraceFile* trace, std::string* error) {
    trace->shownPath = shownPath;
    // Record takes the step count modulo this number, so 0 must not get through; it becomes 1, a
    // record for each step.
    trace->every = every < 1 ? 1 : every;
    trace->steps = 0;
    trace->recorded = false;
    trace->failure = 0;
    trace->memory = TraceMemory();
    trace->file = fopen(path.c_str(), "wb");  // "\n" line ends on every platform
    if (trace->file) return true;
    *error = "cannot write the trace " + shownPath + ": " + strerror(errno);
    return false;
}

namespace {

// Counts a step taken and, when it is due or `force` is set, writes a record of the scene now
// with the events, which it takes.
void Record(TraceFile* trace, Scene* scene, bool stepTaken, bool force) {
    if (!trace->file) return;
    if (stepTaken) {
        ++trace->steps;
        // Withdrawn for each new step and set again when a record is written, so TraceEnd can tell
        // whether the last step has one.
        trace->recorded = false;
    }
    // With `every` at 3, steps 1 and 2 return here and step 3 writes. Their events stay in the
    // list and go out with step 3.
    if (!force && stepTaken && trace->steps % trace->every != 0) return;
    trace->recorded = true;
    TopView view = CaptureTopView(scene, ViewDetail::StateOnly);
    std::string line = TraceChangesText(view, trace->steps, trace->events, &trace->memory);
    line += '\n';
    // Cleared so that an old error is not taken for this write's. Only the first failure is kept,
    // with EIO standing in when the library sets no code.
    errno = 0;
    if (fputs(line.c_str(), trace->file) == EOF && !trace->failure)
        trace->failure = errno ? errno : EIO;
    trace->events.clear();
}

// The hook runs before each step but records only before the first, without counting a step, so
// that record has step 0.
bool TraceFirst(void* self, Scene* scene, double, bool first, std::string*) {
    if (first) Record(static_cast<TraceFile*>(self), scene, false, true);
    return true;
}

bool TraceStep(void* self, Scene* scene, std::string*) {
    Record(static_cast<TraceFile*>(self), scene, true, false);
    return true;
}

bool TraceEnd(void* self, Scene* scene, std::string*) {
    TraceFile* trace = static_cast<TraceFile*>(self);
    // With `every` at 3 and 7 steps, records exist for 0, 3 and 6, and this adds 7. Events that
    // come after a recorded last step give a second record with the same step number.
    if (!trace->recorded || !trace->events.empty()) Record(trace, scene, false, true);
    return true;
}

}  // namespace

// The watcher holds only a pointer, so the TraceFile must outlive the run.
Watcher TraceWatcher(TraceFile* trace) {
    return Watcher{trace, TraceFirst, TraceStep, TraceEnd};
}

bool CloseTrace(TraceFile* trace, std::string* error) {
    if (!trace->file) return true;
    // Read before fclose, after which the stream may not be touched. The stream's error flag stays
    // set, so a failure at any earlier write still shows.
    bool written = !ferror(trace->file);
    errno = 0;
    // Closing flushes the buffer, so a full disk may show only here. An earlier failure keeps its
    // own code.
    if (fclose(trace->file) != 0 && written) {
        written = false;
        trace->failure = errno ? errno : EIO;
    }
    // A second call then returns true at once, and hooks called later write nothing.
    trace->file = nullptr;
    if (!written)
        *error = "cannot write the trace " + trace->shownPath + ": " +
                 strerror(trace->failure ? trace->failure : EIO);
    return written;
}

}  // namespace app
