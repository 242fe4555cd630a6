#pragma once

namespace engine {

// One `Store` per thread, made at its first use and gone at the thread's end. Memory stores
// (idle blocks, kept texts, routine frames) are reached from destructors that may run after the
// store itself is gone, late in a thread's or the program's end; Get() then answers null, and
// the caller hands its memory straight back to the heap.
template <typename Store>
class ThreadStore {
public:
    static Store* Get() {
        if (gone_) {
            return nullptr;
        }
        thread_local Owner owner;
        return &owner.store;
    }

private:
    struct Owner {
        Store store;
        ~Owner() { gone_ = true; }
    };
    // Trivially destructible, so it can still be read after the store has gone.
    static inline thread_local bool gone_ = false;
};

}  // namespace engine
