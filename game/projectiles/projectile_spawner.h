#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_pool.h"

namespace game {

class ProjectileBase;

// Owns a pool of clones of one projectile template. Shooters take a projectile, give it their
// layer and shoot it; the projectile comes back on its own when its flight ends.
class ProjectileSpawner : public engine::Component {
public:
    ONETHUMB_COMPONENT(ProjectileSpawner)

    using Pool = engine::ObjectPool<engine::Ref<ProjectileBase>>;

    // The idle store starts with room for this many and never keeps more than kMaxIdle.
    static constexpr size_t kInitialCapacity = 10;
    static constexpr size_t kMaxIdle = 50;

    // Template name; its root carries a ProjectileBase. Tuning data.
    std::string projectileTemplate;
    // Built in the creation step.
    std::unique_ptr<Pool> projectilePool;

    // An active projectile placed at the spawner; none when the template cannot be built.
    ProjectileBase* GetObjectFromPool();
    void SpawnProjectile(ProjectileBase* projectile);

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Ref<ProjectileBase> CreatePooledObject();
    void OnTakeFromPool(ProjectileBase* projectile);
    void OnReturnToPool(ProjectileBase* projectile);
    void OnDestroyObject(ProjectileBase* projectile);
    void ReturnObjectToPool(ProjectileBase* projectile);
};

}  // namespace game
