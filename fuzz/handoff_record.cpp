// Fuzzes the hand-off record decoder: any bytes as a file's content. A decoded record always
// has terminated texts, and encoding it gives the first 104 bytes back except for the two
// forced terminators.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "crew/handoff_codec.h"

namespace {

void Require(bool condition) {
    if (!condition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EvaHandoffRecord record;
    memset(&record, 0x5A, sizeof record);
    if (!DecodeHandoffRecord(data, size, &record)) {
        Require(size < kHandoffRecordBytes);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
        for (size_t i = 0; i < sizeof record; ++i) Require(bytes[i] == 0x5A);
        return 0;
    }
    Require(size >= kHandoffRecordBytes);
    Require(strlen(record.name) < sizeof record.name);
    Require(strlen(record.mesh) < sizeof record.mesh);

    unsigned char again[kHandoffRecordBytes];
    EncodeHandoffRecord(record, again);
    for (size_t i = 0; i < kHandoffRecordBytes; ++i) {
        const bool terminator = i == kHandoffNameCapacity - 1 || i == 2 * kHandoffNameCapacity - 1;
        Require(again[i] == (terminator ? 0 : data[i]));
    }
    return 0;
}
