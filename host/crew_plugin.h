// What the crew plug-in shares with vessel modules: the action-area table that it owns and
// whose address its library exports, and the hand-off record it reads for a new crew vessel.
// Both layouts are fixed byte for byte (little-endian, 32-bit handles, 64-bit doubles).
#pragma once

#include <cstddef>
#include <cstdint>

// Library of the crew plug-in and its export that returns the ActionAreaTable.
#define CREW_PLUGIN_LIBRARY "Modules\\Ummu.dll"
#define CREW_PLUGIN_TABLE_EXPORT "GetActionStructureAdress"
// Class name of the walking crew vessels.
#define CREW_VESSEL_CLASS "UMmu"
// Every crew vessel's class name begins with this, letter case as written.
constexpr char kCrewClassPrefix[] = "UMmu";
// Id of the point for parents a crew vessel carries last, with (age, pulse, weight) in its
// position vector: how a crew module recognises a crew vessel and reads its member.
constexpr char kCrewDataPointId[] = "U-Mm";
// Name prefix of a transfer vessel: "UMmuT" and the whole name of the vessel it goes to,
// letter case as written.
constexpr char kTransferVesselPrefix[] = "UMmuT";
// Hand-off files: for EVA and ejection, and for a transfer to a docked vessel.
#define CREW_HANDOFF_FILE "config\\UMmutmp.cfg"
#define CREW_TRANSFER_FILE "config\\UMmutmpT.cfg"

constexpr int kActionAreaRecords = 2000;
constexpr size_t kActionAreaSoundCapacity = 100;
constexpr size_t kActionAreaTextCapacity = 52;

#pragma pack(push, 4)
struct ActionArea {
    int32_t inUse;   // 1 in use, 0 free (any other value counts as taken)
    uint32_t owner;  // 32-bit form of the declaring vessel's handle
    double centreX;  // owner's frame, metres
    double centreY;
    double centreZ;
    double radius;                         // metres, at least 1
    int32_t areaId;                        // chosen by the owner; owner and id identify the record
    int32_t option;                        // the plug-in's, stored unchanged
    char sound[kActionAreaSoundCapacity];  // sound file name, zero-filled after the text
    char text[kActionAreaTextCapacity];    // zero-filled after the text
    unsigned char pluginData[284];         // the plug-in's; never written by vessel modules
};

struct ActionAreaTable {
    ActionArea records[kActionAreaRecords];
    unsigned char pluginData[968];  // the plug-in's; never read or written by vessel modules
    int32_t registrations;          // one more for every record taken into use
    uint32_t triggerVessel;         // 32-bit handle of the vessel whose area fired; 0 = none
    int32_t triggerId;              // the id of that area
};
#pragma pack(pop)

static_assert(sizeof(ActionArea) == 484, "ActionArea layout");
static_assert(offsetof(ActionArea, inUse) == 0, "ActionArea layout");
static_assert(offsetof(ActionArea, owner) == 4, "ActionArea layout");
static_assert(offsetof(ActionArea, centreX) == 8, "ActionArea layout");
static_assert(offsetof(ActionArea, centreY) == 16, "ActionArea layout");
static_assert(offsetof(ActionArea, centreZ) == 24, "ActionArea layout");
static_assert(offsetof(ActionArea, radius) == 32, "ActionArea layout");
static_assert(offsetof(ActionArea, areaId) == 40, "ActionArea layout");
static_assert(offsetof(ActionArea, option) == 44, "ActionArea layout");
static_assert(offsetof(ActionArea, sound) == 48, "ActionArea layout");
static_assert(offsetof(ActionArea, text) == 148, "ActionArea layout");
static_assert(offsetof(ActionArea, pluginData) == 200, "ActionArea layout");
static_assert(offsetof(ActionAreaTable, pluginData) == 968000, "ActionAreaTable layout");
static_assert(offsetof(ActionAreaTable, registrations) == 968968, "ActionAreaTable layout");
static_assert(offsetof(ActionAreaTable, triggerVessel) == 968972, "ActionAreaTable layout");
static_assert(offsetof(ActionAreaTable, triggerId) == 968976, "ActionAreaTable layout");
static_assert(sizeof(ActionAreaTable) == 968980, "ActionAreaTable layout");

typedef ActionAreaTable* (*GetActionStructureAdressFn)();

constexpr size_t kHandoffNameCapacity = 40;

// One record is the whole content of a hand-off file: no header, no version.
struct EvaHandoffRecord {
    char name[kHandoffNameCapacity];  // "UMmu_" + tag, at most 38 characters
    char mesh[kHandoffNameCapacity];  // crew vessel mesh, at most 38 characters
    int32_t age;                      // 0..120
    int32_t pulse;                    // 0..140
    int32_t resource;                 // 0..4000
    int32_t weight;                   // kg, truncated
    int32_t reserved;                 // always 0
    int32_t ejected;                  // 1 ejected, 0 EVA or transfer
};

static_assert(sizeof(EvaHandoffRecord) == 104, "EvaHandoffRecord layout");
static_assert(offsetof(EvaHandoffRecord, mesh) == 40, "EvaHandoffRecord layout");
static_assert(offsetof(EvaHandoffRecord, age) == 80, "EvaHandoffRecord layout");
static_assert(offsetof(EvaHandoffRecord, pulse) == 84, "EvaHandoffRecord layout");
static_assert(offsetof(EvaHandoffRecord, resource) == 88, "EvaHandoffRecord layout");
static_assert(offsetof(EvaHandoffRecord, weight) == 92, "EvaHandoffRecord layout");
static_assert(offsetof(EvaHandoffRecord, reserved) == 96, "EvaHandoffRecord layout");
static_assert(offsetof(EvaHandoffRecord, ejected) == 100, "EvaHandoffRecord layout");
