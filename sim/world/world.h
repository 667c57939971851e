// The headless host's world: everything of one run. Vessels and their records, the body they
// sit on, clocks, the head-up display frame, the open input box, libraries, classes and meshes
// loaded, open file searches and line buffers, faults, the event sink and what the host records
// for tests (the tree root and its path cache are the platform layer's, sim/platform/host_path.h).
// One per process; Stop puts it back to its first state. Internal to sim/.
//
// Where the coming pieces go: docking ports and walkers are per-vessel state (VesselRecord,
// beside attachments), moved once per step in Step after the vessels' clbkPostStep; a second
// vessel class is one more class config, found through `classes`.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/handle32.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"
#include "sim/formats/geometry.h"
#include "sim/formats/mesh_file.h"
#include "sim/formats/scenario_file.h"
#include "sim/runner/probe.h"
#include "sim/runner/sim.h"

#if defined(_WIN32)
#define SIM_INTERNAL
#else
#define SIM_INTERNAL __attribute__((visibility("hidden")))
#endif

namespace sim {

constexpr double kBodyRadius = 6371010.0;  // metres, the body "Earth"
constexpr const char* kBodyName = "Earth";
// Every coordinate of a vessel's position (metres from the body's centre) and velocity (m/s)
// lies within +-kWorldLimit: far beyond anything a scenario needs, near enough that a save
// writes each in a few digits and reads it back as it was.
constexpr double kWorldLimit = 1e12;
// True when every coordinate is finite and within +-kWorldLimit.
bool WithinWorld(const VECTOR3& v);
// Why a vessel's state is refused, for messages.
constexpr const char* kOutsideWorld =
    "a coordinate of its position (m) or velocity (m/s) is not finite or lies beyond "
    "+-1000000000000";
constexpr double kDefaultMjd = 51544.5;  // days; start date when the scenario names none
constexpr double kSecondsPerDay = 86400.0;
constexpr size_t kAttachmentIdCapacity = 32;  // characters + terminator
constexpr size_t kInputAnswerCapacity = 256;  // typed answer + terminator
constexpr size_t kFaultCount = static_cast<size_t>(Fault::LibraryAbsent) + 1;

// Orders texts without regard to the case of ASCII letters; finds by const char* as well.
struct CaseLess {
    using is_transparent = void;
    static bool Less(const char* a, const char* b) {
        for (;; ++a, ++b) {
            char x = AsciiLower(*a), y = AsciiLower(*b);
            if (x != y || x == '\0')
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
    }
    bool operator()(const std::string& a, const std::string& b) const {
        return Less(a.c_str(), b.c_str());
    }
    bool operator()(const std::string& a, const char* b) const { return Less(a.c_str(), b); }
    bool operator()(const char* a, const std::string& b) const { return Less(a, b.c_str()); }
};

// --- vessels ---------------------------------------------------------------------------------

struct AnimationComponent {
    double state0, state1;              // the animation state range the component runs over
    const MGROUP_TRANSFORM* transform;  // the module's, kept alive by it
    AnimationComponent* next;           // the animation's next component, or none
};

// An animation's components, in the order they were added.
struct Animation {
    AnimationComponent* first = nullptr;
    AnimationComponent* last = nullptr;
};

struct AttachmentPoint {
    bool toParent;
    VECTOR3 pos, dir, rot;  // exactly as last set
    char id[kAttachmentIdCapacity];
};

struct MeshSlot {
    MESHHANDLE mesh;  // from oapiLoadMeshGlobal; may be none
    WORD visibility;
};

// The host's standard scenario lines of a vessel.
enum StandardKey {
    kKeyStatus,
    kKeyPos,
    kKeyHeading,
    kKeyAlt,
    kKeyRPos,
    kKeyRVel,
    kKeyARot,
    kStandardKeyCount
};

struct StandardLines {
    std::string text[kStandardKeyCount];  // the line as read
    bool read[kStandardKeyCount] = {};
    bool changed[kStandardKeyCount] = {};  // the simulation set the value after loading
    std::vector<int> order;                // keys in the order they were read
};

// A line the default parser did not keep; named in a warning once it is gone for good.
struct DroppedLine {
    std::string text;
    bool reported = false;
};

// Where a landed vessel stands. Degrees and metres, as the scenario lines give them.
struct SurfaceSpot {
    double longitude = 0.0;
    double latitude = 0.0;
    double heading = 0.0;
    double altitude = 0.0;
};

// A docking port. Its handle (DOCKHANDLE) is the address of this record.
struct DockPort {
    VECTOR3 pos, dir, rot;  // vessel frame, as created
    uint32_t mate = 0;      // token of the vessel docked here; 0 = free (a deleted mate frees it)
    UINT matePort = 0;      // the mate's port
};

// A DOCKINFO line read with a vessel's scenario lines, linked once every vessel exists.
struct DockInfoEntry {
    UINT port = 0;
    UINT matePort = 0;
    std::string mate;  // the other vessel's name
};

// Where a walking crew vessel is going: a point in a reference vessel's frame.
struct WalkOrder {
    bool active = false;
    uint32_t reference = 0;  // token of the vessel whose frame the target is in
    VECTOR3 target{0, 0, 0};
};

struct VesselRecord {
    uint32_t token = 0;
    std::string name;
    std::string className;
    VESSEL* iface = nullptr;
    VESSEL2* callbacks = nullptr;  // iface as a VESSEL2, or none
    OvcExitFn exitFn = nullptr;    // the module's; none when the host made the interface

    bool landed = true;
    SurfaceSpot spot;                        // kept in step with pos and rot while landed
    VECTOR3 pos{0, 0, 0};                    // global, metres
    MATRIX3 rot{1, 0, 0, 0, 1, 0, 0, 0, 1};  // vessel frame -> global
    VECTOR3 vel{0, 0, 0};                    // global, m/s
    VECTOR3 angularVel{0, 0, 0};             // vessel frame, rad/s

    double emptyMass = 0.0;
    VesselDefinition definition;
    std::vector<MeshSlot> meshes;
    std::vector<Animation> animations;
    std::deque<AnimationComponent> components;  // of every animation; handles point at these
    std::vector<double> animationStates;  // by animation id, apart: SetAnimation touches only these
    UINT animationCount = 0;              // animationStates.size(), for SetAnimation's test
    bool animationStateRefused = false;   // a state that is no finite number was refused (told)
    std::vector<std::unique_ptr<AttachmentPoint>> attachments;  // creation order
    CallCounts calls;

    StandardLines standard;
    std::vector<std::string> parsed;   // every line handed to the default parser
    std::vector<DroppedLine> dropped;  // unknown lines handed to the default parser
    bool deletePending = false;
    bool ending = false;  // its ovcExit is running

    std::vector<std::unique_ptr<DockPort>> docks;  // creation order: port numbers
    std::vector<DockInfoEntry> dockInfo;           // read, not yet linked
    WalkOrder walk;
};

// --- scenario handles ------------------------------------------------------------------------

// A FILEHANDLE: lines to read one by one, or lines being written. Registered with the world
// while it lives, so that a stale handle names nothing.
struct ScenarioStream {
    const std::vector<std::string>* lines = nullptr;
    size_t next = 0;
    std::vector<char> current;  // writable copy of the line last handed out
    std::vector<std::string>* out = nullptr;
    size_t defaultBegin = 0;  // what SaveDefaultState wrote into `out`: [defaultBegin, defaultEnd)
    size_t defaultEnd = 0;
    bool defaultWritten = false;
};

// Registers a stream on the stack for its scope.
class StreamScope {
  public:
    explicit StreamScope(ScenarioStream* stream);
    ~StreamScope();
    StreamScope(const StreamScope&) = delete;
    StreamScope& operator=(const StreamScope&) = delete;

  private:
    ScenarioStream* stream_;
};

struct LineBuffer {
    std::vector<std::string> input;   // what oapiReadScenario_nextline hands out
    std::vector<std::string> output;  // what oapiWriteScenario_string wrote
    ScenarioStream stream;            // the handle points here
};

// --- libraries, classes, meshes, files -------------------------------------------------------

struct LoadedLibrary {
    std::string path;      // POSIX path it was opened from
    std::string fileName;  // last part of the path
    void* handle = nullptr;
    // The library's own exports asked for so far, by name (none: not one of its own). A
    // library's exports do not change while it is loaded.
    std::map<std::string, void*, std::less<>> exports;
};

struct ClassModule {
    void* library = nullptr;  // handle of the module's library
    OvcInitFn init = nullptr;
    OvcExitFn exit = nullptr;
};

// A vessel class, read once per run: its config's lines and its module.
struct VesselClass {
    std::vector<std::string> configLines;
    ClassModule module;  // none: the host's own VESSEL2
};

// One found entry of a directory search.
struct FoundEntry {
    std::string name;
    bool folder = false;
};

// One open FindFirstFileA search: the matching entries in the platform's order, and the next
// one to hand out.
struct FileSearch {
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

// --- frame and input -------------------------------------------------------------------------

struct InputBox {
    bool open = false;
    std::string title;
    std::string initialText;
    int width = 0;
    uint32_t owner = 0;  // token of the vessel that opened it, 0 = none
    InputBoxClbk callback = nullptr;
    void* userData = nullptr;
    uint64_t serial = 0;  // counts boxes opened, to see a box opened from a callback
    char answer[kInputAnswerCapacity] = {};
};

struct HudFrame {
    std::vector<TextCall> calls;          // the latest frame's TextOutA records
    size_t used = 0;                      // records filled in the frame being drawn
    std::vector<std::string> spareTexts;  // texts of records a shorter frame let go, for reuse
    bool drawing = false;                 // inside the focus vessel's clbkDrawHUD
    std::string text;                     // the frame's texts joined with " | "
    std::string reported;                 // text of the last HUD event
};

struct PendingDeletion {
    uint32_t token;
    OBJHANDLE alternative;
};

// The name and class name of a vessel that is gone: "" (a module may write into it).
extern char gNoName[1] SIM_INTERNAL;

// What the host knows of a token at a glance: its record, and what a scan over every vessel
// asks of each, kept beside it so that the answer costs one load.
struct alignas(32) TokenSlot {       // a power of two: a slot is found with one shift
    VesselRecord* record = nullptr;  // none once the vessel is gone
    VESSEL* iface = nullptr;         // the record's interface, or none
    char* className = gNoName;       // the record's class name
};

struct TargetedFault {
    Fault fault;
    std::string nameOrClass;
};

// --- the world -------------------------------------------------------------------------------

struct World {
    bool running = false;
    bool stopping = false;
    Options options;

    std::vector<std::unique_ptr<VesselRecord>> vessels;  // creation order
    std::vector<uint32_t> vesselTokens;                  // their tokens, by the same index
    const uint32_t* tokenList = nullptr;                 // vesselTokens' slots and their count
    uint32_t vesselCount = 0;
    // The vessels whose module the step calls, in creation order: a vessel the host made
    // itself does nothing after a step, so a step costs nothing for it. What each step calls
    // is its callbacks, or an idle vessel once it is marked for deletion (so the step loop
    // tests nothing); `stepped` holds the record at the same index.
    std::vector<VESSEL2*> steppers;
    std::vector<const VesselRecord*> stepped;
    std::vector<uint32_t> walkers;   // tokens of the vessels walking, in the order they set off
    std::vector<TokenSlot> byToken;  // index: token
    const TokenSlot* tokenTable = nullptr;  // byToken's slots and their count
    uint32_t tokenLimit = 0;
    std::map<std::string, VesselRecord*, CaseLess> byName;
    uint32_t bodyToken = 0;
    uint32_t focus = 0;               // token of the focus vessel, 0 = none
    const VESSEL* calling = nullptr;  // the vessel whose callback runs, if any

    double simTime = 0.0;
    double simStep = 0.0;
    double sysTime = 0.0;
    double warp = 1.0;
    double startMjd = kDefaultMjd;
    double mjd = kDefaultMjd;  // of the step being run
    std::mt19937 random;

    char debugLine[OAPI_DEBUGSTRING_CAPACITY] = {};
    char reportedDebug[OAPI_DEBUGSTRING_CAPACITY] = {};
    HudFrame hud;
    InputBox inputBox;

    int callbackDepth = 0;  // host callbacks into modules now running
    bool flushing = false;
    std::vector<PendingDeletion> pendingDeletions;

    std::vector<std::unique_ptr<LoadedLibrary>> libraries;          // loading order
    std::vector<std::pair<std::string, ClassModule>> classModules;  // by module path
    std::map<std::string, VesselClass, CaseLess> classes;           // by class name
    std::map<std::string, std::unique_ptr<Mesh>> meshes;            // by POSIX path
    std::map<std::string, MESHHANDLE, CaseLess> meshByName;         // names loaded
    std::map<std::string, std::string, CaseLess> failedMeshes;      // by name: why

    ScenarioFile scenario;                 // the last scenario loaded, for its other blocks
    std::vector<ScenarioStream*> streams;  // live scenario handles
    std::vector<std::unique_ptr<LineBuffer>> lineBuffers;
    std::vector<std::unique_ptr<FileSearch>> searches;

    bool faults[kFaultCount] = {};
    std::vector<TargetedFault> targetedFaults;
    bool faultArmed = false;  // some fault is on, for everything or aimed at a vessel

    EventSink eventSink = nullptr;
    void* eventUser = nullptr;
    std::vector<std::string> warnings;
    std::vector<FileOpen> fileOpens;
    HINSTANCE initialisedModule = nullptr;  // the last instance handed to InitLib
    int date2IntCalls = 0;
};

// The one world. A plain object of this library: reaching it costs no call and no guard.
extern World gWorld SIM_INTERNAL;
inline World& TheWorld() {
    return gWorld;
}

// --- handles ---
uint32_t NewToken();  // never the same twice in a process
// None for the body and for unknown handles.
inline VesselRecord* RecordOf(OBJHANDLE handle) {
    uint32_t token = HandleToU32(handle);
    return token < gWorld.tokenLimit ? gWorld.tokenTable[token].record : nullptr;
}
// Keeps the token's slot in step with the record's interface.
inline void NoteInterface(const VesselRecord& record) {
    gWorld.byToken[record.token].iface = record.iface;
}
inline OBJHANDLE HandleOf(const VesselRecord& record) {
    return HandleFromU32(record.token);
}
OBJHANDLE BodyHandle();
VesselRecord* FindRecordByName(const char* name);

// --- callbacks into modules ---
// Held while the host calls into a module (into `vessel`, when the call is a vessel's);
// deletions requested meanwhile wait until the outermost scope ends.
class CallbackScope {
  public:
    explicit CallbackScope(VesselRecord* vessel = nullptr);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

  private:
    const VESSEL* outerCalling_;
};
void FlushDeletions();
// The vessel whose callback runs, if any.
VesselRecord* CallingRecord();
// From now on the vessel's step calls its callbacks (a vessel of a module), or nothing.
void SetStepper(const VesselRecord* record, VESSEL2* callbacks);
bool DeleteVesselRecord(OBJHANDLE vessel, OBJHANDLE alternative);
void EndAllVessels();  // ovcExit for every vessel, no events
// A vessel that may still be called: not being deleted, not ending.
inline bool Callable(const VesselRecord* record) {
    return record && !record->deletePending && !record->ending;
}

// --- vessel creation ---
struct CreationRequest {
    const char* name;
    const char* className;
    const VESSELSTATUS* status;                     // none: default state (scenario vessels)
    const std::vector<std::string>* scenarioLines;  // none: not from a scenario
};
VesselRecord* CreateVesselRecord(const CreationRequest& request, std::string* error);

// --- vessel state ---
void ApplyStatus(VesselRecord* record, const VESSELSTATUS& status);
void FillStatus(const VesselRecord& record, VESSELSTATUS* status);
void PlaceOnSurface(VesselRecord* record, const SurfaceSpot& spot);
// Changes made by the simulation: they keep the landed spot in step and mark the standard
// lines that now need new text.
void MovePosition(VesselRecord* record, const VECTOR3& pos);
void TurnTo(VesselRecord* record, const MATRIX3& rot);

// --- class configs and libraries ---
// The class, read from Config/Vessels/<className>.cfg and its module loaded on first use.
const VesselClass* FindVesselClass(const std::string& className, std::string* error);
// dlopen once per path, DllMain attach. None with a message on failure.
LoadedLibrary* OpenLibrary(const std::string& posixPath, std::string* error);
LoadedLibrary* FindLibraryByHandle(void* handle);
LoadedLibrary* FindLibraryByFileName(const char* name);
// A symbol defined by the library itself (FindOwnExport), answered from the library's
// table of exports after the first time.
void* OwnExport(LoadedLibrary* library, const char* name);
void UnloadAllLibraries();
bool ActivatePlugins(std::string* error);  // host.cfg

// --- scenario lines ---
ScenarioStream* LiveStream(FILEHANDLE handle);  // none when the handle names no live stream
void ParseDefaultLine(VesselRecord* record, const char* line);
void WriteDefaultState(const VesselRecord& record, ScenarioStream* stream);
// The vessel's lines as its clbkSaveState writes them. With reportDropped, the lines it loaded
// and no longer writes are named in warnings (once each).
void SaveVesselLines(VesselRecord* record, std::vector<std::string>* out, bool reportDropped);

// --- frame ---
void DrawHudFrame();
void ReportDebugLine();
void ReportHud();
void CloseInputBoxOf(uint32_t owner);
bool SetFocusToken(uint32_t token);  // emits FOCUS when it changes; false for no vessel

// --- faults ---
bool FaultActive(Fault fault);
bool ArmedFaultFor(Fault fault, const char* name, const char* className);
// Also true when the fault is aimed at this name or this class. It runs on every
// oapiGetVesselInterface: while no fault is armed it is one test. Empty or null texts match
// nothing.
inline bool FaultActiveFor(Fault fault, const char* name, const char* className) {
    return gWorld.faultArmed && ArmedFaultFor(fault, name, className);
}

// --- events and warnings ---
void EmitEvent(const char* kind, const std::string& text);
// "keldron-sim: warning: <text>" on standard error, and kept for tests.
void Warn(const std::string& text);
// Tells, once per vessel, of a SetAnimation state that was refused as no finite number (NaN or
// infinite), which would carry into every group the animation moves.
void RefuseAnimationState(VesselRecord* record, UINT anim, double state);
// The text in double quotes, one line whatever it holds: a quote becomes \", a line end \n
// and any other control character \xNN. Backslashes stay as they are (host paths use them).
std::string Quoted(const std::string& text);

// --- docking and walking ---
// A DOCKINFO line's value ("PORT:OTHERPORT,OTHER"): kept for LinkScenarioDocks. False when it
// is not one.
bool ReadDockInfoLine(VesselRecord* record, const std::string& value);
// One DOCKINFO line per docked port, in port order.
void WriteDockInfoLines(const VesselRecord& record, std::vector<std::string>* out);
// Links the DOCKINFO entries of the vessels just loaded. False with a message naming the vessel
// when an entry names no vessel or port, or a port already taken by another.
bool LinkScenarioDocks(const std::vector<uint32_t>& loaded, std::string* error);
// Moves every walking crew vessel on by one step of `seconds`.
void AdvanceWalkers(double seconds);

}  // namespace sim
