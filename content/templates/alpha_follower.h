#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace content {

// Gives a canvas group the opacity of an image, so the title and icons over a result
// panel's header fade in with the header picture, which is all the panel fades.
class AlphaFollower : public engine::Component {
public:
    ONETHUMB_COMPONENT(AlphaFollower)

    engine::Ref<engine::Image> source;
    engine::Ref<engine::CanvasGroup> group;

    // Late, so a fade stepped this frame shows in the same frame.
    void LateUpdate() override;
    void OnEnable() override;

private:
    void Follow();
};

}  // namespace content
