/*
 * Plays whole runs through a level: enemies wake, die and pay out, gates open and carry the hero
 * on, and the last room or gate wins. A test registers room templates, calls Start once to build
 * the scene, then clears rooms and passes gates through the shared level helpers while frames run.
 * The level, the world and the hero each keep their own view of the active room, so several tests
 * compare them after a passage.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/sphere_collider.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas_group.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/progress/item_base.h"
#include "game/progress/item_repo.h"
#include "game/run/chest_room.h"
#include "game/run/gate_base.h"
#include "game/run/level_base.h"
#include "game/run/room_base.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/services/camera_service.h"
#include "tests/game/run/run_fixture.h"

using namespace runtest;

namespace {

bool IsOpen(game::GateBase* gate) {
    return gate->gateAnimator->GetBool("Open");
}

// Adds up the setups of the enemies still in the room's list, so the dead drop out of the count.
// On the way it checks that movement and attack wake together, at most once, and that movement is
// enabled exactly when it was set up. The casts require enemies built with the counting
// components.
int Woken(const LevelScene& level, int roomNo) {
    int n = 0;
    for (const auto& ref : *level.Room(roomNo)->enemyList) {
        auto* movement = dynamic_cast<CountingMovement*>(ref->movementBase.Get());
        auto* attack = dynamic_cast<CountingAttack*>(ref->attackBase.Get());
        EXPECT_EQ(movement->setups, attack->setups);
        EXPECT_EQ(movement->Enabled(), movement->setups > 0);
        EXPECT_LE(movement->setups, 1);
        n += movement->setups;
    }
    return n;
}

// Three combat rooms of three enemies (7 gold, 2 experience each), then a chest room.
class Rooms : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRoomTemplate(*e, "Fight1",
                             RoomRecipe{.enemies = 3, .goldPerEnemy = 7, .expPerEnemy = 2});
        RegisterRoomTemplate(*e, "Fight2",
                             RoomRecipe{.enemies = 3, .goldPerEnemy = 7, .expPerEnemy = 2});
        RegisterRoomTemplate(*e, "Fight3",
                             RoomRecipe{.enemies = 3, .goldPerEnemy = 7, .expPerEnemy = 2});
        RegisterRoomTemplate(*e, "Chest", RoomRecipe{.kind = RoomKind::Chest});
    }

    void Start(const LevelRecipe& recipe) {
        // The recipe is captured by value, since the builder runs only when the scene loads.
        e->Scenes().Register("Level1", [this, recipe](engine::Engine& en, engine::Scene&) {
            level = BuildLevelScene(en, transfer, recipe);
        });
        e->Scenes().LoadScene("Level1");
        RunFrames(*e, 1);
    }

    // One room of each tier, then the chest room; kills draw items from `repo` when given.
    void StartThreeRooms(game::ItemRepo* repo = nullptr) {
        Start(LevelRecipe{.tier1 = {"Fight1"},
                          .tier2 = {"Fight2"},
                          .tier3 = {"Fight3"},
                          .boss = {"Chest"},
                          .tier1Number = 1,
                          .tier2Number = 1,
                          .tier3Number = 1,
                          .itemRepo = repo});
    }

    void Kill(int roomNo, int index) {
        // The index refers to the list as it is now. Leaving the world's register and reporting to
        // the room are separate steps, and a kill needs both.
        game::EnemyBase* enemy = level.Enemy(roomNo, index);
        level.world->UnRegisterEnemy(enemy);
        level.Room(roomNo)->EnemyDied(enemy);
    }

    game::DataTransfer transfer;
    std::unique_ptr<engine::Engine> e = MakeEngine();
    LevelScene level;
};

TEST_F(Rooms, EnemiesSleepUntilTheHerosFirstStep) {
    StartThreeRooms();
    RunFrames(*e, 120);
    EXPECT_EQ(Woken(level, 1), 0);
    EXPECT_FALSE(level.battle->isTouchedJoystick);

    // Setting the flag by hand stands in for joystick input.
    level.control->isWalking = true;
    RunFrames(*e, 1);
    EXPECT_EQ(Woken(level, 1), 3);
    EXPECT_TRUE(level.battle->isTouchedJoystick);
    // Only the active room wakes.
    EXPECT_EQ(Woken(level, 2), 0);

    // The hero is still walking, yet more frames must not set the enemies up again.
    RunFrames(*e, 30);
    EXPECT_EQ(Woken(level, 1), 3);
}

TEST_F(Rooms, LastKillOpensTheGateAndSendsGoldAndExperience) {
    StartThreeRooms();
    Kill(1, 0);
    // Index 0 again, because a dead enemy leaves the list at once and the next one moves up,
    // without a frame in between.
    Kill(1, 0);
    EXPECT_FALSE(IsOpen(level.Gate(1)));
    EXPECT_EQ(level.inGamePanel->currentGold, 0);
    Kill(1, 0);
    EXPECT_TRUE(IsOpen(level.Gate(1)));
    EXPECT_TRUE(level.Gate(1)->gateParticle->IsPlaying());
    // Three enemies at 2 experience make 6. It goes to the panel at once and leaves the world's
    // total at 0, while the 21 gold counts up over later frames.
    EXPECT_EQ(level.inGamePanel->experienceReceived, 6);
    EXPECT_EQ(level.world->earnedReward.exp, 0);
    RunFrames(*e, 40);  // the gold counter counts up over half a second
    EXPECT_EQ(level.inGamePanel->currentGold, 21);
    RunFrames(*e, 1);
    // The dead are gone from the scene as well as from the list.
    EXPECT_EQ(level.Room(1)->GetTransform().ChildCount(), 1);
}

// Kill rewards take their item maps from a few kept by the level: a map handed out again
// starts with every item at 0, whatever the reward that had it last was given.
TEST_F(Rooms, EveryKillRewardStartsWithAFreshItemMap) {
    game::ItemBase ring{"Ring"};
    game::ItemBase belt{"Belt"};
    game::ItemRepo repo;
    repo.items = {&ring, &belt};
    StartThreeRooms(&repo);
    std::vector<const game::ItemRewardMap*> maps;
    for (int kill = 0; kill < 3; ++kill) {
        game::EnemyBase* enemy = level.Enemy(1, 0);
        // A reference to the running totals, so reading it after the kill gives the new counts;
        // the earlier ones are saved first to get the difference.
        const game::ItemRewardMap& earned = *level.world->earnedReward.itemRewards;
        const int32_t ringsBefore = earned.Count(&ring);
        const int32_t beltsBefore = earned.Count(&belt);
        Kill(1, 0);
        // Kept as a raw pointer for comparing addresses after the enemy is gone; it holds no share
        // in the map and so can't keep it in use.
        const game::ItemRewardMap* map = enemy->killReward.itemRewards.get();
        ASSERT_NE(map, nullptr);
        maps.push_back(map);
        // Each item once, counting only this kill's bonus.
        EXPECT_EQ(map->Size(), 2);
        EXPECT_EQ(map->Count(&ring), earned.Count(&ring) - ringsBefore);
        EXPECT_EQ(map->Count(&belt), earned.Count(&belt) - beltsBefore);
        // What the last holder left in the map must not reach the next kill.
        enemy->killReward.itemRewards->Add(&ring, 50);
        // A frame removes the dead enemy, which lets go of its map before the next kill needs one.
        RunFrames(*e, 1);
    }
    EXPECT_EQ(maps[1], maps[0]) << "the map of a gone enemy is used again";
    EXPECT_EQ(maps[2], maps[0]);
    // The extra 50 went into the map after its kill was counted, so three kills can have earned
    // three rings at most.
    EXPECT_LT(level.world->earnedReward.itemRewards->Count(&ring), 50);
}

TEST_F(Rooms, AKillRewardStillHeldElsewhereKeepsItsItemMap) {
    game::ItemBase ring{"Ring"};
    game::ItemRepo repo;
    repo.items = {&ring};
    StartThreeRooms(&repo);
    game::EnemyBase* first = level.Enemy(1, 0);
    Kill(1, 0);
    // Copying the reward shares the map, so it stays in use after the enemy is removed, and the
    // level has to give the next kill another one.
    const game::Reward kept = first->killReward;
    kept.itemRewards->Add(&ring, 7);
    RunFrames(*e, 1);
    game::EnemyBase* second = level.Enemy(1, 0);
    Kill(1, 0);
    EXPECT_NE(second->killReward.itemRewards, kept.itemRewards);
    // 7 were added by hand, and the kill itself may have brought one more.
    EXPECT_GE(kept.itemRewards->Count(&ring), 7);
}

TEST_F(Rooms, ClosedGateStopsTheHero) {
    StartThreeRooms();
    // Room 1 has not been cleared, so its gate is still shut.
    level.PassGate(*e, 1);
    EXPECT_FALSE(level.fade->ActiveSelf());
    EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 1);
}

TEST_F(Rooms, GatePassageTakesSevenTenthsAndMovesTheHeroOneRoomOn) {
    StartThreeRooms();
    level.ClearRoom(1);
    // Room 2 is cleared in advance, so its gate already stands open when the hero arrives.
    level.ClearRoom(2);
    level.PassGate(*e, 1);
    ASSERT_EQ(level.level->GetActiveRoomUnit().roomNo, 2);

    // Room 2's gate stands open; walk in from wherever the hero is.
    const engine::Vec3 start = level.hero->GetTransform().Position();
    level.hero->GetTransform().SetPosition(level.Gate(2)->GetTransform().Position());
    // Negative values mean "not seen yet". Each moment is noted once, and the loop ends when the
    // fade hides or after 90 frames.
    double shownAt = -1.0;
    double movedAt = -1.0;
    double hiddenAt = -1.0;
    float lerpDuringJump = 0.0f;
    for (int i = 0; i < 90 && hiddenAt < 0.0; ++i) {
        e->Frame(kFrame);
        const double now = e->GetTime().time;
        if (shownAt < 0.0 && level.fade->ActiveSelf()) {
            shownAt = now;
        }
        // Rooms lie 250 apart, with the second at 250 and the third at 500, so an x beyond 400
        // marks the jump.
        if (movedAt < 0.0 && level.hero->GetTransform().Position().x > 400.0f) {
            movedAt = now;
            lerpDuringJump = level.camera->GetLerpTime();
            EXPECT_EQ(level.camera->GetTransform().Position(),
                      level.hero->GetTransform().Position() + level.camera->offset);
        }
        if (shownAt >= 0.0 && hiddenAt < 0.0 && !level.fade->ActiveSelf()) {
            hiddenAt = now;
        }
    }
    ASSERT_GE(shownAt, 0.0);
    ASSERT_GE(hiddenAt, 0.0);
    // The moments are seen only at the end of a frame, so they may be off by one frame.
    EXPECT_NEAR(movedAt - shownAt, 0.2, kFrame + 1e-4);
    EXPECT_NEAR(hiddenAt - shownAt, 0.7, kFrame + 1e-4);
    // The camera's follow value is raised from 3 to 100 for the jump, so the camera is at its
    // offset from the hero in that same frame, and is put back afterwards.
    EXPECT_EQ(lerpDuringJump, 100.0f);
    EXPECT_EQ(level.camera->GetLerpTime(), 3.0f);
    EXPECT_EQ(level.hero->GetTransform().Position(), start + engine::Vec3(250.0f, 0.0f, 0.0f));
    EXPECT_FALSE(IsOpen(level.Gate(2)));
    EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 3);
    EXPECT_EQ(level.world->GetActiveRoomUnit().roomNo, 3);
    // The hero must hold the very list that the new room holds, so that later deaths show in both.
    EXPECT_EQ(level.hero->enemyList, level.Room(3)->enemyList);
}

// The hero's mover and its trigger volume reach the open gate in the same physics step, so the
// gate hears two enter calls in one frame: that is still one passage into the next room.
TEST_F(Rooms, AGateEnteredTwiceInOneFrameMovesTheHeroOnce) {
    StartThreeRooms();
    auto* body = level.hero->GetGameObject().AddComponent<engine::SphereCollider>(0.6f);
    body->SetTrigger(true);
    level.ClearRoom(1);
    const engine::Vec3 start = level.hero->GetTransform().Position();
    game::GateBase* gate = level.Gate(1);
    // Both calls come without a frame between them. A passage for each would move the hero 500
    // instead of 250 and skip room 2.
    gate->OnTriggerEnter(*level.control->controller.Get());
    gate->OnTriggerEnter(*body);
    RunFrames(*e, 60);
    EXPECT_EQ(level.hero->GetTransform().Position(), start + engine::Vec3(250.0f, 0.0f, 0.0f));
    EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 2);
    EXPECT_EQ(level.world->GetActiveRoomUnit().roomNo, 2);
    EXPECT_EQ(level.hero->enemyList, level.Room(2)->enemyList);
}

TEST_F(Rooms, HeroHoldsFireAfterAGateUnlessStillSteering) {
    StartThreeRooms();
    level.control->isWalking = true;
    RunFrames(*e, 1);
    level.ClearRoom(1);
    // Letting go before the gate clears the touched flag, so the next room sleeps. Below, the hero
    // is still steering through the second gate and room 3 wakes on arrival.
    level.control->isWalking = false;
    level.PassGate(*e, 1);
    EXPECT_FALSE(level.battle->isTouchedJoystick);
    EXPECT_EQ(Woken(level, 2), 0);

    level.ClearRoom(2);
    level.control->isWalking = true;
    level.PassGate(*e, 2);
    EXPECT_TRUE(level.battle->isTouchedJoystick);
    EXPECT_EQ(Woken(level, 3), 3);
}

TEST_F(Rooms, ChestRoomWinsTheRunWithoutInput) {
    Start(LevelRecipe{.tier1 = {"Fight1"}, .boss = {"Chest"}, .tier1Number = 1});
    level.ClearRoom(1);
    level.PassGate(*e, 1);
    auto* chest = dynamic_cast<game::ChestRoom*>(level.Room(2));
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->chestAnimator->GetBool("OpenChest"));
    // Entering is enough: no input or kill is needed in the chest room. The 21 gold comes from the
    // three enemies of room 1.
    EXPECT_EQ(level.successPanel->shown, 1);
    EXPECT_EQ(level.successPanel->lastReward.gold, 21);
    // The hero's control and combat end with the win.
    EXPECT_FALSE(level.hero->control);
    EXPECT_FALSE(level.hero->battle);
    // The in-game panel fades out behind the result.
    RunFrames(*e, 75);
    EXPECT_EQ(level.inGamePanel->canvasGroup->Alpha(), 0.0f);
}

TEST_F(Rooms, FinalGateWinsAtOnceWithoutFade) {
    RegisterRoomTemplate(*e, "End",
                         RoomRecipe{.gate = GateKind::Final, .enemies = 1, .goldPerEnemy = 9});
    Start(LevelRecipe{.boss = {"End"}});
    level.ClearRoom(1);
    const engine::Vec3 at = level.Gate(1)->GetTransform().Position();
    level.hero->GetTransform().SetPosition(at);
    // A single frame is enough here, while an ordinary passage waits behind the fade.
    RunFrames(*e, 1);
    EXPECT_EQ(level.successPanel->shown, 1);
    EXPECT_EQ(level.successPanel->lastReward.gold, 9);
    // The hero keeps standing in the gate, which must not win a second time or move the hero.
    RunFrames(*e, 60);
    EXPECT_EQ(level.successPanel->shown, 1);
    EXPECT_FALSE(level.fade->ActiveSelf());
    EXPECT_EQ(level.hero->GetTransform().Position(), at);
}

TEST_F(Rooms, FinalGateInTheTutorialFindsNoLevel) {
    RegisterRoomTemplate(*e, "End", RoomRecipe{.gate = GateKind::Final});
    Start(LevelRecipe{.tutorial = true, .boss = {"End"}});
    // The tutorial scene offers the gate no level to report to, so it logs a warning and shows no
    // success panel.
    level.hero->GetTransform().SetPosition(level.Gate(1)->GetTransform().Position());
    RunFrames(*e, 2);
    EXPECT_EQ(level.successPanel->shown, 0);
    EXPECT_EQ(e->GetLog().CountCaptured("Attach level to Manager Provider!!!!"), 1);
}

TEST_F(Rooms, LeavingATutorialRoomStoresTheFlag) {
    engine::DataFolder folder(e->GetLog());
    engine::Preferences preferences(folder, e->GetLog());
    RegisterRoomTemplate(*e, "Lesson",
                         RoomRecipe{.kind = RoomKind::Tutorial, .preferences = &preferences});
    Start(LevelRecipe{.tutorial = true, .tier1 = {"Lesson"}, .boss = {"Fight1"}, .tier1Number = 1});
    // Checked first, because a key that was already there would make the later check meaningless.
    EXPECT_FALSE(preferences.HasKey("InGameTutoPassed"));
    // Passed without clearing the room, so a tutorial room's gate is open without kills.
    level.PassGate(*e, 1);
    EXPECT_TRUE(preferences.HasKey("InGameTutoPassed"));
    EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 2);
}

TEST_F(Rooms, GateWithoutARoomStillMovesTheHero) {
    StartThreeRooms();
    level.ClearRoom(1);
    // Fetched while the room still exists; the gate itself outlives the room and is used below.
    game::GateBase* gate = level.Gate(1);
    e->Destroy(level.Room(1));
    RunFrames(*e, 1);
    level.hero->GetTransform().SetPosition(gate->GetTransform().Position());
    RunFrames(*e, 60);
    EXPECT_EQ(level.hero->GetTransform().Position().x, 250.0f);
    EXPECT_FALSE(IsOpen(gate));
    // The hero has moved on by 250, but with its room gone the gate has nobody to tell, so room 1
    // stays the active one.
    EXPECT_EQ(level.level->GetActiveRoomUnit().roomNo, 1);
}

}  // namespace
