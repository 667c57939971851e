/*
 * Fills the single static hand-off record and moves it to and from disk. A fill function sets the
 * fields first, then WriteHandoffFile encodes whatever the record holds at that moment, so a fill
 * has to come before the write it is meant for. In the other direction PeekTransferFile decodes
 * into a record of the caller's choice, and ReadTransferFile uses it on the shared record and
 * consumes the file.
 */
#include "crew/eva_handoff.h"

#include <cstdio>
#include <cstring>

#include "crew/crew_manager.h"
#include "crew/crew_vessel_name.h"
#include "crew/handoff_codec.h"
#include "host/host_files.h"
#include "host/text.h"

namespace {

EvaHandoffRecord g_handoffRecord;

// Both bounds are inclusive, and an outside value is replaced rather than clamped: age 120 stays
// 120, but 121 becomes 41, not 120.
int32_t InRangeOr(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return (value < low || value > high) ? fallback : value;
}

static_assert(kHandoffTextMaxChars == kCrewVesselNameMaxChars, "the record holds a whole name");

// The record's texts are zero-filled after their at most 38 characters.
void FillName(const char* tag) {
    memset(g_handoffRecord.name, 0, sizeof g_handoffRecord.name);
    EvaVesselName(tag, g_handoffRecord.name, sizeof g_handoffRecord.name);
}

void FillMesh(const char* mesh) {
    memset(g_handoffRecord.mesh, 0, sizeof g_handoffRecord.mesh);
    CopyTextPrefix(g_handoffRecord.mesh, sizeof g_handoffRecord.mesh, mesh, kHandoffTextMaxChars);
}

void FillNumbers(int32_t age, int32_t pulse, int32_t resource, int32_t weight, int32_t ejected) {
    g_handoffRecord.age = HandoffAge(age);
    g_handoffRecord.pulse = HandoffPulse(pulse);
    g_handoffRecord.resource = HandoffResource(resource);
    // Weight has no range check, unlike the three numbers above; it goes into the record as given.
    g_handoffRecord.weight = weight;
    g_handoffRecord.reserved = 0;
    g_handoffRecord.ejected = ejected;
}

}  // namespace

int32_t HandoffAge(int32_t age) {
    return InRangeOr(age, kHandoffMinAge, kHandoffMaxAge, kHandoffDefaultAge);
}

int32_t HandoffPulse(int32_t pulse) {
    return InRangeOr(pulse, kHandoffMinPulse, kHandoffMaxPulse, kHandoffDefaultPulse);
}

int32_t HandoffResource(int32_t resource) {
    return InRangeOr(resource, kHandoffMinResource, kHandoffMaxResource, kHandoffDefaultResource);
}

const EvaHandoffRecord& ModuleHandoffRecord() {
    return g_handoffRecord;
}

void FillEvaHandoff(const char* tag, const char* mesh, int32_t age, int32_t pulse, int32_t resource,
                    int32_t weight, int32_t ejected) {
    FillName(tag);
    FillMesh(mesh);
    FillNumbers(age, pulse, resource, weight, ejected);
}

// Since the mesh is not touched, the record still carries the one from the last fill, restore or
// read.
void FillTransferHandoff(const char* tag, int32_t age, int32_t pulse, int32_t resource,
                         int32_t weight) {
    FillName(tag);
    FillNumbers(age, pulse, resource, weight, 0);
}

bool WriteHandoffFile(const char* hostPath) {
    unsigned char bytes[kHandoffRecordBytes];
    EncodeHandoffRecord(g_handoffRecord, bytes);
    FILE* file = HostOpenFile(hostPath, "wb");
    if (!file) return false;
    bool written = fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    // fclose stands on the left of && so that the file is closed even after a short fwrite. Its
    // result counts too, because buffered bytes may fail to reach the disk only at this point.
    written = fclose(file) == 0 && written;
    // Part of a record is no record: a reader would take it for a whole one's start.
    if (!written) HostRemoveFile(hostPath);
    return written;
}

bool RestoreTransferFile(const EvaHandoffRecord& record) {
    // The shared record is replaced before the write, so it keeps the new contents even when false
    // is returned.
    g_handoffRecord = record;
    return WriteHandoffFile(CREW_TRANSFER_FILE);
}

bool PeekTransferFile(EvaHandoffRecord* record) {
    FILE* file = HostOpenFile(CREW_TRANSFER_FILE, "rb");
    if (!file) return false;
    unsigned char bytes[kHandoffRecordBytes];
    const size_t size = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    // A short file gives a smaller size, which is passed on so that the decoder can tell it from a
    // whole record.
    return DecodeHandoffRecord(bytes, size, record);
}

bool ReadTransferFile() {
    // The peek closes the file before returning, so the removal below does not act on a file this
    // function still holds open.
    const bool read = PeekTransferFile(&g_handoffRecord);
    HostRemoveFile(CREW_TRANSFER_FILE);
    return read;
}
