#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/storage/storage_system.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_control.h"
#include "game/run/chest_lid.h"
#include "game/run/chest_room.h"
#include "game/run/game_manager.h"
#include "game/run/gate.h"
#include "game/run/level_base.h"
#include "game/run/room_base.h"
#include "game/run/tutorial_room.h"
#include "game/run/world_manager.h"
#include "game/services/manager_provider.h"
#include "tests/content/levels/level_fixture.h"

namespace {

using engine::Vec2;
using levels_test::LevelRun;

// The first room of Level1 played by touch alone: the first push wakes the room, letting go
// fires at the nearest enemy, the cleared room opens its gate, and walking into the gate
// carries the hero into room 2.
TEST(Level1Playthrough, TouchClearsTheFirstRoomAndTheGateLeadsOn) {
    // Level1's first tier holds five rooms; this clock draws "MeadowGate" first.
    LevelRun run("Level1", levels_test::ClockForFirstDraw(0, 5));
    game::RoomBase* room = run.Room(1);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->GetGameObject().Name(), "Level1/MeadowGate");
    auto* gate = dynamic_cast<game::Gate*>(run.GateOf(*room));
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->obstacle);
    EXPECT_FALSE(gate->obstacle->IsTrigger());
    game::CharBase* hero = run.Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(room->enemyList->size(), 2u);

    // The first push up the screen walks the hero up the room and wakes the enemies.
    const Vec2 thumb(LevelRun::kThumbX, LevelRun::kThumbY);
    run.TouchDown(thumb);
    run.Run(1);
    run.Drag(thumb + Vec2(0.0f, LevelRun::kPush));
    run.Run(30);
    EXPECT_TRUE(hero->control->isWalking);
    for (const auto& enemy : *room->enemyList) {
        ASSERT_TRUE(enemy);
        EXPECT_TRUE(enemy->movementBase->Enabled());
    }
    EXPECT_GT(hero->GetTransform().Position().z, -6.5f);

    // Letting go fires.
    run.Lift(thumb + Vec2(0.0f, LevelRun::kPush));
    ASSERT_TRUE(run.ClearRoom(*room, 150.0f)) << room->enemyList->size() << " enemies left";
    EXPECT_GT(hero->charStats.currentHealth, 0.0f);

    // Cleared: the gate is open and its bar lets the hero through; the kills paid.
    run.Run(2);
    EXPECT_TRUE(LevelRun::GateOpen(*gate));
    EXPECT_TRUE(gate->obstacle->IsTrigger());
    EXPECT_GT(game::ManagerProvider::Find(run.e)->GetWM()->earnedReward.gold, 0);

    ASSERT_TRUE(run.WalkIntoGate(*gate, 20.0f))
        << "the hero stopped at " << hero->GetTransform().Position().x << ", "
        << hero->GetTransform().Position().z;
    game::LevelBase* level = run.Level();
    ASSERT_TRUE(run.RunUntil([&] { return level->GetActiveRoomUnit().roomNo == 2; }, 2.0f));
    EXPECT_NEAR(hero->GetTransform().Position().x, 250.0f, 0.01f);
    EXPECT_NEAR(hero->GetTransform().Position().z, -7.0f, 0.01f);
    EXPECT_FALSE(LevelRun::GateOpen(*gate)) << "the gate closes behind the hero";
    EXPECT_FALSE(gate->obstacle->IsTrigger());
}

// The whole tutorial by touch: an empty room whose gate stands open, a fight, then the chest
// room, which wins the run as it opens; leaving a tutorial room marks the tutorial as passed.
TEST(TutorialPlaythrough, WalkFightAndTheChestWins) {
    LevelRun run("Tutorial");
    game::LevelBase* level = run.Level();
    ASSERT_NE(level, nullptr);
    game::RoomBase* walk = run.Room(1);
    game::RoomBase* fight = run.Room(2);
    auto* chest = dynamic_cast<game::ChestRoom*>(run.Room(3));
    ASSERT_NE(dynamic_cast<game::TutorialRoom*>(walk), nullptr);
    ASSERT_NE(dynamic_cast<game::TutorialRoom*>(fight), nullptr);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(LevelRun::GateOpen(*run.GateOf(*walk))) << "a room without enemies opens at once";

    ASSERT_TRUE(run.WalkIntoGate(*run.GateOf(*walk), 20.0f));
    ASSERT_TRUE(run.RunUntil([&] { return level->GetActiveRoomUnit().roomNo == 2; }, 2.0f));
    engine::Preferences& prefs = run.e.GetSystem<engine::StorageSystem>().Prefs();
    EXPECT_TRUE(prefs.HasKey(game::TutorialRoom::kTutorialPassedKey));

    run.Step(Vec2(0.0f, 1.0f), 20);
    ASSERT_TRUE(run.ClearRoom(*fight, 60.0f));
    ASSERT_TRUE(run.WalkIntoGate(*run.GateOf(*fight), 20.0f));
    game::GameManager* gm = game::ManagerProvider::Find(run.e)->GetGM();
    ASSERT_TRUE(run.RunUntil([&] { return gm->IsLevelCompleted(); }, 3.0f));
    EXPECT_EQ(level->GetActiveRoomUnit().roomNo, 3);

    auto* lid = chest->GetGameObject().GetComponentInChildren<game::ChestLid>();
    ASSERT_NE(lid, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return lid->IsOpened(); }, 1.0f));
    // Swung open: the lid stands up over its hinge instead of sinking into the chest.
    run.Run(60);
    ASSERT_TRUE(lid->lid);
    const engine::Transform& hinge = lid->lid->GetTransform();
    ASSERT_FALSE(hinge.Children().empty());
    const engine::Vec3 lidBox = hinge.Children().front()->Position();
    EXPECT_GT(lidBox.y, hinge.Position().y + 0.4f);
}

}  // namespace
