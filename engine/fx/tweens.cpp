/*
 * Steps tweens and delayed calls and runs their callbacks. Make fills a slot and lists its id in
 * active_; Advance walks that list, applies values and passes finished entries to Complete, while
 * kills go through KillSlot. An ended slot is marked dead at once but only queued in
 * pendingRelease_. busy_ counts the nested operations during which callbacks may run; EndBusy
 * frees the queued slots when the outermost one ends, so each increment needs its matching
 * decrement.
 */
#include "engine/fx/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// As the engine's timed waits: a step that lands a hair short of the end still ends.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(engine), slots_(64) {
    active_.reserve(64);
    pendingRelease_.reserve(64);
}

TweenHandle Tweens::Make(float from, float to, float duration, std::function<void(float)> setter,
                         std::function<void()> call) {
    const TweenId id = slots_.Acquire();
    Slot& s = slots_[id.index];
    s = Slot{};
    s.setter = std::move(setter);
    s.call = std::move(call);
    s.from = from;
    s.to = to;
    s.duration = duration > 0.0f ? duration : 0.0f;
    s.isDelayedCall = static_cast<bool>(s.call);
    s.alive = true;
    active_.push_back(id);
    return TweenHandle(this, id);
}

TweenHandle Tweens::TweenFloat(float from, float to, float duration,
                               std::function<void(float)> setter) {
    return Make(from, to, duration, std::move(setter), nullptr);
}

TweenHandle Tweens::TweenLocalY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    TweenHandle h = Make(
        t->LocalPosition().y, to, duration,
        [t](float y) {
            // Read afresh at each step, so changes that others make to x and z survive.
            Vec3 p = t->LocalPosition();
            p.y = y;
            t->SetLocalPosition(p);
        },
        nullptr);
    return h.SetTarget(&transform.GetGameObject());
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> fn) {
    if (!fn) {
        fn = [] {};
    }
    return Make(0.0f, 0.0f, delay, nullptr, std::move(fn));
}

TweenHandle Tweens::TweenFloat(const Object& owner, float from, float to, float duration,
                               std::function<void(float)> setter) {
    return TweenFloat(from, to, duration, std::move(setter)).SetTarget(&owner);
}

TweenHandle Tweens::DelayedCall(const Object& owner, float delay, std::function<void()> fn) {
    return DelayedCall(delay, std::move(fn)).SetTarget(&owner);
}

Tweens::Slot* Tweens::Find(TweenId id) {
    Slot* s = slots_.Get(id);
    return s != nullptr && s->alive ? s : nullptr;
}

bool Tweens::TargetAlive(const Slot& s) const {
    return s.targetRegistry == nullptr || s.targetRegistry->Resolve(s.target) != nullptr;
}

float Tweens::FinalValue(const Slot& s) const {
    // An even number of yoyo loops ends where it began: 2 loops go out and back, so the final
    // value is `from`.
    const bool endsBack = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    return endsBack ? s.from : s.to;
}

float Tweens::ValueAt(const Slot& s, double t, bool& finished) const {
    finished = false;
    // Avoids a division by zero; even an endless tween of zero length ends on its first step.
    if (s.duration <= 0.0f) {
        finished = true;
        return FinalValue(s);
    }
    const double duration = s.duration;
    // With duration 2 and t 2.5, one loop is done and local is 0.25; under Yoyo the second loop
    // runs backwards, so the easing gets 0.75.
    const double loopsDone = std::floor((t + kTimeEpsilon) / duration);
    if (s.loops >= 0 && loopsDone >= static_cast<double>(s.loops)) {
        finished = true;
        return FinalValue(s);
    }
    // The tolerance can count a loop as done slightly early, which would make local negative
    // without the clamp.
    const double local = std::clamp((t - loopsDone * duration) / duration, 0.0, 1.0);
    const bool backwards = s.loopType == LoopType::Yoyo && std::fmod(loopsDone, 2.0) >= 1.0;
    const float p = static_cast<float>(backwards ? 1.0 - local : local);
    return s.from + (s.to - s.from) * EvaluateEase(s.ease, p);
}

void Tweens::Advance(float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        // No time passes, but ids of ended tweens are still dropped, so they don't pile up during
        // a pause. Not while busy, as an outer loop may be walking active_.
        if (busy_ == 0) {
            std::erase_if(active_, [this](TweenId e) { return Find(e) == nullptr; });
        }
        return;
    }
    ++busy_;
    // Callbacks may append to active_, so the count is fixed here and entries are read by index,
    // which survives a reallocation.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        const TweenId e = active_[i];
        Slot* s = Find(e);
        if (s == nullptr) {
            continue;
        }
        if (!TargetAlive(*s)) {
            KillSlot(e.index, false);
            continue;
        }
        s->elapsed += deltaTime;
        const double t = s->elapsed - s->delay;
        if (t + kTimeEpsilon < 0.0) {
            continue;
        }
        if (s->isDelayedCall) {
            if (t + kTimeEpsilon >= s->duration) {
                Complete(e.index);
            }
            continue;
        }
        bool finished = false;
        const float value = ValueAt(*s, std::max(t, 0.0), finished);
        // Each callback may kill this tween; the slot stays in place until the advance ends.
        if (s->setter) {
            s->setter(value);
            if (Find(e) == nullptr) {
                continue;
            }
        }
        if (s->onUpdate) {
            s->onUpdate();
            if (Find(e) == nullptr) {
                continue;
            }
        }
        if (finished) {
            Complete(e.index);
        }
    }
    std::erase_if(active_, [this](TweenId e) { return Find(e) == nullptr; });
    EndBusy();
}

void Tweens::MarkDead(Slot& s) {
    s.alive = false;
}

void Tweens::Complete(uint32_t index) {
    Slot& s = slots_[index];
    // Dead before the callbacks run, so a kill from inside them finds nothing to do and completion
    // can't happen twice.
    MarkDead(s);
    std::function<void()> call = std::move(s.call);
    std::function<void()> done = std::move(s.onComplete);
    ++busy_;
    if (call) {
        call();
    }
    if (done) {
        done();
    }
    pendingRelease_.push_back(index);
    EndBusy();
}

void Tweens::KillSlot(uint32_t index, bool complete) {
    Slot& s = slots_[index];
    if (!s.alive) {
        return;
    }
    // Completing would run the setter and callbacks for an object that is gone, so a dead target
    // turns this into a plain kill.
    if (!complete || !TargetAlive(s)) {
        MarkDead(s);
        ++busy_;
        pendingRelease_.push_back(index);
        EndBusy();
        return;
    }
    if (!s.isDelayedCall && s.setter) {
        const TweenId id = slots_.HandleAt(index);
        ++busy_;
        s.setter(FinalValue(s));
        // The setter may have killed this tween, in which case its slot is already queued and must
        // not be queued again.
        const bool stillAlive = Find(id) != nullptr;
        EndBusy();
        if (!stillAlive) {
            return;
        }
    }
    Complete(index);
}

void Tweens::Release(uint32_t index) {
    Slot& s = slots_[index];
    s.setter = nullptr;
    s.call = nullptr;
    s.onUpdate = nullptr;
    s.onComplete = nullptr;
    s.targetRegistry = nullptr;
    s.target = {};
    // Freed last: a capture's destructor may make a tween, which must not be handed this slot
    // while it is being cleared.
    slots_.Free(slots_.HandleAt(index));
}

void Tweens::EndBusy() {
    if (--busy_ > 0) {
        return;
    }
    // Releasing clears std::functions, which may run destructors that touch the tweens again.
    ++busy_;
    // The size is read on every pass because such a destructor may queue more slots; the raised
    // busy_ makes a nested EndBusy return before it touches the list.
    for (size_t i = 0; i < pendingRelease_.size(); ++i) {
        Release(pendingRelease_[i]);
    }
    pendingRelease_.clear();
    --busy_;
}

int Tweens::Kill(const Object* target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    const ObjectId id = target->Id();
    int n = 0;
    ++busy_;
    // Tweens made by completions during the loop are left alone, even when bound to the same
    // target.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenId e = active_[i];
        const Slot* s = Find(e);
        if (s != nullptr && s->targetRegistry != nullptr && s->target == id) {
            KillSlot(e.index, complete);
            ++n;
        }
    }
    EndBusy();
    return n;
}

void Tweens::KillAll(bool complete) {
    ++busy_;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenId e = active_[i];
        if (Find(e) != nullptr) {
            KillSlot(e.index, complete);
        }
    }
    EndBusy();
}

int Tweens::ActiveCount() const {
    int n = 0;
    for (TweenId e : active_) {
        // active_ can still list dead tweens until the next sweep, so liveness is checked here.
        const Slot* s = slots_.Get(e);
        n += s != nullptr && s->alive ? 1 : 0;
    }
    return n;
}

void Tweens::WarnMissingTarget(const char* operation) {
    engine_.GetLog().Warning(std::string(operation) + " has no target; no tween made");
}

}  // namespace engine
