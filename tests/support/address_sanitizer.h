// KELDRON_ADDRESS_SANITIZER is defined when the build runs under AddressSanitizer (clang's or
// gcc's), which brings an allocator of its own: for the tests that count the heap.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELDRON_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELDRON_ADDRESS_SANITIZER 1
#endif
