/*
 * Checks the timing of a stationary enemy's follow, lock and attack cycle, using an attack
 * component that records when following starts and how often it is called. AddTurret fixes the
 * follow phase at 0.5 s and leaves activation to the test, which first runs a frame. With a
 * one-second clip length a cycle lasts 0.5 follow + 0.5 lock + 1.0 clip + 0.3 pause = 2.3 s, and
 * the run times below are chosen against that sum.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/static.h"
#include "game/hero/char_base.h"
#include "tests/game/enemies/enemy_fixture.h"

using namespace enemytest;
using engine::Vec3;

namespace {

// Frames resume waits on the first frame past them; three waits per cycle.
constexpr float kCycleSlack = 3.0f * kFrame;

class StaticTest : public EnemyWorld {
protected:
    game::EnemyBase* AddTurret(std::shared_ptr<const engine::AnimatorController> controller) {
        game::EnemyBase* enemy = AddEnemy({.position = Vec3(4.0f, 0.0f, 8.0f),
                                           .health = 100.0f,
                                           .maxHealth = 100.0f,
                                           .movement = MovementKind::Static,
                                           .attack = AttackKind::Recording,
                                           .controller = std::move(controller)});
        // Kept in the fixture because the helper returns the enemy alone; a second call would
        // point both members at the newer turret.
        turret = enemy->GetGameObject().GetComponent<game::Static>();
        turret->minFollowDuration = 0.5f;
        turret->maxFollowDuration = 0.5f;
        attack = enemy->GetGameObject().GetComponent<RecordingAttack>();
        return enemy;
    }

    game::Static* turret = nullptr;
    RecordingAttack* attack = nullptr;
};

TEST_F(StaticTest, WaitsTheClipPlayingAtTheTriggerPlusThePauseMeasuredOnce) {
    // The idle clip is what plays when the trigger is set: it is the one measured.
    game::EnemyBase* enemy = AddTurret(IdleAttackController(1.0f, 0.6f));
    RunFrames(1);
    enemy->Activate();
    // Follow and lock end at 1.0 s, so at 1.1 s the trigger has been set and the clip length
    // measured.
    RunSeconds(0.5f + 0.5f + 0.1f);
    EXPECT_EQ(turret->attackAnimLength, 1.0f);

    // A longer idle from now on changes nothing: the length is kept.
    enemy->animator->SetController(IdleAttackController(2.0f, 0.6f));
    // At 7.1 s follow phases have begun near 0, 2.3, 4.6 and 6.9 s, which leaves one to spare over
    // the three required.
    RunSeconds(6.0f);
    EXPECT_EQ(turret->attackAnimLength, 1.0f);
    ASSERT_GE(attack->followStarts.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        // A length measured again from the 2 s idle would stretch this to 3.3 s, far outside the
        // slack.
        const double cycle = attack->followStarts[i] - attack->followStarts[i - 1];
        EXPECT_NEAR(cycle, 0.5 + 0.5 + 1.0 + 0.3, kCycleSlack) << "cycle " << i;
    }
    // The attack event of the clip reached the attack behaviour in every cycle.
    EXPECT_GE(attack->attacks.size(), 2u);
}

TEST_F(StaticTest, FacesAndTracksTheHeroOnlyWhileFollowing) {
    game::EnemyBase* enemy = AddTurret(IdleAttackController(1.0f, 0.6f));
    RunFrames(1);
    enemy->Activate();
    RunSeconds(0.25f);
    // From the turret at (4, 0, 8) to a hero at the origin.
    const Vec3 toHero = glm::normalize(Vec3(-4.0f, 0.0f, -8.0f));
    EXPECT_NEAR(glm::dot(enemy->GetTransform().Forward(), toHero), 1.0f, 1e-4f);
    const int followed = attack->follows;
    // One call per frame gives 0.25 s * 60 = 15; the tolerance of one allows for the frame on the
    // boundary.
    EXPECT_NEAR(followed, 15, 1);

    // Locked: the hero moves, the turret neither turns nor tracks.
    RunSeconds(0.3f);
    const int atLock = attack->follows;
    hero->GetTransform().SetPosition(Vec3(10.0f, 0.0f, 8.0f));
    // Ends at 0.85 s, still inside the lock that lasts until 1.0 s, so no new follow phase can
    // turn the enemy.
    RunSeconds(0.3f);
    EXPECT_EQ(attack->follows, atLock);
    EXPECT_NEAR(glm::dot(enemy->GetTransform().Forward(), toHero), 1.0f, 1e-4f);
}

TEST_F(StaticTest, AnAnimatorWithoutAClipFallsBackToOneSecondWithOneWarning) {
    engine::AnimatorControllerBuilder b("NoClips");
    b.Trigger("Attack");
    b.State("Pose", "", 1.0f).Loop();
    game::EnemyBase* enemy = AddTurret(b.Build().controller);
    RunFrames(1);
    enemy->Activate();
    // Long enough for three full cycles of 2.3 s, so a warning repeated per cycle would be counted
    // more than once below.
    RunSeconds(8.0f);

    EXPECT_EQ(turret->attackAnimLength, game::EnemyMovementBase::kNoClipAttackLength);
    ASSERT_GE(attack->followStarts.size(), 3u);
    // The one-second fallback enters the cycle just as a measured clip would, so the sum is again
    // 2.3 s.
    EXPECT_NEAR(attack->followStarts[2] - attack->followStarts[1], 0.5 + 0.5 + 1.0 + 0.3,
                kCycleSlack);
    int warnings = 0;
    for (const engine::LogEntry& line : e->GetLog().Captured()) {
        warnings += line.text.find("reports no clip") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
