#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// Plays a sound of the audio manager whenever its object receives the named message (an
// animation event, or a message the object's behaviours send).
class SoundOnMessage : public engine::Component {
public:
    ONETHUMB_COMPONENT(SoundOnMessage)

    // Scene data, read at the creation step.
    std::string message;
    std::string soundTag;

    void Awake() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
