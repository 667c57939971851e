#include "tests/steps/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

bool g_counting = false;
long g_allocations = 0;

void CountAllocation() {
    if (g_counting) ++g_allocations;
}

void* Allocate(std::size_t size) {
#ifndef KELDRON_COUNTS_MALLOC
    CountAllocation();  // otherwise malloc counts it
#endif
    void* p = std::malloc(size ? size : 1);
    if (!p) std::abort();  // this program has no use for a failed allocation
    return p;
}

}  // namespace

void StartCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
}

long StopCountingAllocations() {
    g_counting = false;
    return g_allocations;
}

#ifdef KELDRON_COUNTS_MALLOC
// The C library's allocator under its own names, and the program's malloc family in front of
// it: the dynamic linker binds every library's malloc to these.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    CountAllocation();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
}
#endif

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
