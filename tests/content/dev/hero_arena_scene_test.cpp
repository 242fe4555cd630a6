/*
 * Steps the arena scene frame by frame and checks that the hero walks under the stick, then stops,
 * turns and shoots once it is released. The fixture registers the content, loads the scene and
 * gathers the hero and the targets; the test queues pointer events, runs frames so that they take
 * effect, and reads positions, flags and hit counts. The log is captured from the start, so the
 * closing check for warnings covers the setup as well.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "content/dev/arena_target.h"
#include "content/dev/hero_arena_room.h"
#include "content/dev/hero_arena_scene.h"
#include "content/templates/bar_templates.h"
#include "content/templates/projectile_templates.h"
#include "engine/core/engine.h"
#include "engine/ui/joystick.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/tolmi_char.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A fixed step turns frame counts into time: 60 frames are one second.
constexpr float kFrame = 1.0f / 60.0f;

class HeroArena : public ::testing::Test {
protected:
    HeroArena() {
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
        content::RegisterContent(e);
        // The arena clones these; register them here if the registry does not yet.
        if (!e.Templates().Has(content::ProjectileTemplates::kPistolProjectile)) {
            content::ProjectileTemplates::Register(e);
        }
        if (!e.Templates().Has(content::kHeroHealthBarTemplate)) {
            content::RegisterBarTemplates(e);
        }
        e.Scenes().LoadScene(content::HeroArenaScene::kName);
        Run(1);
        hero = e.FindObjectOfType<game::TolmiChar>();
        // Only root objects are asked, so a target placed under another object would be missed and
        // the count check in the test would fail.
        for (engine::GameObject* root : e.ActiveScene().Roots()) {
            if (auto* target = root->GetComponent<content::ArenaTarget>()) {
                targets.push_back(target);
            }
        }
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            e.Frame(kFrame);
        }
    }
    void Pointer(engine::PointerEvent::Kind kind, Vec2 at) { e.QueuePointer({kind, 0, at}); }

    // Starts from infinity and keeps the smaller distance, so a tie goes to the target collected
    // first and an empty list gives null. The hero must have been found before this is called.
    content::ArenaTarget* Nearest() const {
        content::ArenaTarget* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        const Vec3 at = hero->GetTransform().Position();
        for (content::ArenaTarget* t : targets) {
            const float d = glm::distance(at, t->GetTransform().Position());
            if (d < bestDistance) {
                best = t;
                bestDistance = d;
            }
        }
        return best;
    }

    engine::Engine e;
    game::TolmiChar* hero = nullptr;
    std::vector<content::ArenaTarget*> targets;
};

TEST_F(HeroArena, HeroWalksWithTheStickThenTurnsToTheNearestTargetAndHitsIt) {
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(static_cast<int>(targets.size()), content::HeroArenaScene::kTargetCount);
    ASSERT_EQ(hero->enemyList->size(), targets.size());
    const Vec3 start = hero->GetTransform().Position();

    // The thumb lands low on the screen and pushes right: the floating base's radius is 150
    // pixels at this screen size.
    const Vec2 touch(540.0f, 300.0f);
    Pointer(engine::PointerEvent::Kind::Down, touch);
    // The press gets its own frame, so the stick has its base before the thumb moves away from it.
    Run(1);
    Pointer(engine::PointerEvent::Kind::Move, touch + Vec2(150.0f, 0.0f));
    Run(60);
    ASSERT_TRUE(hero->control);
    EXPECT_TRUE(hero->control->isWalking);
    const Vec3 walked = hero->GetTransform().Position() - start;
    // One second of full push covers about 4 units; 0.15 allows for roughly two frames of travel
    // at 4 / 60 = 0.067 units each.
    EXPECT_NEAR(walked.x, 4.0f, 0.15f);
    EXPECT_NEAR(walked.z, 0.0f, 0.05f);
    EXPECT_TRUE(hero->battle->isTouchedJoystick) << "the first step arms the hero";

    Pointer(engine::PointerEvent::Kind::Up, touch + Vec2(150.0f, 0.0f));
    Run(1);
    EXPECT_FALSE(hero->control->isWalking);
    const Vec3 stopped = hero->GetTransform().Position();
    content::ArenaTarget* nearest = Nearest();
    const Vec3 toTarget = nearest->GetTransform().Position() - stopped;
    const Vec3 forward = hero->GetTransform().Forward();
    // Height is dropped so that only the heading counts; a dot product above 0.999 means within
    // about 2.6 degrees.
    EXPECT_GT(glm::dot(glm::normalize(Vec3(toTarget.x, 0.0f, toTarget.z)), forward), 0.999f);

    // 180 frames are three seconds, five attack intervals of 0.6 s; the four hits asked for below
    // leave one to spare for a shot still in flight.
    Run(180);
    EXPECT_NEAR(glm::distance(hero->GetTransform().Position(), stopped), 0.0f, 0.01f);
    // An attack event every 0.6 s from the release: a shot lands each time.
    EXPECT_GE(nearest->hits, 4);
    for (content::ArenaTarget* t : targets) {
        if (t != nearest) {
            EXPECT_EQ(t->hits, 0);
        }
    }
    for (const engine::LogEntry& line : e.GetLog().Captured()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
