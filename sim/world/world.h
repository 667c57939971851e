// The headless host's world: everything of one run. Vessels and their records, the body they
// sit on, clocks, the head-up display frame, the open input box, libraries, classes and meshes
// loaded, open file searches and line buffers, the event sink and the hooks of a listener (the
// tree root and its path cache are the platform layer's, host_path.h; what tests record is the
// recorder's, beside the world). One per process; Stop puts it back to its first state.
// Internal to sim/ (the face, face/, includes it; it includes nothing of the face): the records
// of each topic and what works on them have headers of their own beside this one.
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
#include "sim/formats/mesh_file.h"
#include "sim/formats/scenario_file.h"
#include "sim/world/class_loader.h"
#include "sim/world/file_search.h"
#include "sim/world/hud.h"
#include "sim/world/input_box.h"
#include "sim/world/libraries.h"
#include "sim/world/run_options.h"
#include "sim/world/scenario_streams.h"
#include "sim/world/vessel_changes.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world_hooks.h"

#if defined(_WIN32)
#define SIM_INTERNAL
#else
#define SIM_INTERNAL __attribute__((visibility("hidden")))
#endif

namespace sim {

constexpr double kBodyRadius = 6371010.0;  // metres, the body "Earth"
constexpr const char* kBodyName = "Earth";
constexpr double kDefaultMjd = 51544.5;  // days; start date when the scenario names none
constexpr double kSecondsPerDay = 86400.0;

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

struct PendingDeletion {
    uint32_t token;
    OBJHANDLE alternative;
};

// A vessel that changed since the last look, with its record while it lives.
struct ListedChange {
    uint32_t token;
    VesselRecord* record;  // none once the vessel is gone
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
    // Vessels created, deleted, or whose animations, attachment points or empty mass were set
    // since those who show the world last looked (TakeChanges): each token once.
    std::vector<ListedChange> changedVessels;
    std::vector<ChangedVessel> takenChanges;  // room for what the last TakeChanges gave
    bool vesselListChanged = false;           // a vessel created or gone since then
    std::vector<uint32_t> walkers;  // tokens of the vessels walking, in the order they set off
    // The slots of this world's tokens, indexed from its first token (the body's): tokens run on
    // across the process, a world's table holds only the tokens it gave out.
    std::vector<TokenSlot> byToken;         // index: token - firstToken
    const TokenSlot* tokenTable = nullptr;  // byToken's slots and their count
    uint32_t tokenLimit = 0;
    uint32_t firstToken = 0;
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
    std::map<std::string, std::unique_ptr<Mesh>> meshes;            // by file (meshes.cpp)
    std::map<std::string, MESHHANDLE, CaseLess> meshByName;         // names loaded
    std::map<std::string, std::string, CaseLess> failedMeshes;      // by name: why

    ScenarioFile scenario;                  // the last scenario loaded, for its other blocks
    std::deque<std::string> scenarioPaths;  // every scenario file loaded, named in warnings
    std::vector<ScenarioStream*> streams;   // live scenario handles
    std::vector<std::unique_ptr<LineBuffer>> lineBuffers;
    std::vector<std::unique_ptr<FileSearch>> searches;

    EventSink eventSink = nullptr;
    void* eventUser = nullptr;
    WorldHooks hooks;  // the listener beside the world, if any
};

// The one world. A plain object of this library: reaching it costs no call and no guard.
extern World gWorld SIM_INTERNAL;
inline World& TheWorld() {
    return gWorld;
}

// --- handles ---
uint32_t NewToken();  // never the same twice in a process, never 0
// The slot of a token in this world's table; at or past tokenLimit for a token of an earlier
// world (unsigned, it comes out huge), for 0 and for unknown handles.
inline uint32_t SlotOf(uint32_t token) {
    return token - gWorld.firstToken;
}
// None for the body and for unknown handles.
inline VesselRecord* RecordOf(OBJHANDLE handle) {
    uint32_t slot = SlotOf(HandleToU32(handle));
    return slot < gWorld.tokenLimit ? gWorld.tokenTable[slot].record : nullptr;
}
// Keeps the token's slot in step with the record's interface.
inline void NoteInterface(const VesselRecord& record) {
    gWorld.byToken[SlotOf(record.token)].iface = record.iface;
}
// Lists the vessel among those changed since the last look, once, with what changed.
inline void NoteChange(VesselRecord* record, uint32_t change) {
    record->changes |= change;
    if (record->changeListed) return;
    record->changeListed = true;
    record->changeSlot = static_cast<uint32_t>(gWorld.changedVessels.size());
    gWorld.changedVessels.push_back(ListedChange{record->token, record});
}
// The same for an animation whose state was set, noting which.
inline void NoteAnimationSet(VesselRecord* record, UINT anim) {
    record->animationsSet |= uint64_t{1} << (anim % 64);
    NoteChange(record, kAnimationSet);
}
inline OBJHANDLE HandleOf(const VesselRecord& record) {
    return HandleFromU32(record.token);
}
OBJHANDLE BodyHandle();
inline VesselRecord* FocusRecord() {  // none when no vessel has the focus
    return RecordOf(HandleFromU32(gWorld.focus));
}
VesselRecord* FindRecordByName(const char* name);

bool SetFocusToken(uint32_t token);  // emits FOCUS when it changes; false for no vessel

// Whether the listener wants this operation to fail, for everything or for this vessel name
// or class (none: no name, no class). While no fault is armed it is one test.
inline bool Refused(Fault fault, const char* name = nullptr, const char* className = nullptr) {
    return gWorld.hooks.refuses && gWorld.hooks.refuses(fault, name, className);
}

}  // namespace sim
