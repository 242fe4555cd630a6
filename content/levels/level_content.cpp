/*
 * Turns a loaded data folder into scenes and room templates that the engine can look up by name.
 * Register loads the folder first and stops there on failure, so no level comes from data that did
 * not load. It then fills in the shared pieces, registers the bosses and walks the levels, giving
 * each its room templates and a scene factory that calls LevelScene::Build. The factories keep
 * pointers into GameAssets, so its data must stay in place for as long as they can run.
 */
#include "content/levels/level_content.h"

#include <memory>
#include <set>
#include <vector>

#include "content/kit/data_loader.h"
#include "content/kit/game_assets.h"
#include "content/kit/skill_list.h"
#include "content/levels/boss_templates.h"
#include "content/levels/chest_builder.h"
#include "content/levels/gate_builder.h"
#include "content/levels/level_scene.h"
#include "content/levels/room_template.h"
#include "content/templates/area_attack_templates.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "content/templates/run_panels.h"
#include "content/templates/skill_templates.h"
#include "engine/core/engine.h"

namespace content {

namespace {

// The pieces a level clones, for an engine whose registry has not registered them.
void RegisterMissingPieces(engine::Engine& engine) {
    // One template name stands for its whole group: if that name is known the group is skipped,
    // otherwise the group's Register call runs. A group registered by hand must therefore include
    // the name tested here.
    engine::TemplateRegistry& templates = engine.Templates();
    if (!templates.Has(ProjectileTemplates::kPistolProjectile)) {
        ProjectileTemplates::Register(engine);
    }
    if (!templates.Has(kEnemyHealthBarTemplate)) {
        RegisterBarTemplates(engine);
    }
    if (!templates.Has(HeroTemplate::kName)) {
        HeroTemplate::Register(engine);
    }
    if (!templates.Has(EnemyTemplates::kWalkerSingleShot)) {
        EnemyTemplates::Register(engine);
    }
    if (!templates.Has(AreaAttackTemplates::kFlyer)) {
        AreaAttackTemplates::Register(engine);
    }
    if (!templates.Has(SkillTemplates::kSkillPanel)) {
        SkillTemplates::Register(engine);
    }
    if (!templates.Has(RunPanels::kGoldRewardTile)) {
        RunPanels::Register(engine);
    }
}

void RegisterRooms(engine::Engine& engine, const GameData& data, const LevelDef& level,
                   const RoomBuild& shared) {
    const ThemeDef* theme = data.FindTheme(level.theme);
    std::set<std::string, std::less<>> done;
    auto add = [&](const std::string& name) {
        const RoomDef* room = data.FindRoom(name);
        // A name without a definition is passed over before the set is touched. A name seen before
        // is passed over too: a room listed in two tiers, or in a tier and among the boss rooms,
        // needs just one template per level.
        if (room == nullptr || !done.insert(name).second) {
            return;
        }
        // Each factory captures its own copy by value, because `shared` and the other locals are
        // gone by the time it may run.
        RoomBuild build = shared;
        build.room = room;
        build.level = &level;
        build.theme = theme;
        engine.Templates().Register(
            RoomTemplate::TemplateName(level.scene, name),
            [build](engine::GameObject& root) { RoomTemplate::Build(root, build); });
    };
    for (const auto& tier : level.tierRooms) {
        for (const std::string& name : tier) {
            add(name);
        }
    }
    for (const std::string& name : level.bossRooms) {
        add(name);
    }
}

}  // namespace

bool LevelContent::Register(engine::Engine& engine) {
    return Register(engine, DataLoader::DefaultDir());
}

bool LevelContent::Register(engine::Engine& engine, const std::string& dataDir) {
    GameAssets& assets = engine.GetSystem<GameAssets>();
    if (!assets.Load(dataDir)) {
        return false;
    }
    RegisterMissingPieces(engine);
    const GameData& data = assets.Data();

    // Everything as the loader read and checked it.
    RoomBuild shared;
    shared.gateController = data.FindAnimator(GateBuilder::kAnimatorFile);
    shared.chestController = data.FindAnimator(ChestBuilder::kAnimatorFile);
    BossTemplates::Register(engine, data.bosses);
    std::shared_ptr<const SkillList> skills = data.skills;

    for (const LevelDef& level : data.levels) {
        RegisterRooms(engine, data, level, shared);
        // This is the address of the element in data.levels, not of something local to the loop,
        // so it outlives this call. The skill list is captured as a shared_ptr, so the factory
        // keeps it alive by itself.
        const LevelDef* def = &level;
        GameAssets* owner = &assets;
        engine.Scenes().Register(level.scene,
                                 [def, owner, skills](engine::Engine& e, engine::Scene&) {
                                     LevelScene::Build(e, *def, *owner, skills);
                                 });
    }
    return true;
}

}  // namespace content
