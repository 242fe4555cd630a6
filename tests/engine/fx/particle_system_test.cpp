/*
 * Drives particle systems by whole frames and checks how long they play, how many particles live
 * and where those go. Make sets up a system that waits for an explicit Play, and Run turns seconds
 * into frames. A play lasts for the duration plus the lifetime, divided by the simulation speed,
 * and many of the times below are picked to fall just before or after such a limit. IsPlaying and
 * IsAlive differ after Stop: the play is over while particles may remain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/fx/particle_system.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() { engine.GetLog().SetEcho(false); }

    ParticleSystem* Make(float duration, float lifetime, float speed) {
        GameObject* go = engine.CreateObject("Effect");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->duration = duration;
        ps->startLifetime = lifetime;
        ps->simulationSpeed = speed;
        ps->burstCount = 12;
        return ps;
    }
    void Run(float seconds) {
        // Rounds instead of truncating, since a quotient such as 0.3 / kDt may come out just below
        // 18 and would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kDt);
        }
    }

    Engine engine;
};

struct PlayLengthCase {
    float duration;
    float lifetime;
    float speed;
    float expectedSeconds;  // game seconds from Play until IsPlaying turns false
};

class ParticlePlayLength : public ParticleSystemTest,
                           public ::testing::WithParamInterface<PlayLengthCase> {};

// For duration 0.5, lifetime 2 and speed 0.5 the play takes (0.5 + 2) / 0.5 = 5 s. It is checked
// two frames before that and one frame after, which leaves room for rounding in the summed time
// steps.
TEST_P(ParticlePlayLength, PlaysForDurationPlusLifetimeOverSpeed) {
    const PlayLengthCase c = GetParam();
    ParticleSystem* ps = Make(c.duration, c.lifetime, c.speed);
    ps->Play();
    ASSERT_TRUE(ps->IsPlaying());
    Run(c.expectedSeconds - 2.0f * kDt);
    EXPECT_TRUE(ps->IsPlaying());
    Run(3.0f * kDt);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticlePlayLength,
                         ::testing::Values(PlayLengthCase{1.0f, 0.5f, 1.0f, 1.5f},
                                           PlayLengthCase{1.0f, 0.5f, 2.0f, 0.75f},
                                           PlayLengthCase{0.5f, 2.0f, 0.5f, 5.0f},
                                           PlayLengthCase{0.2f, 0.0f, 1.0f, 0.2f}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ParticleSystemTest, BurstDiesAfterItsLifetimeWhileThePlayGoesOn) {
    ParticleSystem* ps = Make(2.0f, 0.5f, 2.0f);
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 12);
    Run(0.2f);
    EXPECT_EQ(ps->ParticleCount(), 12);
    Run(0.1f);  // 0.3 s of game time is 0.6 s of simulation: past the 0.5 s lifetime
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
}

// Stop ends the play at once but leaves the 12 particles their remaining life. They are 0.5 s old
// then, and 0.6 s more takes them past their 1 s.
TEST_F(ParticleSystemTest, StopEndsThePlayAndLetsParticlesRunOut) {
    ParticleSystem* ps = Make(5.0f, 1.0f, 1.0f);
    ps->Play();
    Run(0.5f);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_TRUE(ps->IsAlive());
    Run(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopAndClearRemovesParticlesAtOnce) {
    ParticleSystem* ps = Make(5.0f, 1.0f, 1.0f);
    ps->Play();
    ps->Stop(StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

// At 1 s the burst has died, but the play lasts until 1.5 s. The second Play must neither burst
// again nor extend it, so it is over at 1.55 s, and only then does Play start anew.
TEST_F(ParticleSystemTest, PlayWhilePlayingDoesNotRestart) {
    ParticleSystem* ps = Make(1.0f, 0.5f, 1.0f);
    ps->Play();
    Run(1.0f);
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 0);
    Run(0.55f);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 12);
}

// A cycle takes 0.5 s and a particle lives 0.2 s, so there is a gap at 0.3 s and a fresh burst at
// 0.55 s.
TEST_F(ParticleSystemTest, LoopingBurstsEveryCycleUntilStopped) {
    ParticleSystem* ps = Make(0.5f, 0.2f, 1.0f);
    ps->looping = true;
    ps->Play();
    Run(0.3f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    Run(0.25f);  // past the second cycle's start
    EXPECT_EQ(ps->ParticleCount(), 12);
    Run(10.0f);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
}

// The long lifetime keeps particles from dying, so the count equals what was emitted: 30 per
// second gives 15 at 0.5 s. It stays at 30 at 1.5 s because emission ended with the 1 s cycle.
TEST_F(ParticleSystemTest, RateEmitsOverTheCycleOnly) {
    ParticleSystem* ps = Make(1.0f, 5.0f, 1.0f);
    ps->burstCount = 0;
    ps->rateOverTime = 30.0f;
    ps->maxParticles = 100;
    ps->Play();
    Run(0.5f);
    EXPECT_NEAR(ps->ParticleCount(), 15, 1);
    Run(1.0f);
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, CapacityCapsEmission) {
    ParticleSystem* ps = Make(1.0f, 1.0f, 1.0f);
    ps->burstCount = 100;
    ps->maxParticles = 8;
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, PausedGameFreezesParticles) {
    ParticleSystem* ps = Make(1.0f, 0.5f, 1.0f);
    ps->Play();
    // Copied by value, since the particle itself would change if the pause failed to hold it.
    const Vec3 before = ps->Particles()[0].position;
    engine.GetTime().timeScale = 0.0f;
    Run(3.0f);
    EXPECT_TRUE(ps->IsPlaying());
    ASSERT_EQ(ps->ParticleCount(), 12);
    EXPECT_EQ(ps->Particles()[0].position, before);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = Make(1.0f, 2.0f, 1.0f);
    ps->startSpeed = 0.0f;
    ps->gravityModifier = 1.0f;
    ps->Play();
    Run(1.0f);
    ASSERT_GT(ps->ParticleCount(), 0);
    // Free fall for one second gives half of 9.81, about 4.9 units. The tolerance allows for the
    // error of moving in steps.
    EXPECT_NEAR(ps->Particles()[0].position.y, -0.5f * 9.81f, 0.15f);
}

TEST_F(ParticleSystemTest, ConeEmitsAlongTheObjectForward) {
    ParticleSystem* ps = Make(1.0f, 1.0f, 1.0f);
    ps->shape = EmitShape::Cone;
    ps->shapeAngle = 10.0f;
    ps->GetTransform().SetRotation(Euler(-90.0f, 0.0f, 0.0f));  // forward points up
    ps->Play();
    for (const auto& p : ps->Particles()) {
        // Dividing by the speed leaves the cosine of the angle to straight up. Within a 10 degree
        // cone it can't fall below about 0.985.
        EXPECT_GT(p.velocity.y / ps->startSpeed, std::cos(glm::radians(10.0f)) - 1e-4f);
    }
}

TEST_F(ParticleSystemTest, FadesOutOverItsLife) {
    ParticleSystem* ps = Make(1.0f, 1.0f, 1.0f);
    ps->startColor = Color(1.0f, 0.5f, 0.0f, 0.8f);
    ps->Play();
    Run(0.5f);
    ASSERT_GT(ps->ParticleCount(), 0);
    const Color c = ps->ParticleColor(ps->Particles()[0]);
    // Half way through its life a particle has half its starting alpha, 0.8 * 0.5 = 0.4, while its
    // colour stays the same.
    EXPECT_NEAR(c.a, 0.4f, 0.02f);
    EXPECT_EQ(c.g, 0.5f);
}

// Leaves playOnAwake at its default, so the system starts by itself. Each call registers the name
// again with its own stop action, and Instantiate has to use the latest one.
GameObject* BuildAutoEffect(Engine& e, StopAction action) {
    e.Templates().Register("Puff", [action](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->duration = 0.5f;
        ps->startLifetime = 0.5f;
        ps->stopAction = action;
    });
    return e.Instantiate("Puff");
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheObjectAndStopsWhenHidden) {
    GameObject* go = BuildAutoEffect(engine, StopAction::None);
    auto* ps = go->GetComponent<ParticleSystem>();
    engine.Frame(kDt);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 10);
    // Hiding the object stops the play and removes its particles at once. Showing it again starts
    // a new play rather than resuming the old one.
    go->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    Run(2.0f);
    go->SetActive(true);
    engine.Frame(kDt);
    EXPECT_TRUE(ps->IsPlaying());
}

// Both plays last 0.5 + 0.5 = 1 s, so nothing has happened at 0.9 s and both actions are done by
// 1.1 s. The Ref turns false once its object is destroyed; the disabled object still exists, so a
// plain pointer will do.
TEST_F(ParticleSystemTest, StopActionsRunWhenThePlayEnds) {
    Ref<GameObject> destroyed = BuildAutoEffect(engine, StopAction::Destroy);
    GameObject* disabled = BuildAutoEffect(engine, StopAction::Disable);
    Run(0.9f);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(disabled->ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(disabled->ActiveSelf());
}

TEST(ParticleDeterminism, SameSetupGivesSameParticlesAndLeavesTheGameRandomAlone) {
    auto simulate = [](Engine& e) {
        e.GetLog().SetEcho(false);
        e.GetRandom().InitState(7);
        auto* ps = e.CreateObject("Effect")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Outlasts the 30 frames simulated, so there are still particles to compare.
        ps->startLifetime = 3.0f;
        ps->Play();
        for (int i = 0; i < 30; ++i) {
            e.Frame(kDt);
        }
        return ps;
    };
    Engine a;
    Engine b;
    const ParticleSystem* pa = simulate(a);
    const ParticleSystem* pb = simulate(b);
    ASSERT_EQ(pa->ParticleCount(), pb->ParticleCount());
    for (int i = 0; i < pa->ParticleCount(); ++i) {
        EXPECT_EQ(pa->Particles()[i].position, pb->Particles()[i].position);
    }
    // The engine's generator was put in state 7 before the effect ran. If it still gives the same
    // first number as a fresh one in that state, the particles took no draws from it.
    Random fresh;
    fresh.InitState(7);
    EXPECT_EQ(a.GetRandom().Range(0, 1000000), fresh.Range(0, 1000000));
}

}  // namespace
}  // namespace engine
