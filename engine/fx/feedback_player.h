#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fx/feedback.h"

namespace engine {

// A prepared bundle of feel effects (scale punches, camera shakes, haptic pulses) played
// together. Effects run on unscaled time, so a press feedback still plays on a pause panel.
// Every play is recorded so headless runs and tests can see it.
class FeedbackPlayer : public Component {
public:
    ONETHUMB_COMPONENT(FeedbackPlayer)

    std::vector<Feedback> feedbacks;

    // Takes the rest scale of each punch target. A target still inside a running punch keeps
    // the rest scale taken before, so calling this before every play does not creep.
    void Initialization();
    // Starts every feedback of the bundle; does nothing on an inactive or disabled player.
    // Initialises first if the bundle changed since the last Initialization.
    void PlayFeedbacks();
    // Ends running punches at their rest scale.
    void StopFeedbacks();
    bool IsPlaying() const;

    int PlayCount() const { return playCount_; }
    double LastPlayTime() const { return lastPlayTime_; }  // unscaled seconds
    int64_t LastPlayFrame() const { return lastPlayFrame_; }

    // Moves running punches on by unscaled seconds; the effects system calls it every frame.
    void Advance(float unscaledDeltaTime);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    friend class EffectsSystem;

    struct PunchState {
        Ref<GameObject> target;  // resolved at initialisation
        Vec3 restScale{1.0f};
        float elapsed = 0.0f;
        bool running = false;
        bool initialised = false;
    };

    // Tells the effects system whether a punch runs now, after anything that may start or end
    // one, so it can pass over the players that have nothing to move.
    void NoteRunning();

    // One per feedback entry, matching by index.
    std::vector<PunchState> states_;
    bool listed_ = false;  // in the effects system's list
    bool busy_ = false;    // some punch runs (as last told to the effects system)
    int playCount_ = 0;
    double lastPlayTime_ = -1.0;
    int64_t lastPlayFrame_ = -1;
};

}  // namespace engine
