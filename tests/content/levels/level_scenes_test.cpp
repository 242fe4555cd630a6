#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/kit/game_assets.h"
#include "content/levels/room_template.h"
#include "content/templates/area_attack_templates.h"
#include "engine/anim/animator.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/hero/char_base.h"
#include "game/run/chest_room.h"
#include "game/run/final_gate.h"
#include "game/run/gate_base.h"
#include "game/run/level.h"
#include "game/run/room_base.h"
#include "game/run/tutorial_level.h"
#include "game/run/world_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"
#include "game/skills/skill_manager.h"
#include "tests/content/levels/level_fixture.h"

namespace {

using levels_test::LevelRun;

struct SceneCase {
    const char* scene;
    int rooms;         // drawn from the tiers, plus the boss room
    bool endsInChest;  // else in a final gate
};

class LevelScenes : public ::testing::TestWithParam<SceneCase> {};

// Every level comes up the way the run relies on: services answer, the world manager has set
// the hero up before the level laid the rooms out (the hero already holds room 1's enemies),
// the rooms stand one step apart and room 1 waits for the first step.
TEST_P(LevelScenes, ComesUpInTheDocumentedOrder) {
    const SceneCase& c = GetParam();
    LevelRun run(c.scene);
    EXPECT_TRUE(run.Warnings().empty()) << run.Warnings().front();

    game::LevelBase* level = run.Level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(dynamic_cast<game::TutorialLevel*>(level) != nullptr,
              std::string(c.scene) == "Tutorial");
    ASSERT_EQ(static_cast<int>(level->roomlist.size()), c.rooms);
    for (int k = 0; k < c.rooms; ++k) {
        const game::RoomUnit& unit = level->roomlist[static_cast<size_t>(k)];
        EXPECT_EQ(unit.roomNo, k + 1);
        ASSERT_TRUE(unit.room);
        const engine::Vec3 at = unit.room->GetTransform().Position();
        EXPECT_FLOAT_EQ(at.x, 250.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(at.z, 0.0f);
        EXPECT_EQ(unit.room->GetGameObject().Name().rfind(std::string(c.scene) + "/", 0), 0u);
    }
    EXPECT_EQ(level->GetActiveRoomUnit().roomNo, 1);
    // Started by name (the transfer record starts at level 1), a numbered level plays, and
    // rewards, as its own number.
    if (const std::string scene = c.scene; scene.starts_with("Level")) {
        const int number = std::stoi(scene.substr(5));
        nlohmann::json levelState;
        level->Describe(levelState);
        EXPECT_EQ(levelState["levelNo"].get<int>(), number);
        EXPECT_EQ(run.Assets().Transfer().currentLevel, number);
    }

    game::ManagerProvider* provider = game::ManagerProvider::Find(run.e);
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->GetWM(), nullptr);
    ASSERT_NE(provider->GetSkillManager(), nullptr);
    ASSERT_NE(provider->GetCameraService(), nullptr);
    EXPECT_EQ(provider->GetWM()->GetActiveRoomUnit().roomNo, 1);

    // Last room: the end of the run.
    game::RoomBase* last = level->roomlist.back().room.Get();
    if (c.endsInChest) {
        EXPECT_NE(dynamic_cast<game::ChestRoom*>(last), nullptr);
    } else {
        ASSERT_TRUE(last->roomGate);
        EXPECT_NE(last->roomGate->GetGameObject().GetComponent<game::FinalGate>(), nullptr);
    }

    // Hero: the transfer record's stats, and already in room 1's fight.
    game::CharBase* hero = run.Hero();
    ASSERT_NE(hero, nullptr);
    const game::Stats& stats = run.Assets().Transfer().characterStats;
    EXPECT_FLOAT_EQ(hero->charStats.damage, stats.attackDamage);
    EXPECT_FLOAT_EQ(hero->charStats.maxHealth, stats.charachterHP);
    EXPECT_FLOAT_EQ(hero->charStats.currentHealth, stats.charachterHP);
    EXPECT_FLOAT_EQ(hero->charStats.armor, stats.characterDefense);
    EXPECT_FLOAT_EQ(provider->GetSkillManager()->GetBaseAttackDamage(), stats.attackDamage);
    game::RoomBase* first = level->roomlist.front().room.Get();
    if (!first->enemyList->empty()) {
        EXPECT_EQ(hero->enemyList, first->enemyList);
    }
    // Waiting for the first step: nobody fights yet.
    nlohmann::json described;
    first->Describe(described);
    EXPECT_TRUE(described["waiting"].get<bool>());
    for (const auto& ref : *first->enemyList) {
        ASSERT_TRUE(ref);
        ASSERT_TRUE(ref->movementBase);
        EXPECT_FALSE(ref->movementBase->Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LevelScenes,
    ::testing::Values(SceneCase{"Level1", 9, false}, SceneCase{"Level2", 10, true},
                      SceneCase{"Level3", 11, false}, SceneCase{"Level4", 12, true},
                      SceneCase{"Level5", 14, false}, SceneCase{"Tutorial", 3, true}),
    [](const auto& info) { return std::string(info.param.scene); });

// Harder levels field more, and stronger, enemies: an average run of each level (every tier's
// drawn share of its rooms, and the boss room) meets more enemies with more health in total
// than a run of the level before.
TEST(LevelDifficulty, AnAverageRunMeetsMoreAndStrongerEnemiesEachLevel) {
    LevelRun run("MainMenu");
    const content::GameData& data = run.Assets().Data();
    // Count and scaled health of a room's enemies.
    auto measure = [&](const content::RoomDef& room, const content::LevelDef& level, float& count,
                       float& health) {
        count = static_cast<float>(room.enemies.size());
        health = 0.0f;
        for (const content::RoomDef::Enemy& placed : room.enemies) {
            engine::GameObject* probe = run.e.Instantiate(placed.enemyTemplate);
            auto* enemy = probe != nullptr ? probe->GetComponent<game::EnemyBase>() : nullptr;
            if (enemy == nullptr) {
                ADD_FAILURE() << placed.enemyTemplate << " gives no enemy";
                continue;
            }
            content::RoomTemplate::ScaleEnemy(*enemy, level);
            health += enemy->enemyStats.maxHealth;
            run.e.Destroy(probe);
        }
    };
    // Expected value over the rooms of one tier, times the rooms drawn from it.
    auto tierShare = [&](const std::vector<std::string>& rooms, int drawn,
                         const content::LevelDef& level, float& count, float& health) {
        count = 0.0f;
        health = 0.0f;
        for (const std::string& name : rooms) {
            const content::RoomDef* room = data.FindRoom(name);
            ASSERT_NE(room, nullptr);
            float c = 0.0f;
            float h = 0.0f;
            measure(*room, level, c, h);
            count += c * static_cast<float>(drawn) / static_cast<float>(rooms.size());
            health += h * static_cast<float>(drawn) / static_cast<float>(rooms.size());
        }
    };
    float previousCount = 0.0f;
    float previousHealth = 0.0f;
    for (int n = 1; n <= 5; ++n) {
        const content::LevelDef* level = data.FindLevel("Level" + std::to_string(n));
        ASSERT_NE(level, nullptr);
        float count = 0.0f;
        float health = 0.0f;
        for (size_t tier = 0; tier < 3; ++tier) {
            float c = 0.0f;
            float h = 0.0f;
            if (!level->tierRooms[tier].empty()) {
                tierShare(level->tierRooms[tier], level->tierRoomNumbers[tier], *level, c, h);
            }
            count += c;
            health += h;
        }
        float c = 0.0f;
        float h = 0.0f;
        tierShare(level->bossRooms, 1, *level, c, h);
        count += c;
        health += h;
        EXPECT_GT(count, previousCount) << "Level" << n;
        EXPECT_GT(health, previousHealth) << "Level" << n;
        previousCount = count;
        previousHealth = health;
    }
}

// Every enemy the templates offer appears somewhere, and each numbered level ends with a boss
// of its own.
TEST(LevelRoster, EveryEnemyKindFightsAndEachLevelHasItsBoss) {
    LevelRun run("MainMenu");
    const content::GameData& data = run.Assets().Data();
    std::set<std::string> kinds{
        content::AreaAttackTemplates::kFlyer, content::AreaAttackTemplates::kWretched,
        content::AreaAttackTemplates::kMage, content::AreaAttackTemplates::kShaman};
    for (const content::EnemyDef& enemy : data.enemies) {
        kinds.insert(enemy.name);
    }
    std::set<std::string> bosses;
    for (int n = 1; n <= 5; ++n) {
        const content::LevelDef* level = data.FindLevel("Level" + std::to_string(n));
        ASSERT_NE(level, nullptr);
        std::set<std::string> levelBosses;
        auto visit = [&](const std::string& name) {
            const content::RoomDef* room = data.FindRoom(name);
            ASSERT_NE(room, nullptr);
            for (const content::RoomDef::Enemy& placed : room->enemies) {
                kinds.erase(placed.enemyTemplate);
                if (data.FindBoss(placed.enemyTemplate) != nullptr) {
                    levelBosses.insert(placed.enemyTemplate);
                }
            }
        };
        for (const auto& tier : level->tierRooms) {
            for (const std::string& name : tier) {
                visit(name);
            }
        }
        for (const std::string& name : level->bossRooms) {
            visit(name);
        }
        EXPECT_EQ(levelBosses.size(), 1u) << level->scene;
        for (const std::string& boss : levelBosses) {
            EXPECT_TRUE(bosses.insert(boss).second) << boss << " is the boss of two levels";
        }
    }
    EXPECT_TRUE(kinds.empty()) << *kinds.begin() << " fights nowhere";
}

}  // namespace
