// The bytes the process holds from its allocator now, every library's: for the tests that
// check that memory stays flat. -1 where that cannot be told.
#pragma once

#include <cstddef>
#include <cstdlib>  // with the GNU C library, defines __GLIBC__ for the tests below

#include "tests/support/address_sanitizer.h"

#if defined(KELDRON_ADDRESS_SANITIZER)
// The sanitizer runtime's count (gcc's and clang's alike; gcc ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

inline long HeapInUse() {
#if defined(KELDRON_ADDRESS_SANITIZER)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd);  // small blocks and mapped ones
#else
    return -1;
#endif
}
