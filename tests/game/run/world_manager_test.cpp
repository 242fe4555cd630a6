/*
 * Builds a small level on a real engine and checks how the world manager draws spawn points, beams
 * enemies, keeps its registry, adds up rewards and ends the run. The fixture loads the scene, runs
 * one frame and keeps plain pointers to the room, its points and its enemies. Tests then move
 * enemies or edit the room's point list, which is the same list the world draws from. Effects that
 * take time are checked after running frames.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/hero/joystick_handler.h"
#include "game/progress/item_base.h"
#include "game/run/room_base.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "tests/game/run/run_fixture.h"

using namespace runtest;

namespace {

// One room with three enemies and three spawn points A, B and C at x = 0, 10 and 20.
class WorldManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRoomTemplate(*e, "Arena", RoomRecipe{.enemies = 3, .spawnPoints = 3});
        e->Scenes().Register("Level1", [this](engine::Engine& en, engine::Scene&) {
            level = BuildLevelScene(en, transfer, LevelRecipe{.boss = {"Arena"}});
        });
        e->Scenes().LoadScene("Level1");
        RunFrames(*e, 1);
        room = level.Room(1);
        for (int i = 0; i < 3; ++i) {
            points.push_back((*room->spawnPoints)[static_cast<size_t>(i)].Get());
            points.back()->GetTransform().SetPosition(
                engine::Vec3(10.0f * static_cast<float>(i), 0.0f, 0.0f));
            enemies.push_back(level.Enemy(1, i));
            Park(i);
        }
        // Messages logged during setup are dropped, because later tests count warnings or expect
        // an empty log.
        e->GetLog().ClearCaptured();
    }

    // Moves an enemy about 128 units from C, the nearest point (80 along x, 100 along z), so that
    // it occupies no point until a test places it.
    void Park(int enemy) {
        enemies[static_cast<size_t>(enemy)]->GetTransform().SetPosition(
            engine::Vec3(100.0f, 0.0f, 100.0f));
    }
    void Place(int enemy, const engine::Vec3& at) {
        enemies[static_cast<size_t>(enemy)]->GetTransform().SetPosition(at);
    }
    // A draw takes its point out of the pool, so the full set must be put back before the next
    // one. The list is refilled in place because the world holds this very list and would not see
    // a replacement.
    void ResetPool() {
        room->spawnPoints->clear();
        for (engine::GameObject* p : points) {
            room->spawnPoints->emplace_back(p);
        }
    }
    bool InPool(const engine::GameObject* point) const {
        for (const auto& p : *level.world->spawnPoints) {
            if (p.Get() == point) {
                return true;
            }
        }
        return false;
    }

    // How often each of A, B, C is drawn over many reseeded draws; checks the drawn point
    // leaves the pool each time.
    std::vector<int> Draws(int trials) {
        std::vector<int> counts(3, 0);
        for (int t = 0; t < trials; ++t) {
            ResetPool();
            // Seeding with the trial number repeats the same draws on each run, so the measured
            // shares do not vary.
            e->GetRandom().InitState(t);
            engine::GameObject* drawn = level.world->GetSP();
            for (int i = 0; i < 3; ++i) {
                counts[static_cast<size_t>(i)] += drawn == points[static_cast<size_t>(i)] ? 1 : 0;
            }
            EXPECT_FALSE(InPool(drawn));
            EXPECT_EQ(level.world->spawnPoints->size(), 2u);
        }
        return counts;
    }

    game::DataTransfer transfer;
    std::unique_ptr<engine::Engine> e = MakeEngine();
    LevelScene level;
    game::RoomBase* room = nullptr;
    // These pointers own nothing. Once a test destroys an object and runs a frame, its entry must
    // not be used again.
    std::vector<engine::GameObject*> points;
    std::vector<game::EnemyBase*> enemies;
};

constexpr int kTrials = 3000;

// A share may be off by 0.04, or 120 of the 3000 draws: a third passes from about 880 to 1120, a
// half from 1380 to 1620. The standard deviation is under 28 draws, so a uniform draw stays well
// inside.
void ExpectShare(int count, double share, const char* which) {
    EXPECT_NEAR(static_cast<double>(count) / kTrials, share, 0.04) << which;
}

TEST_F(WorldManagerTest, ThePoolIsTheActiveRoomsOwnList) {
    EXPECT_EQ(level.world->spawnPoints, room->spawnPoints);
    EXPECT_EQ(level.world->GetActiveRoomUnit().roomNo, 1);
}

struct OccupancyCase {
    const char* name;
    engine::Vec3 offsetFromB;
    double shareA, shareB, shareC;
};

void PrintTo(const OccupancyCase& c, std::ostream* os) {
    *os << c.name;
}

class GetSPOccupancy : public WorldManagerTest,
                       public ::testing::WithParamInterface<OccupancyCase> {};

TEST_P(GetSPOccupancy, DrawsUniformlyAmongPointsNoEnemyStandsOn) {
    const OccupancyCase& c = GetParam();
    // Only enemy 0 moves and the others stay parked, so B is the one point that can be occupied.
    // With B taken, A and C should each get about 1500 of the 3000 draws.
    Place(0, points[1]->GetTransform().Position() + c.offsetFromB);
    const std::vector<int> counts = Draws(kTrials);
    ExpectShare(counts[0], c.shareA, "A");
    ExpectShare(counts[1], c.shareB, "B");
    ExpectShare(counts[2], c.shareC, "C");
    // The tolerance alone would let up to 120 draws of an occupied B pass, so a zero share is also
    // checked exactly.
    if (c.shareB == 0.0) {
        EXPECT_EQ(counts[1], 0);
    }
}

// The offset 0.5 puts the enemy at x = 10.5 against 10, both exact as floats, so rounding cannot
// blur the boundary. The offset (3, 0, 4) is 5 units from B and still about 8 from C, which leaves
// all three points free.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetSPOccupancy,
    ::testing::Values(
        // Height does not count: 0.3 away on the ground and 2 above still stands on B.
        OccupancyCase{"NearAndAbove", engine::Vec3(0.3f, 2.0f, 0.0f), 0.5, 0.0, 0.5},
        OccupancyCase{"NearOnZ", engine::Vec3(0.0f, 0.0f, -0.49f), 0.5, 0.0, 0.5},
        // Exactly 0.5 away is not on the point.
        OccupancyCase{"ExactlyHalfAway", engine::Vec3(0.5f, 0.0f, 0.0f), 1.0 / 3, 1.0 / 3, 1.0 / 3},
        OccupancyCase{"FarAway", engine::Vec3(3.0f, 0.0f, 4.0f), 1.0 / 3, 1.0 / 3, 1.0 / 3}),
    [](const ::testing::TestParamInfo<OccupancyCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(WorldManagerTest, EveryPointOccupiedFallsBackToTheWholePool) {
    for (int i = 0; i < 3; ++i) {
        Place(i, points[static_cast<size_t>(i)]->GetTransform().Position());
    }
    const std::vector<int> counts = Draws(kTrials);
    for (int i = 0; i < 3; ++i) {
        ExpectShare(counts[static_cast<size_t>(i)], 1.0 / 3, "point");
    }
}

TEST_F(WorldManagerTest, RoomWithoutEnemiesFallsBackToTheWholePool) {
    Place(0, points[0]->GetTransform().Position());
    // Only the list is emptied; the enemy object still stands on A. That A gets its full third
    // shows that the draw goes by the room's enemy list.
    room->enemyList->clear();
    const std::vector<int> counts = Draws(kTrials);
    for (int i = 0; i < 3; ++i) {
        ExpectShare(counts[static_cast<size_t>(i)], 1.0 / 3, "point");
    }
}

// A is occupied and the third entry is an empty reference, which leaves B as the one valid answer
// for all 200 seeds. If the empty entry counted as free, some draws would return null.
TEST_F(WorldManagerTest, DestroyedPointsAreNeverDrawn) {
    Place(0, points[0]->GetTransform().Position());
    e->Destroy(points[2]);
    RunFrames(*e, 1);
    for (int t = 0; t < 200; ++t) {
        e->GetRandom().InitState(t);
        // The pool is rebuilt by hand because ResetPool would add points[2], whose object is gone.
        room->spawnPoints->clear();
        room->spawnPoints->emplace_back(points[0]);
        room->spawnPoints->emplace_back(points[1]);
        room->spawnPoints->emplace_back(engine::Ref<engine::GameObject>{});
        ASSERT_EQ(level.world->GetSP(), points[1]);
    }
}

TEST_F(WorldManagerTest, NoPresentPointGivesNoneAndAWarning) {
    room->spawnPoints->clear();
    EXPECT_EQ(level.world->GetSP(), nullptr);
    EXPECT_EQ(e->GetLog().CountCaptured("There is no spawn point in the pool!!!!"), 1);
}

TEST_F(WorldManagerTest, BeamedEnemyReappearsAtTheChosenPointAndFreesItsOwn) {
    game::EnemyBase* enemy = enemies[0];
    int beams = 0;
    enemy->OnBeam.Add([&beams] { ++beams; });
    Place(1, points[1]->GetTransform().Position());
    Place(2, points[2]->GetTransform().Position());
    // Only A is free; the enemy's own object is its first point.
    ASSERT_EQ(enemy->spawnedPoint.Get(), &enemy->GetGameObject());

    level.world->enemyBeamHandler(enemy);
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    EXPECT_EQ(static_cast<int>(level.world->GetEnemyList().size()), 2);
    RunFrames(*e, 29);  // 0.483 s
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    // The thirtieth frame brings the total to 30/60 = 0.5 s, when the enemy returns.
    RunFrames(*e, 1);
    ASSERT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_EQ(enemy->GetTransform().Position(), points[0]->GetTransform().Position());
    EXPECT_EQ(enemy->spawnedPoint.Get(), points[0]);
    // The chosen point leaves the pool and the enemy's former point, here its own object, enters
    // it, so the pool keeps its size.
    EXPECT_FALSE(InPool(points[0]));
    EXPECT_TRUE(InPool(&enemy->GetGameObject()));
    EXPECT_EQ(beams, 1);
    EXPECT_EQ(static_cast<int>(level.world->GetEnemyList().size()), 3);
}

TEST_F(WorldManagerTest, EnemyDestroyedWhileHiddenIsDroppedAndThePoolIsUntouched) {
    level.world->enemyBeamHandler(enemies[0]);
    e->Destroy(&enemies[0]->GetGameObject());
    // Forty frames are about 0.67 s, past the half-second delay, so the pending return has come
    // due. Three entries and an empty log show that it took no point and gave no warning.
    RunFrames(*e, 40);
    EXPECT_EQ(level.world->spawnPoints->size(), 3u);
    EXPECT_TRUE(e->GetLog().Captured().empty());
}

TEST_F(WorldManagerTest, WithoutAFreePointTheEnemyReappearsWhereItWas) {
    game::EnemyBase* enemy = enemies[0];
    Place(0, engine::Vec3(7.0f, 0.0f, 7.0f));
    // With nothing to draw, the return changes neither the position nor spawnedPoint; the enemy is
    // simply shown again and the failed draw logs one warning.
    room->spawnPoints->clear();
    level.world->enemyBeamHandler(enemy);
    RunFrames(*e, 31);
    EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_EQ(enemy->GetTransform().Position(), engine::Vec3(7.0f, 0.0f, 7.0f));
    EXPECT_EQ(enemy->spawnedPoint.Get(), &enemy->GetGameObject());
    EXPECT_EQ(e->GetLog().CountCaptured("There is no spawn point in the pool!!!!"), 1);
}

TEST_F(WorldManagerTest, AddToSPKeepsPointsUnique) {
    // Adding a point already present changes nothing, and neither does removing an absent one: the
    // size goes 3, 2, 2, and the last call puts A back.
    level.world->AddToSP(points[0]);
    EXPECT_EQ(level.world->spawnPoints->size(), 3u);
    level.world->RemoveFromSP(points[0]);
    level.world->RemoveFromSP(points[0]);
    EXPECT_EQ(level.world->spawnPoints->size(), 2u);
    level.world->AddToSP(points[0]);
    EXPECT_TRUE(InPool(points[0]));
}

TEST_F(WorldManagerTest, RegistryFollowsEnablingAndDisabling) {
    ASSERT_EQ(static_cast<int>(level.world->GetEnemyList().size()), 3);
    enemies[1]->GetGameObject().SetActive(false);
    EXPECT_EQ(static_cast<int>(level.world->GetEnemyList().size()), 2);
    enemies[1]->GetGameObject().SetActive(true);
    // This is an ASSERT because back() on an empty list is undefined. The re-enabled enemy is
    // appended, so the order is now 0, 2, 1.
    ASSERT_EQ(static_cast<int>(level.world->GetEnemyList().size()), 3);
    EXPECT_EQ(level.world->GetEnemyList().back().Get(), enemies[1]);
    // Registering sets the enemy up again, which switches its behaviours off.
    EXPECT_FALSE(enemies[1]->movementBase->Enabled());
}

TEST_F(WorldManagerTest, EarnedItemsAddUpAndZeroCountsStayListed) {
    game::ItemBase x{"X"};
    game::ItemBase y{"Y"};
    // Each kill brings its own item map, and counts are merged by item: gold 3 + 3 = 6, X 1 + 1 =
    // 2, Y 0 + 0 = 0 with its entry kept.
    for (int kill = 0; kill < 2; ++kill) {
        game::Reward reward;
        reward.gold = 3;
        reward.itemRewards = std::make_shared<game::ItemRewardMap>();
        reward.itemRewards->Add(&x, 1);
        reward.itemRewards->Add(&y, 0);
        level.world->UpdateEarnedReward(reward);
    }
    const game::Reward& earned = level.world->earnedReward;
    EXPECT_EQ(earned.gold, 6);
    EXPECT_EQ(earned.itemRewards->Count(&x), 2);
    EXPECT_TRUE(earned.itemRewards->Contains(&y));
    EXPECT_EQ(earned.itemRewards->Count(&y), 0);
}

// A kill reaches the run's total through the room, the level and the world manager; every
// count of the kill reward (the level's random bonus included, which lands on the enemy's own
// reward) arrives unchanged, each in its own field.
TEST_F(WorldManagerTest, ARoomKillAddsExactlyItsScrollCountsToTheEarnedReward) {
    game::EnemyBase* enemy = enemies[0];
    // The scroll counts all differ, so a value landing in the wrong field is noticed. The nonzero
    // totals below tell adding from overwriting.
    enemy->killReward.gold = 13;
    enemy->killReward.weaponScroll = 3;
    enemy->killReward.beltScroll = 5;
    enemy->killReward.ringScroll = 7;
    enemy->killReward.helmetScroll = 11;
    level.world->earnedReward.weaponScroll = 100;
    level.world->earnedReward.beltScroll = 200;
    level.world->earnedReward.ringScroll = 300;
    level.world->earnedReward.helmetScroll = 400;
    const game::Reward before = level.world->earnedReward;

    room->EnemyDied(enemy);
    const game::Reward& paid = enemy->killReward;  // the object goes at the end of the frame
    const game::Reward& earned = level.world->earnedReward;
    // The base counts make 3 + 5 + 7 + 11 = 26, and the bonus adds at most one scroll. The call
    // writes the bonus into killReward, so the amounts are read after it, but before a frame
    // removes the enemy.
    EXPECT_GE(paid.weaponScroll + paid.beltScroll + paid.ringScroll + paid.helmetScroll, 26);
    EXPECT_LE(paid.weaponScroll + paid.beltScroll + paid.ringScroll + paid.helmetScroll, 27);
    EXPECT_EQ(earned.gold - before.gold, 13);
    EXPECT_EQ(earned.weaponScroll - before.weaponScroll, paid.weaponScroll);
    EXPECT_EQ(earned.beltScroll - before.beltScroll, paid.beltScroll);
    EXPECT_EQ(earned.ringScroll - before.ringScroll, paid.ringScroll);
    EXPECT_EQ(earned.helmetScroll - before.helmetScroll, paid.helmetScroll);
    EXPECT_GE(earned.weaponScroll - before.weaponScroll, 3);
    EXPECT_GE(earned.beltScroll - before.beltScroll, 5);
    EXPECT_GE(earned.ringScroll - before.ringScroll, 7);
    EXPECT_GE(earned.helmetScroll - before.helmetScroll, 11);
    // The kill also left the world's registry by the same road.
    for (const auto& ref : level.world->GetEnemyList()) {
        EXPECT_NE(ref.Get(), enemy);
    }
}

TEST_F(WorldManagerTest, RoomCompletionSendsRunGoldAndTheRoomsExperienceOnly) {
    game::Reward kill;
    kill.itemRewards = std::make_shared<game::ItemRewardMap>();
    kill.gold = 15;
    kill.exp = 7;
    level.world->UpdateEarnedReward(kill);
    level.world->RoomCompleted();
    RunFrames(*e, 40);  // the gold counter counts up over half a second
    EXPECT_EQ(level.inGamePanel->currentGold, 15);
    EXPECT_EQ(level.inGamePanel->experienceReceived, 7);
    EXPECT_EQ(level.world->earnedReward.exp, 0);

    // If experience were not reset after the first room, this one would send 7 + 4 = 11 and the
    // panel would reach 18. Gold is sent as the run's total, so a panel that added it up would
    // show 30.
    kill.gold = 0;
    kill.exp = 4;
    level.world->UpdateEarnedReward(kill);
    level.world->RoomCompleted();
    RunFrames(*e, 40);
    EXPECT_EQ(level.inGamePanel->currentGold, 15);
    EXPECT_EQ(level.inGamePanel->experienceReceived, 11);
    EXPECT_EQ(level.world->earnedReward.exp, 0);
}

TEST_F(WorldManagerTest, HeroDeathDisarmsTheRoomAndFailsTheRun) {
    level.world->earnedReward.gold = 12;
    level.world->CharacterKilled();
    // After this frame the references to the enemies' removed behaviours read as empty.
    RunFrames(*e, 1);
    for (game::EnemyBase* enemy : enemies) {
        EXPECT_FALSE(enemy->movementBase);
        EXPECT_FALSE(enemy->attackBase);
    }
    ASSERT_EQ(level.failPanel->shown, 1);
    EXPECT_EQ(level.failPanel->lastReward.gold, 12);
    EXPECT_FALSE(level.joystick->GetGameObject().ActiveSelf());
    EXPECT_EQ(level.successPanel->shown, 0);
}

}  // namespace
