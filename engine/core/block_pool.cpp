#include "engine/core/block_pool.h"

#include <algorithm>

#include "engine/core/thread_store.h"

namespace engine {

namespace {

constexpr size_t kClasses = BlockPool::kLargest / BlockPool::kGrain;

struct IdleBlock {
    IdleBlock* next;
};

// One set of lists per thread: the engine runs on one thread, tests may run engines on others.
struct IdleLists {
    IdleBlock* heads[kClasses] = {};
    size_t counts[kClasses] = {};

    IdleLists() = default;
    IdleLists(const IdleLists&) = delete;
    IdleLists& operator=(const IdleLists&) = delete;
    ~IdleLists() {
        for (size_t c = 0; c < kClasses; ++c) {
            while (IdleBlock* block = heads[c]) {
                heads[c] = block->next;
                ::operator delete(block);
            }
            counts[c] = 0;
        }
    }
};

// Objects freed after this thread's lists are gone go straight back to the heap.
IdleLists* Lists() {
    return ThreadStore<IdleLists>::Get();
}

// Size class of a request; requests of 0 bytes share the smallest class.
size_t ClassOf(size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / BlockPool::kGrain;
}

size_t MaxIdleOf(size_t sizeClass) {
    const size_t blockBytes = (sizeClass + 1) * BlockPool::kGrain;
    return std::max(BlockPool::kMinIdlePerSize, BlockPool::kIdleBytesPerSize / blockBytes);
}

}  // namespace

void* BlockPool::Allocate(size_t bytes) {
    if (!kKeepsBlocks || bytes > kLargest) {
        return ::operator new(bytes);
    }
    const size_t c = ClassOf(bytes);
    IdleLists* lists = Lists();
    if (lists != nullptr) {
        if (IdleBlock* block = lists->heads[c]) {
            lists->heads[c] = block->next;
            --lists->counts[c];
            return block;
        }
    }
    return ::operator new((c + 1) * kGrain);
}

void BlockPool::Release(void* block, size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!kKeepsBlocks || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const size_t c = ClassOf(bytes);
    IdleLists* lists = Lists();
    if (lists == nullptr || lists->counts[c] >= MaxIdleOf(c)) {
        ::operator delete(block);
        return;
    }
    auto* idle = static_cast<IdleBlock*>(block);
    idle->next = lists->heads[c];
    lists->heads[c] = idle;
    ++lists->counts[c];
}

size_t BlockPool::IdleCount(size_t bytes) {
    const IdleLists* lists = Lists();
    return bytes > kLargest || lists == nullptr ? 0 : lists->counts[ClassOf(bytes)];
}

}  // namespace engine
