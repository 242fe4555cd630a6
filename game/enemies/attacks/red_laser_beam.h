#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace game {

class CharBase;

// The flyer's red aiming line: runs from the enemy's fire point past the hero's chest while the
// enemy follows, so the player sees where the burst will go.
class RedLaserBeam : public engine::Component {
public:
    ONETHUMB_COMPONENT(RedLaserBeam)

    // Aim points this far above the hero's feet.
    static constexpr float kAimHeight = 0.5f;
    // The drawn line runs on past the hero by this many aims.
    static constexpr float kOvershoot = 2.0f;

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<CharBase> targetChar;
    // Latest aim, not normalised: hero chest minus start point.
    engine::Vec3 direction{0.0f};
    // Length of the drawn line, which is also the reach of the burst.
    float raycastDistance = 0.0f;

    void Setup(CharBase* charRef, engine::GameObject* start);
    // Re-aims the line at the hero.
    void FakeUpdate();
    void Enable();
    void Disable();

    void Awake() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
