#include "engine/fx/effects_system.h"

#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/feedback_player.h"
#include "engine/fx/particle_system.h"

namespace engine {

EffectsSystem::EffectsSystem(Engine& engine) : engine_(engine) {
    shapes_.reserve(256);
    lines_.reserve(32);
    particleSystems_.reserve(64);
    cameras_.reserve(4);
    feedbackPlayers_.reserve(64);
}

void EffectsSystem::Add(ParticleSystem* c) {
    c->Seed(nextParticleSeed_++);
    particleSystems_.push_back(c);
}

void EffectsSystem::Add(FeedbackPlayer* c) {
    if (c->listed_) {
        return;
    }
    feedbackPlayers_.push_back(c);
    c->listed_ = true;
    c->busy_ = false;
    c->NoteRunning();
}

void EffectsSystem::Remove(FeedbackPlayer* c) {
    std::erase(feedbackPlayers_, c);
    if (c->listed_ && c->busy_) {
        --busyFeedbackPlayers_;
    }
    c->listed_ = false;
    c->busy_ = false;
}

void EffectsSystem::NoteFeedbackBusy(FeedbackPlayer& c, bool busy) {
    if (!c.listed_ || c.busy_ == busy) {
        return;
    }
    c.busy_ = busy;
    busyFeedbackPlayers_ += busy ? 1 : -1;
}

void EffectsSystem::Advance(float deltaTime) {
    // Index loops: a finishing system may disable its object, whose steps may add components.
    for (size_t i = 0; i < particleSystems_.size(); ++i) {
        ParticleSystem* ps = particleSystems_[i];
        if (ps->IsActiveAndEnabled()) {
            ps->Advance(deltaTime);
        }
    }
    // Feel effects keep running while the game is paused: menus and pause panels use them.
    const float unscaled = engine_.GetTime().unscaledDeltaTime;
    // Only a running punch moves anything; an idle player's advance does nothing.
    for (size_t i = 0; i < feedbackPlayers_.size() && busyFeedbackPlayers_ > 0; ++i) {
        if (feedbackPlayers_[i]->busy_) {
            feedbackPlayers_[i]->Advance(unscaled);
        }
    }
    for (size_t i = 0; i < cameras_.size(); ++i) {
        cameras_[i]->AdvanceShake(unscaled);
    }
}

void EffectsSystem::Vibrate(float strength, float duration) {
    ++hapticCount_;
    lastHaptic_ = {strength, duration, engine_.GetTime().unscaledTime};
}

}  // namespace engine
