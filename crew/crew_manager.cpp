// Binding a crew manager to its vessel and completing its set-up: airlock box, EVA pose,
// seat limit and EVA mesh override.
#include "crew/crew_manager.h"

#include <algorithm>

#include "crew/role_table.h"
#include "host/oapi.h"
#include "host/text.h"

namespace {

// Every field that Attach gives a fixed value, in the record's order.
void ResetForVessel(CrewManager& m, OBJHANDLE vessel) {
    m.ClearRoster();
    m.readyFlags = 0;
    m.seatLimit = kDefaultSeatLimit;
    m.crewMass = 0;
    m.crewLinesRead = -1;
    m.massBookkeeping = 1;
    m.evaHandoffValue = kEvaHandoffValue;
    CopyText(m.evaMeshName, sizeof m.evaMeshName, kEvaMeshByRole);
    m.evaPosition = _V(0, 0, 3);
    m.evaRotation = _V(0, 0, 0);
    m.ejectPosition = _V(0, 0, 0);
    m.ejectRotation = _V(0, 0, 0);
    m.ejectVelocity = _V(0, 2, 0);
    CopyText(m.emptyText, sizeof m.emptyText, "");
    CopyText(m.lastDepartureName, sizeof m.lastDepartureName, "");
    CopyText(m.lastArrivalName, sizeof m.lastArrivalName, "");
    CopyText(m.lastArrivalRole, sizeof m.lastArrivalRole, "");
    m.lastArrivalAge = -1;
    m.ownerVessel = vessel;
}

}  // namespace

int32_t CrewManager::Attach(OBJHANDLE vessel) {
    if (!vessel) {
        lastAttachSucceeded = 0;
        return -1;
    }
    ClearKeptCrewLines(keptLines);
    namedVessel = vessel;
    // A failed Attach leaves the record this manager holds (if any) as it was.
    const int32_t index = NextLinkIndex();
    AirlockLink* link = AirlockLinkAt(index);
    const int32_t bound = link ? link->InitLink(vessel) : -1;
    crewOutdated = 0;
    if (bound != 1) {
        noticeDeadline = oapiGetSysTime() + kCrewNoticeSeconds;
        lastAttachSucceeded = 0;
        return bound;
    }
    noticeDeadline = 0;
    actionAreas = nullptr;
    actionAreaCount = 0;
    areaTableFullTold = 0;
    if (InstalledCrewVersion() < kRequiredCrewVersion) {
        crewOutdated = 1;
        noticeDeadline = oapiGetSysTime() + kCrewNoticeSeconds;
    }
    if (!AnyLinkHeldYet()) BuildRoleTable();
    ResetForVessel(*this, vessel);
    // The record of an earlier binding goes back to the table: one record per manager.
    ReleaseLinkRecord(linkHandle);
    linkHandle = HoldLinkRecord(index);
    // No attachment exists yet and no box is defined: these store nothing.
    link->SetFreeSeats(kDefaultSeatLimit);
    link->SetAuxParam(0);
    link->SetArrivalMode(0);
    readyFlags |= kReadyAttached;
    lastAttachSucceeded = 1;
    return 1;
}

void CrewManager::Detach() {
    // The handle stays, holding nothing now: a second Detach, after another vessel took the
    // record, finds it held under another generation and leaves it.
    ReleaseLinkRecord(linkHandle);
}

int32_t CrewManager::SetAirlockBox(int32_t state, float xMin, float xMax, float yMin, float yMax,
                                   float zMin, float zMax) {
    AirlockLink* link = Link();
    if (!lastAttachSucceeded || !link) return 0;
    if (link->SetBox(state, xMin, xMax, yMin, yMax, zMin, zMax) != 1) return 0;
    readyFlags |= kReadyAirlockBox;
    link->SetFreeSeats(seatLimit - memberCount);
    link->SetArrivalMode(0);
    return 1;
}

int32_t CrewManager::SetEvaPose(const VECTOR3& position, const VECTOR3& rotation) {
    if (!Ready()) return 0;
    evaPosition = position;
    evaRotation = rotation;
    return 1;
}

int32_t CrewManager::SetSeatLimit(int32_t seats) {
    if (!Ready() || seatLimit < memberCount) return 0;
    if (seats < kMinSeatLimit || seats > kMaxSeatLimit) return 0;
    // Room for every seat now, so that nobody coming aboard later waits for memory.
    if (!roster.Resize(std::max(seats, memberCount), memberCount)) return 0;
    rosterSlotsWritten = memberCount;
    seatLimit = seats;
    PublishFreeSeats();
    return 1;
}

int32_t CrewManager::SetEvaMeshOverride(const char* meshName) {
    if (!meshName || !Ready()) return 0;
    // Replaces the by-role default until the next Attach restores it.
    CopyTextPrefix(evaMeshName, sizeof evaMeshName, meshName, kEvaMeshOverrideMaxChars);
    return 1;
}
