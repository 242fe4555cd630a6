#include "app/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "app/autoplay/scene_view.h"
#include "content/content_registry.h"
#include "engine/core/engine.h"
#include "game/hero/char_base.h"
#include "game/projectiles/projectile_base.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct CardCase {
    std::vector<std::string_view> names;
    float health;
    int pick;
};

TEST(AutoplayBotTest, TakesTheCardAPlayerWouldTake) {
    const std::vector<CardCase> cases = {
        // More arrows beat everything while healthy.
        {{"Quick Draw", "Double Volley", "Iron Heart"}, 1.0f, 1},
        {{"Sharper Arrows", "Quick Draw", "Twin Arrows"}, 1.0f, 2},
        // Low on health the heal wins; healthy it is the last choice.
        {{"Healing Herbs", "Sharper Arrows", "Side Arrows"}, 0.3f, 0},
        {{"Healing Herbs", "Sharper Arrows", "Side Arrows"}, 0.9f, 1},
        {{"Iron Heart", "Healing Herbs"}, 0.3f, 1},
        // Names it has never seen: the first shown card.
        {{"Mystery", "Riddle"}, 1.0f, 0},
        {{"", "Riddle"}, 1.0f, 1},
        {{}, 1.0f, -1},
    };
    for (const CardCase& c : cases) {
        EXPECT_EQ(AutoplayBot::ChooseCard(c.names, c.health, 0.45f), c.pick)
            << (c.names.empty() ? std::string_view("(none)") : c.names.front());
    }
}

// The arena: the hero before three training dummies that never shoot. A bullet is fired
// straight at the hero from the far side; the bot should see it coming and step aside.
struct Arena {
    Arena() {
        engine.GetLog().SetEcho(false);
        content::RegisterContent(engine);
        engine.Scenes().LoadScene("HeroArena");
        engine.Frame(kFrame);
        hero = engine.FindObjectOfType<game::CharBase>();
    }

    // Plays `seconds` in frames of `dt`, the bot acting before every frame when there is one.
    void Play(float seconds, AutoplayBot* bot, SceneView* view, float dt = kFrame) {
        for (long i = std::lround(seconds / dt); i > 0; --i) {
            if (bot != nullptr) {
                view->Look();
                bot->Act();
            }
            engine.Frame(dt);
        }
    }

    void FireAtHero() {
        engine::GameObject* shot = engine.Instantiate("EnemyProjectile");
        ASSERT_NE(shot, nullptr);
        shot->SetLayerRecursively(kEnemyLayer);
        const engine::Vec3 at = Hero() + engine::Vec3(0.0f, 1.0f, 0.0f);
        const engine::Vec3 from = at + engine::Vec3(0.0f, 0.0f, 10.0f);
        shot->GetComponent<game::ProjectileBase>()->Shoot(from, at - from, 8.0f, kDamage);
    }

    engine::Vec3 Hero() const { return hero->GetTransform().Position(); }
    float Health() const { return hero->GetCharStats().currentHealth; }

    static constexpr int kEnemyLayer = 9;
    static constexpr float kDamage = 10.0f;
    engine::Engine engine;
    game::CharBase* hero = nullptr;
};

class ArenaBullet : public ::testing::Test, protected Arena {};

TEST_F(ArenaBullet, StandingStillTheBulletHits) {
    ASSERT_NE(hero, nullptr);
    Play(1.0f, nullptr, nullptr);
    const float before = Health();
    FireAtHero();
    Play(2.5f, nullptr, nullptr);
    EXPECT_LE(Health(), before - kDamage);
}

TEST_F(ArenaBullet, TheBotStepsOutOfItsPath) {
    ASSERT_NE(hero, nullptr);
    SceneView view(engine);
    AutoplayBot bot(engine, view, 5);
    // Long enough to have taken the first step and to stand shooting.
    Play(1.5f, &bot, &view);
    const float before = Health();
    const engine::Vec3 start = Hero();
    FireAtHero();
    Play(2.5f, &bot, &view);
    EXPECT_FLOAT_EQ(Health(), before);
    EXPECT_GT(std::abs(Hero().x - start.x), 0.5f);
}

// Game seconds from the shot to the hero's first step aside, with frames of `dt`; negative
// when the hero was not standing when it was fired or never moved.
float SecondsToDodge(float dt) {
    Arena arena;
    SceneView view(arena.engine);
    AutoplayBot bot(arena.engine, view, 5);
    arena.Play(1.5f, &bot, &view, dt);
    const engine::Vec3 standing = arena.Hero();
    arena.Play(0.2f, &bot, &view, dt);
    if (glm::length(arena.Hero() - standing) > 0.01f) {
        return -1.0f;
    }
    arena.FireAtHero();
    const double fired = arena.engine.GetTime().time;
    while (arena.engine.GetTime().time - fired < 1.5) {
        arena.Play(dt, &bot, &view, dt);
        if (glm::length(arena.Hero() - standing) > 0.05f) {
            return static_cast<float>(arena.engine.GetTime().time - fired);
        }
    }
    return -1.0f;
}

// The bot's reflexes are a person's, not the screen's: a slower frame rate sees a bullet
// no later, give or take one frame and where the sighting falls between two plans.
TEST(AutoplayBotTest, DodgesAsSoonAtAnyFrameRate) {
    const float atSixty = SecondsToDodge(kFrame);
    ASSERT_GT(atSixty, 0.0f);
    // Not before the bullet can have been noticed.
    EXPECT_GE(atSixty, 0.3f);
    for (const float fps : {30.0f, 20.0f}) {
        const float seconds = SecondsToDodge(1.0f / fps);
        EXPECT_NEAR(seconds, atSixty, 0.1f + 1.0f / fps) << fps << " frames a second";
    }
}

}  // namespace
}  // namespace app
