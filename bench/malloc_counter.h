#pragma once

// Counts every heap allocation of the program at the C allocator, so allocations that bypass
// operator new (aligned allocators of other libraries, C code) count too. Include in exactly
// one source of a benchmark program; glibc's own entry points do the work.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace benchmalloc {
inline std::atomic<long long> count{0};
inline long long Count() {
    return count.load(std::memory_order_relaxed);
}
}  // namespace benchmalloc

extern "C" {

void* malloc(size_t size) {
    benchmalloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    benchmalloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
    benchmalloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size) {
    benchmalloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    benchmalloc::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    benchmalloc::count.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}

void free(void* p) {
    __libc_free(p);
}

}  // extern "C"
