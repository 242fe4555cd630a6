/*
 * Passes each call on a handle to the slot it names in Tweens. Find is asked every time, so a
 * default handle, or one whose tween has ended, does nothing. Setters are const because they
 * change the slot and not the handle, and they return a copy for chaining.
 */
#include "engine/fx/tween_handle.h"

#include "engine/fx/tweens.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Tweens::Slot* s = tweens_ != nullptr ? tweens_->Find(id_) : nullptr) {
        s->ease = ease;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (Tweens::Slot* s = tweens_ != nullptr ? tweens_->Find(id_) : nullptr) {
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (Tweens::Slot* s = tweens_ != nullptr ? tweens_->Find(id_) : nullptr) {
        s->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* target) const {
    if (Tweens::Slot* s = tweens_ != nullptr ? tweens_->Find(id_) : nullptr) {
        // The id and its registry are kept instead of the pointer, so the tween can ask whether
        // the object still exists; null unbinds it.
        s->targetRegistry = target != nullptr ? target->Registry() : nullptr;
        s->target = target != nullptr ? target->Id() : ObjectId{};
    }
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (Tweens::Slot* s = tweens_ != nullptr ? tweens_->Find(id_) : nullptr) {
        s->onUpdate = std::move(fn);
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (Tweens::Slot* s = tweens_ != nullptr ? tweens_->Find(id_) : nullptr) {
        s->onComplete = std::move(fn);
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // KillSlot takes a bare index and can't tell that a slot was reused, so the id is checked
    // first.
    if (tweens_ != nullptr && tweens_->Find(id_) != nullptr) {
        tweens_->KillSlot(id_.index, complete);
    }
}

bool TweenHandle::IsActive() const {
    return tweens_ != nullptr && tweens_->Find(id_) != nullptr;
}

}  // namespace engine
