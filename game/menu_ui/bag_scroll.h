#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class RectTransform;
}

namespace game {

// Lets the thumb drag the bag's grid up and down when it holds more rows than the bag shows:
// the grid never moves below where it starts, nor further up than its last row needs.
class BagScroll : public engine::Component, public engine::PointerHandler {
public:
    ONETHUMB_COMPONENT(BagScroll)

    // Scene data: the grid's holder place, and how tall the bag's window onto it is.
    engine::Ref<engine::RectTransform> content;
    float visibleHeight = 900.0f;
    // Room kept under the last row's centre.
    float bottomMargin = 130.0f;

    void Start() override;
    void OnDrag(const engine::PointerEventData& data) override;
    bool Handles(engine::PointerEventType type) const override {
        return type == engine::PointerEventType::Drag;
    }
    // How far up the grid may go: the depth of its lowest cell past the window, or 0.
    float Travel() const;
    float Offset() const;

private:
    float startY_ = 0.0f;
    bool started_ = false;
};

}  // namespace game
