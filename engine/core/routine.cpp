#include "engine/core/routine.h"

#include <array>
#include <cstdio>
#include <exception>
#include <new>

#include "engine/core/time.h"

namespace engine {

namespace {

// Recycles coroutine frames by size class. Sanitizer builds go straight to the heap so that
// use-after-free and leaks stay visible.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycleFrames = false;
#else
constexpr bool kRecycleFrames = true;
#endif
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FrameStore {
    std::array<std::vector<void*>, kClasses> free;
    ~FrameStore() {
        for (auto& list : free) {
            for (void* p : list) {
                ::operator delete(p);
            }
        }
    }
};

FrameStore& Store() {
    static thread_local FrameStore store;
    return store;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (kRecycleFrames && cls < kClasses) {
        auto& list = Store().free[cls];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        return ::operator new(cls* kClassBytes);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (kRecycleFrames && cls < kClasses) {
        auto& list = Store().free[cls];
        if (list.size() < 256) {
            try {
                list.push_back(p);
                return;
            } catch (...) {
            }
        }
    }
    ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::fputs("a routine threw; routines must not throw\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitTimed(h.promise().slot, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitFrame(h.promise().slot);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitPhysics(h.promise().slot);
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
    slots_.emplace_back();  // index 0 is "none"
    slots_.reserve(256);
    frameWaiters_.reserve(256);
    physicsWaiters_.reserve(256);
    timedWaiters_.reserve(256);
    scratch_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_) {
        if (s.inUse && s.handle) {
            s.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, uint32_t nameHash) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = h;
    s.owner = owner;
    s.nameHash = nameHash;
    s.inUse = true;
    s.running = false;
    s.stopRequested = false;
    h.promise().scheduler = this;
    h.promise().slot = index;
    ++alive_;
    const RoutineHandle handle{index, s.generation};
    Resume(index);
    return handle;
}

void RoutineScheduler::Free(uint32_t index) {
    Slot& s = slots_[index];
    if (s.handle) {
        s.handle.destroy();
    }
    s.handle = nullptr;
    s.inUse = false;
    s.owner = {};
    if (++s.generation == 0) {
        s.generation = 1;
    }
    free_.push_back(index);
    --alive_;
}

void RoutineScheduler::Resume(uint32_t index) {
    slots_[index].running = true;
    Routine::Handle h = slots_[index].handle;
    h.resume();
    // The slot vector may have grown while the routine ran.
    Slot& s = slots_[index];
    s.running = false;
    if (h.done() || s.stopRequested) {
        Free(index);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsAlive(handle)) {
        return;
    }
    Slot& s = slots_[handle.index];
    if (s.running) {
        s.stopRequested = true;
    } else {
        Free(handle.index);
    }
}

bool RoutineScheduler::IsAlive(RoutineHandle handle) const {
    if (handle.index == 0 || handle.index >= slots_.size()) {
        return false;
    }
    const Slot& s = slots_[handle.index];
    return s.inUse && s.generation == handle.generation && !s.stopRequested;
}

void RoutineScheduler::StopOwned(ObjectId owner) {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].inUse && slots_[i].owner == owner) {
            Stop({i, slots_[i].generation});
        }
    }
}

void RoutineScheduler::StopOwned(ObjectId owner, uint32_t nameHash) {
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].inUse && slots_[i].owner == owner && slots_[i].nameHash == nameHash) {
            Stop({i, slots_[i].generation});
        }
    }
}

bool RoutineScheduler::IsRunning(ObjectId owner, uint32_t nameHash) const {
    for (const auto& s : slots_) {
        if (s.inUse && !s.stopRequested && s.owner == owner && s.nameHash == nameHash) {
            return true;
        }
    }
    return false;
}

void RoutineScheduler::WaitFrame(uint32_t slot) {
    frameWaiters_.push_back({slot, slots_[slot].generation});
}

void RoutineScheduler::WaitPhysics(uint32_t slot) {
    physicsWaiters_.push_back({slot, slots_[slot].generation});
}

void RoutineScheduler::WaitTimed(uint32_t slot, float seconds) {
    slots_[slot].resumeAt = time_.time + static_cast<double>(seconds);
    timedWaiters_.push_back({slot, slots_[slot].generation});
}

void RoutineScheduler::RunList(std::vector<Waiter>& list) {
    // Routines that wait again while this list runs land in `list` for the next round.
    scratch_.clear();
    scratch_.swap(list);
    for (const Waiter& w : scratch_) {
        const Slot& s = slots_[w.slot];
        if (s.inUse && s.generation == w.generation && !s.stopRequested) {
            Resume(w.slot);
        }
    }
    scratch_.clear();
}

void RoutineScheduler::ResumeNextFrame() {
    RunList(frameWaiters_);
}

void RoutineScheduler::ResumePhysics() {
    RunList(physicsWaiters_);
}

void RoutineScheduler::ResumeTimed() {
    // Small tolerance: 42 frames of 1/60 s are 0.7 s even when the sum rounds a hair below.
    constexpr double kEpsilon = 1e-6;
    scratch_.clear();
    scratch_.swap(timedWaiters_);
    for (const Waiter& w : scratch_) {
        const Slot& s = slots_[w.slot];
        if (!s.inUse || s.generation != w.generation || s.stopRequested) {
            continue;
        }
        if (time_.time + kEpsilon >= s.resumeAt) {
            Resume(w.slot);
        } else {
            timedWaiters_.push_back(w);
        }
    }
    scratch_.clear();
}

}  // namespace engine
