/*
 * Runs coroutines cooperatively, keeping each in a slot with its owner and name hash. Start runs a
 * routine up to its first wait; an awaiter then files the slot's handle in the frame, physics or
 * timed list, and the matching Resume call continues it. Wait lists hold handles rather than
 * pointers, so an entry whose routine has ended is skipped. A routine that is executing is never
 * destroyed on the spot: Stop marks it, and Resume frees it once control returns.
 */
#include "engine/core/routine.h"

#include <cstdio>
#include <exception>
#include <new>

#include "engine/core/block_pool.h"
#include "engine/core/time.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return BlockPool::Allocate(size);
}

// The size goes back along with the pointer, so it must match the one given to Allocate.
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    BlockPool::Release(p, size);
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
        // The old frame is destroyed first and the source is emptied, so exactly one Routine owns
        // a frame and destroys it.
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

// Waiting only records the slot with the scheduler; the coroutine stays suspended until a later
// pass resumes it.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitTimed(h.promise().slot, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitFrame(h.promise().slot);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->WaitPhysics(h.promise().slot);
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time), slots_(256) {
    frameWaiters_.reserve(256);
    physicsWaiters_.reserve(256);
    timedWaiters_.reserve(256);
    scratch_.reserve(256);
}

// Destroying the suspended frames also runs the destructors of their local variables.
RoutineScheduler::~RoutineScheduler() {
    for (uint32_t i = 1; i < slots_.End(); ++i) {
        if (slots_.IsLive(i) && slots_[i].handle) {
            slots_[i].handle.destroy();
        }
    }
}

// Takes the coroutine over from the Routine and runs it at once, within this call. A routine that
// finishes without waiting is already freed on return, so the handle may not be alive. An empty
// Routine gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, uint32_t nameHash) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    const RoutineHandle handle = slots_.Acquire();
    Slot& s = slots_[handle.index];
    s.handle = h;
    s.owner = owner;
    s.nameHash = nameHash;
    s.running = false;
    s.stopRequested = false;
    // Must be set before Resume, because the first wait reads both from the promise.
    h.promise().scheduler = this;
    h.promise().slot = handle.index;
    // The reference s may dangle from here on, since the routine can start others and move the
    // slots.
    Resume(handle.index);
    return handle;
}

void RoutineScheduler::Free(RoutineHandle handle) {
    Slot& s = slots_[handle.index];
    if (s.handle) {
        s.handle.destroy();
    }
    s.handle = nullptr;
    s.owner = {};
    slots_.Free(handle);
}

void RoutineScheduler::Resume(uint32_t index) {
    slots_[index].running = true;
    // The handle is copied out, so the call does not depend on where the slot lies.
    Routine::Handle h = slots_[index].handle;
    h.resume();
    // The slots may have moved while the routine ran.
    Slot& s = slots_[index];
    s.running = false;
    // A stop requested while the routine ran takes effect here, at its next wait or its end.
    if (h.done() || s.stopRequested) {
        Free(slots_.HandleAt(index));
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsAlive(handle)) {
        return;
    }
    Slot& s = slots_[handle.index];
    // A routine may stop itself, directly or through StopOwned; destroying its frame while it
    // executes would be undefined behaviour.
    if (s.running) {
        s.stopRequested = true;
    } else {
        Free(handle);
    }
}

// A routine counts as dead as soon as its stop is requested, even while it still runs to its next
// wait.
bool RoutineScheduler::IsAlive(RoutineHandle handle) const {
    const Slot* s = slots_.Get(handle);
    return s != nullptr && !s->stopRequested;
}

// Scans all the slots, so the cost grows with the pool and not with the owner's routines. If one
// of the owner's routines makes the call, that one is only marked and the others go at once.
void RoutineScheduler::StopOwned(ObjectId owner) {
    for (uint32_t i = 1; i < slots_.End(); ++i) {
        if (slots_.IsLive(i) && slots_[i].owner == owner) {
            Stop(slots_.HandleAt(i));
        }
    }
}

void RoutineScheduler::StopOwned(ObjectId owner, uint32_t nameHash) {
    for (uint32_t i = 1; i < slots_.End(); ++i) {
        if (slots_.IsLive(i) && slots_[i].owner == owner && slots_[i].nameHash == nameHash) {
            Stop(slots_.HandleAt(i));
        }
    }
}

bool RoutineScheduler::IsRunning(ObjectId owner, uint32_t nameHash) const {
    for (uint32_t i = 1; i < slots_.End(); ++i) {
        const Slot& s = slots_[i];
        // The stop test keeps this in agreement with IsAlive.
        if (slots_.IsLive(i) && !s.stopRequested && s.owner == owner && s.nameHash == nameHash) {
            return true;
        }
    }
    return false;
}

void RoutineScheduler::WaitFrame(uint32_t slot) {
    frameWaiters_.push_back(slots_.HandleAt(slot));
}

void RoutineScheduler::WaitPhysics(uint32_t slot) {
    physicsWaiters_.push_back(slots_.HandleAt(slot));
}

void RoutineScheduler::WaitTimed(uint32_t slot, float seconds) {
    // The deadline is fixed when the wait begins: 0.5 s at time 2.0 resumes at 2.5. Time is kept
    // in double, so long sessions do not lose short waits to rounding.
    slots_[slot].resumeAt = time_.time + static_cast<double>(seconds);
    timedWaiters_.push_back(slots_.HandleAt(slot));
}

void RoutineScheduler::RunList(std::vector<Waiter>& list) {
    // Routines that wait again while this list runs land in `list` for the next round.
    scratch_.clear();
    // Swapping leaves an empty list to collect new waits and reuses both buffers. ResumeTimed uses
    // scratch_ as well, so a routine must not call any of the Resume passes itself.
    scratch_.swap(list);
    for (const Waiter& w : scratch_) {
        // Checked just before each resume, as a routine earlier in this pass may have stopped this
        // one.
        if (IsAlive(w)) {
            Resume(w.index);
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
        if (!IsAlive(w)) {
            continue;
        }
        if (time_.time + kEpsilon >= slots_[w.index].resumeAt) {
            Resume(w.index);
        } else {
            // Not due yet, so it is filed again for the next pass. A routine resumed above that
            // waits again joins the same list, so even a wait of zero seconds lasts until the next
            // call.
            timedWaiters_.push_back(w);
        }
    }
    scratch_.clear();
}

}  // namespace engine
