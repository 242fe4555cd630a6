#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace game {

// Plays a sound of the audio manager each time its object is shown, from the frame after it
// was made on (so a panel built hidden or shown at build time stays quiet until it opens).
class SoundOnEnable : public engine::Component {
public:
    ONETHUMB_COMPONENT(SoundOnEnable)

    std::string soundTag;  // scene data

    // Made before the behaviours beside it, which may hide their object in their own creation
    // step.
    int ExecutionOrder() const override { return -1; }
    void Awake() override;
    void OnEnable() override;
    void Describe(nlohmann::json& out) const override;

private:
    int64_t madeOnFrame_ = -1;
};

}  // namespace game
