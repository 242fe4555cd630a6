#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object_id.h"
#include "engine/core/slot_handle.h"
#include "engine/core/slot_pool.h"

namespace engine {

class RoutineScheduler;
struct Time;

using RoutineHandle = SlotHandle<struct RoutineTag>;

// A routine is a coroutine that a component starts; it waits with
// `co_await WaitSeconds(s)`, `co_await NextFrame()` or `co_await NextPhysicsStep()`.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from the block pool, so a routine started in steady play takes the
        // frame of one that has ended instead of asking the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// Resumes once `seconds` of scaled game time have passed (checked after the frame updates).
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the frame updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, ObjectId owner, uint32_t nameHash);
    void Stop(RoutineHandle handle);
    void StopOwned(ObjectId owner);
    void StopOwned(ObjectId owner, uint32_t nameHash);
    bool IsAlive(RoutineHandle handle) const;
    bool IsRunning(ObjectId owner, uint32_t nameHash) const;
    int AliveCount() const { return slots_.LiveCount(); }

    void ResumeNextFrame();
    void ResumeTimed();
    void ResumePhysics();

    // Used by the awaitables.
    void WaitFrame(uint32_t slot);
    void WaitTimed(uint32_t slot, float seconds);
    void WaitPhysics(uint32_t slot);

private:
    struct Slot {
        Routine::Handle handle;
        ObjectId owner;
        uint32_t nameHash = 0;
        double resumeAt = 0.0;
        bool running = false;
        bool stopRequested = false;
    };
    // A waiting routine, under the handle it had when it began to wait.
    using Waiter = RoutineHandle;
    void Resume(uint32_t slot);
    void Free(RoutineHandle handle);
    void RunList(std::vector<Waiter>& list);

    const Time& time_;
    SlotPool<RoutineHandle, Slot> slots_;
    std::vector<Waiter> frameWaiters_;
    std::vector<Waiter> physicsWaiters_;
    std::vector<Waiter> timedWaiters_;
    std::vector<Waiter> scratch_;
};

}  // namespace engine
