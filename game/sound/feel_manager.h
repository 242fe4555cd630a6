#pragma once

#include "engine/core/component.h"

namespace game {

// Kept beside the audio manager; the feel effects themselves are the feedback players' bundles.
class FeelManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(FeelManager)

    void Start() override {}
    void Update() override {}
};

}  // namespace game
