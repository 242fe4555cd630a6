#include "app/autoplay/autoplay_bot.h"

#include <gtest/gtest.h>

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
class ArenaBullet : public ::testing::Test {
protected:
    ArenaBullet() {
        engine.GetLog().SetEcho(false);
        content::RegisterContent(engine);
        engine.Scenes().LoadScene("HeroArena");
        engine.Frame(kFrame);
        hero = engine.FindObjectOfType<game::CharBase>();
    }

    // Plays `seconds`, the bot acting before every frame when there is one.
    void Play(float seconds, AutoplayBot* bot, SceneView* view) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (bot != nullptr) {
                view->Look();
                bot->Act();
            }
            engine.Frame(kFrame);
        }
    }

    void FireAtHero() {
        engine::GameObject* shot = engine.Instantiate("EnemyProjectile");
        ASSERT_NE(shot, nullptr);
        shot->SetLayerRecursively(kEnemyLayer);
        const engine::Vec3 at = hero->GetTransform().Position() + engine::Vec3(0.0f, 1.0f, 0.0f);
        const engine::Vec3 from = at + engine::Vec3(0.0f, 0.0f, 10.0f);
        shot->GetComponent<game::ProjectileBase>()->Shoot(from, at - from, 8.0f, kDamage);
    }

    float Health() const { return hero->GetCharStats().currentHealth; }

    static constexpr int kEnemyLayer = 9;
    static constexpr float kDamage = 10.0f;
    engine::Engine engine;
    game::CharBase* hero = nullptr;
};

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
    const engine::Vec3 start = hero->GetTransform().Position();
    FireAtHero();
    Play(2.5f, &bot, &view);
    EXPECT_FLOAT_EQ(Health(), before);
    EXPECT_GT(std::abs(hero->GetTransform().Position().x - start.x), 0.5f);
}

}  // namespace
}  // namespace app
