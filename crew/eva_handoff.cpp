#include "crew/eva_handoff.h"

#include <cstdio>
#include <cstring>

#include "crew/crew_manager.h"
#include "crew/handoff_codec.h"
#include "host/host_files.h"
#include "host/text.h"

namespace {

EvaHandoffRecord g_handoffRecord;

int32_t InRangeOr(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return (value < low || value > high) ? fallback : value;
}

void FillText(char (&field)[kHandoffNameCapacity], const char* prefix, const char* text) {
    memset(field, 0, sizeof field);
    FormatText(field, kHandoffTextMaxChars + 1, "%s%s", prefix, text ? text : "");
}

void FillNumbers(int32_t age, int32_t pulse, int32_t resource, int32_t weight, int32_t ejected) {
    g_handoffRecord.age = HandoffAge(age);
    g_handoffRecord.pulse = HandoffPulse(pulse);
    g_handoffRecord.resource = HandoffResource(resource);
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

void MemberTag(const CrewMember& member, char* out, size_t capacity) {
    if (member.role[0] != '\0')
        FormatText(out, capacity, "%s-%s", member.role, member.name);
    else
        CopyText(out, capacity, member.name);
}

const EvaHandoffRecord& ModuleHandoffRecord() {
    return g_handoffRecord;
}

void FillEvaHandoff(const char* tag, const char* mesh, int32_t age, int32_t pulse, int32_t resource,
                    int32_t weight, int32_t ejected) {
    FillText(g_handoffRecord.name, "UMmu_", tag);
    FillText(g_handoffRecord.mesh, "", mesh);
    FillNumbers(age, pulse, resource, weight, ejected);
}

void FillTransferHandoff(const char* tag, int32_t age, int32_t pulse, int32_t resource,
                         int32_t weight) {
    FillText(g_handoffRecord.name, "UMmu_", tag);
    FillNumbers(age, pulse, resource, weight, 0);
}

bool WriteHandoffFile(const char* hostPath) {
    unsigned char bytes[kHandoffRecordBytes];
    EncodeHandoffRecord(g_handoffRecord, bytes);
    FILE* file = HostOpenFile(hostPath, "wb");
    if (!file) return false;
    const bool written = fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    return fclose(file) == 0 && written;
}

bool ReadTransferFile() {
    bool read = false;
    if (FILE* file = HostOpenFile(CREW_TRANSFER_FILE, "rb")) {
        unsigned char bytes[kHandoffRecordBytes];
        const size_t size = fread(bytes, 1, sizeof bytes, file);
        fclose(file);
        read = DecodeHandoffRecord(bytes, size, &g_handoffRecord);
    }
    HostRemoveFile(CREW_TRANSFER_FILE);
    return read;
}
