#pragma once

#include <cstdint>

#include "engine/core/routine.h"
#include "game/hero/weapon_base.h"

namespace game {

// The hero's pistol. Each firing is a volley of parallel front arrows plus pairs of diagonal
// shots, repeated a number of times; the level-up skills grow each count.
class Pistol : public WeaponBase {
public:
    ONETHUMB_COMPONENT(Pistol)

    // Sideways spacing of the parallel front arrows, units.
    static constexpr float kFrontArrowSpacing = 0.4f;
    // Seconds of game time between repeated volleys (also after the last one).
    static constexpr float kVolleyInterval = 0.1f;
    // The widest diagonal angle for one pair, and what each further pair adds, degrees.
    static constexpr float kFirstDiagonalAngle = 45.0f;
    static constexpr float kDiagonalAngleStep = 22.5f;

    int32_t frontArrowShot = 1;
    int32_t diagonalShot = 0;
    int32_t multipleShot = 1;

    // Starts a firing; a firing still running keeps going alongside.
    void Fire(const engine::Vec3& direction, float speed, float damage) override;
    void IncreaseFrontShotArrow() { ++frontArrowShot; }
    void IncreaseDiagonalShotArrow() { ++diagonalShot; }
    void IncreaseMultipleShotArrow() { ++multipleShot; }

    void Describe(nlohmann::json& out) const override;

private:
    void Shoot(const engine::Vec3& direction, float speed, float damage);
    void FrontArrowShot(const engine::Vec3& direction, float speed, float damage,
                        const engine::Vec3& start, const engine::Vec3& right);
    void DiagonalShots(const engine::Vec3& direction, float speed, float damage);
    engine::Routine MultiShot(engine::Vec3 direction, float speed, float damage);
    // The hero's right axis now; the pistol's own without a hero.
    engine::Vec3 HeroRight() const;
};

}  // namespace game
