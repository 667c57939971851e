// The crew module's chief header: the per-vessel CrewManager, the roster record CrewMember
// and the operations a vessel module calls. A value-initialised CrewManager{} is a new
// manager: readyFlags 0 and an empty roster. Nearly every operation refuses until
// readyFlags is 3 (Attach, then SetAirlockBox).
//
// [SECTIONS]  limits | CrewMember | CrewManager: set-up, roster, action areas, scenario lines |
//             free functions
#pragma once

#include <cstddef>
#include <cstdint>

#include "crew/airlock_link.h"
#include "crew/crew_version.h"
#include "crew/kept_crew_lines.h"
#include "host/crew_plugin.h"
#include "host/handle32.h"
#include "host/host_types.h"

// --- limits -----------------------------------------------------------------------------------
constexpr int32_t kRosterCapacity = 100;
constexpr size_t kMemberNameCapacity = 40;
constexpr size_t kMemberNameMaxChars = 25;  // longer names are cut
constexpr size_t kMemberRoleCapacity = 8;
constexpr size_t kMemberRoleMaxChars = 4;   // longer role codes are cut
constexpr size_t kLookupNameMaxChars = 39;  // names of 40 or more characters find nobody
constexpr size_t kEvaMeshNameCapacity = 200;
constexpr size_t kEvaMeshOverrideMaxChars = 150;
constexpr size_t kEmptyTextCapacity = 2;
constexpr size_t kMovedNameCapacity = 50;  // lastDepartureName, lastArrivalName

constexpr uint32_t kReadyAttached = 1;    // readyFlags bit: Attach succeeded
constexpr uint32_t kReadyAirlockBox = 2;  // readyFlags bit: airlock box defined
constexpr uint32_t kReady = kReadyAttached | kReadyAirlockBox;

constexpr int32_t kDefaultSeatLimit = 8;
constexpr int32_t kMinSeatLimit = 1;
constexpr int32_t kMaxSeatLimit = 100;
constexpr int32_t kEvaHandoffValue = 100;  // resource value handed to every crew vessel
constexpr double kCrewNoticeSeconds = 20;  // host system time the install notice runs

constexpr int32_t kMinAge = 1, kMaxAge = 140;  // years
constexpr int32_t kMinPulse = 0, kMaxPulse = 180;
constexpr int32_t kMinWeight = 5, kMaxWeight = 300;  // kg

// An action area's radius must be at least this, in metres.
constexpr double kMinActionAreaRadius = 1;
// New records one manager may take after an Attach (the 32nd is refused).
constexpr int32_t kMaxActionAreasPerManager = 31;
// Text limits of an action area record: new record / overwrite of an existing one.
constexpr size_t kNewAreaSoundMaxChars = 98, kNewAreaTextMaxChars = 50;
constexpr size_t kOverwriteAreaSoundMaxChars = 99, kOverwriteAreaTextMaxChars = 51;

// Results of SendOnEva and EjectMember.
enum EvaResult : int32_t {
    kEvaDone = 1,       // the member left on EVA (or was ejected)
    kTransferDone = 2,  // the member was transferred to the docked vessel
    kEvaNobodyAboard = 0,
    kEvaAirlockClosed = -1,  // this vessel's airlock is closed
    kEvaPeerAirlockClosed = -2,
    kEvaPeerFull = -3,         // the docked vessel has no free seat
    kEvaNoSuchMember = -4,     // name absent, over 39 characters, or nobody's
    kEvaPeerWithoutCrew = -5,  // the docked vessel has no usable crew airlock
    kEvaFailed = -6,           // not ready, or no crew vessel was made
    // A transfer vessel has not been taken aboard yet, here or anywhere else in the simulation:
    // a second transfer would overwrite the one transfer file that the first one's member is in.
    kEvaTransferPending = -7,
    // The docked vessel's name cannot be carried in a transfer vessel's name (over 33 characters,
    // or blanks, which become '_'): that transfer vessel would never arrive.
    kEvaPeerNameUnusable = -8,
    // The hand-off file that tells the crew vessel who it is could not be written whole (a
    // read-only or full tree): nobody left, the member is still aboard.
    kEvaHandoffUnwritten = -9,
};

// Results of PollArrivals: positive only when a member came aboard.
enum ArrivalResult : int32_t {
    kArrivalNotReady = -1,
    kNoArrival = 0,
    kArrivalWalkedIn = 1,     // through the airlock
    kArrivalTransferred = 2,  // from a docked vessel
    // A crew vessel waits in the airlock, or a transfer vessel for this vessel waits, and no seat
    // is left: nobody came aboard. Told once per crew vessel; LastRefusedName() names it.
    kArrivalRefusedFull = -2,
    // A transfer vessel for this vessel waits and its transfer file is missing or short: nobody
    // came aboard, and the transfer vessel stays. Told once; LastRefusedName() names it.
    kArrivalTransferUnreadable = -3,
};

// Results of TakeScenarioLine.
enum ScenarioLineResult : int32_t {
    kScenarioLineNotCrew = 0,  // not the crew's: the vessel passes it on
    kScenarioLineMember = 1,   // a member was added
    kScenarioLineKept = 2,     // kept by the crew module, to be written back
    // A transfer this vessel sent that was on its way at the save: its transfer file is written
    // again from the line.
    kScenarioLineTransfer = 3,
};

// Longest name of a docked vessel that a transfer vessel's name "UMmuT" + name can carry.
constexpr size_t kTransferPeerNameMaxChars = 33;

// Download address of the crew plug-in shown in the install notice.
constexpr char kCrewPluginDownloadAddress[] = "http://example.invalid/crew-plugin";

// Scenario key of the crew lines, one line per member: "UMMUCREW role-name-age-pulse-weight".
constexpr char kCrewLineKey[] = "UMMUCREW";

// --- CrewMember -------------------------------------------------------------------------------
// CrewMember{} is an empty record: every field zero.
struct CrewMember {
    char name[kMemberNameCapacity];  // at most 25 characters: letters, digits, blanks
    int32_t age;                     // years, 1..140
    int32_t pulse;                   // 0..180
    double weight;                   // kg, a whole number 5..300
    char role[kMemberRoleCapacity];  // role code of at most 4 characters; may be empty
};

// The roster's slots, taken from the heap as the seats need them: room for the seat limit (or
// the members aboard, when more) is made when the limit is set, and for a member beyond it
// when one is enrolled, so that a member coming aboard during a step finds a slot ready. A
// slot is read only while a member holds it, and a member taking it writes it whole.
struct RosterSlots {
    RosterSlots() = default;
    ~RosterSlots();
    // A copy has slots of its own (none when the memory cannot be had).
    RosterSlots(const RosterSlots& other) { *this = other; }
    RosterSlots& operator=(const RosterSlots& other);

    CrewMember& operator[](int32_t slot) { return slots[slot]; }
    const CrewMember& operator[](int32_t slot) const { return slots[slot]; }
    int32_t Capacity() const { return capacity; }
    // Room for exactly `count` slots (1..kRosterCapacity), the first `kept` of them kept as they
    // are (count is never below kept); false, with the slots as they were, when the memory
    // cannot be had.
    bool Resize(int32_t count, int32_t kept);

    CrewMember* slots = nullptr;
    int32_t capacity = 0;
};

// One action area as a vessel declares it: id, centre in the vessel's frame (metres), radius
// (metres, at least 1), the plug-in's option, a sound file name and a text (either may be null).
struct ActionAreaDeclaration {
    int32_t id;
    double x, y, z, radius;
    int32_t option;
    const char* soundFile;
    const char* text;
};
// Areas that RegisterActionAreas handles with one walk over the table: more than one manager
// may take after an Attach.
constexpr int32_t kActionAreaBatch = 32;

// --- CrewManager ------------------------------------------------------------------------------
struct CrewManager {
    RosterSlots roster;       // slots 0 .. memberCount-1 in use
    uint32_t readyFlags = 0;  // bit 1 attached, bit 2 airlock box; ready at 3
    int32_t memberCount = 0;
    int32_t seatLimit = 0;        // 1..100
    double crewMass = 0;          // kg, the members' weights added up
    int32_t crewLinesRead = 0;    // -1 from Attach until the first scenario line
    int32_t massBookkeeping = 0;  // 1: members' weights go into the vessel's empty mass
    int32_t evaHandoffValue = 0;  // resource value handed to spawned crew vessels
    char evaMeshName[kEvaMeshNameCapacity] = {};  // "UMmu\UMMu": the mesh follows the role
    VECTOR3 evaPosition = {};                     // spawn point for EVA, vessel frame, metres
    VECTOR3 evaRotation = {};                     // spawn rotation angles for EVA, radians
    VECTOR3 ejectPosition = {};
    VECTOR3 ejectRotation = {};
    VECTOR3 ejectVelocity = {};               // extra velocity of an ejection, vessel frame, m/s
    char emptyText[kEmptyTextCapacity] = {};  // always empty: what failed lookups give
    char lastDepartureName[kMovedNameCapacity] = {};
    char lastArrivalName[kMovedNameCapacity] = {};
    OBJHANDLE ownerVessel = nullptr;
    // This manager's record in the airlock link table, with the airlock's one state; holds
    // none before the first successful Attach and after Detach (the record's generation has
    // moved on).
    AirlockLinkHandle linkHandle = {};
    ActionAreaTable* actionAreas = nullptr;  // the crew plug-in's table, once loaded
    int32_t actionAreaCount = 0;             // new action-area records taken since Attach
    double noticeDeadline = 0;               // host system time, s; -1 once the notice has run out
    int32_t crewOutdated = 0;                // 1 when the installed crew plug-in is older than 2
    // Added after the record's fields: 1 when the latest Attach bound the manager (a failed one
    // keeps the record it held, but SetAirlockBox refuses until the next success).
    int32_t lastAttachSucceeded = 0;
    // 1 once the user was told, since Attach, that the shared action-area table had no record
    // left for this vessel.
    int32_t areaTableFullTold = 0;
    // Crew lines of the scenario block that the roster did not take, written back after the
    // roster's lines (emptied by Attach).
    KeptCrewLines keptLines = {};
    // Roster slots 0 .. rosterSlotsWritten-1 have held a member since the roster was last
    // cleared (a dismissal leaves the old last slot as it was); the slots after them were never
    // written, so clearing the roster clears only these.
    int32_t rosterSlotsWritten = 0;
    // Role and age of the member who last came aboard, as enrolled (empty and -1 until then):
    // the arrival message names that member, whoever else bears the name.
    char lastArrivalRole[kMemberRoleCapacity] = {};
    int32_t lastArrivalAge = -1;
    // The vessel of the latest Attach with a handle, bound or not: the one that the notices of
    // its scenario lines name (ownerVessel stays unset when no Attach succeeded).
    OBJHANDLE namedVessel = nullptr;

    // --- set-up ---
    // Binds the manager to its vessel and to a link record. 1 bound; -1 null handle or no
    // vessel interface; -999 crew plug-in file absent.
    int32_t Attach(OBJHANDLE vessel);
    // 1 set (readyFlags gains bit 2); 0 refused: last Attach failed, bad box or state.
    int32_t SetAirlockBox(int32_t state, float xMin, float xMax, float yMin, float yMax, float zMin,
                          float zMax);
    // The owner vessel is going: its link record stops reaching the vessel and is free for the
    // next vessel's Attach; the manager holds none any more. Call before the vessel's interface
    // is destroyed.
    void Detach();
    // The airlock: 0 closed, 1 open (SetAirlockBox sets it); 0 while no record is held.
    int32_t AirlockState() const {
        const AirlockLink* link = Link();
        return link ? link->airlockState : 0;
    }
    // 1 stored; 0 when not ready.
    int32_t SetEvaPose(const VECTOR3& position, const VECTOR3& rotation);
    // 1 set; 0 when not ready, seats outside 1..100, or more aboard than the limit in force.
    int32_t SetSeatLimit(int32_t seats);
    // 1 stored (at most 150 characters); 0 when the text is absent or not ready.
    int32_t SetEvaMeshOverride(const char* meshName);

    // --- roster ---
    // 1 enrolled; 0 when not ready, full (seat limit or 100) or the name is null.
    int32_t EnrolMember(const char* name, int32_t age, int32_t pulse, int32_t weight,
                        const char* role);
    // 1 removed (the last member takes the slot); 0 refused or not found.
    int32_t DismissMember(const char* name);
    // The same for the member of that slot; 0 when not ready or the slot holds nobody.
    int32_t DismissSlot(int32_t slot);
    int32_t MemberCount() const;                 // 0 when not ready
    const char* MemberName(int32_t slot) const;  // emptyText outside the roster
    int32_t MemberAge(int32_t slot) const;       // -1 outside the roster
    const char* MemberRole(int32_t slot) const;  // emptyText outside the roster
    int32_t AgeByName(const char* name) const;   // -1 when nobody matches
    // Null for a null name or a manager not ready; emptyText when nobody matches.
    const char* RoleByName(const char* name) const;
    const char* LastArrivalName() const { return lastArrivalName; }
    const char* LastArrivalRole() const { return lastArrivalRole; }
    int32_t LastArrivalAge() const { return lastArrivalAge; }
    const char* LastDepartureName() const { return lastDepartureName; }

    // --- action areas ---
    // 1 the area is in the crew plug-in's table (new or overwritten); 0 refused.
    int32_t RegisterActionArea(int32_t id, double x, double y, double z, double radius,
                               int32_t option, const char* soundFile, const char* text);
    // The same as RegisterActionArea for each area in order, with one walk over the shared
    // table for up to kActionAreaBatch areas: nothing else runs between the registrations of
    // one call, so what the walk saw stays true but for this call's own writes. results (may
    // be null) gets each area's 1 or 0; the answer is the number registered.
    int32_t RegisterActionAreas(const ActionAreaDeclaration* areas, int32_t count,
                                int32_t* results);
    // RegisterActionAreas for at most kActionAreaBatch areas.
    int32_t RegisterAreaBatch(const ActionAreaDeclaration* areas, int32_t count, int32_t* results);
    // Tells on the debug line, once per Attach, that the shared table had no record left for
    // `refused` of this vessel's areas, naming the vessel (with the vessels told before it).
    void TellAreaTableFull(int32_t refused);
    // The id of a pending trigger of this vessel's areas (taken out of the table), or -1.
    // Inline up to the trigger's owner: nearly every step finds no trigger of this vessel.
    int32_t PollActionArea() {
        if (!actionAreas || actionAreas->triggerVessel != HandleToU32(ownerVessel)) return -1;
        return TakeActionTrigger();
    }
    // PollActionArea once the trigger is this vessel's.
    int32_t TakeActionTrigger();

    // --- EVA, ejection and transfer (eva.cpp) ---
    // The named member leaves: as a transfer vessel when a vessel is docked at the transfer
    // port, else on EVA from evaPosition. The member leaves the roster only once the crew
    // vessel exists. Results kEvaDone .. kEvaHandoffUnwritten above.
    EvaResult SendOnEva(const char* name);
    // The named member is ejected from ejectPosition with ejectVelocity, never transferred.
    // kEvaDone, kEvaNobodyAboard, kEvaNoSuchMember, kEvaHandoffUnwritten or kEvaFailed.
    EvaResult EjectMember(const char* name);
    // SendOnEva and EjectMember for the member of that slot (two members may bear one name):
    // what the vessel's own console uses for the member selected. A slot that holds nobody
    // gives kEvaNoSuchMember, at the point where SendOnEva looks the name up.
    EvaResult SendSlotOnEva(int32_t slot);
    EvaResult EjectSlot(int32_t slot);
    // Their work once the first checks passed; slot -1 is nobody.
    EvaResult LeaveOnEva(int32_t slot);
    EvaResult LeaveByEjection(int32_t slot);

    // --- arrivals (arrivals.cpp) ---
    // Takes aboard a member found by the arrival scan: deletes the crew vessel and enrols the
    // member. kArrivalWalkedIn (focus back on this vessel), kArrivalTransferred, kNoArrival,
    // kArrivalNotReady, or kArrivalRefusedFull / kArrivalTransferUnreadable when a crew vessel
    // was left waiting (once per crew vessel). Inline up to the scan: nearly every step of a
    // manager finds no scan due.
    ArrivalResult PollArrivals() {
        AirlockLink* link = Link();
        // What this vessel took aboard in its last poll is gone now.
        if (link && g_takenCount > 0) ForgetTakenAboard(link);
        if (!Ready() || !link) return kArrivalNotReady;
        if (link->airlockState == 0 || !link->AdvanceScanTimer()) return kNoArrival;
        return PollDueScan(*link);
    }
    // PollArrivals once the scan is due.
    ArrivalResult PollDueScan(AirlockLink& link);
    // The name of the crew vessel the latest kArrivalRefusedFull or kArrivalTransferUnreadable
    // was about.
    const char* LastRefusedName() const {
        const AirlockLink* link = Link();
        return link ? link->refusedName : emptyText;
    }
    // PollArrivals once the scan found someone (ScanArrivals' result): the member's role and
    // name from the crew vessel's name, then the enrolment.
    ArrivalResult TakeArrival(ScanResult scanned);

    // --- notices (notices.cpp) ---
    // Once per simulation step: tells on the debug line that the manager is not ready, or,
    // until noticeDeadline, that the crew plug-in is outdated or missing.
    // Inline: a ready manager with no notice due, the case of nearly every step, costs two
    // tests.
    void ShowInstallNotice(const char* className) {
        if (Ready() && !(noticeDeadline > 0)) return;
        WriteInstallNotice(className);
    }
    // ShowInstallNotice's work whenever there is something to tell.
    void WriteInstallNotice(const char* className);

    // --- scenario lines ---
    // One UMMUCREW line per member, in slot order. 1 written; 0 when not ready, the roster
    // is empty or the handle is null.
    int32_t WriteCrewLines(FILEHANDLE scn) const;
    // One line of the vessel's scenario block. The first line after Attach, whatever it is,
    // empties the crew enrolled at set-up. 1 consumed (a member was added); 0 not consumed:
    // not ready, not a crew line, no seat left, or a field that cannot be read or is out of
    // range.
    int32_t ReadCrewLine(const char* line);

    // One line of the vessel's scenario block, as a vessel hands every line over: the roster
    // takes it (ReadCrewLine), or a crew line it leaves is kept to be written back: as it came,
    // or, when it is readable and found every seat taken, as a surplus line (key UMMUSURPLUS).
    // A transfer line of this vessel (UMMUTRANSFER) writes the transfer file again.
    // kScenarioLineMember, kScenarioLineKept, kScenarioLineTransfer, or kScenarioLineNotCrew
    // (pass it on).
    ScenarioLineResult TakeScenarioLine(const char* line);
    // The roster's lines (WriteCrewLines), then the kept lines as they came (also while the
    // manager is not ready, so that no crew line of the scenario is lost), then the transfer
    // this vessel sent when its transfer vessel still exists.
    void WriteCrewScenarioLines(FILEHANDLE scn) const;
    // Keeps head and rest as one line to be written back (kScenarioLineKept); when the memory
    // for it cannot be had, names the vessel and the line on standard error and the debug line
    // and gives kScenarioLineNotCrew, so that the vessel passes the line on.
    ScenarioLineResult KeepLine(const char* line, const char* head, const char* rest = nullptr);
    // TakeScenarioLine for a UMMUTRANSFER line.
    ScenarioLineResult TakeTransferLine(const char* line);
    // Keeps a crew line the roster did not take as it came (kScenarioLineKept), naming it on
    // standard error and the debug line when it could not be read; kScenarioLineNotCrew when
    // it does not fit.
    ScenarioLineResult KeepAsItCame(const char* line, bool readable);

    // --- helpers ---
    // The record this manager holds, or null (no successful Attach yet, or Detach).
    AirlockLink* Link() { return FindAirlockLink(linkHandle); }
    const AirlockLink* Link() const { return FindAirlockLink(linkHandle); }
    bool Ready() const { return readyFlags == kReady; }
    // First slot whose name equals `name` ignoring ASCII case, or -1.
    int32_t FindMember(const char* name) const;
    // Empties every slot a member has held since the last clearing.
    void ClearRoster();
    // Whether slot memberCount may take a member: a seat is free and its memory is there (made
    // now if need be: room for the seat limit). False when full or the memory cannot be had.
    bool RoomForNextMember();
    // The member just written into slot memberCount joins the roster.
    void TakeNextSlot();
    // Takes the crew mass to `mass`, moving the vessel's empty mass by the difference while
    // the members' weights count there.
    void SetCrewMass(double mass);
    // Publishes seatLimit - memberCount as the free seats, and aux 0.
    void PublishFreeSeats();
};

// --- free functions ---------------------------------------------------------------------------
// Replaces every character that is not an ASCII letter or digit by a blank; the length
// stays. A null text is left alone.
void CleanName(char* text);
