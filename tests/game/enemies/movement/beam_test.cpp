/*
 * Runs a diving enemy through its cycle in a small room and checks where it comes back. The
 * fixture builds one enemy with short timings, three spawn points and a bystander beside one of
 * them; each test then advances simulated time and looks at whether the enemy object is active,
 * where it stands and what its recording attack has logged. Activation starts the cycle, except in
 * the test that calls Setup without a hero. Checks are timed just after an expected change, so
 * altering a duration in SetUp shifts the moments the tests rely on.
 */
#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "engine/physics/character_controller.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/beam.h"
#include "game/run/world_manager.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;
using engine::Vec3;

namespace {

class BeamTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        enemy = AddEnemy({.position = Vec3(0.0f, 0.0f, 8.0f),
                          .health = 100.0f,
                          .maxHealth = 100.0f,
                          .movement = MovementKind::Beam,
                          .attack = AttackKind::Recording,
                          .controller = IdleAttackController(0.4f, 0.4f)});
        beam = enemy->GetGameObject().GetComponent<game::Beam>();
        // Equal minimum and maximum leave no spread in the follow time, and zero removes the
        // phase, so the cycle length is fixed.
        beam->minFollowDuration = 0.0f;
        beam->maxFollowDuration = 0.0f;
        beam->lockedDuration = 0.1f;
        beam->delayAfterAttack = 0.1f;
        attack = enemy->GetGameObject().GetComponent<RecordingAttack>();
        // Another enemy of the room stands on B, so B is taken.
        a = AddSpawnPoint(Vec3(-5.0f, 0.0f, 10.0f));
        b = AddSpawnPoint(Vec3(5.0f, 0.0f, 10.0f));
        c = AddSpawnPoint(Vec3(0.0f, 0.0f, 14.0f));
        // Stands 0.2 from B rather than exactly on it, so the point has to count as taken by
        // nearness.
        AddEnemy({.position = Vec3(5.2f, 0.0f, 10.0f)});
        RunFrames(1);
    }

    // Compares within a tiny distance, so it holds for an enemy placed on the point and not for
    // one merely near it.
    bool OnPoint(engine::GameObject* point) const {
        return glm::length(enemy->GetTransform().Position() - point->GetTransform().Position()) <
               1e-5f;
    }

    game::EnemyBase* enemy = nullptr;
    game::Beam* beam = nullptr;
    RecordingAttack* attack = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::GameObject* c = nullptr;
};

// Lock 0.1, idle clip 0.4 + 0.1, dive 0.8: hidden after 1.4 s, back 0.5 s later.
TEST_F(BeamTest, DivesReappearsOnAFreePointAndRestartsOnceThroughOnBeam) {
    enemy->Activate();
    RunSeconds(1.45f);
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    EXPECT_EQ(enemy->OnBeam.Count(), 1);
    EXPECT_EQ(attack->attacks.size(), 1u);

    // Brings the clock to 2.0 s, just past the return at 1.9 s.
    RunSeconds(0.55f);
    ASSERT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_TRUE(OnPoint(a) || OnPoint(c));
    EXPECT_EQ(beam->BeamCount(), 1);
    // The handler left before restarting: a stray raise restarts nothing.
    EXPECT_EQ(enemy->OnBeam.Count(), 0);
    enemy->BeamCallback();
    EXPECT_EQ(beam->BeamCount(), 1);
    // Set up once; switched off by the re-registration; still fighting on its routine.
    EXPECT_EQ(attack->setups, 1);
    EXPECT_FALSE(beam->Enabled());
    EXPECT_TRUE(beam->IsRoutineRunning("AttackRoutine"));

    // The second cycle starts at 1.9 s, hides at 3.3 s and returns at 3.8 s; the clock now reads
    // 3.9 s.
    RunSeconds(1.9f);
    EXPECT_EQ(beam->BeamCount(), 2);
    EXPECT_EQ(attack->attacks.size(), 2u);
    EXPECT_FALSE(OnPoint(b));
    // One teleport effect, reused for every dive and reappearance.
    EXPECT_EQ(CountRoots<engine::ParticleSystem>(), 1);
    EXPECT_TRUE(beam->teleportParticle);
}

TEST_F(BeamTest, WithoutAHeroTheCycleDoesNotStart) {
    beam->Setup(nullptr, enemy, attack, enemy->enemyController.Get());
    EXPECT_FALSE(beam->IsRoutineRunning("AttackRoutine"));
    RunSeconds(3.0f);
    EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_TRUE(attack->attacks.empty());
}

TEST_F(BeamTest, DisarmedWhileAwayTheEnemyComesBackAndStaysPut) {
    enemy->Activate();
    RunSeconds(1.45f);
    ASSERT_FALSE(enemy->GetGameObject().ActiveSelf());
    enemy->UnArm();
    // The clock reaches 2.05 s, so the return due at 1.9 s still happens although the enemy was
    // disarmed while hidden.
    RunSeconds(0.6f);

    ASSERT_TRUE(enemy->GetGameObject().ActiveSelf());
    EXPECT_EQ(enemy->OnBeam.Count(), 0);
    const Vec3 at = enemy->GetTransform().Position();
    RunSeconds(3.0f);
    // Three seconds would cover another dive and return, so an exactly equal position shows that
    // no new cycle began.
    EXPECT_EQ(enemy->GetTransform().Position(), at);
    EXPECT_TRUE(enemy->GetGameObject().ActiveSelf());
}

}  // namespace
