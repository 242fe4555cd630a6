#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace game {

// Keeps a scroll area's content within its travel: its local height stays between kLowest
// and kHighest every frame.
class ScrollBounder : public engine::Component {
public:
    ONETHUMB_COMPONENT(ScrollBounder)

    static constexpr float kLowest = -32.0f;
    static constexpr float kHighest = 850.0f;

    engine::Ref<engine::RectTransform> rectTransform;

    void Start() override;
    void Update() override;
};

}  // namespace game
