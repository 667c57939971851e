// The hand-off record as bytes: 104 bytes, texts in 40-byte fields, integers 32-bit signed
// little-endian. Pure functions, shared by the file reader, the writer and the fuzzer.
#pragma once

#include <cstddef>

#include "host/crew_plugin.h"

constexpr size_t kHandoffRecordBytes = 104;

// Lays the record out as it is stored in a hand-off file.
void EncodeHandoffRecord(const EvaHandoffRecord& record, unsigned char bytes[kHandoffRecordBytes]);

// Reads a whole record from the first 104 bytes; false, and `out` untouched, when fewer are
// given. Both texts come out terminated within their fields, whatever the bytes hold.
bool DecodeHandoffRecord(const unsigned char* bytes, size_t size, EvaHandoffRecord* out);
