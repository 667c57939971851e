// Members leaving the vessel: EVA or transfer to a docked vessel (SendOnEva), ejection
// (EjectMember), and the docked vessel's free seats that a transfer needs.
#include <cstring>

#include "crew/crew_manager.h"
#include "crew/crew_vessel_name.h"
#include "crew/eva_handoff.h"
#include "crew/role_table.h"
#include "crew/transfer_line.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"

namespace {

// What the spawn needs of the member who leaves, copied out of the roster slot, which the
// dismissal may overwrite.
struct LeavingMember {
    int32_t slot;  // where the member is in the roster
    char name[kMemberNameCapacity];
    char tag[kMemberTagCapacity];
    int32_t age;
    int32_t pulse;
    int32_t weight;        // kg, truncated toward zero
    ResolvedEvaMesh mesh;  // the EVA mesh chosen for the member
};

// The checks every leaving by name starts with: kEvaDone when the member may be looked for.
EvaResult CheckLeaving(const CrewManager& m, const char* name) {
    if (!m.Ready()) return kEvaFailed;
    if (!name || strnlen(name, kLookupNameMaxChars + 1) > kLookupNameMaxChars)
        return kEvaNoSuchMember;
    if (m.memberCount < 1) return kEvaNobodyAboard;
    return kEvaDone;
}

// The same for a leaving by slot.
EvaResult CheckLeavingSlot(const CrewManager& m) {
    if (!m.Ready()) return kEvaFailed;
    if (m.memberCount < 1) return kEvaNobodyAboard;
    return kEvaDone;
}

// The slot when it holds a member, else -1.
int32_t MemberSlot(const CrewManager& m, int32_t slot) {
    return slot >= 0 && slot < m.memberCount ? slot : -1;
}

// Takes the member of that slot and chooses the EVA mesh; false when the slot holds nobody.
bool PrepareLeaving(const CrewManager& m, int32_t slot, LeavingMember* out) {
    if (slot < 0) return false;
    out->slot = slot;
    const CrewMember& member = m.roster[slot];
    CopyText(out->name, sizeof out->name, member.name);
    MemberTag(member, out->tag, sizeof out->tag);
    out->age = member.age;
    out->pulse = member.pulse;
    out->weight = static_cast<int32_t>(member.weight);
    out->mesh = ResolveEvaMesh(m.evaMeshName, member.role);
    return true;
}

// The member is outside: the roster lets go of them (of that slot: another may bear the name).
void CompleteLeaving(CrewManager& m, const LeavingMember& member) {
    CopyText(m.lastDepartureName, sizeof m.lastDepartureName, member.name);
    m.DismissSlot(member.slot);
}

// What SendOnEva answers for a spawn that made no crew vessel.
EvaResult EvaResultOfSpawn(SpawnResult spawned) {
    switch (spawned) {
        case kSpawnPeerAirlockClosed:
            return kEvaPeerAirlockClosed;
        case kSpawnPeerNoAirlock:
            return kEvaPeerWithoutCrew;
        case kSpawnTransferPending:
            return kEvaTransferPending;
        case kSpawnPeerNameUnusable:
            return kEvaPeerNameUnusable;
        case kSpawnHandoffUnwritten:
            return kEvaHandoffUnwritten;
        default:
            return kEvaFailed;
    }
}

// The docked vessel's seats, when one is docked at the transfer port: kEvaDone to go on,
// kEvaPeerFull or kEvaPeerWithoutCrew to refuse. Nothing docked: kEvaDone (the spawn makes
// an EVA).
EvaResult CheckDockedPeer(const CrewManager& m, const AirlockLink& link) {
    VESSEL* owner = oapiGetVesselInterface(m.ownerVessel);
    if (!owner) return kEvaDone;
    DOCKHANDLE dock = owner->GetDockHandle(static_cast<UINT>(link.transferDockIndex));
    if (!dock || !owner->GetDockStatus(dock)) return kEvaDone;
    const int32_t seats = link.PeerFreeSeats(link.transferDockIndex);
    if (seats == 0) return kEvaPeerFull;
    if (seats < 0) return kEvaPeerWithoutCrew;
    return kEvaDone;
}

}  // namespace

EvaResult CrewManager::SendOnEva(const char* name) {
    const EvaResult checked = CheckLeaving(*this, name);
    if (checked != kEvaDone) return checked;
    return LeaveOnEva(FindMember(name));
}

EvaResult CrewManager::SendSlotOnEva(int32_t slot) {
    const EvaResult checked = CheckLeavingSlot(*this);
    if (checked != kEvaDone) return checked;
    return LeaveOnEva(MemberSlot(*this, slot));
}

EvaResult CrewManager::LeaveOnEva(int32_t slot) {
    CopyText(lastDepartureName, sizeof lastDepartureName, "");
    AirlockLink* link = Link();
    if (!link) return kEvaFailed;
    if (link->airlockState == 0) return kEvaAirlockClosed;
    const EvaResult peer = CheckDockedPeer(*this, *link);
    if (peer != kEvaDone) return peer;
    LeavingMember member;
    if (!PrepareLeaving(*this, slot, &member)) return kEvaNoSuchMember;
    const SpawnResult spawned =
        link->SpawnCrewVessel(member.tag, member.age, evaHandoffValue, member.pulse, member.weight,
                              member.mesh.text, &evaPosition, &evaRotation, nullptr);
    if (spawned != kSpawnedCrewVessel && spawned != kSpawnedTransfer)
        return EvaResultOfSpawn(spawned);
    CompleteLeaving(*this, member);
    if (spawned != kSpawnedTransfer) return kEvaDone;
    NoteTransferSent(ownerVessel, link->spawnedName, oapiGetObjectByName(link->spawnedName),
                     ModuleHandoffRecord());
    return kTransferDone;
}

EvaResult CrewManager::EjectMember(const char* name) {
    const EvaResult checked = CheckLeaving(*this, name);
    if (checked != kEvaDone) return checked;
    return LeaveByEjection(FindMember(name));
}

EvaResult CrewManager::EjectSlot(int32_t slot) {
    const EvaResult checked = CheckLeavingSlot(*this);
    if (checked != kEvaDone) return checked;
    return LeaveByEjection(MemberSlot(*this, slot));
}

EvaResult CrewManager::LeaveByEjection(int32_t slot) {
    CopyText(lastDepartureName, sizeof lastDepartureName, "");
    LeavingMember member;
    if (!PrepareLeaving(*this, slot, &member)) return kEvaNoSuchMember;
    AirlockLink* link = Link();
    if (!link) return kEvaFailed;
    link->SetNoTransfer(1);
    link->SetEjecting(1);
    const SpawnResult spawned =
        link->SpawnCrewVessel(member.tag, member.age, evaHandoffValue, member.pulse, member.weight,
                              member.mesh.text, &ejectPosition, &ejectRotation, &ejectVelocity);
    link->SetEjecting(0);
    link->SetNoTransfer(0);
    if (spawned == kSpawnHandoffUnwritten) return kEvaHandoffUnwritten;
    if (spawned != kSpawnedCrewVessel) return kEvaFailed;
    CompleteLeaving(*this, member);
    return kEvaDone;
}

int32_t AirlockLink::PeerFreeSeats(int32_t port) const {
    if (!airlockAttachment || !vesselInterface || port < 0) return -1;
    DOCKHANDLE dock = vesselInterface->GetDockHandle(static_cast<UINT>(port));
    OBJHANDLE docked = dock ? vesselInterface->GetDockStatus(dock) : nullptr;
    VESSEL* peer = docked ? oapiGetVesselInterface(docked) : nullptr;
    if (!peer) return -1;
    const DWORD points = peer->AttachmentCount(false);
    for (DWORD i = 0; i < points; ++i) {
        ATTACHMENTHANDLE point = peer->GetAttachmentHandle(false, i);
        const char* id = point ? peer->GetAttachmentId(point) : nullptr;
        if (!id || strcmp(id, kAirlockAttachmentId) != 0) continue;
        VECTOR3 position = {}, direction = {}, rotation = {};
        peer->GetAttachmentParams(point, position, direction, rotation);
        return TruncateToInt32(rotation.z);
    }
    return -1;
}
