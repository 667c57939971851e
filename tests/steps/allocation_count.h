// Allocations counted in a test program: it replaces the global operator new and, with the GNU
// C library, malloc, calloc and realloc, which every library of the process calls (the host's
// and the C library's own). allocation_count.cpp holds the replacements; a program that links
// it counts through them.
#pragma once

#include <cstdlib>  // with the GNU C library, defines __GLIBC__ for the test below

#include "tests/support/address_sanitizer.h"

// The address sanitizer brings its own malloc: there only operator new is counted.
#if defined(__GLIBC__) && !defined(KELDRON_ADDRESS_SANITIZER)
#define KELDRON_COUNTS_MALLOC 1
#endif

void StartCountingAllocations();
// The allocations made since the start.
long StopCountingAllocations();

// Counts the allocations made while `work` runs.
template <typename Work>
long AllocationsDuring(Work work) {
    StartCountingAllocations();
    work();
    return StopCountingAllocations();
}
