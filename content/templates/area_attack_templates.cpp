#include "content/templates/area_attack_templates.h"

#include "content/kit/game_assets.h"
#include "content/templates/area_enemy_builders.h"
#include "content/templates/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace content {

void AreaAttackTemplates::Register(engine::Engine& engine) {
    // The stats as the loader read and checked them; the file is read again only when the
    // data as a whole could not be loaded.
    const GameAssets& assets = GameAssets::Of(engine);
    if (assets.Loaded()) {
        Register(engine, assets.Data().areaEnemies);
        return;
    }
    Register(engine, AreaAttacksFile::LoadDefault(engine.GetLog()));
}

void AreaAttackTemplates::Register(engine::Engine& engine,
                                   const std::vector<AreaAttacksFile::AreaEnemy>& stats) {
    EnemyTemplates::EnsureLayers(engine.GetSystem<engine::PhysicsWorld>());
    AreaAttackPieces::Register(engine.Templates());
    AreaEnemyBuilders::Register(engine, stats);
}

}  // namespace content
