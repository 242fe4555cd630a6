#pragma once

#include <functional>

#include "engine/core/slot_handle.h"
#include "engine/fx/ease.h"

namespace engine {

class Object;
class Tweens;

// Restart: every loop runs from the start value to the end value. Yoyo: every second loop
// runs back (ping-pong).
enum class LoopType { Restart, Yoyo };

// The slot of a tween or delayed call in its Tweens.
using TweenId = SlotHandle<struct TweenTag>;

// A generational handle to a running tween or delayed call. Once the tween has finished or
// been killed, the handle is inert: setters do nothing and IsActive() is false. Handles must
// not be used after their engine is gone.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease ease) const;
    // `loops` plays in all; -1 (or any negative) loops without end; 0 counts as 1.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Seconds of game time before the tween starts moving.
    TweenHandle SetDelay(float seconds) const;
    // The tween dies, without completing, once the target object has been destroyed; set it
    // whenever the setter or the callbacks touch an object.
    TweenHandle SetTarget(const Object* target) const;
    // After each step's value has been applied.
    TweenHandle OnUpdate(std::function<void()> fn) const;
    // Once, after the last step (not when killed without completing).
    TweenHandle OnComplete(std::function<void()> fn) const;

    // With `complete`, jumps to the final value and runs the completion first.
    void Kill(bool complete = false) const;
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class Tweens;
    TweenHandle(Tweens* tweens, TweenId id) : tweens_(tweens), id_(id) {}

    Tweens* tweens_ = nullptr;
    TweenId id_;
};

}  // namespace engine
