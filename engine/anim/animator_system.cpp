/*
 * Steps the joined animators in the order they were added and logs clip events that found no
 * receiver. A removal during an advance leaves a null hole instead of shifting the list, so the
 * running loop neither skips nor repeats an animator; Advance closes the holes once the loop is
 * over.
 */
#include "engine/anim/animator_system.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine {

void AnimatorSystem::Advance(float deltaTime) {
    advancing_ = true;
    // Index loop over the animators present at the start: events may enable or remove some.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Animator* a = animators_[i]) {
            a->Step(deltaTime);
        }
    }
    advancing_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

// Adding twice has no effect; a duplicate entry would be stepped twice per frame.
void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) {
        return;
    }
    if (advancing_) {
        *it = nullptr;
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

// Skips the holes, so the number is right even when asked during an advance.
int AnimatorSystem::Count() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(),
                                          [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::ReportUnanswered(uint32_t functionHash, std::string_view function,
                                      const GameObject& object) {
    // Keyed by function alone, so only the first object to hit it is named.
    if (std::find(warned_.begin(), warned_.end(), functionHash) != warned_.end()) {
        return;
    }
    warned_.push_back(functionHash);
    engine_.GetLog().Warning("Animation event '" + std::string(function) + "' on '" +
                             object.Name() + "' has no receiver");
}

}  // namespace engine
