// The 32-bit form of an object handle, for records that carry handles in 32-bit fields.
// The host hands out handles whose value is a 32-bit token that is never reused within a
// run, so the conversion is lossless both ways.
#pragma once

#include <cstdint>

#include "host_types.h"

inline uint32_t HandleToU32(OBJHANDLE h) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h));
}

inline OBJHANDLE HandleFromU32(uint32_t token) {
    return reinterpret_cast<OBJHANDLE>(static_cast<uintptr_t>(token));
}
