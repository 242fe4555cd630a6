#pragma once

#include <cstddef>
#include <new>

namespace engine {

// Small blocks for what the engine builds and frees by the hundred while a level runs: game
// objects, components and their own lists. A freed block waits on a list of its size and is
// the next one handed out for that size, so clones built after others of their kind were
// destroyed reuse their memory instead of asking the heap again. The blocks come from the
// ordinary heap one by one; nothing is carved or shared, so a block freed on another thread
// than the one that made it is simply kept there.
class BlockPool {
public:
    // Sizes are rounded up to a multiple of the grain; larger requests go straight to the heap.
    static constexpr size_t kGrain = 16;
    static constexpr size_t kLargest = 8192;
    // Idle blocks kept per size, about this many bytes of them (at least kMinIdlePerSize
    // blocks); the surplus goes back to the heap.
    static constexpr size_t kIdleBytesPerSize = size_t{1} << 20;
    static constexpr size_t kMinIdlePerSize = 64;
    // Under the address sanitizer every block goes back to the heap at once, so a use after
    // free of an object is still caught.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeepsBlocks = false;
#else
    static constexpr bool kKeepsBlocks = true;
#endif

    static void* Allocate(size_t bytes);
    // `bytes` is what the block was allocated for.
    static void Release(void* block, size_t bytes) noexcept;
    // Blocks of the size class of `bytes` waiting for reuse on this thread.
    static size_t IdleCount(size_t bytes);
};

// A standard allocator drawing from the block pool, for the engine's own small lists.
template <typename T>
class BlockAllocator {
public:
    using value_type = T;

    BlockAllocator() noexcept = default;
    template <typename U>
    BlockAllocator(const BlockAllocator<U>& /*other*/) noexcept {}  // NOLINT: rebinding

    T* allocate(size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
                      "BlockAllocator serves ordinarily aligned types only");
        return static_cast<T*>(BlockPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { BlockPool::Release(p, n * sizeof(T)); }

    template <typename U>
    bool operator==(const BlockAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace engine
