/*
 * Starts a bundle of feedbacks and carries its scale punches to their end. PlayFeedbacks hands
 * shakes, haptics and sounds over at once, while a punch only marks its slot in states_, which
 * Advance then moves on until the rest scale is restored. Slots match feedbacks by index, so
 * Initialization has to size them before a punch can start. Methods that may start or end a punch
 * finish with NoteRunning, which keeps the effects system's count of busy players right.
 */
#include "engine/fx/feedback_player.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/effects_system.h"
#include "engine/fx/feedback_sound_player.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265359f;

}  // namespace

void FeedbackPlayer::Initialization() {
    states_.resize(feedbacks.size());
    for (size_t i = 0; i < feedbacks.size(); ++i) {
        const auto* punch = std::get_if<ScalePunch>(&feedbacks[i]);
        PunchState& s = states_[i];
        // A running punch holds its target at a bumped scale. Reading 1.2 as the rest scale of an
        // object that rests at 1 would make the bump permanent.
        if (punch == nullptr || s.running) {
            continue;
        }
        GameObject* target = punch->target.Get();
        if (target == nullptr) {
            target = &GetGameObject();
        }
        s.target = target;
        s.restScale = target->GetTransform().LocalScale();
        s.initialised = true;
    }
    NoteRunning();
}

void FeedbackPlayer::PlayFeedbacks() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (states_.size() != feedbacks.size()) {
        Initialization();
    }
    for (size_t i = 0; i < feedbacks.size(); ++i) {
        const Feedback& f = feedbacks[i];
        if (std::holds_alternative<ScalePunch>(f)) {
            PunchState& s = states_[i];
            // Sizes still match when an entry was changed in place from, say, a SoundCue to a
            // ScalePunch, so its slot may have no target or rest scale yet.
            if (!s.initialised) {
                Initialization();
            }
            // Playing again during a punch restarts it from zero and keeps the stored rest scale.
            if (s.target) {
                s.running = true;
                s.elapsed = 0.0f;
            }
        } else if (const auto* shake = std::get_if<CameraShake>(&f)) {
            if (Camera* cam = Camera::Main(GetEngine())) {
                cam->Shake(shake->amplitude, shake->duration);
            }
        } else if (const auto* haptic = std::get_if<Haptic>(&f)) {
            GetEngine().GetSystem<EffectsSystem>().Vibrate(haptic->strength, haptic->duration);
        } else if (const auto* cue = std::get_if<SoundCue>(&f)) {
            if (auto* sounds = GetEngine().Instances().Get<FeedbackSoundPlayer>()) {
                sounds->PlayFeedbackSound(cue->tag);
            }
        }
    }
    NoteRunning();
    // Counts the play even if the bundle is empty or no camera or sound player was found; a play
    // refused above is not counted.
    ++playCount_;
    lastPlayTime_ = GetTime().unscaledTime;
    lastPlayFrame_ = GetTime().frameCount;
}

void FeedbackPlayer::StopFeedbacks() {
    // Both bounds are checked because feedbacks is public and may have changed size since the
    // slots were made.
    for (size_t i = 0; i < states_.size() && i < feedbacks.size(); ++i) {
        PunchState& s = states_[i];
        if (!s.running) {
            continue;
        }
        s.running = false;
        if (GameObject* target = s.target.Get()) {
            target->GetTransform().SetLocalScale(s.restScale);
        }
    }
    NoteRunning();
}

bool FeedbackPlayer::IsPlaying() const {
    for (const PunchState& s : states_) {
        if (s.running) {
            return true;
        }
    }
    return false;
}

void FeedbackPlayer::Advance(float unscaledDeltaTime) {
    for (size_t i = 0; i < states_.size() && i < feedbacks.size(); ++i) {
        PunchState& s = states_[i];
        if (!s.running) {
            continue;
        }
        const auto* punch = std::get_if<ScalePunch>(&feedbacks[i]);
        GameObject* target = s.target.Get();
        // The entry may have become another kind, or the target may be gone, since the punch
        // started; there is then nothing to scale back.
        if (punch == nullptr || target == nullptr) {
            s.running = false;
            continue;
        }
        s.elapsed += unscaledDeltaTime;
        // Testing for a zero duration first also keeps the division below valid. The exact rest
        // scale is set, so no remainder of the sine stays behind.
        if (punch->duration <= 0.0f || s.elapsed >= punch->duration) {
            s.running = false;
            target->GetTransform().SetLocalScale(s.restScale);
            continue;
        }
        // Half a sine wave: amount 0.2 over 0.2 s gives 1.2 × rest at 0.1 s and about 1.14 × rest
        // at 0.05 s. Scaling from rest, not from the current scale, stops the steps from
        // compounding.
        const float bump = punch->amount * std::sin(kPi * s.elapsed / punch->duration);
        target->GetTransform().SetLocalScale(s.restScale * (1.0f + bump));
    }
    NoteRunning();
}

void FeedbackPlayer::NoteRunning() {
    const bool busy = IsPlaying();
    // NoteFeedbackBusy sets busy_ together with the count, so it must not be set here. An unlisted
    // player reports nothing; joining the list calls this again and picks up a punch already
    // running.
    if (busy != busy_ && listed_) {
        GetEngine().GetSystem<EffectsSystem>().NoteFeedbackBusy(*this, busy);
    }
}

void FeedbackPlayer::Awake() {
    GetEngine().GetSystem<EffectsSystem>().Add(this);
}

void FeedbackPlayer::OnDisable() {
    // Puts punched targets back at rest, so disabling the player midway does not leave them
    // enlarged.
    StopFeedbacks();
}

void FeedbackPlayer::OnDestroy() {
    if (auto* fx = GetEngine().FindSystem<EffectsSystem>()) {
        // Remove also takes a player with a running punch out of the busy count.
        fx->Remove(this);
    }
}

void FeedbackPlayer::Describe(nlohmann::json& out) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Feedback& f : feedbacks) {
        nlohmann::json e;
        if (const auto* punch = std::get_if<ScalePunch>(&f)) {
            e["kind"] = "ScalePunch";
            e["amount"] = punch->amount;
            e["duration"] = punch->duration;
            const GameObject* t = punch->target.Get();
            // Empty for a punch without a target of its own, although it plays on the player's
            // object.
            e["target"] = t != nullptr ? t->Name() : std::string();
        } else if (const auto* shake = std::get_if<CameraShake>(&f)) {
            e["kind"] = "CameraShake";
            e["amplitude"] = shake->amplitude;
            e["duration"] = shake->duration;
        } else if (const auto* haptic = std::get_if<Haptic>(&f)) {
            e["kind"] = "Haptic";
            e["strength"] = haptic->strength;
            e["duration"] = haptic->duration;
        } else if (const auto* cue = std::get_if<SoundCue>(&f)) {
            e["kind"] = "SoundCue";
            e["tag"] = cue->tag;
        }
        list.push_back(std::move(e));
    }
    out["feedbacks"] = std::move(list);
    out["playCount"] = playCount_;
    out["lastPlayTime"] = lastPlayTime_;
    out["playing"] = IsPlaying();
}

}  // namespace engine
