#pragma once

#include <string>

#include "engine/core/component.h"

namespace game {

// The music track of a scene: when the scene starts, every other track of the audio manager
// pauses and this one plays (going on from where it paused, if it played before).
class SceneMusic : public engine::Component {
public:
    ONETHUMB_COMPONENT(SceneMusic)

    std::string musicTag;  // scene data

    void Start() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
