// The airlock link: one record per crew-carrying vessel in the module-wide link table. It
// owns the vessel's "UMmu" attachment point, whose three vectors publish the airlock box,
// the airlock state and the free seats to the crew managers of other vessels, and it keeps
// the state of the arrival scan and of the crew-vessel spawn.
//
// Attachment convention (nine numbers, not geometry):
//   position  = (boxXMin, boxXMax, boxYMin)
//   direction = (boxYMax, boxZMin, boxZMax)
//   rotation  = (airlockState, auxParam, freeSeats)
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host_types.h"
#include "host/oapi.h"

class VESSEL;
struct CrewVesselEntry;

// The owner's frame as an arrival scan uses it, read once per scan.
struct OwnerFrame {
    const VESSEL* vessel;
    VECTOR3 global;  // the owner's global position, metres
    VECTOR3 local;   // that position in the owner's own frame
};
OwnerFrame OwnerFrameOf(const VESSEL& owner, OBJHANDLE ownerHandle);

// The link table is the module's own: it grows by blocks of this many records, so that every
// crew-carrying vessel has a record of its own for as long as it exists.
constexpr int32_t kAirlockLinkCount = 100;
// Blocks the table may grow to (crew-carrying vessels at one time: 100 per block). With every
// record held, a further Attach is refused: two vessels never share a record.
constexpr int32_t kMaxAirlockLinkBlocks = 4096;
constexpr size_t kArrivalNameCapacity = 40;
constexpr size_t kSpawnedNameCapacity = 48;  // a crew vessel's name with its suffix

// Id of the airlock attachment point (a point for child vessels).
constexpr char kAirlockAttachmentId[] = "UMmu";
// The crew plug-in's library file, tested for presence only.
constexpr char kCrewPluginFile[] = "modules\\UMmu.dll";

// Values that InitLink gives.
constexpr int32_t kInitialAuxParam = 1000;
constexpr int32_t kInitialFreeSeats = 1000;
constexpr int32_t kInitialArrivalWeight = 60;  // kg

// Result of InitLink (and Attach) when the crew plug-in's file is absent.
constexpr int32_t kCrewPluginAbsent = -999;

// Results of SpawnCrewVessel.
enum SpawnResult : int32_t {
    kSpawnedCrewVessel = 1,         // EVA or ejection: the crew vessel exists
    kSpawnedTransfer = 2,           // the transfer vessel exists
    kSpawnTransferUnreachable = 3,  // no interface for the new transfer vessel
    kSpawnNotCreated = 0,           // the host made no crew vessel
    kSpawnPeerNoAirlock = -1,       // the docked vessel has no usable crew airlock
    kSpawnPeerAirlockClosed = -2,   // the docked vessel's crew airlocks are closed
    kSpawnNoInterface = -3,         // this or the docked vessel's interface is missing
    // A transfer vessel, to the docked vessel or to any other, still waits to be taken aboard.
    kSpawnTransferPending = -4,
    // The docked vessel's name does not survive in a transfer vessel's name (too long, or blanks).
    kSpawnPeerNameUnusable = -5,
    // The hand-off file could not be written whole (a read-only or full tree): no crew vessel
    // was made, since it would take another member's record or none.
    kSpawnHandoffUnwritten = -6,
};

// Results of ScanArrivals.
enum ScanResult : int32_t {
    kScanNothing = 0,
    kScanWalkedIn = 1,
    kScanTransfer = 2,
    kScanNoOwner = -3,
    // A crew vessel in the airlock box, or a transfer vessel addressed to this vessel, that the
    // vessel cannot take: no seat left. It stays where it is. Given once per crew vessel.
    kScanRefusedFull = 3,
    // A transfer vessel addressed to this vessel whose transfer file is missing or short: nobody
    // can be enrolled from it, and it stays where it is. Given once per transfer vessel.
    kScanTransferUnreadable = 4,
};

constexpr double kArrivalScanPeriod = 0.25;  // s of simulation time between arrival scans

struct AirlockLink {
    int32_t transferDockIndex = 0;      // docking port looked at for transfers; always 0
    OBJHANDLE arrivedVessel = nullptr;  // crew vessel found in the box, kept for PollArrivals
    int32_t arrivalMode = 0;  // 1: the scan itself takes an arrival aboard; 0: it keeps it
    VESSEL* vesselInterface = nullptr;             // the owning vessel's interface
    double scanTimer = 0;                          // s accumulated toward the next arrival scan
    OBJHANDLE vessel = nullptr;                    // the owning vessel
    ATTACHMENTHANDLE airlockAttachment = nullptr;  // the owner's "UMmu" point, once created
    int32_t noTransfer = 0;  // 1 while an ejection spawns: no docked-peer transfer
    int32_t boxDefined = 0;  // 1 once SetBox succeeded
    // The vessel's airlock, 0 closed, 1 open: its one state, published, and read by EVA, the
    // arrival scan and the vessel (CrewManager::AirlockState). Closed until SetBox.
    int32_t airlockState = 0;
    float boxXMin = 0;  // airlock box, metres, owner's frame; inside means strictly between
    float boxXMax = 0;
    float boxYMin = 0;
    float boxYMax = 0;
    float boxZMin = 0;
    float boxZMax = 0;
    char arrivalName[kArrivalNameCapacity] = {};  // vessel name of the last arrival
    int32_t arrivalAge = 0;
    int32_t arrivalPulse = 0;
    int32_t arrivalWeight = 0;  // kg
    int32_t auxParam = 0;       // published; never read back by the crew manager
    int32_t freeSeats = 0;      // published: seatLimit - memberCount
    int32_t ejecting = 0;       // 1 while an ejection spawns; goes into the hand-off record
    // Added after the record's fields: the crew vessel the last scan left waiting (no seat, or
    // an unreadable transfer file) and its name, so that the user is told of it once while the
    // free seats and the airlock stay as they are.
    OBJHANDLE refusedVessel = nullptr;
    char refusedName[kArrivalNameCapacity] = {};
    // The name the latest SpawnCrewVessel gave the crew vessel it created.
    char spawnedName[kSpawnedNameCapacity] = {};

    // Resets the record for that vessel. 1 bound; -1 null handle or no vessel interface;
    // -999 crew plug-in file absent.
    int32_t InitLink(OBJHANDLE owner);
    // Validates and stores the box and state, then creates or updates the attachment point.
    // 1 set; -1 an upper bound below its lower bound, a state other than 0 and 1, or no
    // vessel interface (nothing stored).
    int32_t SetBox(int32_t state, float xMin, float xMax, float yMin, float yMax, float zMin,
                   float zMax);
    // Store and publish; -1 with nothing stored while the attachment or interface is missing.
    int32_t SetFreeSeats(int32_t seats);
    int32_t SetAuxParam(int32_t value);
    // -1 while no box is defined.
    int32_t SetArrivalMode(int32_t mode);
    // Forgets the owner, its interface and attachment, so that nothing publishes onto a vessel
    // that is gone (ReleaseLinkRecord, for the holder only).
    void Release();
    void SetEjecting(int32_t value) { ejecting = value; }
    void SetNoTransfer(int32_t value) { noTransfer = value; }

    int32_t ArrivalAge() const { return arrivalAge; }
    int32_t ArrivalPulse() const { return arrivalPulse; }
    int32_t ArrivalWeight() const { return arrivalWeight; }

    // --- EVA and transfer (eva.cpp, spawn.cpp) ---
    // The free seats published by the vessel docked at that port (its first "UMmu" point for
    // children), or -1 when there is none or nothing usable is docked.
    int32_t PeerFreeSeats(int32_t port) const;
    // Creates the crew vessel of one leaving member: a transfer vessel in the docked vessel's
    // airlock, or a walking crew vessel at `position` (absent: the origin) with `velocity`
    // (absent: none) added, turned by `rotation`. Writes the hand-off file first. Results above.
    SpawnResult SpawnCrewVessel(const char* tag, int32_t age, int32_t resource, int32_t pulse,
                                int32_t weight, const char* mesh, const VECTOR3* position,
                                const VECTOR3* rotation, const VECTOR3* velocity);
    // Turns a new vessel by the angles (radians): R0 * Rx(a) * Ry(b) * Rz(c).
    void ApplySpawnRotation(const VECTOR3& angles, OBJHANDLE newVessel) const;

    // --- arrivals (arrivals.cpp) ---
    // At most once per kArrivalScanPeriod: finds a walking crew vessel in the airlock box, or a
    // transfer vessel addressed to this vessel. Results above; a vessel that the link's free
    // seats cannot take is left where it is.
    ScanResult ScanArrivals();
    // The scan timer advanced by the last step's length: true when a scan is due now (and the
    // timer starts again from 0). Inline: every step of every manager with an open airlock
    // asks it, and nearly always it is not due.
    bool AdvanceScanTimer() {
        scanTimer += oapiGetSimStep();
        if (!(scanTimer > kArrivalScanPeriod)) return false;
        scanTimer = 0;
        return true;
    }
    // ScanArrivals once its timer has run: the airlock and the owner checked, then the scan.
    ScanResult ScanDue();
    // The scan's look at the crew vessels of the simulation, once it is due: those within
    // reach of the airlock box and the transfer vessels, from the step's shared list.
    ScanResult ScanVessels();
    // The same as a walk over every vessel of the simulation (when the list overflows).
    ScanResult ScanEveryVessel();
    // One crew vessel as the scan meets it: true when the scan ends there, with its result.
    bool LookAtCrewVessel(const CrewVesselEntry& crewVessel, const OwnerFrame& owner,
                          ScanResult* result);
    // LookAtCrewVessel for a transfer vessel: the scan ends at one addressed to this vessel.
    bool LookAtTransferVessel(OBJHANDLE crewVessel, ScanResult* result);
    // A walking crew vessel in the box and a seat for its member: takes it aboard.
    ScanResult TakeWalker(OBJHANDLE crewVessel, const VESSEL& crew, ATTACHMENTHANDLE dataPoint);
    // A transfer vessel addressed to this vessel: takes it, or leaves it waiting (no seat, or
    // its transfer file cannot be read).
    ScanResult TakeTransfer(OBJHANDLE crewVessel);
    // The scan's result, with a refusal given only for a crew vessel that the last scan did
    // not already refuse (kScanNothing then).
    ScanResult Refused(OBJHANDLE crewVessel, ScanResult result);
    // Fills the arrival fields from a walking crew vessel and its "U-Mm" point.
    void ReadArrivingMember(const VESSEL& crewVessel, ATTACHMENTHANDLE dataPoint);
    // Deletes the crew vessel now (arrival mode 1) or keeps it for PollArrivals (mode 0).
    void TakeAboard(OBJHANDLE crewVessel);

    // The three vectors of the attachment convention from the current fields.
    void PublishedVectors(VECTOR3* position, VECTOR3* direction, VECTOR3* rotation) const;
    // Writes the three vectors to the attachment point (it must exist).
    void Publish() const;
};

// The module-wide table of links, shared by every crew manager of the process: blocks of
// kAirlockLinkCount records, the first one static, the others made as vessels need them and
// kept until the module is unloaded. `held` marks the records that a vessel holds; a record's
// `generation` changes whenever it is taken or given back, so that a handle to an earlier
// holding finds nothing.
struct AirlockLinkBlock {
    AirlockLink links[kAirlockLinkCount];
    bool held[kAirlockLinkCount];
    uint32_t generation[kAirlockLinkCount];
};
extern AirlockLinkBlock* g_airlockLinkBlocks[kMaxAirlockLinkBlocks];
extern int32_t g_airlockLinkRecords;  // records in the blocks made so far

// One vessel's hold on a record of the table: the record's index and its generation when the
// vessel took it. AirlockLinkHandle{} holds nothing.
struct AirlockLinkHandle {
    int32_t index = -1;
    uint32_t generation = 0;
};

// The record the handle holds, or null when the handle holds none (never held, given back, or
// taken since by another vessel). Inline: every step of every crew manager reaches its link
// through it.
inline AirlockLink* FindAirlockLink(AirlockLinkHandle handle) {
    if (handle.index < 0 || handle.index >= g_airlockLinkRecords) return nullptr;
    AirlockLinkBlock& block = *g_airlockLinkBlocks[handle.index / kAirlockLinkCount];
    const int32_t at = handle.index % kAirlockLinkCount;
    if (!block.held[at] || block.generation[at] != handle.generation) return nullptr;
    return &block.links[at];
}
// Record `index` of the table, held or not; null outside the records made so far.
AirlockLink* AirlockLinkAt(int32_t index);
// Whether a vessel holds record `index`.
bool AirlockLinkHeld(int32_t index);
// The record the next successful Attach takes: the first one that no vessel holds, in index
// order (a new block is made when all are held); -1 when every record of the largest table is
// held. Records are held in order 0, 1, 2 ... while no vessel goes.
int32_t NextLinkIndex();
// The vessel whose Attach just bound record `index` (free) holds it now: its handle.
AirlockLinkHandle HoldLinkRecord(int32_t index);
// The vessel that holds the record is going: the record stops reaching it, its taken-aboard
// notes are forgotten and it is free for the next Attach. Nothing happens unless the handle
// still holds it.
void ReleaseLinkRecord(AirlockLinkHandle handle);
// True once an Attach has succeeded in this process.
bool AnyLinkHeldYet();

// A crew vessel taken aboard by `taker`'s vessel in this step: until the host deletes it at the
// step's end, no other scan takes it too. False when no more can be noted this step (the
// caller then leaves the crew vessel for a later step).
bool NoteTakenAboard(OBJHANDLE crewVessel, const AirlockLink* taker);
// The crew vessels `taker` noted are gone: called at its next poll and when it goes.
void ForgetTakenAboard(const AirlockLink* taker);
// Crew vessels noted by NoteTakenAboard and not yet forgotten, of every taker.
extern int32_t g_takenCount;

// True while a transfer vessel ("UMmuT" + the receiver's name) that can still arrive stands
// anywhere in the simulation: its member is on the way, and the one transfer file is theirs.
// One that cannot arrive (CanTransferArrive) holds up nobody; `sender`, the vessel about to
// send, keeps the record such a one's file holds.
bool TransferOnItsWay(OBJHANDLE sender);

// 1 when the crew plug-in's file can be opened for reading, -999 when not.
int32_t CrewPluginPresent();

// out := a * b for 3x3 matrices; out may be a or b.
void MultiplyMatrix3(MATRIX3& out, const MATRIX3& a, const MATRIX3& b);

// A number that another vessel published, truncated toward zero; NaN gives 0 and values
// beyond the 32-bit range give its nearest end.
int32_t TruncateToInt32(double value);
