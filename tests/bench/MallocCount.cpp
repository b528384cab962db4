/*
 * Takes over the process's allocation functions, adds one to a shared counter and hands each call
 * to glibc's own entry points. Callers subtract two readings; frees are not counted.
 */
#include "bench/MallocCount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
// Constant-initialised, so it is ready for allocations made before main.
std::atomic<long> g_count{0};
void counted() { g_count.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

long benchsupport::mallocCount() { return g_count.load(std::memory_order_relaxed); }

extern "C" {

void* malloc(size_t n) {
    counted();
    return __libc_malloc(n);
}

void* calloc(size_t n, size_t size) {
    counted();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t n) {
    counted();
    return __libc_realloc(p, n);
}

void free(void* p) { __libc_free(p); }

void* memalign(size_t alignment, size_t n) {
    counted();
    return __libc_memalign(alignment, n);
}

void* aligned_alloc(size_t alignment, size_t n) {
    counted();
    return __libc_memalign(alignment, n);
}

int posix_memalign(void** out, size_t alignment, size_t n) {
    // With 8-byte pointers, 24 passes the first test, but 24 & 23 is 16, so it is refused
    // uncounted.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    counted();
    void* p = __libc_memalign(alignment, n);
    if (!p && n) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
