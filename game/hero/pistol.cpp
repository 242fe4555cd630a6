/*
 * Turns one firing into repeated volleys of front arrows and diagonal pairs. Fire starts the
 * MultiShot routine, which launches a volley, waits and repeats; each shot ends in the base
 * class's Launch. The three shot counts are read while the routine runs, so raising one can change
 * a firing already under way.
 */
#include "game/hero/pistol.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/hero/char_base.h"
#include "game/services/manager_provider.h"

namespace game {

void Pistol::Fire(const engine::Vec3& direction, float speed, float damage) {
    StartRoutine("MultiShot", MultiShot(direction, speed, damage));
}

engine::Vec3 Pistol::HeroRight() const {
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        if (CharBase* hero = provider->GetCharacter()) {
            return hero->GetTransform().Right();
        }
    }
    return GetTransform().Right();
}

// The direction is taken by value because the routine outlives the call to Fire, whose reference
// may be gone after the first wait.
engine::Routine Pistol::MultiShot(engine::Vec3 direction, float speed, float damage) {
    // The start and the sideways axis stay those of the moment of firing for every volley.
    const engine::Vec3 right = HeroRight();
    // Shifts the start half the row's width to one side so the row is centred on the fire point:
    // three arrows start at -0.4 and stand at -0.4, 0 and 0.4.
    const engine::Vec3 start =
        FirePointPosition() +
        right * (-0.5f * kFrontArrowSpacing * static_cast<float>(frontArrowShot - 1));
    for (int32_t volley = 0; volley < multipleShot; ++volley) {
        if (frontArrowShot >= 2) {
            FrontArrowShot(direction, speed, damage, start, right);
        } else {
            // A single arrow reads the fire point anew, so later volleys follow the weapon as it
            // moves.
            Shoot(direction, speed, damage);
        }
        if (diagonalShot >= 1) {
            DiagonalShots(direction, speed, damage);
        }
        co_await engine::WaitSeconds(kVolleyInterval);
    }
}

void Pistol::Shoot(const engine::Vec3& direction, float speed, float damage) {
    Launch(FirePointPosition(), direction, speed, damage);
}

void Pistol::FrontArrowShot(const engine::Vec3& direction, float speed, float damage,
                            const engine::Vec3& start, const engine::Vec3& right) {
    for (int32_t i = 0; i < frontArrowShot; ++i) {
        Launch(start + right * (kFrontArrowSpacing * static_cast<float>(i)), direction, speed,
               damage);
    }
}

void Pistol::DiagonalShots(const engine::Vec3& direction, float speed, float damage) {
    // The widest angle grows with the number of pairs and pair k gets that angle divided by k. Two
    // pairs give 67.5 and 33.75 degrees to each side; three give 90, 45 and 30.
    const float widest =
        static_cast<float>(diagonalShot - 1) * kDiagonalAngleStep + kFirstDiagonalAngle;
    for (int32_t k = 1; k <= diagonalShot; ++k) {
        const float angle = widest / static_cast<float>(k);
        Shoot(engine::AngleAxis(angle, engine::kUp) * direction, speed, damage);
        Shoot(engine::AngleAxis(-angle, engine::kUp) * direction, speed, damage);
    }
}

void Pistol::Describe(nlohmann::json& out) const {
    WeaponBase::Describe(out);
    out["frontArrowShot"] = frontArrowShot;
    out["diagonalShot"] = diagonalShot;
    out["multipleShot"] = multipleShot;
}

}  // namespace game
