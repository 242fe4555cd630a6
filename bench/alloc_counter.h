#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The replacements pair malloc with free by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations of the whole program; include in exactly one benchmark source.
namespace benchalloc {
inline std::atomic<long long> count{0};
// Called on every allocation while set (the level benchmark files call chains with it).
inline void (*hook)() = nullptr;
}  // namespace benchalloc

void* operator new(std::size_t size) {
    benchalloc::count.fetch_add(1, std::memory_order_relaxed);
    if (benchalloc::hook != nullptr) {
        benchalloc::hook();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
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
