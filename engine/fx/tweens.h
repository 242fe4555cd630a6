#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/core/slot_pool.h"
#include "engine/fx/ease.h"
#include "engine/fx/tween_handle.h"

namespace engine {

class Engine;
class Transform;

// Anything whose opacity a tween can drive: SetAlpha/Alpha accessors (a canvas group) or a
// colour field with an alpha channel (an image).
template <typename T>
concept AlphaTweenable = requires(T& t, float a) {
    t.SetAlpha(a);
    { t.Alpha() } -> std::convertible_to<float>;
}
|| requires(T& t) {
    { t.color.a } -> std::convertible_to<float>;
    t.color.a = 0.0f;
};

// The engine's tweens and delayed calls, on scaled game time: they advance after the routines
// by the frame's deltaTime and stand still while the time scale is 0. The start value of a
// tween is taken when it is made; its first step comes in the next advance, which is the same
// frame for a tween made in a frame update. The default ease is OutQuad. Slots are reused,
// so steady play allocates nothing beyond what a std::function with a large capture needs.
// Callbacks may make and kill tweens (their own included); a tween made during an advance
// starts moving in the next one.
class Tweens final : public EngineSystem {
public:
    static constexpr int kOrder = 100;  // before the animators
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    explicit Tweens(Engine& engine);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    int Order() const override { return kOrder; }
    void Advance(float deltaTime) override;

    // Calls `setter` with the eased value at every step. Set a target on the handle when the
    // setter touches an object.
    TweenHandle TweenFloat(float from, float to, float duration, std::function<void(float)> setter);
    // From the target's current alpha. Targets that are engine objects become the tween's
    // target; any other target must outlive the tween.
    template <AlphaTweenable T>
    TweenHandle TweenAlpha(T* target, float to, float duration);
    // The local height of the transform, from its current value; the tween dies with the
    // transform's object.
    TweenHandle TweenLocalY(Transform& transform, float to, float duration);
    // Calls `fn` once after `delay` seconds of game time.
    TweenHandle DelayedCall(float delay, std::function<void()> fn);

    // Bound to an owner: the tween dies, without completing, once `owner` has been destroyed,
    // so its setter and its step and completion actions may use the owner directly and never
    // run after it is gone.
    TweenHandle TweenFloat(const Object& owner, float from, float to, float duration,
                           std::function<void(float)> setter);
    TweenHandle DelayedCall(const Object& owner, float delay, std::function<void()> fn);

    // Every tween whose target is `target`; returns how many.
    int Kill(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;

private:
    friend class TweenHandle;
    struct Slot {
        std::function<void(float)> setter;
        std::function<void()> call;  // delayed calls
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        const ObjectRegistry* targetRegistry = nullptr;
        ObjectId target;
        double elapsed = 0.0;  // seconds since made, delay included
        float delay = 0.0f;
        float duration = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        int loops = 1;  // -1: without end
        LoopType loopType = LoopType::Restart;
        Ease ease = kDefaultEase;
        // Dead from its end or kill on; the slot goes back to the pool once no callback can
        // be running from it.
        bool alive = false;
        bool isDelayedCall = false;
    };

    TweenHandle Make(float from, float to, float duration, std::function<void(float)> setter,
                     std::function<void()> call);
    Slot* Find(TweenId id);
    bool TargetAlive(const Slot& s) const;
    float ValueAt(const Slot& s, double t, bool& finished) const;
    float FinalValue(const Slot& s) const;
    void KillSlot(uint32_t index, bool complete);
    void Complete(uint32_t index);
    void MarkDead(Slot& s);
    void Release(uint32_t index);
    void EndBusy();
    void WarnMissingTarget(const char* operation);

    Engine& engine_;
    // Stable: slots stay in place while callbacks make new tweens.
    SlotPool<TweenId, Slot, SlotStorage::Stable> slots_;
    std::vector<TweenId> active_;
    // Slots freed while a callback may still be running from them.
    std::vector<uint32_t> pendingRelease_;
    int busy_ = 0;
};

template <AlphaTweenable T>
TweenHandle Tweens::TweenAlpha(T* target, float to, float duration) {
    if (target == nullptr) {
        WarnMissingTarget("TweenAlpha");
        return {};
    }
    float from = 0.0f;
    std::function<void(float)> setter;
    if constexpr (requires { target->SetAlpha(0.0f); }) {
        from = target->Alpha();
        setter = [target](float a) { target->SetAlpha(a); };
    } else {
        from = target->color.a;
        setter = [target](float a) { target->color.a = a; };
    }
    TweenHandle h = TweenFloat(from, to, duration, std::move(setter));
    if constexpr (std::is_base_of_v<Object, T>) {
        h.SetTarget(target);
    }
    return h;
}

}  // namespace engine
