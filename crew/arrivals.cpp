// Crew coming aboard: the arrival scan over the vessels of the simulation (a walking crew
// vessel inside the airlock box, or a transfer vessel addressed to this vessel), and the poll
// that deletes the crew vessel and enrols the member.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "crew/airlock_link.h"
#include "crew/crew_manager.h"
#include "crew/crew_vessel_name.h"
#include "crew/crew_vessels.h"
#include "crew/eva_handoff.h"
#include "crew/transfer_line.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"

namespace {

constexpr size_t kObjectNameCapacity = 95;  // what the scan reads of a vessel's name
constexpr size_t kArrivalNameMaxChars = 39;
constexpr DWORD kMinCrewVesselPoints = 2;  // points for parents a walking crew vessel carries

// Whether the class name begins with "UMmu", letter case as written: letter by letter, as the
// scan asks it of every vessel; a shorter name stops at its terminator.
bool HasCrewClassPrefix(const char* className) {
    static_assert(sizeof kCrewClassPrefix == 5, "four letters");
    return className[0] == kCrewClassPrefix[0] && className[1] == kCrewClassPrefix[1] &&
           className[2] == kCrewClassPrefix[2] && className[3] == kCrewClassPrefix[3];
}

// A walking crew vessel as the crew plug-in makes them; its interface, or none. The owner is
// told apart last, as nearly every vessel already fails on its class name. Part of the scan's
// loop over every vessel, so kept inline there.
inline __attribute__((always_inline)) VESSEL* CrewVesselInterface(OBJHANDLE h, OBJHANDLE owner) {
    if (!h) return nullptr;
    VESSEL* v = oapiGetVesselInterface(h);
    if (!v) return nullptr;
    const char* className = v->GetClassName();
    if (!className || !HasCrewClassPrefix(className) || h == owner) return nullptr;
    return v->AttachmentCount(true) >= kMinCrewVesselPoints ? v : nullptr;
}

// Whether an attachment id is exactly "U-Mm": letter by letter, as the scan asks it of every
// crew vessel it looks at.
bool IsCrewDataPointId(const char* id) {
    static_assert(sizeof kCrewDataPointId == 5, "four letters");
    return id[0] == kCrewDataPointId[0] && id[1] == kCrewDataPointId[1] &&
           id[2] == kCrewDataPointId[2] && id[3] == kCrewDataPointId[3] && id[4] == '\0';
}

// The last of its `count` points for parents when it is the crew-data point "U-Mm", or none.
ATTACHMENTHANDLE CrewDataPoint(const VESSEL& v, DWORD count) {
    ATTACHMENTHANDLE point = v.GetAttachmentHandle(true, count - 1);
    const char* id = point ? v.GetAttachmentId(point) : nullptr;
    return id && IsCrewDataPointId(id) ? point : nullptr;
}

// Candidates one scan takes from the crew vessels within reach; with more it looks at all.
constexpr int32_t kMaxNearCrewVessels = 64;
// Added to the farthest corner of the airlock box: what the host's rounding of positions
// thousands of kilometres from the centre could move a crew vessel by is far less.
constexpr double kReachMargin = 1.0;  // m

// The farthest any point of the airlock box lies from the owner's origin, and the margin:
// nothing farther can be inside.
double BoxReach(const AirlockLink& link) {
    const double x = std::max(std::fabs(link.boxXMin), std::fabs(link.boxXMax));
    const double y = std::max(std::fabs(link.boxYMin), std::fabs(link.boxYMax));
    const double z = std::max(std::fabs(link.boxZMin), std::fabs(link.boxZMax));
    return std::sqrt(x * x + y * y + z * z) + kReachMargin;
}

// Strictly between the bounds on every axis.
bool InsideBox(const AirlockLink& link, const VECTOR3& d) {
    return link.boxZMin < d.z && d.z < link.boxZMax && link.boxYMin < d.y && d.y < link.boxYMax &&
           link.boxXMin < d.x && d.x < link.boxXMax;
}

}  // namespace

// The owner's frame as a scan needs it: the owner's global position, and that position in
// its own frame, the same for every crew vessel the scan looks at.
OwnerFrame OwnerFrameOf(const VESSEL& owner, OBJHANDLE ownerHandle) {
    OwnerFrame frame = {&owner, {}, {}};
    oapiGetGlobalPos(ownerHandle, &frame.global);
    owner.Global2Local(frame.global, frame.local);
    return frame;
}

namespace {

// A crew vessel's position (global) in the owner's frame, relative to the owner.
VECTOR3 OffsetFromOwner(const OwnerFrame& owner, const VECTOR3& crewGlobal) {
    VECTOR3 crewLocal = {};
    owner.vessel->Global2Local(crewGlobal, crewLocal);
    return _V(crewLocal.x - owner.local.x, crewLocal.y - owner.local.y,
              crewLocal.z - owner.local.z);
}

// Crew vessels taken aboard whose deletion the host has not carried out yet (it does so at the
// end of the step): no other vessel's scan may take them as well. Each taker's entry goes at
// its next poll, when the vessel is gone. One entry per taker at most.
struct TakenVessel {
    OBJHANDLE vessel;
    const AirlockLink* taker;
};
constexpr int32_t kMaxTakenVessels = 256;
TakenVessel g_taken[kMaxTakenVessels];

bool TakenAlready(OBJHANDLE h) {
    for (int32_t i = 0; i < g_takenCount; ++i)
        if (g_taken[i].vessel == h) return true;
    return false;
}

}  // namespace

int32_t g_takenCount = 0;

bool NoteTakenAboard(OBJHANDLE crewVessel, const AirlockLink* taker) {
    if (g_takenCount >= kMaxTakenVessels) return false;
    g_taken[g_takenCount++] = TakenVessel{crewVessel, taker};
    return true;
}

void ForgetTakenAboard(const AirlockLink* taker) {
    for (int32_t i = 0; i < g_takenCount;) {
        if (g_taken[i].taker == taker)
            g_taken[i] = g_taken[--g_takenCount];
        else
            ++i;
    }
}

ScanResult AirlockLink::ScanArrivals() {
    return AdvanceScanTimer() ? ScanDue() : kScanNothing;
}

ScanResult AirlockLink::ScanDue() {
    if (airlockState != 1) return kScanNothing;
    if (!vesselInterface || !vessel) return kScanNoOwner;
    return ScanVessels();
}

ScanResult AirlockLink::ScanVessels() {
    arrivedVessel = nullptr;
    const CrewVesselList& list = CurrentCrewVessels();
    if (list.overflow) return ScanEveryVessel();
    // Only a crew vessel within reach of the airlock box can stand in it: those and the ones
    // every scan looks at, in the host's order, as a walk over every vessel meets them.
    const OwnerFrame owner = OwnerFrameOf(*vesselInterface, vessel);
    int32_t nearby[kMaxNearCrewVessels];
    const int32_t found =
        CrewVesselsNear(list, owner.global, BoxReach(*this), nearby, kMaxNearCrewVessels);
    ScanResult result = kScanNothing;
    if (found < 0) {  // a crowd: every listed vessel in turn
        for (int32_t k = 0; k < list.count; ++k)
            if (LookAtCrewVessel(list.entries[k], owner, &result)) return result;
        return Refused(nullptr, kScanNothing);
    }
    const int32_t* a = nearby;
    const int32_t* const aEnd = nearby + found;
    const int32_t* b = list.everyScan;
    const int32_t* const bEnd = list.everyScan + list.everyScanCount;
    while (a != aEnd || b != bEnd) {
        const int32_t k = (b == bEnd || (a != aEnd && *a < *b)) ? *a++ : *b++;
        if (LookAtCrewVessel(list.entries[k], owner, &result)) return result;
    }
    return Refused(nullptr, kScanNothing);
}

ScanResult AirlockLink::ScanEveryVessel() {
    const OwnerFrame owner = OwnerFrameOf(*vesselInterface, vessel);
    const DWORD count = oapiGetVesselCount();
    ScanResult result = kScanNothing;
    for (DWORD i = 0; i < count; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        VESSEL* crew = h ? oapiGetVesselInterface(h) : nullptr;
        const char* className = crew ? crew->GetClassName() : nullptr;
        if (!className || !HasCrewClassPrefix(className)) continue;
        CrewVesselEntry e = {h, crew, {}, IsTransferVesselName(crew->GetName()) ? 1 : 0};
        oapiGetGlobalPos(h, &e.global);
        if (LookAtCrewVessel(e, owner, &result)) return result;
    }
    return Refused(nullptr, kScanNothing);
}

// Out of line: a scan's cost per crew vessel is measured here.
__attribute__((noinline)) bool AirlockLink::LookAtCrewVessel(const CrewVesselEntry& e,
                                                             const OwnerFrame& owner,
                                                             ScanResult* result) {
    const OBJHANDLE h = e.handle;
    if (h == vessel) return false;
    const DWORD points = e.vessel->AttachmentCount(true);
    if (points < kMinCrewVesselPoints) return false;
    // Taken aboard by a vessel earlier in this step: gone at its end.
    if (g_takenCount > 0 && TakenAlready(h)) return false;
    if (e.transfer) return LookAtTransferVessel(h, result);
    ATTACHMENTHANDLE point = CrewDataPoint(*e.vessel, points);
    if (!point) return false;
    // The member's data are read only for the vessel that is taken: nobody reads the
    // arrival fields of a vessel left outside, and the scan walks past every walker.
    if (!InsideBox(*this, OffsetFromOwner(owner, e.global))) return false;
    // A vessel with no seat left cannot take the member: the crew vessel stays outside.
    *result = freeSeats < 1 ? Refused(h, kScanRefusedFull) : TakeWalker(h, *e.vessel, point);
    return true;
}

bool AirlockLink::LookAtTransferVessel(OBJHANDLE h, ScanResult* result) {
    char objectName[kObjectNameCapacity];
    oapiGetObjectName(h, objectName, sizeof objectName);
    // Another vessel's transfer is none of this vessel's business: the scan goes on.
    if (!IsTransferVesselName(objectName) ||
        !TransferAddressedTo(objectName, vesselInterface->GetName()))
        return false;
    *result = Refused(h, TakeTransfer(h));
    return true;
}

ScanResult AirlockLink::TakeWalker(OBJHANDLE h, const VESSEL& crew, ATTACHMENTHANDLE point) {
    ReadArrivingMember(crew, point);
    TakeAboard(h);
    return Refused(nullptr, kScanWalkedIn);
}

ScanResult AirlockLink::Refused(OBJHANDLE h, ScanResult result) {
    if (result != kScanRefusedFull && result != kScanTransferUnreadable) {
        refusedVessel = nullptr;
        return result;
    }
    // The user hears of a crew vessel left waiting once, not on every scan it stays.
    if (h == refusedVessel) return kScanNothing;
    refusedVessel = h;
    oapiGetObjectName(h, refusedName, sizeof refusedName);
    return result;
}

bool TransferOnItsWay(OBJHANDLE sender) {
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (!CrewVesselInterface(h, nullptr)) continue;
        char objectName[kObjectNameCapacity];
        oapiGetObjectName(h, objectName, sizeof objectName);
        // One that can never arrive holds up nobody.
        if (IsTransferVesselName(objectName) && CanTransferArrive(h, objectName, sender))
            return true;
    }
    return false;
}

void AirlockLink::ReadArrivingMember(const VESSEL& crew, ATTACHMENTHANDLE point) {
    VECTOR3 vitals = {}, direction = {}, rotation = {};
    crew.GetAttachmentParams(point, vitals, direction, rotation);
    arrivalAge = TruncateToInt32(vitals.x);
    arrivalPulse = TruncateToInt32(vitals.y);
    arrivalWeight = TruncateToInt32(vitals.z);
    CopyTextPrefix(arrivalName, sizeof arrivalName, crew.GetName(), kArrivalNameMaxChars);
    ReplaceChar(arrivalName, '_', ' ');
}

ScanResult AirlockLink::TakeTransfer(OBJHANDLE h) {
    // No seat left: the transfer vessel and its file wait until one is free.
    if (freeSeats < 1) return kScanRefusedFull;
    // Nobody is enrolled from a record that was not read: the transfer vessel stays where it
    // is, with its member in it.
    EvaHandoffRecord record;
    if (!TakeTransferRecord(h, &record)) return kScanTransferUnreadable;
    CopyTextPrefix(arrivalName, sizeof arrivalName, record.name, kArrivalNameMaxChars);
    arrivalAge = record.age;
    arrivalPulse = record.pulse;
    arrivalWeight = record.weight;
    TakeAboard(h);
    return kScanTransfer;
}

void AirlockLink::TakeAboard(OBJHANDLE h) {
    if (arrivalMode == 1) {
        oapiSetFocusObject(vessel);
        NoteTakenAboard(h, this);
        ForgetTransfer(h);
        oapiDeleteVessel(h);
        arrivedVessel = nullptr;
    } else {
        arrivedVessel = h;
    }
}

ArrivalResult CrewManager::PollDueScan(AirlockLink& link) {
    const ScanResult scanned = link.ScanDue();
    if (scanned <= 0) return kNoArrival;
    if (scanned == kScanRefusedFull) return kArrivalRefusedFull;
    if (scanned == kScanTransferUnreadable) return kArrivalTransferUnreadable;
    return TakeArrival(scanned);
}

ArrivalResult CrewManager::TakeArrival(ScanResult scanned) {
    AirlockLink* held = Link();
    if (!held) return kNoArrival;
    AirlockLink& link = *held;
    const TaggedMember member = MemberOfCrewVesselName(link.arrivalName);
    const OBJHANDLE arrived = link.arrivedVessel;
    if (!arrived) return kNoArrival;
    link.arrivedVessel = nullptr;
    // Nobody is taken aboard who cannot be enrolled: the crew vessel stays where it is. Nor
    // while no other scan can be told that it was taken: it comes in a step later.
    if (!RoomForNextMember()) return kNoArrival;
    if (!NoteTakenAboard(arrived, &link)) return kNoArrival;
    if (scanned == kScanWalkedIn) oapiSetFocusObject(ownerVessel);
    ForgetTransfer(arrived);
    oapiDeleteVessel(arrived);
    CopyTextPrefix(lastArrivalName, sizeof lastArrivalName, member.name, kMemberNameMaxChars);
    const bool enrolled = EnrolMember(member.name, link.ArrivalAge(), link.ArrivalPulse(),
                                      link.ArrivalWeight(), member.role) == 1;
    const CrewMember* arrival = enrolled ? &roster[memberCount - 1] : nullptr;
    CopyText(lastArrivalRole, sizeof lastArrivalRole, arrival ? arrival->role : "");
    lastArrivalAge = arrival ? arrival->age : -1;
    return scanned == kScanTransfer ? kArrivalTransferred : kArrivalWalkedIn;
}
