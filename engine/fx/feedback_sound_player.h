#pragma once

#include <string_view>

namespace engine {

// What plays the sound cues of feedback bundles. The game's sound manager registers itself as
// the engine's one player (`engine.Instances().Set<FeedbackSoundPlayer>(...)`).
class FeedbackSoundPlayer {
public:
    virtual ~FeedbackSoundPlayer() = default;
    virtual void PlayFeedbackSound(std::string_view tag) = 0;
};

}  // namespace engine
