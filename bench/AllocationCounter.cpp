/*
 * Routes global new and delete through malloc and free, counting before the memory is obtained;
 * array new forwards to the single-object form, so it counts once, and frees leave the total
 * alone.
 */
#include "AllocationCounter.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>

thread_local bool t_countAllocations = false;
thread_local bool t_traceAllocations = false;
std::atomic<long long> g_allocations{0};

void* operator new(std::size_t size) {
    if (t_countAllocations) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (t_traceAllocations) {
            // Off while tracing: an allocation made by the tracing calls would otherwise be
            // counted and traced in turn, recursing.
            t_countAllocations = false;
            void* frames[24];
            const int n = backtrace(frames, 24);
            std::fprintf(stderr, "--- allocation of %zu bytes\n", size);
            backtrace_symbols_fd(frames, n, 2);
            t_countAllocations = true;
        }
    }
    // malloc(0) may return null, which would throw bad_alloc below, so a size of 0 asks for 1
    // byte.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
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
