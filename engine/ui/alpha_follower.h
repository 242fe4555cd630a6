#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class CanvasGroup;
class Image;

// Gives a canvas group the opacity of an image, so whatever sits in the group fades in and
// out with that one picture (a panel can then fade a single image and carry the rest along).
class AlphaFollower : public Component {
public:
    ONETHUMB_COMPONENT(AlphaFollower)

    Ref<Image> source;
    Ref<CanvasGroup> group;

    // Late, so a fade stepped this frame shows in the same frame.
    void LateUpdate() override;
    void OnEnable() override;

private:
    void Follow();
};

}  // namespace engine
