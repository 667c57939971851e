/*
 * Plays a sequence of entries (steps, key presses, typed answers, walks, dockings, reloads) in the
 * simulator and checks after each one that people, seats, masses and messages agree. Begin fills a
 * tree, starts the world and takes the first View; from then on Play runs an entry through Act,
 * reads the world again with Observe and gives the old and the new view to Check, which stops at
 * the first broken rule. The head count in expected_ and the waiting times carry over from one
 * Check to the next, so entries have to be played in order. Reload saves, lets the old world run
 * on, then loads the save in a copied tree and sets the head count back to that of the save. The
 * Choose methods only read the current view and fill in entries for a caller to play.
 */
#include "tests/crew_sequences/sequence_world.h"

#include "tests/crew_sequences/scenario_people.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

#include "host/oapi.h"
#include "host/vessel.h"
#include "sim/face/motion.h"
#include "sim/face/probe.h"
#include "sim/face/sim.h"
#include "sim/formats/event_text.h"

namespace crew_sequences {

namespace fs = std::filesystem;

namespace {

constexpr char kStartFile[] = "start.scn";
// CheckTakenAboard expects a transfer to be taken in only while the newest tree holds this file.
constexpr char kTransferFile[] = "Config/UMmutmpT.cfg";
constexpr double kBoxSlack = 3.0;        // m a walker may cover in a step before it is taken
constexpr double kTakenWithin = 3.0;     // s a crew vessel may wait at an open, free airlock
constexpr double kToldWithin = 1.0;      // s before a member at a full vessel must be told
constexpr double kScanPeriod = 0.25;     // s of steps after which a vessel's arrival scan is due
constexpr double kTimeRounding = 1e-6;   // s: simulation times summed step by step differ by less
constexpr size_t kMemberNameChars = 25;  // what a roster keeps of a name
// Check counts the declared action areas of each hangar against this number.
constexpr int kHangarAreas = 14;

// Where a leaving member's crew vessel appears, in its vessel's frame.
const VECTOR3 kHangarEvaPosition = {-97.7, 0.858, -180.7};
const VECTOR3 kTransportEvaPosition = {-2, 0, 0};
// Applies to the Esc key for both classes, so Check looks for the member at the vessel's own
// origin.
const VECTOR3 kEjectPosition = {0, 0, 0};

// The hangar's action-area centres (ids 0 to 13), metres in its frame.
const VECTOR3 kHangarAreaCentres[] = {
    {-97.74154, 0, -178.406},  {-97.48835, 0, -182.9494}, {151.5493, 0, 112.2137},
    {151.9841, 0, 24.42339},   {151.3511, 0, -28.44929},  {-151.4557, 0, -29.06965},
    {-151.4984, 0, -151.2548}, {-151.991, 0, 112.2137},   {-152.0337, 0, 25.05727},
    {-14.9829, 0, -181.1753},  {13.85118, 0, -181.9311},  {110.9091, 0, 144.4968},
    {-110.936, 0, 144.7169},
};

// A repeated entry is drawn more often: E has 3 chances in 17 and M has 2, against 1 for the other
// keys.
const char* const kHangarKeys[] = {"E", "E", "E", "1", "2", "S", "Esc", "C", "M",
                                   "M", "G", "O", "K", "3", "4", "5",   "6"};
// E has 3 chances in 8 here, so transports send members out more often than hangars do.
const char* const kTransportKeys[] = {"E", "E", "E", "1", "2", "Esc", "A", "S"};
// The lengths lie on both sides of kScanPeriod: at 0.02 s a scan needs 13 steps to fall due, while
// one step of 0.3 s covers it.
const double kStepLengths[] = {0.02, 0.05, 0.1, 0.2, 0.25, 0.3, 0.5};
// Mixes answers inside the dialog's range with ones below it, above it, with leading zeros or
// blanks, and with no number at all.
const char* const kAges[] = {"30", "42", "04", "05", "100", "101", "250", "abc", "-7", " 9", "7"};
const char* const kRoles[] = {"Capt", "Sec",  "Vip", "Sci", "Doc",
                              "Tech", "Crew", "Pax", "Eng", "Captain"};

// Strips blanks and tabs from both ends. When the text holds nothing else, the two indexes meet
// and the result is empty.
std::string Trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

// Splits a dumped line at its first blank after trimming: " DOOR1 2 0.5" gives the key "DOOR1" and
// the value "2 0.5". A line of one word becomes a key with an empty value.
void SplitKey(const std::string& line, std::string* key, std::string* value) {
    const std::string t = Trimmed(line);
    const size_t blank = t.find(' ');
    *key = t.substr(0, blank);
    *value = blank == std::string::npos ? "" : t.substr(blank + 1);
}

// The comparison starts at 0, which is valid even for an empty string, and a text shorter than the
// prefix simply compares as different.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.compare(0, strlen(prefix), prefix) == 0;
}

// Position of a global point in a vessel's frame.
VECTOR3 LocalOf(const CrewVesselView& v, const VECTOR3& global) {
    const VECTOR3 d = {global.x - v.position.x, global.y - v.position.y, global.z - v.position.z};
    const MATRIX3& r = v.rotation;
    // Multiplies by the transpose of the rotation matrix, which for a rotation is its inverse, so
    // this undoes GlobalOf.
    return {r.m11 * d.x + r.m21 * d.y + r.m31 * d.z, r.m12 * d.x + r.m22 * d.y + r.m32 * d.z,
            r.m13 * d.x + r.m23 * d.y + r.m33 * d.z};
}

// The bounds are exclusive, so a point exactly on a face is outside. A box left at all zeros with
// no slack holds no point at all.
bool InBox(const CrewVesselView& v, const VECTOR3& local, double slack) {
    return v.boxMin.x - slack < local.x && local.x < v.boxMax.x + slack &&
           v.boxMin.y - slack < local.y && local.y < v.boxMax.y + slack &&
           v.boxMin.z - slack < local.z && local.z < v.boxMax.z + slack;
}

double Distance(const VECTOR3& a, const VECTOR3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// People are compared by Key(), so two members with equal keys count as 2. Callers compare counts
// before and after an entry instead of asking whether somebody is present.
int CountIn(const std::vector<Person>& people, const std::string& key) {
    int n = 0;
    for (const Person& p : people) n += p.Key() == key;
    return n;
}

// Lists all the places where a person is found, for failure messages. Somebody found twice shows
// up with both places or with "x2", and somebody lost gives " nowhere".
std::string Describe(const View& view, const std::string& key) {
    std::string out;
    for (const CrewVesselView& v : view.vessels) {
        if (int n = CountIn(v.roster, key)) out += " aboard " + v.name + " x" + std::to_string(n);
        if (int n = CountIn(v.kept, key)) out += " kept by " + v.name + " x" + std::to_string(n);
    }
    for (const CrewWalkerView& w : view.walkers)
        if (w.person.Key() == key) out += " as " + w.name;
    return out.empty() ? " nowhere" : out;
}

// Uses the stream's default of six significant digits, so 1234.5678 reads 1234.57 in a message.
std::string Fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

bool Finite01(double v) {
    return std::isfinite(v) && v >= 0 && v <= 1;
}

// How many crew-carrying vessels' airlock boxes (widened by `slack`) hold a global point.
int AirlocksHolding(const View& view, const VECTOR3& global, double slack) {
    // InBox adds 1 for each box that holds the point. Callers treat more than 1 as an overlap in
    // which it is unclear which vessel would take a walker.
    int n = 0;
    for (const CrewVesselView& v : view.vessels) n += InBox(v, LocalOf(v, global), slack);
    return n;
}

VECTOR3 GlobalOf(const CrewVesselView& v, const VECTOR3& local) {
    // Rotates first and shifts afterwards, using the matrix by rows where LocalOf uses it by
    // columns.
    const MATRIX3& r = v.rotation;
    return {v.position.x + r.m11 * local.x + r.m12 * local.y + r.m13 * local.z,
            v.position.y + r.m21 * local.x + r.m22 * local.y + r.m23 * local.z,
            v.position.z + r.m31 * local.x + r.m32 * local.y + r.m33 * local.z};
}

// A DOORn line's position, or an ANIM line's state: finite and within 0..1.
bool DoorLineSound(const std::string& key, const std::string& value) {
    // Five characters means one character after DOOR. The value must hold both a state and a
    // position: "1 0.5" passes, while "1" fails because only one field is read.
    if (key.size() == 5 && StartsWith(key, "DOOR")) {
        double position = 0;
        int state = 0;
        return sscanf(value.c_str(), "%d %lf", &state, &position) == 2 && Finite01(position);
    }
    // The state is the second word of the value; the word before it is skipped.
    if (key == "ANIM") {
        const size_t blank = value.find(' ');
        const std::string number = blank == std::string::npos ? "" : value.substr(blank + 1);
        return Finite01(strtod(number.c_str(), nullptr));
    }
    // Lines with other keys are not judged here.
    return true;
}

// Where the shared libraries' files are now: the shared tree's folder, or the tree of the
// latest world of the sequence being played.
std::string& SharedLibrariesAt() {
    // A static of the function outlives a single SequenceWorld, so the next one still knows where
    // the files are. It is empty until ShareLibraries is first used with the setting on.
    static std::string at;
    return at;
}

// Moves every library file of `from`/Modules over the same name in `to`/Modules. A moved file
// stays the file it was (the loader knows a file it has loaded by what it is, not by its
// path), and it keeps a single name, as the host wants of every file it opens.
bool MoveLibraries(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    // The names are gathered before the first rename, because moving files out of a folder while
    // iterating over it would change what the iterator walks.
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from / "Modules", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".dll")
            names.push_back(entry.path().lexically_relative(from / "Modules"));
    // Stops at the first rename that fails and reports it; files already moved by then stay in the
    // new place.
    for (const fs::path& name : names) {
        if (!ec) fs::rename(from / "Modules" / name, to / "Modules" / name, ec);
        if (ec) break;
    }
    if (ec) *error = "cannot move the libraries to " + to.string() + ": " + ec.message();
    return !ec;
}

// With the setting, the tree takes the shared libraries' files in place of its own copies.
bool ShareLibraries(const std::string& root, std::string* error) {
    const std::string& shared = CurrentSettings().sharedLibraries;
    if (shared.empty()) return true;
    std::string& at = SharedLibrariesAt();
    // On the first use the files are still in the folder the settings name.
    if (at.empty()) at = shared;
    if (!MoveLibraries(at, root, error)) return false;
    // Recorded only after a complete move, so that the next tree or ReturnSharedLibraries takes
    // the files from the right place.
    at = root;
    return true;
}

// The shared libraries' files back in the shared tree, before the sequence's trees go.
void ReturnSharedLibraries() {
    std::string& at = SharedLibrariesAt();
    const std::string& shared = CurrentSettings().sharedLibraries;
    std::string error;
    // Nothing is moved when the setting is off, when no tree has taken the files yet, or when they
    // are already home.
    if (!at.empty() && !shared.empty() && at != shared && MoveLibraries(at, shared, &error))
        at = shared;
}

}  // namespace

// The pointer leads into this view's own list. It ends with the view, so a pointer taken from
// view_ must not be kept across Play, which replaces view_. Null means no such vessel was seen.
const CrewVesselView* View::Vessel(const std::string& name) const {
    for (const CrewVesselView& v : vessels)
        if (v.name == name) return &v;
    return nullptr;
}

// Has the same lifetime and null rule as Vessel. Transfer vessels are found here too, since they
// are in the walkers list.
const CrewWalkerView* View::Walker(const std::string& name) const {
    for (const CrewWalkerView& w : walkers)
        if (w.name == name) return &w;
    return nullptr;
}

SequenceWorld::SequenceWorld() = default;

// The simulator is stopped before the libraries are moved back, and both happen while the trees
// still exist: members such as trees_ are destroyed only after this body has run.
SequenceWorld::~SequenceWorld() {
    sim::Stop();
    ReturnSharedLibraries();
}

// Called by the simulator with the pointer given to SetEventSink, hence the cast back. A null kind
// or text is stored as empty. The focus is stored with the event because CheckToldFull later asks
// which vessel was in focus when a message was drawn.
void SequenceWorld::OnEvent(void* user, double simTime, const char* kind, const char* text) {
    SequenceWorld* self = static_cast<SequenceWorld*>(user);
    std::string shown = text ? text : "";
    // A head-up display text as it was drawn, without the event's quotes.
    if (kind && strcmp(kind, "HUD") == 0) sim::UnquotedEventText(text ? text : "", &shown);
    self->events_.push_back({simTime, kind ? kind : "", shown, sim::Focus()});
}

// Serves both Begin and Reload. The caller must already have pushed the tree to run in, since the
// root is taken from the last one.
bool SequenceWorld::StartWorld(const std::string& scenarioPath, std::string* error) {
    events_.clear();
    observed_.clear();  // handles of another world
    // The sink is set before Start so that notices given while the scenario loads are recorded as
    // well; Check searches them for hangars without all their action areas.
    sim::SetEventSink(&SequenceWorld::OnEvent, this);
    sim::Options options;
    options.root = trees_.back()->Root();
    if (!sim::Start(options, error)) return false;
    return sim::LoadScenario(scenarioPath.c_str(), error);
}

// Sets up the first world and checks it once. The order is fixed: the tree is filled, the shared
// libraries take the place of its copies, the scenario is written, and only then does the
// simulator start. A false result leaves the reason in outcome.
bool SequenceWorld::Begin(Outcome* outcome) {
    trees_.push_back(std::make_unique<TestTree>());
    TestTree& tree = *trees_.back();
    // KELDRON_CREW_SEQUENCE_TREE names a copy of the built tree to start from instead, for
    // long runs beside a build that rewrites the built one.
    const char* from = getenv("KELDRON_CREW_SEQUENCE_TREE");
    const fs::path source = from && *from ? fs::path(from) : fs::path(BuiltAddonDir());
    std::vector<std::string> parts;
    // Parts that the source folder lacks are left out, so that the copy is not asked for something
    // that does not exist.
    for (const char* part : {"host.cfg", "Config", "Modules", "Meshes", "Sound"})
        if (fs::exists(source / part)) parts.push_back(part);
    std::string copyError;
    if (!CopyTreeParts(source.string(), parts, &tree, &copyError))
        return Fail("set-up", copyError, outcome);
    std::string linkError;
    // Comes after the copy because the libraries are renamed into Modules, whose folders the copy
    // has to create first.
    if (!ShareLibraries(tree.Root(), &linkError)) return Fail("set-up", linkError, outcome);
    if (!tree.WriteFile(kStartFile, StartScenario()))
        return Fail("set-up", "cannot write the scenario", outcome);
    std::string error;
    if (!StartWorld(tree.Path(kStartFile), &error)) return Fail("set-up", error, outcome);
    view_ = Observe();
    // Everybody the scenario names, as the test wrote it.
    expected_ = ScenarioPeople(StartScenario());
    // These lines were not accepted as members at the start. Check demands that each stays among
    // its vessel's crew values, word for word.
    for (const RefusedLine& r : RefusedAtStart()) refusedLines_[r.vessel].push_back(r.value);
    // Hangars wait in this set until the next Step entry, when Check counts their action areas.
    for (const CrewVesselView& v : view_.vessels)
        if (v.className == kHangarClass) hangarsToCheck_.insert(v.name);
    Entry none;
    none.kind = Kind::Reload;  // nothing before it to compare with
    return Check(none, view_, outcome);
}

// Returns false in all cases, so that a check can end with "return Fail(...)". Reload, which
// returns nothing, relies on the passed flag set here.
bool SequenceWorld::Fail(const char* check, const std::string& what, Outcome* outcome) const {
    outcome->passed = false;
    outcome->check = check;
    outcome->failure = what + " (at " + Fmt(sim::SimTime()) + " s)";
    if (getenv("KELDRON_CREW_SEQUENCE_EVENTS"))  // the run's events, for a person reading
        for (const Event& e : events_)
            outcome->failure += "\n#   " + Fmt(e.time) + " " + e.kind + " " + e.text;
    return false;
}

// Condenses a vessel into numbers that Observe compares with those of the last look: mass,
// transfers on their way, attachment points and animation states. The airlock's numbers are
// published through an attachment, so a changed seat count shows here. A NaN compares unequal even
// to itself, which forces a fresh dump.
std::vector<double> SequenceWorld::Fingerprint(OBJHANDLE h, const std::string& transfers) const {
    VESSEL* v = sim::Interface(h);
    std::vector<double> f = {sim::EmptyMass(h),
                             static_cast<double>(std::hash<std::string>()(transfers))};
    // The test of v inside the loop condition skips the attachments of a vessel without an
    // interface.
    for (DWORD i = 0; v && i < v->AttachmentCount(false); ++i) {
        VECTOR3 p{}, d{}, r{};
        v->GetAttachmentParams(v->GetAttachmentHandle(false, i), p, d, r);
        f.insert(f.end(), {p.x, p.y, p.z, d.x, d.y, d.z, r.x, r.y, r.z});
    }
    const UINT animations = sim::AnimationCount(h);
    for (UINT i = 0; i < animations; ++i) f.push_back(sim::AnimationState(h, i));
    return f;
}

// Reads the whole world into a View of crew-carrying vessels, walkers and a head count per person.
// Although const, it also replaces the observed_ cache, which saves dumping vessels that have not
// changed.
View SequenceWorld::Observe() const {
    View view;
    view.simTime = sim::SimTime();
    // The transfer vessels on their way: a sender's lines change when its transfer arrives.
    std::string transfers;
    // Collected in a pass of its own because the fingerprint of each vessel needs the complete
    // list, including transfers that come later in the host's order.
    for (OBJHANDLE h : sim::Vessels())
        if (VESSEL* v = sim::Interface(h); v && v->GetName() && StartsWith(v->GetName(), "UMmuT"))
            transfers += std::string(v->GetName()) + " ";
    // Holds only the vessels met in this pass. As it replaces observed_ at the end, vessels that
    // are gone drop out of the cache.
    std::map<OBJHANDLE, CrewVesselView> seen;
    for (OBJHANDLE h : sim::Vessels()) {
        VESSEL* v = sim::Interface(h);
        if (!v) continue;
        const std::string name = v->GetName() ? v->GetName() : "";
        const std::string cls = v->GetClassName() ? v->GetClassName() : "";
        const bool crewCarrying = cls == kHangarClass || cls == kTransportClass;
        // A crew-carrying vessel whose mass, airlock numbers and doors are as they were, with the
        // same transfers on their way, has the lines it had: only its pose is read again.
        std::vector<double> fingerprint;
        if (crewCarrying) {
            fingerprint = Fingerprint(h, transfers);
            auto cached = observed_.find(h);
            // The name is compared too, so that a handle which has come to stand for another
            // vessel does not get the old one's lines.
            if (cached != observed_.end() && cached->second.fingerprint == fingerprint &&
                cached->second.name == name) {
                CrewVesselView c = cached->second;
                sim::VesselPose(h, &c.position, &c.rotation);
                // The head count is built anew for each view, so the people of a cached vessel
                // have to be added again.
                for (const Person& p : c.roster) view.people[p.Key()] += 1;
                for (const Person& p : c.kept) view.people[p.Key()] += 1;
                view.vessels.push_back(c);
                seen.emplace(h, c);
                continue;
            }
        }
        std::vector<std::string> lines;
        // A vessel that cannot be dumped is left out of the view. Anybody aboard it is then
        // missing from the count and shows up in the one-place check.
        if (!sim::DumpVessel(h, &lines)) continue;
        if (crewCarrying) {
            CrewVesselView c;
            std::vector<std::string> surplus;  // lines kept under a key of their own
            c.name = name;
            c.className = cls;
            c.handle = h;
            sim::VesselPose(h, &c.position, &c.rotation);
            for (const std::string& line : lines) {
                std::string key, value;
                SplitKey(line, &key, &value);
                // The surplus lines are collected apart because the order matters later: the lines
                // at the front of crewValues are matched with the occupied seats.
                if (StartsWithNoCase(key, "UMMUCREW")) c.crewValues.push_back(value);
                if (StartsWithNoCase(key, "UMMUSURPLUS")) surplus.push_back(value);
                if (StartsWithNoCase(key, "UMMUTRANSFER")) c.transferLines.push_back(value);
                if (key == "EMPTYMASS") c.emptyMass = atof(value.c_str());
                if (c.badDoorLine.empty() && !DoorLineSound(key, value)) c.badDoorLine = line;
                // Only the first airlock line counts. Its text starts with 13 characters of label,
                // after which come the numbers.
                if (key == "ATTACH" && !c.airlockFound && StartsWith(value, "UMmu tochild ")) {
                    // The order is x min, x max, y min, y max, z min, z max, then the open flag,
                    // one number that is not used, and the free seats. Numbers missing from the
                    // line stay 0.
                    double n[9] = {};
                    std::istringstream in(value.substr(13));
                    for (double& x : n) in >> x;
                    c.airlockFound = true;
                    c.boxMin = {n[0], n[2], n[4]};
                    c.boxMax = {n[1], n[3], n[5]};
                    c.airlockOpen = n[6];
                    c.freeSeats = n[8];
                }
            }
            // Taken before the surplus lines are appended, so that Check can tell whether the
            // published seats are backed by proper crew lines.
            c.memberLines = static_cast<int>(c.crewValues.size());
            c.crewValues.insert(c.crewValues.end(), surplus.begin(), surplus.end());
            // The published free seats decide how many lines are aboard. With three crew lines and
            // two seats occupied, the first two are the roster and the third is a kept line.
            // Without an airlock line, all member lines count as aboard.
            const int aboard =
                c.airlockFound ? kSeatLimit - static_cast<int>(c.freeSeats) : c.memberLines;
            for (size_t i = 0; i < c.crewValues.size(); ++i) {
                Person p;
                if (static_cast<int>(i) < aboard) {
                    // An unreadable line in an occupied seat becomes a person whose name begins
                    // with "?". Nobody expects that person, so the one-place check reports the
                    // line instead of losing it.
                    if (!ParseCrewValue(c.crewValues[i], false, &p)) p.name = "?" + c.crewValues[i];
                    c.roster.push_back(p);
                } else if (ParseCrewValue(c.crewValues[i], true, &p)) {
                    // Beyond the occupied seats, only lines that can be read count as people. The
                    // others remain in crewValues, where the check for refused lines looks for
                    // them.
                    c.kept.push_back(p);
                }
            }
            for (const Person& p : c.roster) view.people[p.Key()] += 1;
            for (const Person& p : c.kept) view.people[p.Key()] += 1;
            c.fingerprint = fingerprint;
            view.vessels.push_back(c);
            seen.emplace(h, c);
        } else if (StartsWith(cls, "UMmu") &&
                   (StartsWith(name, "UMmu_") || StartsWith(name, "UMmuT"))) {
            CrewWalkerView w;
            w.name = name;
            w.handle = h;
            // For a transfer, the rest of the vessel's name is the receiver: "UMmuTHangar" is
            // addressed to "Hangar". Both prefixes have five characters, so the same cut serves
            // either kind.
            w.transfer = StartsWith(name, "UMmuT");
            if (w.transfer) w.addressee = name.substr(5);
            // For a walker, the member's name is in the vessel name with underscores for blanks:
            // "UMmu_Nia_Rook" gives "Nia Rook" before NameOfTag.
            std::string tag = name.substr(5);
            for (char& ch : tag)
                if (ch == '_') ch = ' ';
            for (const std::string& line : lines) {
                std::string key, value;
                SplitKey(line, &key, &value);
                // A transfer's vessel name tells only the receiver, so the member's name comes
                // from this line, without its first five characters.
                if (key == "UMMU_NAME" && w.transfer) tag = value.size() > 5 ? value.substr(5) : "";
                if (key == "UMMU_VITALS") {
                    // The pulse is read only to get past it to the weight.
                    std::istringstream in(value);
                    int pulse = 0;
                    in >> w.person.age >> pulse >> w.person.weight;
                }
                if (key == "UMMU_DATAPOINT") w.dataPoint = value == "1";
            }
            w.person.name = NameOfTag(tag);
            MATRIX3 unused;
            sim::VesselPose(h, &w.position, &unused);
            // Somebody outside counts like somebody aboard, so a person who is in both places at
            // once is counted twice and Check notices.
            view.people[w.person.Key()] += 1;
            view.walkers.push_back(w);
        }
    }
    observed_ = std::move(seen);
    return view;
}

// Carries out one entry without judging it. Vessels are looked up by name at each call because one
// that an entry names may be gone by now; the cases do nothing when a vessel they need is missing
// or a call is refused, and Check then judges the world as it is.
void SequenceWorld::Act(const Entry& e) {
    const OBJHANDLE vessel = e.vessel.empty() ? nullptr : sim::FindVessel(e.vessel.c_str());
    const OBJHANDLE other = e.other.empty() ? nullptr : sim::FindVessel(e.other.c_str());
    std::string error;
    switch (e.kind) {
        case Kind::Step:
            sim::Step(e.dt);
            break;
        case Kind::Key: {
            DWORD key = 0;
            if (!vessel || !sim::KeyCodeByName(e.text.c_str(), &key)) break;
            // The key press carries no vessel, so the focus is moved to the wanted one first. It
            // stays there, and the message checks of later entries depend on it.
            sim::SetFocus(vessel);
            // CheckToldFull uses this time: a later key may have put its own message in place of
            // the one it looks for.
            lastKeyAt_[e.vessel] = sim::SimTime();
            // Drops the answers gathered so far for this vessel, so that those of an unfinished
            // dialog are not paired with those of the next.
            if (e.text == "M") {
                pendingName_.erase(e.vessel);
                pendingAge_.erase(e.vessel);
                pendingEnrolment_.erase(e.vessel);
            }
            sim::PressKey(key, 0);
            break;
        }
        case Kind::Type: {
            if (!sim::InputBoxOpen()) break;
            // The title and the owner are read before answering, because the answer may close this
            // box or bring up the next one.
            const sim::InputBoxInfo box = sim::InputBoxState();
            VESSEL* ownerInterface = box.owner ? sim::Interface(box.owner) : nullptr;
            const std::string owner = ownerInterface ? ownerInterface->GetName() : "";
            if (!sim::AnswerInputBox(e.text.c_str())) break;
            // The title tells which question was answered. The name and the age are kept under the
            // owner until the function is answered too; only then is there an enrolment to expect.
            if (StartsWith(box.title, "Enter new crew")) pendingName_[owner] = e.text;
            if (StartsWith(box.title, "Enter crew's age")) pendingAge_[owner] = e.text;
            if (StartsWith(box.title, "Enter function") && pendingName_.count(owner) &&
                pendingAge_.count(owner)) {
                // The dialog's rules: the name as the roster keeps it, the age held to 5..100,
                // weight 70.
                std::string name = pendingName_[owner];
                // The cut comes before the replacement of other characters and before PlainName,
                // so a name of 39 letters is expected with its first 25.
                if (name.size() > kMemberNameChars) name.resize(kMemberNameChars);
                for (char& c : name)
                    if (!isalnum(static_cast<unsigned char>(c))) c = ' ';
                // Text without a number reads as 0 and so becomes 5; "250" becomes 100 and " 9"
                // stays 9, as strtol skips the blank.
                long age = strtol(pendingAge_[owner].c_str(), nullptr, 10);
                age = age > 100 ? 100 : age < 5 ? 5 : age;
                // The answer is kept as typed beside the person, because the expected message
                // quotes the typed text and not the shortened name.
                pendingEnrolment_[owner] = {Person{PlainName(name), static_cast<int>(age), 70},
                                            pendingName_[owner]};
            }
            break;
        }
        case Kind::Cancel:
            if (sim::InputBoxOpen()) sim::CancelInputBox();
            break;
        case Kind::Place:
            if (vessel && other) sim::PlaceVessel(vessel, other, e.at);
            break;
        case Kind::Walk:
            // Only an accepted walk is remembered. The target is stored in the other vessel's
            // frame, and WalkCrossesOverlap turns it into a global point with that vessel's pose
            // at the time.
            if (vessel && other && sim::Walk(vessel, other, e.at, &error))
                walkTargets_[e.vessel] = {e.other, e.at};
            break;
        case Kind::Action:
            if (vessel) sim::WorkActionArea(vessel, &error);
            break;
        case Kind::Dock:
            if (vessel && other) sim::Dock(vessel, 0, other, 0, &error);
            break;
        case Kind::Undock:
            if (vessel) sim::Undock(vessel, 0, &error);
            break;
        case Kind::Create: {
            // The new vessel is placed relative to an existing one. Nothing is made when that one
            // is missing or the name is already taken.
            VESSELSTATUS status{};
            if (!other || sim::FindVessel(e.vessel.c_str()) || !sim::StatusAt(other, e.at, &status))
                break;
            if (!sim::CreateVessel(e.vessel.c_str(), e.text.c_str(), status, &error)) break;
            // Play adds the default crew of each class listed here to expected_; without that, the
            // new members would be reported as surplus people.
            created_.push_back(e.text);
            if (e.text == kHangarClass) hangarsToCheck_.insert(e.vessel);
            break;
        }
        case Kind::Crowd: {
            // The crowd stands in rows of 15 around no other vessel's frame but that of Base1;
            // without it, nothing is made.
            const OBJHANDLE base = sim::FindVessel("Base1");
            for (int i = 0; base && i < e.count; ++i) {
                char name[16];
                snprintf(name, sizeof name, "Crowd%03d", i);
                VESSELSTATUS status{};
                // Neighbours are 70 m apart in both directions: number 16 is the second of the
                // second row, at x 470 and z 470.
                const VECTOR3 at = {400.0 + 70 * (i % 15), 0, 400.0 + 70 * (i / 15)};
                // Names already in use are skipped, so a second crowd adds only the numbers that
                // are still free.
                if (sim::FindVessel(name) || !sim::StatusAt(base, at, &status)) continue;
                if (!sim::CreateVessel(name, e.text.c_str(), status, &error)) continue;
                created_.push_back(e.text);
                if (e.text == kHangarClass) hangarsToCheck_.insert(name);
            }
            break;
        }
        // Play hands reloads to Reload before it gets to Act, so nothing is left to do here.
        case Kind::Reload:
            break;
    }
}

// Runs one entry and checks the result. Between Observe and Check, expected_ is brought up to date
// with the crews of new vessels and with enrolments, since Check compares the head counts exactly.
bool SequenceWorld::Play(const Entry& entry, Outcome* outcome) {
    if (entry.kind == Kind::Reload) {
        // Reload reports only through outcome, so the passed flag must be true when it is called
        // for this return value to mean success.
        Reload(entry, outcome);
        return outcome->passed;
    }
    // A full copy, because view_ is replaced below and Check compares the two.
    const View before = view_;
    Act(entry);
    view_ = Observe();
    // A vessel made now brings the crew of its class.
    for (const std::string& className : created_)
        for (const Person& p : DefaultCrew(className)) expected_[p.Key()] += 1;
    created_.clear();
    if (entry.kind == Kind::Step && !TakeEnrolments(before, outcome)) return false;
    return Check(entry, before, outcome);
}

// A member added through the dialog is enrolled in the step after the last answer, when the
// hangar has a seat left then (a member walking in during that step comes first); the user is
// told either way.
bool SequenceWorld::TakeEnrolments(const View& before, Outcome* outcome) {
    // Each pending enrolment is judged once, in the first step after the last answer, and removed
    // whether it succeeded or not.
    for (auto it = pendingEnrolment_.begin(); it != pendingEnrolment_.end();) {
        const std::string hangarName = it->first;
        // The name and the enrolment are copied out because the erase below destroys the entry
        // they come from.
        const Enrolment enrolment = it->second;
        pendingName_.erase(hangarName);
        pendingAge_.erase(hangarName);
        it = pendingEnrolment_.erase(it);
        const CrewVesselView* hangar = view_.Vessel(hangarName);
        const CrewVesselView* old = before.Vessel(hangarName);
        // Without a view of the hangar on both sides of the step there is no roster to compare.
        if (!hangar || !old) continue;
        const std::string key = enrolment.person.Key();
        // A rise in the count is needed, not mere presence, since a member with the same key may
        // have been aboard already.
        const bool enrolled = CountIn(hangar->roster, key) > CountIn(old->roster, key);
        // Its message went up after the step's arrival scan, in place of what that told.
        lastKeyAt_[hangarName] = view_.simTime;
        if (enrolled) expected_[key] += 1;
        // On success the message has the answer as typed but the age after it was limited: for an
        // age of 250 it says 100.
        const std::string message = enrolled ? "Crew \"" + enrolment.answer + "\" aged " +
                                                   std::to_string(enrolment.person.age) +
                                                   " added to vessel"
                                             : "ERROR: Crew not added (vessel full?)";
        // A refusal is accepted only when no seat is free after the step.
        if (!enrolled && hangar->freeSeats >= 1)
            return Fail("dialog",
                        hangarName + " has " + Fmt(hangar->freeSeats) +
                            " free seat(s) and did not enrol " + enrolment.answer,
                        outcome);
        // The text is demanded only of the hangar in focus.
        if (sim::Focus() == hangar->handle && !Drawn(message))
            return Fail("dialog", hangarName + " did not show \"" + message + "\"", outcome);
    }
    return true;
}

// Looks only at the newest head-up display event, so a text that was drawn earlier and has since
// been replaced does not count.
bool SequenceWorld::Drawn(const std::string& text) const {
    for (auto e = events_.rbegin(); e != events_.rend(); ++e)
        if (e->kind == "HUD") return e->text == text;
    return false;
}

// Saves the world, compares the save with the expected people, lets the old world run on for
// entry.count steps and then loads the save in a new tree. The further steps show whether saving
// disturbed the running world; the load shows whether the save is complete.
void SequenceWorld::Reload(const Entry& entry, Outcome* outcome) {
    const std::string file = "seq-" + std::to_string(++saves_) + ".scn";
    std::string error;
    if (!sim::SaveScenario(trees_.back()->Path(file).c_str(), &error)) {
        Fail("save", error, outcome);
        return;
    }
    // Everybody is in the save.
    if (!SamePeople(expected_, ScenarioPeople(trees_.back()->ReadTextFile(file)), file, outcome))
        return;
    // Both are copied before the further steps, which may move or add people that the save does
    // not know.
    const View atSave = view_;
    const std::map<std::string, int> expectedAtSave = expected_;
    // The old run goes on after its save.
    for (int i = 0; i < entry.count; ++i) {
        // The steps go through Play, so each is fully checked. They are never reloads themselves,
        // so this does not nest further.
        Entry step;
        step.kind = Kind::Step;
        step.dt = entry.dt;
        if (!Play(step, outcome)) return;
    }
    // A new world on the tree as the old run left it: the same files in a folder of its own,
    // so that every library loads afresh (unless the settings share them).
    trees_.push_back(std::make_unique<TestTree>());
    std::error_code ec;
    // Copies from the tree before the last, the one the old world ran in. It holds the save just
    // written along with whatever else the run left there.
    fs::copy(trees_[trees_.size() - 2]->Root(), trees_.back()->Root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Fail("reload", "cannot copy the tree: " + ec.message(), outcome);
        return;
    }
    // Moves the shared files over the copies just made. It has to follow the copy, which would
    // otherwise overwrite them.
    if (!ShareLibraries(trees_.back()->Root(), &error)) {
        Fail("reload", error, outcome);
        return;
    }
    sim::Stop();
    // Keeps two trees: the one just copied from and the one about to run. The older one goes only
    // after the simulator has stopped.
    if (trees_.size() > 2) trees_.erase(trees_.begin());
    if (!StartWorld(trees_.back()->Path(file), &error)) {
        Fail("reload", error, outcome);
        return;
    }
    // The new world starts from the save, so somebody enrolled during the further steps is no
    // longer expected.
    expected_ = expectedAtSave;
    // Dialogs, waits and walks belong to the world that was stopped. The entries of lastVessel_
    // stay, because the seat check below has to know which vessel each walker came from.
    pendingName_.clear();
    pendingAge_.clear();
    pendingEnrolment_.clear();
    waitingSince_.clear();
    firstWaitAtFull_.clear();
    toldFrom_.clear();
    goneSince_.clear();
    firstWaiter_.clear();
    walkTargets_.clear();
    view_ = Observe();
    for (const CrewVesselView& v : view_.vessels)
        if (v.className == kHangarClass) hangarsToCheck_.insert(v.name);
    // A crew line kept at the save takes no seat that a member outside still needs.
    for (const CrewVesselView& v : view_.vessels) {
        const CrewVesselView* saved = atSave.Vessel(v.name);
        if (!saved) continue;
        // Counts the lines that were merely kept at the save and whose person is now aboard, again
        // by a rise in the roster's count.
        int keptNowAboard = 0;
        for (const Person& p : saved->kept)
            keptNowAboard += CountIn(v.roster, p.Key()) > CountIn(saved->roster, p.Key());
        // Members outside are those whose walker was last seen leaving this vessel. Transfers are
        // left out, as they are on their way to another one.
        int outside = 0;
        std::string who;
        for (const CrewWalkerView& w : view_.walkers) {
            auto it = lastVessel_.find(w.name);
            if (!w.transfer && it != lastVessel_.end() && it->second == v.name) {
                ++outside;
                who += " " + w.name;
            }
        }
        // With two members outside and one free seat this fails if a kept line came aboard, but
        // passes with two free seats. Without a kept line taken aboard, a shortage of seats is no
        // failure here.
        if (keptNowAboard > 0 && v.freeSeats < outside) {
            Fail("kept-line-takes-seat",
                 v.name + " took " + std::to_string(keptNowAboard) +
                     " kept crew line(s) aboard at the load, leaving " + Fmt(v.freeSeats) +
                     " seat(s) for its member(s) outside:" + who,
                 outcome);
            return;
        }
    }
    // Passes the same view twice; for a reload, Check returns before it compares anything.
    Check(entry, view_, outcome);
}

// Applies the rules in order and stops at the first that fails. Those up to the transfer records
// need only the current view; the later ones compare it with the view before the entry. It also
// updates state for later calls: lastVessel_, the waiting times and the hangars still to be
// checked.
bool SequenceWorld::Check(const Entry& entry, const View& before, Outcome* outcome) {
    const View& now = view_;
    // Texts and doors.
    const char* debug = sim::DebugLine();
    // The length is searched only up to the buffer's capacity, so a line without a terminator is
    // noticed without reading beyond the buffer.
    if (strnlen(debug, OAPI_DEBUGSTRING_CAPACITY) >= OAPI_DEBUGSTRING_CAPACITY)
        return Fail("texts", "the debug line has no terminator", outcome);
    // A NUL inside the drawn text means that the length given with it reached past the end of the
    // string.
    for (const sim::TextCall& call : sim::HudCalls())
        if (call.count < 0 || call.text.find('\0') != std::string::npos)
            return Fail("texts", "a head-up display text drawn past its end: \"" + call.text + "\"",
                        outcome);
    for (const CrewVesselView& v : now.vessels)
        if (!v.badDoorLine.empty()) return Fail("doors", v.name + " " + v.badDoorLine, outcome);

    // Every person in exactly one place.
    std::set<std::string> keys;
    // Keys of both sides are joined, so the loop finds people who vanished (1 exist, 0 found) as
    // well as duplicates or strangers (1 exist, 2 found, or 0 and 1).
    for (const auto& kv : expected_) keys.insert(kv.first);
    for (const auto& kv : now.people) keys.insert(kv.first);
    for (const std::string& key : keys) {
        const int want = expected_.count(key) ? expected_.at(key) : 0;
        const int have = now.people.count(key) ? now.people.at(key) : 0;
        if (want != have)
            return Fail("one-place",
                        "person " + key + ": " + std::to_string(want) + " exist, " +
                            std::to_string(have) + " found;" + Describe(now, key) +
                            " (before:" + Describe(before, key) + ")",
                        outcome);
    }

    // Masses and seats follow the roster; refused lines are kept.
    for (const CrewVesselView& v : now.vessels) {
        // Observe lists only the two crew-carrying classes here, so whatever is not a hangar is a
        // transport.
        const double base = v.className == kHangarClass ? kHangarMass : kTransportMass;
        double weights = 0;
        for (const Person& p : v.roster) weights += p.weight;
        if (!v.airlockFound) return Fail("seats", v.name + " publishes no airlock", outcome);
        // The seats are published as a floating-point number. It has to be whole and in range
        // before it is cast to an integer below.
        if (v.freeSeats < 0 || v.freeSeats > kSeatLimit || v.freeSeats != std::floor(v.freeSeats))
            return Fail("seats",
                        v.name + " publishes " + Fmt(v.freeSeats) + " free seats of " +
                            std::to_string(kSeatLimit),
                        outcome);
        const int aboard = kSeatLimit - static_cast<int>(v.freeSeats);
        // Each occupied seat needs a crew line behind it. More lines than occupied seats are
        // allowed, as the rest are kept lines.
        if (aboard > v.memberLines)
            return Fail("seats",
                        v.name + " publishes " + Fmt(v.freeSeats) + " free seats with " +
                            std::to_string(v.memberLines) + " crew lines",
                        outcome);
        // Only the roster weighs; kept people do not. The mass comes from a printed line, so it is
        // compared with a small allowance.
        if (std::fabs(v.emptyMass - (base + weights)) > 0.002)
            return Fail("mass",
                        v.name + " empty mass " + Fmt(v.emptyMass) + ", base " + Fmt(base) +
                            " + members " + Fmt(weights),
                        outcome);
        auto refused = refusedLines_.find(v.name);
        if (refused != refusedLines_.end())
            for (const std::string& line : refused->second) {
                // Surplus lines are part of crewValues, so a refused line may move from one key to
                // the other as long as its text stays the same.
                bool found = false;
                for (const std::string& value : v.crewValues) found = found || value == line;
                if (!found)
                    return Fail("kept-lines", v.name + " lost its crew line " + line, outcome);
            }
    }

    if (!CheckTransferRecords(outcome)) return false;
    if (entry.kind == Kind::Reload) return true;  // a new world: nothing to compare with

    // A leaving member appears at its own vessel.
    if (entry.kind == Kind::Key && (entry.text == "E" || entry.text == "Esc")) {
        // Taken from the view before the key, so the new walker's position is measured in the
        // frame its vessel had when the key was pressed.
        const CrewVesselView* from = before.Vessel(entry.vessel);
        for (const CrewWalkerView& w : now.walkers) {
            if (before.Walker(w.name) || !from) continue;
            if (w.transfer) {
                // A transfer has to name the vessel docked at port 0 of its sender. With no port
                // or nothing docked there, a new transfer is a failure in itself.
                VESSEL* v = sim::Interface(from->handle);
                DOCKHANDLE dock = v && v->DockCount() > 0 ? v->GetDockHandle(0) : nullptr;
                OBJHANDLE peer = dock ? v->GetDockStatus(dock) : nullptr;
                VESSEL* p = peer ? sim::Interface(peer) : nullptr;
                if (!p || w.addressee != p->GetName())
                    return Fail("right-vessel",
                                w.name + " made by " + from->name +
                                    " is addressed to no vessel docked to it",
                                outcome);
                continue;
            }
            // Remembered for Reload, which checks that the members outside still find seats in the
            // vessel they left.
            lastVessel_[w.name] = from->name;
            const VECTOR3 expectedAt = entry.text == "Esc"               ? kEjectPosition
                                       : from->className == kHangarClass ? kHangarEvaPosition
                                                                         : kTransportEvaPosition;
            // The comparison is made in the vessel's frame, so the expected points hold for
            // whatever heading it has. Up to 0.5 m of difference is accepted.
            const VECTOR3 local = LocalOf(*from, w.position);
            if (Distance(local, expectedAt) > 0.5)
                return Fail("right-vessel",
                            w.name + " left " + from->name + " but stands at (" + Fmt(local.x) +
                                ", " + Fmt(local.y) + ", " + Fmt(local.z) + ") in its frame",
                            outcome);
        }
    }

    // A member comes aboard the vessel whose airlock it stood in, or the one a transfer names.
    for (const CrewWalkerView& w : before.walkers) {
        // From here on, only walkers that disappeared during the entry matter.
        if (now.Walker(w.name)) continue;
        const std::string key = w.person.Key();
        for (const CrewVesselView& v : now.vessels) {
            const CrewVesselView* old = before.Vessel(v.name);
            if (!old || CountIn(v.roster, key) <= CountIn(old->roster, key)) continue;
            // The walker's old position is held against the box the vessel had before the entry,
            // widened by what it may have walked during a step.
            const bool right = w.transfer ? w.addressee == v.name
                                          : InBox(*old, LocalOf(*old, w.position), kBoxSlack);
            bool another = false;  // someone else of the same figures may have come in there
            for (const CrewWalkerView& x : before.walkers)
                if (x.name != w.name && !now.Walker(x.name) && x.person.Key() == key)
                    another = true;
            if (!right && !another)
                return Fail("right-vessel", w.name + " was taken aboard " + v.name, outcome);
        }
    }

    if (!CheckTakenAboard(outcome) || !CheckToldFull(before, outcome)) return false;

    // Every hangar declared its action areas, or its user was told which one has none.
    // (after a step: a notice goes to the debug line during the step)
    if (!hangarsToCheck_.empty() && entry.kind == Kind::Step) {
        std::vector<std::string> areas;
        sim::DumpActionAreas(&areas);
        std::map<std::string, int> owned;
        for (const std::string& line : areas) {
            // The third word of an action-area line is the owner's name, which is all that is
            // counted.
            std::istringstream in(line);
            std::string word, index, owner;
            in >> word >> index >> owner;
            owned[owner] += 1;
        }
        for (const std::string& hangar : hangarsToCheck_) {
            // A hangar that is gone is skipped. One without a single area is not in the map, and
            // the lookup then gives 0.
            if (!now.Vessel(hangar) || owned[hangar] == kHangarAreas) continue;
            // Either the current debug line or a DEBUG or HUD event recorded in this world has to
            // contain the hangar's name.
            bool told = strstr(sim::DebugLine(), hangar.c_str()) != nullptr;
            for (const Event& e : events_)
                told = told || ((e.kind == "DEBUG" || e.kind == "HUD") &&
                                e.text.find(hangar) != std::string::npos);
            if (!told)
                return Fail("areas-or-told",
                            hangar + " has " + std::to_string(owned[hangar]) +
                                " action areas and nobody was told",
                            outcome);
        }
        // Each hangar is judged once, in the first step after it appeared.
        hangarsToCheck_.clear();
    }
    return true;
}

// Compares like the one-place check, but against the people read from a save file. It runs before
// the load, so a person lost in saving is told apart from one lost in loading.
bool SequenceWorld::SamePeople(const PeopleCount& expected, const PeopleCount& saved,
                               const std::string& file, Outcome* outcome) const {
    std::set<std::string> keys;
    for (const auto& kv : expected) keys.insert(kv.first);
    for (const auto& kv : saved) keys.insert(kv.first);
    for (const std::string& key : keys) {
        const int want = expected.count(key) ? expected.at(key) : 0;
        const int have = saved.count(key) ? saved.at(key) : 0;
        if (want != have)
            return Fail("saved",
                        "person " + key + ": " + std::to_string(want) + " exist, " +
                            std::to_string(have) + " in " + file + ";" + Describe(view_, key),
                        outcome);
    }
    return true;
}

// Every transfer vessel's member is in the save of exactly one vessel, as a UMMUTRANSFER line
// with the member's record; no vessel saves a transfer that is not on its way.
bool SequenceWorld::CheckTransferRecords(Outcome* outcome) const {
    const View& now = view_;
    std::map<std::string, int> lines;  // transfer vessel -> vessels that save its record
    for (const CrewVesselView& v : now.vessels)
        for (const std::string& value : v.transferLines) {
            const size_t blank = value.find(' ');
            const std::string vessel = value.substr(0, blank);
            // The first word of the value is the transfer vessel's name, and that vessel has to be
            // among the walkers as a transfer.
            const CrewWalkerView* w = now.Walker(vessel);
            if (!w || !w->transfer)
                return Fail(
                    "transfer-record",
                    v.name + " saves the transfer of " + vessel + ", which is not on its way",
                    outcome);
            // The missing blank is tested first: adding 1 to npos wraps to 0, and the whole value
            // would be taken for the record.
            Person p;
            if (blank == std::string::npos || !PersonOfRecordHex(value.substr(blank + 1), &p) ||
                p.Key() != w->person.Key())
                return Fail("transfer-record",
                            v.name + " saves a record for " + vessel + " that is not " +
                                w->person.Key() + ": " + value,
                            outcome);
            lines[vessel] += 1;
        }
    // A transfer that no vessel saved gives 0 here and one saved twice gives 2; both fail.
    for (const CrewWalkerView& w : now.walkers)
        if (w.transfer && lines[w.name] != 1)
            return Fail("transfer-record",
                        w.name + " (" + w.person.Key() + ") is on its way and " +
                            std::to_string(lines[w.name]) + " vessel(s) save its record",
                        outcome);
    return true;
}

// Nobody waits at an open airlock with a free seat.
bool SequenceWorld::CheckTakenAboard(Outcome* outcome) {
    // Remembers for each pair of walker and vessel when the wait was first seen, and fails once it
    // has lasted kTakenWithin. First seen at 10 s, a walker still waiting at 13 s is a failure.
    const View& now = view_;
    std::set<std::string> stillWaiting;
    for (const CrewWalkerView& w : now.walkers)
        for (const CrewVesselView& v : now.vessels) {
            if (v.airlockOpen == 0 || v.freeSeats < 1) continue;
            // A transfer waits only at its addressee, wherever it is. A walker waits only with its
            // data point set and inside the box itself, without slack, so that one at the edge is
            // not counted.
            const bool waits = w.transfer
                                   ? w.addressee == v.name && trees_.back()->Exists(kTransferFile)
                                   : w.dataPoint && InBox(v, LocalOf(v, w.position), 0);
            if (!waits) continue;
            const std::string tag = w.name + "@" + v.name;
            stillWaiting.insert(tag);
            auto it = waitingSince_.find(tag);
            if (it == waitingSince_.end()) {
                waitingSince_[tag] = now.simTime;
                continue;
            }
            if (now.simTime - it->second >= kTakenWithin)
                return Fail("taken-aboard",
                            w.name + " waits at the open airlock of " + v.name + " with " +
                                Fmt(v.freeSeats) + " free seat(s) since " + Fmt(it->second) + " s",
                            outcome);
        }
    // A pair not seen waiting in this view is forgotten, so an interrupted wait starts again from
    // zero.
    for (auto it = waitingSince_.begin(); it != waitingSince_.end();)
        it = stillWaiting.count(it->first) ? std::next(it) : waitingSince_.erase(it);
    return true;
}

// A member at the open airlock of a full vessel is told so by name: "No seat left: <crew
// vessel> waits at the airlock, unable to come aboard", transfers included. The vessel's scan
// finds the first of its waiters in the host's vessel order and tells of that one once, until
// the scan finds nobody or another first; so the first waiter must have been named, with the
// vessel in focus, since it first waited there. A key pressed, or the dialog's message put up,
// once the scan may have told of the waiter put its own message in place of that telling (the
// scan may have found that waiter first before the host moved the others into the view's
// places): a step's scan comes after the keys of its start and before the dialog's message of
// its end. It may have told of a waiter from the end of the step in which the waiter was first
// seen at the full vessel, and not before a step that began with the vessel full (a seat that
// changed lets the waiter be told anew).
bool SequenceWorld::CheckToldFull(const View& before, Outcome* outcome) {
    // Builds the list of waiters at each full vessel, follows the first of them, demands its
    // message when it is due and then tidies the records of waits that ended.
    const View& now = view_;
    const OBJHANDLE focus = sim::Focus();
    std::set<std::string> fullWithWaiters, stillWaiting, fullAndOpen;
    for (const CrewVesselView& v : now.vessels) {
        if (v.airlockOpen == 0 || v.freeSeats >= 1) continue;
        fullAndOpen.insert(v.name);
        const CrewVesselView* old = before.Vessel(v.name);
        // Time must have passed, and the vessel must have been open and full at the start of the
        // step already, before its scan can be taken to have told anybody.
        const bool scanned =
            now.simTime > before.simTime && old && old->airlockOpen != 0 && old->freeSeats < 1;
        // When not scanned, the time is set one representable value above now. If this is 5 s, a
        // key pressed at 5 s then counts as earlier than the telling, while after a scan the same
        // key counts as replacing it.
        const double toldFrom =
            scanned ? now.simTime : std::nextafter(now.simTime, std::numeric_limits<double>::max());
        const CrewWalkerView* first = nullptr;
        for (const CrewWalkerView& w : now.walkers) {
            const bool waits = w.transfer ? w.addressee == v.name
                                          : w.dataPoint && InBox(v, LocalOf(v, w.position), 0);
            if (!waits) continue;
            // emplace leaves an existing entry alone, so both maps keep the time of the first view
            // in which the pair was seen.
            firstWaitAtFull_.emplace(w.name + "@" + v.name, now.simTime);
            toldFrom_.emplace(w.name + "@" + v.name, toldFrom);
            stillWaiting.insert(w.name + "@" + v.name);
            // Observe lists walkers in the host's vessel order, so the first match is the one the
            // vessel's scan would come to first.
            if (!first) first = &w;
        }
        if (!first) continue;
        fullWithWaiters.insert(v.name);
        auto it = firstWaiter_.find(v.name);
        // Another first waiter restarts the clock. The focus is noted as well, since the message
        // is demanded only of a vessel that had it all the time.
        if (it == firstWaiter_.end() || it->second.walker != first->name) {
            firstWaiter_[v.name] = {first->name, now.simTime, focus == v.handle};
            continue;
        }
        FirstWaiter& waiter = it->second;
        // Once the focus was elsewhere, this stays false until another waiter becomes first.
        if (focus != v.handle) waiter.focusedAll = false;
        if (!waiter.focusedAll || now.simTime - waiter.since < kToldWithin) continue;
        auto key = lastKeyAt_.find(v.name);
        // A key or dialog message since the telling may have replaced the text, so nothing is
        // demanded.
        if (key != lastKeyAt_.end() && key->second >= toldFrom_[first->name + "@" + v.name])
            continue;
        const std::string text =
            "No seat left: " + first->name + " waits at the airlock, unable to come aboard";
        // The waiter may have been named before another one came first for a while, so the search
        // starts at the earlier of the two times.
        const double since = std::min(waiter.since, firstWaitAtFull_[first->name + "@" + v.name]);
        // The same text drawn already (told by another vessel just before the focus came here)
        // makes no new event.
        bool told = Drawn(text);
        // An event counts only if the vessel was in focus when it was drawn and the whole text
        // agrees.
        for (const Event& e : events_)
            told = told ||
                   (e.kind == "HUD" && e.time >= since && e.focus == v.handle && e.text == text);
        if (!told)
            return Fail("told-full",
                        first->name + " waits at the open airlock of the full vessel " + v.name +
                            " since " + Fmt(waiter.since) +
                            " s and its message line never said \"" + text + "\"",
                        outcome);
    }
    // Vessels that no longer have anybody waiting while full lose their record, so the next wait
    // starts afresh.
    for (auto it = firstWaiter_.begin(); it != firstWaiter_.end();)
        it = fullWithWaiters.count(it->first) ? std::next(it) : firstWaiter_.erase(it);
    // A seat or the airlock that changed ends the wait at once; a waiter who moved away has
    // left as the scan sees it only once a scan is sure to have come while it was away.
    for (auto it = toldFrom_.begin(); it != toldFrom_.end();) {
        const std::string& tag = it->first;
        // Back at the airlock, or never gone: a brief absence noted earlier is cancelled and the
        // telling time stays.
        if (stillWaiting.count(tag)) {
            goneSince_.erase(tag);
            ++it;
            continue;
        }
        // The vessel's name is what follows the last '@' of the tag.
        const bool stillFull = fullAndOpen.count(tag.substr(tag.rfind('@') + 1)) > 0;
        // emplace returns the existing entry if there is one, so this is the time of the first
        // view without the waiter.
        const double gone = goneSince_.emplace(tag, now.simTime).first->second;
        // Away since 4 s, a waiter keeps its entry at 4.2 s and loses it at 4.3 s. The rounding
        // allowance keeps a sum that lands a hair above 4.25 s from counting as later.
        if (stillFull && now.simTime - gone <= kScanPeriod + kTimeRounding) {
            ++it;
            continue;
        }
        // This erase comes first because tag refers to the key inside the entry that the next line
        // removes.
        goneSince_.erase(tag);
        it = toldFrom_.erase(it);
    }
    return true;
}

// Samples the straight line every 0.5 m and reports a point that lies in more than one widened
// airlock box.
bool SequenceWorld::PathCrossesOverlap(const View& view, const VECTOR3& from,
                                       const VECTOR3& to) const {
    const double length = Distance(from, to);
    // Runs half a metre past the length, with the fraction held to 1, so the end point itself is
    // tested: for 1.2 m the samples are at 0, 0.5, 1.0 and 1.2. A path of no length tests its one
    // point.
    for (double d = 0; d <= length + 0.5; d += 0.5) {
        const double f = length > 0 ? std::min(1.0, d / length) : 0;
        const VECTOR3 p = {from.x + f * (to.x - from.x), from.y + f * (to.y - from.y),
                           from.z + f * (to.z - from.z)};
        if (AirlocksHolding(view, p, kBoxSlack) > 1) return true;
    }
    return false;
}

// Asks whether the walk a walker is on, continued from the given point, meets an overlap. Without
// a walk under way, a remembered target or its reference vessel in view, the answer is no. The two
// join vessels are given when a docking is being considered.
bool SequenceWorld::WalkCrossesOverlap(const std::string& walker, const VECTOR3& from,
                                       const CrewVesselView* joinA,
                                       const CrewVesselView* joinB) const {
    const OBJHANDLE h = sim::FindVessel(walker.c_str());
    auto it = walkTargets_.find(walker);
    if (!h || !sim::Walking(h) || it == walkTargets_.end()) return false;
    const CrewVesselView* ref = view_.Vessel(it->second.first);
    if (!ref) return false;
    // Uses the reference vessel's present pose, not the one it had when the walk began.
    const VECTOR3 to = GlobalOf(*ref, it->second.second);
    if (PathCrossesOverlap(view_, from, to)) return true;
    if (!joinA || !joinB) return false;
    // Both boxes of a pair about to stand on one spot.
    const double length = Distance(from, to);
    for (double d = 0; d <= length + 0.5; d += 0.5) {
        const double f = length > 0 ? std::min(1.0, d / length) : 0;
        const VECTOR3 p = {from.x + f * (to.x - from.x), from.y + f * (to.y - from.y),
                           from.z + f * (to.z - from.z)};
        // Once docked, the two airlocks would overlap, so coming near either box already counts.
        // The 5 m of slack is wider than the slack used for standing overlaps.
        if (InBox(*joinA, LocalOf(*joinA, p), 5) || InBox(*joinB, LocalOf(*joinB, p), 5))
            return true;
    }
    return false;
}

// Draws an entry of the given kind that suits the current view, without playing it. False means
// that the kind is not possible now or that the draw was not allowed; the entry may then be partly
// filled in and should not be used.
bool SequenceWorld::Choose(Kind kind, Choices& choices, Entry* e) {
    e->kind = kind;
    const View& v = view_;
    std::vector<const CrewWalkerView*> walkers;
    for (const CrewWalkerView& w : v.walkers)
        if (!w.transfer) walkers.push_back(&w);
    std::vector<const CrewVesselView*> transports;
    for (const CrewVesselView& c : v.vessels)
        if (c.className == kTransportClass) transports.push_back(&c);
    // Three draws in four fall on the first five vessels, so activity stays concentrated even
    // beside a crowd: with 100 vessels those five get 76.25 percent of the draws. Null only when
    // there are no vessels.
    auto anyVessel = [&]() -> const CrewVesselView* {
        if (v.vessels.empty()) return nullptr;
        const size_t first = std::min<size_t>(v.vessels.size(), 5);
        return choices.Percent(75) ? &v.vessels[choices.Below(first)]
                                   : &v.vessels[choices.Below(v.vessels.size())];
    };
    // True only for a vessel that has a port 0 with nothing docked to it.
    auto portFree = [](const CrewVesselView* c) {
        VESSEL* x = sim::Interface(c->handle);
        DOCKHANDLE d = x && x->DockCount() > 0 ? x->GetDockHandle(0) : nullptr;
        return d && !x->GetDockStatus(d);
    };
    switch (kind) {
        case Kind::Step:
            e->dt = kStepLengths[choices.Below(sizeof kStepLengths / sizeof kStepLengths[0])];
            return true;
        case Kind::Key: {
            const CrewVesselView* c = anyVessel();
            if (!c) return false;
            e->vessel = c->name;
            if (c->className == kHangarClass)
                e->text = kHangarKeys[choices.Below(sizeof kHangarKeys / sizeof kHangarKeys[0])];
            else
                e->text =
                    kTransportKeys[choices.Below(sizeof kTransportKeys / sizeof kTransportKeys[0])];
            return true;
        }
        case Kind::Type: {
            if (!sim::InputBoxOpen()) return false;
            const std::string title = sim::InputBoxTitle();
            if (StartsWith(title, "Enter new crew")) {
                // One name in 20 is a single letter and one in 20 has 39 characters, longer than a
                // roster keeps.
                const uint32_t pick = choices.Below(20);
                if (pick == 0)
                    e->text = "A";
                else if (pick == 1)
                    e->text = std::string(39, 'n');
                else {
                    // Two letters count up through 676 combinations: 27 gives "Nia Bb". The
                    // counter is shared with the names of created vessels, so there may be gaps.
                    const int n = named_++;
                    e->text = std::string("Nia ") + static_cast<char>('A' + n / 26 % 26) +
                              static_cast<char>('a' + n % 26) +
                              (choices.Percent(30) ? " Rook" : "");
                }
            } else if (StartsWith(title, "Enter crew's age")) {
                // Half of the ages come from the list of awkward answers; the rest are plain
                // numbers from 5 to 100.
                e->text = choices.Percent(50) ? kAges[choices.Below(sizeof kAges / sizeof kAges[0])]
                                              : std::to_string(5 + choices.Below(96));
            } else {
                e->text = kRoles[choices.Below(sizeof kRoles / sizeof kRoles[0])];
            }
            return true;
        }
        case Kind::Cancel:
            return sim::InputBoxOpen();
        case Kind::Place:
        case Kind::Walk: {
            if (walkers.empty() || v.vessels.empty()) return false;
            e->vessel = walkers[choices.Below(walkers.size())]->name;
            // Cannot be null, since the case has already returned when there are no vessels.
            const CrewVesselView* c = anyVessel();
            e->other = c->name;
            const VECTOR3 centre = {(c->boxMin.x + c->boxMax.x) / 2, 0,
                                    (c->boxMin.z + c->boxMax.z) / 2};
            // Half of the targets are the airlock's centre, a fifth lie within 6 m of it along
            // each axis, and the rest are action areas or anywhere within 300 m. For a transport,
            // the share of the action areas goes to the last group.
            const uint32_t pick = choices.Below(100);
            if (pick < 50) {
                e->at = centre;
            } else if (pick < 70) {
                e->at = {centre.x + choices.Between(-6, 6), 0, centre.z + choices.Between(-6, 6)};
            } else if (pick < 85 && c->className == kHangarClass) {
                e->at = kHangarAreaCentres[choices.Below(sizeof kHangarAreaCentres /
                                                         sizeof kHangarAreaCentres[0])];
            } else {
                e->at = {choices.Between(-300, 300), 0, choices.Between(-300, 300)};
            }
            if (kind == Kind::Place) return PlaceAllowed(e->vessel, *c, e->at);
            // A placed walker only has to be at an allowed point, but a walk also has to get
            // there, so both its end and its whole path are tested.
            if (!CurrentSettings().overlappingAirlocks) {
                const CrewWalkerView* w = v.Walker(e->vessel);
                if (AirlocksHolding(v, GlobalOf(*c, e->at), kBoxSlack) > 1) return false;
                // A walk passes no point that lies in two airlocks.
                if (w && PathCrossesOverlap(v, w->position, GlobalOf(*c, e->at))) return false;
            }
            return true;
        }
        case Kind::Action:
            if (walkers.empty()) return false;
            e->vessel = walkers[choices.Below(walkers.size())]->name;
            return true;
        case Kind::Dock: {
            std::vector<const CrewVesselView*> free;
            for (const CrewVesselView* t : transports)
                if (portFree(t)) free.push_back(t);
            if (free.size() < 2) return false;
            const uint32_t a = choices.Below(free.size());
            // Draws the second vessel from one fewer and shifts it past the first, which gives two
            // different ones with equal chances: of three, with a = 1, a draw of 1 becomes 2.
            uint32_t b = choices.Below(free.size() - 1);
            if (b >= a) ++b;
            e->vessel = free[a]->name;
            e->other = free[b]->name;
            // After docking, one point may lie in both airlocks, so the pair is refused while
            // somebody stands near either box.
            if (!CurrentSettings().overlappingAirlocks)
                for (const CrewWalkerView& w : v.walkers) {
                    if (InBox(*free[a], LocalOf(*free[a], w.position), 5) ||
                        InBox(*free[b], LocalOf(*free[b], w.position), 5))
                        return false;
                    // Where walks go: the docked pair stands on one spot from now on.
                    if (WalkCrossesOverlap(w.name, w.position, free[a], free[b])) return false;
                }
            return true;
        }
        case Kind::Undock: {
            std::vector<const CrewVesselView*> docked;
            for (const CrewVesselView* t : transports)
                if (!portFree(t)) docked.push_back(t);
            if (docked.empty()) return false;
            e->vessel = docked[choices.Below(docked.size())]->name;
            return true;
        }
        case Kind::Create: {
            const CrewVesselView* c = anyVessel();
            if (!c) return false;
            // The running number keeps the name from repeating one drawn earlier.
            e->vessel = "New" + std::to_string(named_++);
            e->text = choices.Percent(70) ? kTransportClass : kHangarClass;
            e->other = c->name;
            e->at = {choices.Between(-500, 500), 0, choices.Between(-500, 500)};
            return true;
        }
        case Kind::Crowd:
            // Gives 100 to 150 vessels.
            e->count = 100 + static_cast<int>(choices.Below(51));
            e->text = choices.Percent(50) ? kHangarClass : kTransportClass;
            return true;
        case Kind::Reload:
            // Between 0 and 12 further steps of one length after the save; with 0, the load
            // follows the save directly.
            e->count = static_cast<int>(choices.Below(13));
            e->dt = kStepLengths[choices.Below(sizeof kStepLengths / sizeof kStepLengths[0])];
            return true;
    }
    return false;
}

namespace {

constexpr uint32_t kAcrossPercent = 15;  // of the cycles: to a docked vessel
constexpr double kAwayMetres = 12;       // from the airlock's centre, before coming back

// The middle of the box along x and z, with the height left at 0, as for the targets in Choose.
VECTOR3 AirlockCentre(const CrewVesselView& c) {
    return {(c.boxMin.x + c.boxMax.x) / 2, 0, (c.boxMin.z + c.boxMax.z) / 2};
}

// Not the plain opposite of portFree in Choose: a vessel without a port is neither free nor
// docked.
bool Docked(const CrewVesselView& c) {
    VESSEL* x = sim::Interface(c.handle);
    DOCKHANDLE d = x && x->DockCount() > 0 ? x->GetDockHandle(0) : nullptr;
    return d && x->GetDockStatus(d);
}

}  // namespace

// The point is given in the frame of c. A walk already under way is taken to go on from the new
// place, so its remaining path is tested from there.
bool SequenceWorld::PlaceAllowed(const std::string& walker, const CrewVesselView& c,
                                 const VECTOR3& at) const {
    if (CurrentSettings().overlappingAirlocks) return true;
    // Not into two airlocks at once, nor onto a walk that passes a point in two.
    return AirlocksHolding(view_, GlobalOf(c, at), kBoxSlack) <= 1 &&
           !WalkCrossesOverlap(walker, GlobalOf(c, at));
}

// Picks a vessel of the class with an open airlock and somebody aboard, and fills in the E key for
// it. Docked vessels are candidates only for a transfer and the others only for a walk; if the
// drawn sort has none, the answer is false and the other sort is not tried.
bool SequenceWorld::ChooseCycle(Choices& choices, const std::string& className, Entry* key) {
    // Mostly a walk outside and back; now and then a transfer to a docked vessel.
    const bool across = choices.Percent(kAcrossPercent);
    std::vector<const CrewVesselView*> open;
    for (const CrewVesselView& c : view_.vessels)
        if (c.className == className && c.airlockOpen != 0 && !c.roster.empty() &&
            Docked(c) == across)
            open.push_back(&c);
    if (open.empty()) return false;
    key->kind = Kind::Key;
    key->vessel = open[choices.Below(std::min<size_t>(open.size(), 5))]->name;
    key->text = "E";
    return true;
}

// Meant for use after the key from ChooseCycle was played, with the view from before that key: the
// walker that is not in it is the one that just left. The two entries first take it clear of the
// airlock and then back to the centre, so away has to be played before in.
bool SequenceWorld::ChooseWalkIn(const View& before, const std::string& from, Entry* away,
                                 Entry* in) {
    const CrewVesselView* c = view_.Vessel(from);
    if (!c) return false;
    for (const CrewWalkerView& w : view_.walkers) {
        if (w.transfer || before.Walker(w.name)) continue;
        const VECTOR3 at = AirlockCentre(*c);
        const VECTOR3 off = {at.x, at.y, at.z + kAwayMetres};
        // The point outside must lie in no widened airlock box at all, or the walker would not
        // really have left.
        if (!PlaceAllowed(w.name, *c, at) || AirlocksHolding(view_, GlobalOf(*c, off), kBoxSlack))
            return false;
        *away = Entry{};
        away->kind = Kind::Place;
        away->vessel = w.name;
        away->other = from;
        away->at = off;
        *in = *away;
        in->at = at;
        return true;
    }
    return false;
}

// Brings a random walker to a vessel that can take it in, among the first five that are open with
// a free seat. One pair is drawn, and if it is not allowed the answer is false.
bool SequenceWorld::ChooseReturn(Choices& choices, Entry* place) {
    std::vector<const CrewVesselView*> free;
    for (const CrewVesselView& c : view_.vessels)
        if (c.airlockOpen != 0 && c.freeSeats >= 1) free.push_back(&c);
    std::vector<const CrewWalkerView*> walkers;
    for (const CrewWalkerView& w : view_.walkers)
        if (!w.transfer) walkers.push_back(&w);
    if (free.empty() || walkers.empty()) return false;
    const CrewVesselView* c = free[choices.Below(std::min<size_t>(free.size(), 5))];
    const CrewWalkerView* w = walkers[choices.Below(walkers.size())];
    if (!PlaceAllowed(w->name, *c, AirlockCentre(*c))) return false;
    *place = Entry{};
    place->kind = Kind::Place;
    place->vessel = w->name;
    place->other = c->name;
    place->at = AirlockCentre(*c);
    return true;
}

// Finds a transport with crew, docked to a crew vessel that is open and still has a free seat when
// the key is pressed. ChooseLastSeatTaker can then choose somebody to take that seat if it is the
// last.
bool SequenceWorld::ChooseTransferToFull(Choices& choices, Entry* key) {
    std::vector<const CrewVesselView*> senders;
    for (const CrewVesselView& c : view_.vessels) {
        if (c.className != kTransportClass || c.roster.empty() || !Docked(c)) continue;
        VESSEL* x = sim::Interface(c.handle);
        // Docked has already shown that the interface, port 0 and the docked vessel exist, so the
        // calls need no tests of their own.
        VESSEL* peer = sim::Interface(x->GetDockStatus(x->GetDockHandle(0)));
        const CrewVesselView* receiver = peer ? view_.Vessel(peer->GetName()) : nullptr;
        if (receiver && receiver->airlockOpen != 0 && receiver->freeSeats >= 1)
            senders.push_back(&c);
    }
    if (senders.empty()) return false;
    *key = Entry{};
    key->kind = Kind::Key;
    key->vessel = senders[choices.Below(senders.size())]->name;
    key->text = "E";
    return true;
}

// Needs a receiver with exactly one free seat, and picks the first walker whose data point is set
// and who may stand at its airlock.
bool SequenceWorld::ChooseLastSeatTaker(const std::string& receiver, Entry* place) {
    const CrewVesselView* c = view_.Vessel(receiver);
    if (!c || c->freeSeats != 1 || c->airlockOpen == 0) return false;
    for (const CrewWalkerView& w : view_.walkers) {
        if (w.transfer) return false;  // a transfer vessel comes first in the order
        if (!w.dataPoint || !PlaceAllowed(w.name, *c, AirlockCentre(*c))) continue;
        *place = Entry{};
        place->kind = Kind::Place;
        place->vessel = w.name;
        place->other = receiver;
        place->at = AirlockCentre(*c);
        return true;
    }
    return false;
}

// The key entry has to be played first: Act moves the focus to the vessel for it, and
// CheckToldFull demands the message only of a vessel that had the focus during the whole wait. The
// second entry then puts a walker into the airlock of the full vessel.
bool SequenceWorld::ChooseWaitAtFull(Choices& choices, Entry* key, Entry* place) {
    std::vector<const CrewVesselView*> full;
    for (const CrewVesselView& c : view_.vessels)
        if (c.airlockOpen != 0 && c.freeSeats < 1) full.push_back(&c);
    std::vector<const CrewWalkerView*> walkers;
    for (const CrewWalkerView& w : view_.walkers)
        if (!w.transfer) walkers.push_back(&w);
    if (full.empty() || walkers.empty()) return false;
    const CrewVesselView* c = full[choices.Below(std::min<size_t>(full.size(), 5))];
    const CrewWalkerView* w = walkers[choices.Below(walkers.size())];
    if (!PlaceAllowed(w->name, *c, AirlockCentre(*c))) return false;
    *key = Entry{};
    key->kind = Kind::Key;
    key->vessel = c->name;
    key->text = "S";
    *place = Entry{};
    place->kind = Kind::Place;
    place->vessel = w->name;
    place->other = c->name;
    place->at = AirlockCentre(*c);
    return true;
}

}  // namespace crew_sequences
