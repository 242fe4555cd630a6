#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

// Keeps a fixed world width visible across the screen whatever its aspect ratio, by sizing
// the orthographic camera on the same object.
class MatchWidth : public engine::Component {
public:
    ONETHUMB_COMPONENT(MatchWidth)

    // World units that must span the screen's width.
    float sceneWidth = 10.0f;

    // The camera this sizes is required; one is added when the object has none.
    void Awake() override;
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
