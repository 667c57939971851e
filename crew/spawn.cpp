// Creating the crew vessel of a leaving member: where it stands, how fast it moves and how it
// is turned, the hand-off file it reads, and the crew-data point a transfer vessel carries.
#include <cmath>
#include <cstring>

#include "crew/airlock_link.h"
#include "crew/crew_manager.h"
#include "crew/crew_vessel_name.h"
#include "crew/eva_handoff.h"
#include "crew/transfer_line.h"
#include "host/host_files.h"
#include "host/oapi.h"
#include "host/text.h"
#include "host/vessel.h"

namespace {

struct SpawnMember {
    const char* tag;
    int32_t age, resource, pulse, weight;  // age, pulse and resource within their ranges
    const char* mesh;
};

VECTOR3 Plus(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.x + b.x, a.y + b.y, a.z + b.z);
}

// The vessel docked at the owner's transfer port, or none.
OBJHANDLE DockedAtTransferPort(const VESSEL& owner, int32_t port) {
    if (owner.DockCount() < 1 || port < 0) return nullptr;
    DOCKHANDLE dock = owner.GetDockHandle(static_cast<UINT>(port));
    return dock ? owner.GetDockStatus(dock) : nullptr;
}

// The first open "UMmu" point of the docked vessel, into position and direction:
// kSpawnedTransfer, or kSpawnPeerAirlockClosed / kSpawnPeerNoAirlock.
SpawnResult FindOpenCrewAirlock(const VESSEL& peer, VECTOR3* position, VECTOR3* direction) {
    const DWORD points = peer.AttachmentCount(false);
    if (points == 0) return kSpawnPeerNoAirlock;
    bool closedSeen = false;
    for (DWORD i = 0; i < points; ++i) {
        ATTACHMENTHANDLE point = peer.GetAttachmentHandle(false, i);
        const char* id = point ? peer.GetAttachmentId(point) : nullptr;
        if (!id || strcmp(id, kAirlockAttachmentId) != 0) continue;
        VECTOR3 rotation = {};
        *position = *direction = _V(0, 0, 0);
        peer.GetAttachmentParams(point, *position, *direction, rotation);
        if (rotation.x != 0) return kSpawnedTransfer;
        closedSeen = true;
    }
    return closedSeen ? kSpawnPeerAirlockClosed : kSpawnPeerNoAirlock;
}

// The receiving scan compares the transfer vessel's name after "UMmuT" with its own name:
// a cut name or one whose blanks became '_' would never match.
bool UsableAsTransferAddress(const char* peerName) {
    if (strnlen(peerName, kTransferPeerNameMaxChars + 1) > kTransferPeerNameMaxChars) return false;
    return strchr(peerName, ' ') == nullptr;
}

// Transfer from `sender` to the vessel docked at its transfer port: status, name and transfer
// file.
SpawnResult PrepareTransfer(OBJHANDLE sender, OBJHANDLE docked, const SpawnMember& member,
                            VESSELSTATUS* status, char (&name)[kCrewVesselNameCapacity]) {
    VESSEL* peer = oapiGetVesselInterface(docked);
    if (!peer) return kSpawnNoInterface;
    VECTOR3 position, direction;
    const SpawnResult airlock = FindOpenCrewAirlock(*peer, &position, &direction);
    if (airlock != kSpawnedTransfer) return airlock;
    const char* peerName = peer->GetName();
    if (!peerName || !UsableAsTransferAddress(peerName)) return kSpawnPeerNameUnusable;
    // One transfer at a time in the whole simulation: there is one transfer file.
    if (TransferOnItsWay(sender) || TransferTableFull()) return kSpawnTransferPending;
    TransferVesselName(peerName, name, sizeof name);

    peer->GetStatus(*status);
    status->fuel = 1;
    status->eng_main = status->eng_hovr = 0;
    const VECTOR3 centre = _V((position.x + position.y) / 2, (position.z + direction.x) / 2,
                              (direction.y + direction.z) / 2);
    peer->Local2Rel(centre, status->rpos);
    VECTOR3 extra = _V(0, 0, 0);
    peer->GlobalRot(_V(0, 0, 0), extra);
    status->rvel = Plus(status->rvel, extra);
    status->status = 0;
    FillTransferHandoff(member.tag, member.age, member.pulse, member.resource, member.weight);
    return WriteHandoffFile(CREW_TRANSFER_FILE) ? kSpawnedTransfer : kSpawnHandoffUnwritten;
}

// EVA or ejection from the owner: status, name and hand-off file. kSpawnedCrewVessel, or
// kSpawnHandoffUnwritten.
SpawnResult PrepareEva(const VESSEL& owner, const SpawnMember& member, const VECTOR3* position,
                       const VECTOR3* velocity, int32_t ejecting, VESSELSTATUS* status,
                       char (&name)[kCrewVesselNameCapacity]) {
    VECTOR3 spin = _V(0, 0, 0);
    owner.GetAngularVel(spin);
    const double k = 5 * (std::fabs(spin.x) + std::fabs(spin.y));
    owner.GetStatus(*status);
    status->fuel = 1;
    status->eng_main = status->eng_hovr = 0;
    VECTOR3 extra = _V(0, 0, k);
    if (velocity) extra = Plus(extra, *velocity);
    VECTOR3 globalExtra = _V(0, 0, 0);
    owner.GlobalRot(extra, globalExtra);
    status->rvel = Plus(status->rvel, globalExtra);
    owner.Local2Rel(position ? *position : _V(0, 0, 0), status->rpos);
    status->status = 0;
    EvaVesselName(member.tag, name, sizeof name);
    FillEvaHandoff(member.tag, member.mesh, member.age, member.pulse, member.resource,
                   member.weight, ejecting);
    return WriteHandoffFile(CREW_HANDOFF_FILE) ? kSpawnedCrewVessel : kSpawnHandoffUnwritten;
}

// A transfer vessel that nobody can reach would never carry its member across: it goes, and
// its transfer file with it, so that the member (still aboard) cannot arrive twice.
SpawnResult FinishTransfer(OBJHANDLE created, const SpawnMember& member) {
    VESSEL* transfer = created ? oapiGetVesselInterface(created) : nullptr;
    if (!transfer) {
        if (created) oapiDeleteVessel(created);
        HostRemoveFile(CREW_TRANSFER_FILE);
        return created ? kSpawnTransferUnreachable : kSpawnNotCreated;
    }
    const VECTOR3 none = _V(0, 0, 0);
    transfer->CreateAttachment(true, _V(member.age, member.pulse, member.weight), none, none,
                               kCrewDataPointId, false);
    return kSpawnedTransfer;
}

}  // namespace

static_assert(kSpawnedNameCapacity == kCrewVesselNameCapacity, "a spawned name fits whole");

int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
    if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(value);
}

void MultiplyMatrix3(MATRIX3& out, const MATRIX3& a, const MATRIX3& b) {
    const MATRIX3 r = {
        a.m11 * b.m11 + a.m12 * b.m21 + a.m13 * b.m31,
        a.m11 * b.m12 + a.m12 * b.m22 + a.m13 * b.m32,
        a.m11 * b.m13 + a.m12 * b.m23 + a.m13 * b.m33,
        a.m21 * b.m11 + a.m22 * b.m21 + a.m23 * b.m31,
        a.m21 * b.m12 + a.m22 * b.m22 + a.m23 * b.m32,
        a.m21 * b.m13 + a.m22 * b.m23 + a.m23 * b.m33,
        a.m31 * b.m11 + a.m32 * b.m21 + a.m33 * b.m31,
        a.m31 * b.m12 + a.m32 * b.m22 + a.m33 * b.m32,
        a.m31 * b.m13 + a.m32 * b.m23 + a.m33 * b.m33,
    };
    out = r;
}

void AirlockLink::ApplySpawnRotation(const VECTOR3& angles, OBJHANDLE newVessel) const {
    VESSEL* turned = oapiGetVesselInterface(newVessel);
    if (!turned) return;
    MATRIX3 r;
    turned->GetRotationMatrix(r);
    const double ca = std::cos(angles.x), sa = std::sin(angles.x);
    const double cb = std::cos(angles.y), sb = std::sin(angles.y);
    const double cc = std::cos(angles.z), sc = std::sin(angles.z);
    const MATRIX3 rx = {1, 0, 0, 0, ca, sa, 0, -sa, ca};
    const MATRIX3 ry = {cb, 0, sb, 0, 1, 0, -sb, 0, cb};
    const MATRIX3 rz = {cc, sc, 0, -sc, cc, 0, 0, 0, 1};
    MultiplyMatrix3(r, r, rx);
    MultiplyMatrix3(r, r, ry);
    MultiplyMatrix3(r, r, rz);
    turned->SetRotationMatrix(r);
}

SpawnResult AirlockLink::SpawnCrewVessel(const char* tag, int32_t age, int32_t resource,
                                         int32_t pulse, int32_t weight, const char* mesh,
                                         const VECTOR3* position, const VECTOR3* rotation,
                                         const VECTOR3* velocity) {
    const SpawnMember member = {
        tag, HandoffAge(age), HandoffResource(resource), HandoffPulse(pulse), weight, mesh};
    if (!vesselInterface) return kSpawnNoInterface;
    const OBJHANDLE docked =
        noTransfer == 0 ? DockedAtTransferPort(*vesselInterface, transferDockIndex) : nullptr;
    VESSELSTATUS status = {};
    char name[kCrewVesselNameCapacity];
    const SpawnResult prepared =
        docked ? PrepareTransfer(vessel, docked, member, &status, name)
               : PrepareEva(*vesselInterface, member, position, velocity, ejecting, &status, name);
    if (prepared != kSpawnedTransfer && prepared != kSpawnedCrewVessel) return prepared;
    FinishCrewVesselName(name);
    CopyText(spawnedName, sizeof spawnedName, name);
    const OBJHANDLE created = oapiCreateVessel(name, CREW_VESSEL_CLASS, status);
    if (created && rotation) ApplySpawnRotation(*rotation, created);
    if (docked) return FinishTransfer(created, member);
    return created ? kSpawnedCrewVessel : kSpawnNotCreated;
}
