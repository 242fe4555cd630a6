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

// The wretched's warning line: grows along the ground from the fire point towards the hero for
// `maxRange` seconds of physics steps, then collapses and keeps where its end had got to, which
// is where the dash goes.
class RedWarningBeam : public engine::Component {
public:
    ONETHUMB_COMPONENT(RedWarningBeam)

    // Growth per physics step, in units per unit of horizontal aim.
    static constexpr float kGrowthPerStep = 0.3f;
    // Aims this short count as none.
    static constexpr float kMinAimLength = 0.00001f;

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<CharBase> targetChar;
    // Unit aim at the hero, fixed when the line restarts.
    engine::Vec3 direction{0.0f};
    bool isReadyToAttack = false;

    void Setup(CharBase* charRef, engine::GameObject* start);
    // Restarts the growth from the start point.
    void FakeUpdate();
    void Enable();
    void Disable();
    engine::Vec3 GetLastPosition() const { return lastRange; }
    void SetPositions(const engine::Vec3& position);
    void SetMaxRange(float _maxRange) { maxRange = _maxRange; }
    float MaxRange() const { return maxRange; }

    void Awake() override;
    void FixedUpdate() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Vec3 lastRange{0.0f};
    engine::Vec3 dummyPosition{0.0f};
    float time = 0.0f;
    float maxRange = 0.0f;
};

}  // namespace game
