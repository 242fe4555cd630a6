#include "game/projectiles/projectile_spawner.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/projectiles/projectile_base.h"

namespace game {

void ProjectileSpawner::Awake() {
    projectilePool =
        std::make_unique<Pool>([this] { return CreatePooledObject(); },
                               [this](engine::Ref<ProjectileBase>& p) { OnTakeFromPool(p.Get()); },
                               [this](engine::Ref<ProjectileBase>& p) { OnReturnToPool(p.Get()); },
                               [this](engine::Ref<ProjectileBase>& p) { OnDestroyObject(p.Get()); },
                               kInitialCapacity, kMaxIdle);
}

void ProjectileSpawner::OnDestroy() {
    // The pool's projectiles go with it; those still in flight destroy themselves on return.
    if (projectilePool) {
        projectilePool->Clear();
    }
}

ProjectileBase* ProjectileSpawner::GetObjectFromPool() {
    if (!projectilePool) {
        GetLog().Warning("ProjectileSpawner '" + GetGameObject().Name() +
                         "' has no pool before its creation step");
        return nullptr;
    }
    // An idle projectile destroyed behind the pool's back (a scene teardown in progress) is
    // skipped; a fresh one that cannot be built ends the attempt.
    while (true) {
        const bool fromIdle = projectilePool->CountInactive() > 0;
        engine::Ref<ProjectileBase> taken = projectilePool->Get();
        if (ProjectileBase* projectile = taken.Get()) {
            return projectile;
        }
        if (!fromIdle) {
            return nullptr;
        }
    }
}

void ProjectileSpawner::SpawnProjectile(ProjectileBase* projectile) {
    if (projectile == nullptr) {
        return;
    }
    projectile->GetTransform().SetPosition(GetTransform().Position());
}

engine::Ref<ProjectileBase> ProjectileSpawner::CreatePooledObject() {
    if (projectileTemplate.empty()) {
        GetLog().Warning("ProjectileSpawner '" + GetGameObject().Name() +
                         "' has no projectileTemplate");
        return {};
    }
    engine::Engine& engine = GetEngine();
    engine::GameObject* clone = engine.Instantiate(projectileTemplate);
    if (clone == nullptr) {
        return {};
    }
    ProjectileBase* projectile = clone->GetComponent<ProjectileBase>();
    if (projectile == nullptr) {
        GetLog().Warning("Template '" + projectileTemplate + "' of ProjectileSpawner '" +
                         GetGameObject().Name() + "' carries no ProjectileBase");
        engine.Destroy(clone);
        return {};
    }
    // The spawner's id and address fit the callback's own storage, so adding it allocates no
    // closure; the id tells whether the spawner is still there.
    const engine::ObjectId self = Id();
    projectile->disableCallback.Add([self, this](ProjectileBase* ended) {
        if (ended == nullptr) {
            return;
        }
        if (ended->GetEngine().Registry().Resolve(self) != nullptr) {
            ReturnObjectToPool(ended);
        } else {
            // Its pool is gone, so nobody will take it again.
            ended->GetEngine().Destroy(&ended->GetGameObject());
        }
    });
    clone->SetActive(false);
    return projectile;
}

void ProjectileSpawner::OnTakeFromPool(ProjectileBase* projectile) {
    if (projectile == nullptr) {
        return;
    }
    projectile->GetGameObject().SetActive(true);
    SpawnProjectile(projectile);
}

void ProjectileSpawner::OnReturnToPool(ProjectileBase* projectile) {
    if (projectile != nullptr) {
        projectile->GetGameObject().SetActive(false);
    }
}

void ProjectileSpawner::OnDestroyObject(ProjectileBase* projectile) {
    if (projectile != nullptr) {
        GetEngine().Destroy(&projectile->GetGameObject());
    }
}

void ProjectileSpawner::ReturnObjectToPool(ProjectileBase* projectile) {
    if (projectilePool && projectile != nullptr) {
        projectilePool->Release(projectile);
    }
}

void ProjectileSpawner::Describe(nlohmann::json& out) const {
    out["projectileTemplate"] = projectileTemplate;
    out["idle"] = projectilePool ? projectilePool->CountInactive() : 0;
}

}  // namespace game
