#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace game {

// Plays a sound of the audio manager when the button on its object is clicked.
class SoundOnClick : public engine::Component {
public:
    ONETHUMB_COMPONENT(SoundOnClick)

    std::string soundTag;  // scene data

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Ref<engine::Button> button_;
    engine::Event::Token token_ = 0;
};

}  // namespace game
