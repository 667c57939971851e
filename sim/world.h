// The headless host's world: vessels and their records, the body they sit on, clocks, the
// head-up display frame, the open input box and the libraries loaded. One per process; every
// host function works on it. Internal to sim/.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/oapi.h"
#include "host/vessel.h"
#include "sim/geometry.h"
#include "sim/scenario_file.h"
#include "sim/sim.h"

namespace sim {

constexpr double kBodyRadius = 6371010.0;  // metres, the body "Earth"
constexpr const char* kBodyName = "Earth";
constexpr double kDefaultMjd = 51544.5;  // days; start date when the scenario names none
constexpr double kSecondsPerDay = 86400.0;
constexpr size_t kAttachmentIdCapacity = 32;  // characters + terminator
constexpr size_t kInputAnswerCapacity = 256;  // typed answer + terminator

struct AnimationComponent {
    double state0, state1;              // the animation state range the component runs over
    const MGROUP_TRANSFORM* transform;  // the module's, kept alive by it
};

struct Animation {
    double state;
    std::vector<std::unique_ptr<AnimationComponent>> components;  // handles point at these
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
    std::vector<std::unique_ptr<AttachmentPoint>> attachments;  // creation order

    StandardLines standard;
    std::vector<std::string> extraLines;  // lines the default parser keeps verbatim
    bool deletePending = false;
    bool ending = false;  // its ovcExit is running

    std::vector<std::unique_ptr<DockPort>> docks;  // creation order: port numbers
    std::vector<DockInfoEntry> dockInfo;           // read, not yet linked
    WalkOrder walk;
};

// A FILEHANDLE: lines to read one by one, or lines being written.
struct ScenarioStream {
    const std::vector<std::string>* lines = nullptr;
    size_t next = 0;
    std::vector<char> current;  // writable copy of the line last handed out
    std::vector<std::string>* out = nullptr;
    // What SaveDefaultState wrote into `out`: [defaultBegin, extrasEnd), its kept extra lines
    // from extrasBegin on. A line of the same key that the vessel writes itself replaces them.
    size_t defaultBegin = 0;
    size_t extrasBegin = 0;
    size_t extrasEnd = 0;
};

struct LoadedLibrary {
    std::string path;      // POSIX path it was opened from
    std::string fileName;  // last part of the path
    void* handle = nullptr;
};

struct ClassModule {
    OvcInitFn init = nullptr;
    OvcExitFn exit = nullptr;
};

struct InputBox {
    bool open = false;
    std::string title;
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

struct World {
    bool running = false;
    bool stopping = false;
    Options options;

    std::vector<std::unique_ptr<VesselRecord>> vessels;  // creation order
    std::vector<VesselRecord*> byToken;                  // index: token; none when gone
    uint32_t bodyToken = 0;
    uint32_t focus = 0;  // token of the focus vessel, 0 = none

    double simTime = 0.0;
    double simStep = 0.0;
    double sysTime = 0.0;
    double warp = 1.0;
    double startMjd = kDefaultMjd;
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

    ScenarioFile scenario;  // the last scenario loaded, for its other blocks
};

World& TheWorld();

// --- handles ---
uint32_t NewToken();                       // never the same twice in a process
VesselRecord* RecordOf(OBJHANDLE handle);  // none for the body and for unknown handles
OBJHANDLE HandleOf(const VesselRecord& record);
OBJHANDLE BodyHandle();
VesselRecord* FindRecordByName(const char* name);

// --- callbacks into modules ---
// Held while the host calls into a module; deletions requested meanwhile wait until the
// outermost scope ends.
class CallbackScope {
  public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};
void FlushDeletions();
bool DeleteVesselRecord(OBJHANDLE vessel, OBJHANDLE alternative);
void EndAllVessels();  // ovcExit for every vessel, no events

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
// Reads Config/Vessels/<className>.cfg; moduleName is empty when the class names none.
bool ReadClassConfig(const std::string& className, std::vector<std::string>* lines,
                     std::string* moduleName, std::string* error);
bool LoadClassModule(const std::string& className, const std::string& moduleName,
                     ClassModule* module, std::string* error);
// dlopen once per path, DllMain attach. None with a message on failure.
LoadedLibrary* OpenLibrary(const std::string& posixPath, std::string* error);
LoadedLibrary* FindLibraryByHandle(void* handle);
LoadedLibrary* FindLibraryByFileName(const char* name);
// A symbol defined by the library itself (not by a library it depends on).
void* FindOwnExport(void* handle, const char* name);
void UnloadAllLibraries();
bool ActivatePlugins(std::string* error);  // host.cfg

// --- scenario lines ---
void ParseDefaultLine(VesselRecord* record, const char* line);
void WriteDefaultState(const VesselRecord& record, ScenarioStream* stream);
void SaveVesselLines(VesselRecord* record, std::vector<std::string>* out);

// --- frame ---
void DrawHudFrame();
void ReportDebugLine();
void ReportHud();
void ResetHud();
void ResetInputBox();
bool SetFocusToken(uint32_t token);  // emits FOCUS when it changes; false for no vessel

// --- events ---
void EmitEvent(const char* kind, const std::string& text);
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
