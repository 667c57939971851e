/*
 * Converts the hand-off record to and from its stored bytes, field by field at the struct's own
 * offsets. Integers go through explicit shifts, so the byte order in the file does not depend on
 * the processor. Encoding and decoding must name the same fields, or a value is lost on the way.
 */
#include "crew/handoff_codec.h"

#include <cstdint>
#include <cstring>

namespace {

void PutInt32(unsigned char* at, int32_t value) {
    // Unsigned bits make the shifts well defined for negative values: -2 is stored as FE FF FF FF.
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int32_t GetInt32(const unsigned char* at) {
    uint32_t bits = 0;
    // The cast comes before the shift because a byte promotes to int, where 0x80 shifted by 24
    // would not fit.
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

}  // namespace

void EncodeHandoffRecord(const EvaHandoffRecord& record, unsigned char bytes[kHandoffRecordBytes]) {
    // The full field is copied, including what follows the terminator, which is why the fills zero
    // it beforehand.
    memcpy(bytes + offsetof(EvaHandoffRecord, name), record.name, sizeof record.name);
    memcpy(bytes + offsetof(EvaHandoffRecord, mesh), record.mesh, sizeof record.mesh);
    PutInt32(bytes + offsetof(EvaHandoffRecord, age), record.age);
    PutInt32(bytes + offsetof(EvaHandoffRecord, pulse), record.pulse);
    PutInt32(bytes + offsetof(EvaHandoffRecord, resource), record.resource);
    PutInt32(bytes + offsetof(EvaHandoffRecord, weight), record.weight);
    PutInt32(bytes + offsetof(EvaHandoffRecord, reserved), record.reserved);
    PutInt32(bytes + offsetof(EvaHandoffRecord, ejected), record.ejected);
}

bool DecodeHandoffRecord(const unsigned char* bytes, size_t size, EvaHandoffRecord* out) {
    if (!bytes || size < kHandoffRecordBytes) return false;
    memcpy(out->name, bytes + offsetof(EvaHandoffRecord, name), sizeof out->name);
    // Overwrites the field's last byte, so a text filling all 40 bytes loses its final character.
    out->name[sizeof out->name - 1] = '\0';
    memcpy(out->mesh, bytes + offsetof(EvaHandoffRecord, mesh), sizeof out->mesh);
    out->mesh[sizeof out->mesh - 1] = '\0';
    out->age = GetInt32(bytes + offsetof(EvaHandoffRecord, age));
    out->pulse = GetInt32(bytes + offsetof(EvaHandoffRecord, pulse));
    out->resource = GetInt32(bytes + offsetof(EvaHandoffRecord, resource));
    out->weight = GetInt32(bytes + offsetof(EvaHandoffRecord, weight));
    out->reserved = GetInt32(bytes + offsetof(EvaHandoffRecord, reserved));
    out->ejected = GetInt32(bytes + offsetof(EvaHandoffRecord, ejected));
    return true;
}
