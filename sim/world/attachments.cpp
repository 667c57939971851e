// Attachment points: their vectors read back exactly as last set, since vessels carry numbers
// to each other in them.
#include "host/text.h"
#include "sim/world/vessel_record.h"
#include "sim/world/world.h"

namespace sim {

namespace {

// An attachment handle is the address of a point that its vessel's record owns through a
// unique_ptr, so it stays valid while the list grows. The calls resolve the VESSEL to its record
// first, and those given an attachment handle then search only that record's points. A null
// handle, or one from another vessel, therefore matches nothing. Creating a point and setting its
// vectors both report kAttachmentSet, while reading reports nothing.
AttachmentPoint* FindPoint(VesselRecord* record, ATTACHMENTHANDLE handle) {
    if (!record || !handle) return nullptr;
    for (auto& point : record->attachments)
        if (point.get() == handle) return point.get();
    return nullptr;
}

}  // namespace

}  // namespace sim

ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                          const VECTOR3& rot, const char* id, bool loose) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return nullptr;
    auto point = std::make_unique<sim::AttachmentPoint>();
    point->toParent = toparent;
    point->pos = pos;
    point->dir = dir;
    point->rot = rot;
    CopyText(point->id, sizeof point->id, id);
    // Taken before the move below, which leaves the local pointer null.
    ATTACHMENTHANDLE handle = point.get();
    record->attachments.push_back(std::move(point));
    sim::NoteChange(record, sim::kAttachmentSet);
    return handle;
}

void VESSEL::SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos,
                                 const VECTOR3& dir, const VECTOR3& rot) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    sim::AttachmentPoint* point = sim::FindPoint(record, attachment);
    if (!point) return;
    point->pos = pos;
    point->dir = dir;
    point->rot = rot;
    sim::NoteChange(record, sim::kAttachmentSet);
}

void VESSEL::GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                                 VECTOR3& rot) const {
    sim::AttachmentPoint* point = sim::FindPoint(sim::RecordOf(hVessel_), attachment);
    // An unknown handle leaves the caller's three vectors as they were, with no other sign of
    // failure.
    if (!point) return;
    pos = point->pos;
    dir = point->dir;
    rot = point->rot;
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return 0;
    DWORD count = 0;
    for (auto& point : record->attachments)
        if (point->toParent == toparent) ++count;
    return count;
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
    sim::VesselRecord* record = sim::RecordOf(hVessel_);
    if (!record) return nullptr;
    DWORD index = 0;
    for (auto& point : record->attachments) {
        if (point->toParent != toparent) continue;
        // The index counts only points of the requested direction, in creation order: with points
        // made as true, false, true, asking for (true, 1) gives the third.
        if (index++ == i) return point.get();
    }
    return nullptr;
}

const char* VESSEL::GetAttachmentId(ATTACHMENTHANDLE attachment) const {
    sim::AttachmentPoint* point = sim::FindPoint(sim::RecordOf(hVessel_), attachment);
    // Points into the record itself, so the text lasts only as long as the attachment point.
    return point ? point->id : nullptr;
}
