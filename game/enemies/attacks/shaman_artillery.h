#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

// The shaman's shell: launched on the ballistic arc that lands on a target point after a given
// flight time, with a marker at the impact point; explodes on its first contact of any kind.
class ShamanArtillery : public engine::Component {
public:
    ONETHUMB_COMPONENT(ShamanArtillery)

    // Seconds from launch to impact.
    static constexpr float kFlyTime = 2.0f;
    // The marker outlives the shell by this long.
    static constexpr float kCircleLinger = 0.5f;
    // Horizontal offsets this short count as straight down or up.
    static constexpr float kMinHorizontal = 0.00001f;

    // Tuning data: the impact marker's template.
    std::string damageCircleTemplate;
    engine::Ref<engine::GameObject> damageCircle;
    // Tuning data: the explosion effect's template.
    std::string explosionEffect;
    engine::Vec3 targetPoint{0.0f};
    engine::Ref<engine::Rigidbody> body;
    float damageAmount = 0.0f;

    void Setup(const engine::Vec3& impactPoint, float _damageAmount);
    void ArrangeSpeed(const engine::Vec3& targetPos, float flyTime);
    // The launch velocity that reaches targetPos flyTime seconds from the shell's position under
    // the physics world's gravity alone.
    engine::Vec3 CalculateVelocity(const engine::Vec3& targetPos, float flyTime);
    void SpawnDamageCircle();
    void Explode();

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
