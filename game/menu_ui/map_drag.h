#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class RectTransform;
}

namespace game {

// Lets the thumb drag the level map's panel about, within bounds of the screen: the panel's
// pivot stays on the screen across, and within a short band around 60 % of the screen height
// up and down.
class MapDrag : public engine::Component, public engine::PointerHandler {
public:
    ONETHUMB_COMPONENT(MapDrag)

    // The lowest and highest pivot heights, as shares of the screen height (the lowest less
    // kLowSlack pixels), and where the map starts.
    static constexpr float kLowShare = 0.5f;
    static constexpr float kLowSlack = 80.0f;
    static constexpr float kHighShare = 0.62f;
    static constexpr float kStartShare = 0.6f;

    engine::Ref<engine::RectTransform> mapRect;

    void Start() override;
    void LateUpdate() override;
    void OnDrag(const engine::PointerEventData& data) override;
    // Only drags: presses and taps belong to the level buttons on the map.
    bool Handles(engine::PointerEventType type) const override {
        return type == engine::PointerEventType::Drag;
    }
};

}  // namespace game
