#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A pool of reusable instances (typically pointers or handles). Get hands out the most recently
// returned idle instance, or a fresh one from the create operation; Release keeps an instance
// for reuse while fewer than maxIdle are idle and destroys the surplus.
//
// Contract: there is no check against releasing the same instance twice (it would then be idle
// twice and handed out twice); callers release each instance once. Destroying the pool does not
// run the destroy operation on idle instances, because owners often outlive their pools only
// briefly during teardown; call Clear first when the instances must go.
template <typename T>
class ObjectPool {
public:
    using CreateFn = std::function<T()>;
    using ActionFn = std::function<void(T&)>;

    // take, release and destroy may be empty. The idle store reserves initialCapacity at once and
    // never holds more than maxIdle, so a warm pool allocates nothing.
    ObjectPool(CreateFn create, ActionFn take, ActionFn release, ActionFn destroy,
               size_t initialCapacity, size_t maxIdle)
        : create_(std::move(create)),
          take_(std::move(take)),
          release_(std::move(release)),
          destroy_(std::move(destroy)),
          maxIdle_(maxIdle) {
        assert(create_ && "ObjectPool needs a create operation");
        idle_.reserve(std::min(initialCapacity, maxIdle));
    }

    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    T Get() {
        T item = [this] {
            if (idle_.empty()) {
                return create_();
            }
            T last = std::move(idle_.back());
            idle_.pop_back();
            return last;
        }();
        if (take_) {
            take_(item);
        }
        return item;
    }

    void Release(T item) {
        if (release_) {
            release_(item);
        }
        if (idle_.size() < maxIdle_) {
            // Grow by doubling but never past maxIdle, so the store's size is bounded by it.
            if (idle_.size() == idle_.capacity()) {
                idle_.reserve(std::min(std::max<size_t>(idle_.capacity() * 2, 1), maxIdle_));
            }
            idle_.push_back(std::move(item));
        } else if (destroy_) {
            destroy_(item);
        }
    }

    size_t CountInactive() const { return idle_.size(); }
    size_t MaxIdle() const { return maxIdle_; }

    // Destroys every idle instance, most recently returned first.
    void Clear() {
        while (!idle_.empty()) {
            T item = std::move(idle_.back());
            idle_.pop_back();
            if (destroy_) {
                destroy_(item);
            }
        }
    }

private:
    CreateFn create_;
    ActionFn take_;
    ActionFn release_;
    ActionFn destroy_;
    size_t maxIdle_;
    std::vector<T> idle_;
};

}  // namespace engine
