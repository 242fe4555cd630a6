#include "content/templates/area_attack_templates.h"

#include "content/templates/area_enemy_builders.h"
#include "content/templates/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace content {

void AreaAttackTemplates::Register(engine::Engine& engine) {
    Register(engine, AreaAttacksFile::LoadDefault(engine.GetLog()));
}

void AreaAttackTemplates::Register(engine::Engine& engine,
                                   const std::vector<AreaAttacksFile::AreaEnemy>& stats) {
    EnemyTemplates::EnsureLayers(engine.GetSystem<engine::PhysicsWorld>());
    AreaAttackPieces::Register(engine.Templates());
    AreaEnemyBuilders::Register(engine, stats);
}

}  // namespace content
