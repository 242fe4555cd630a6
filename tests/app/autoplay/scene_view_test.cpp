#include "app/autoplay/scene_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "game/enemies/enemy_base.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bare scene with one root the view keeps walking; what changes below it shows on the next
// look, however the view keeps what it learnt of each object.
struct ViewScene {
    ViewScene() {
        engine.GetLog().SetEcho(false);
        holder = engine.CreateObject("Holder");
        view = std::make_unique<SceneView>(engine);
    }

    engine::GameObject* Child(const char* name, int enemies, const engine::Vec3& at) {
        engine::GameObject* object = engine.CreateObject(name, &holder->GetTransform());
        object->GetTransform().SetPosition(at);
        for (int i = 0; i < enemies; ++i) {
            object->AddComponent<game::EnemyBase>();
        }
        return object;
    }

    void FrameAndLook() {
        engine.Frame(kFrame);
        view->Look();
    }

    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    std::unique_ptr<SceneView> view;
};

struct ReuseCase {
    int enemiesBefore;
    int enemiesAfter;
};

// An object destroyed and a new one given its slot is a new object to the view, whatever the
// old one was.
TEST(SceneViewTest, ANewObjectInAFreedSlotIsSeenAsItIs) {
    const ReuseCase cases[] = {{0, 1}, {1, 0}, {1, 1}, {2, 5}, {5, 1}};
    for (const ReuseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemiesBefore << " -> " << c.enemiesAfter);
        ViewScene scene;
        engine::GameObject* before = scene.Child("Before", c.enemiesBefore, {1.0f, 0.0f, 2.0f});
        const uint32_t slot = before->Id().index;
        scene.FrameAndLook();
        ASSERT_EQ(scene.view->Enemies().size(), static_cast<size_t>(c.enemiesBefore));

        scene.engine.Destroy(before);
        scene.engine.Frame(kFrame);
        engine::GameObject* after = scene.Child("After", c.enemiesAfter, {-3.0f, 0.0f, 4.0f});
        ASSERT_EQ(after->Id().index, slot) << "the freed slot was not handed out again";
        scene.FrameAndLook();

        const auto& enemies = scene.view->Enemies();
        ASSERT_EQ(enemies.size(), static_cast<size_t>(c.enemiesAfter));
        for (const SceneView::Body& enemy : enemies) {
            EXPECT_EQ(enemy.id, slot);
            EXPECT_FLOAT_EQ(enemy.position.x, -3.0f);
            EXPECT_FLOAT_EQ(enemy.position.z, 4.0f);
        }
    }
}

// What is switched on later, or given its part later while it stands still, is seen then.
TEST(SceneViewTest, AnEnemyActivatedOrMadeLaterIsSeen) {
    ViewScene scene;
    engine::GameObject* sleeper = scene.Child("Sleeper", 1, {2.0f, 0.0f, 0.0f});
    sleeper->SetActive(false);
    engine::GameObject* group = scene.Child("Group", 0, {0.0f, 0.0f, 0.0f});
    engine::GameObject* inGroup = scene.engine.CreateObject("InGroup", &group->GetTransform());
    inGroup->AddComponent<game::EnemyBase>();
    group->SetActive(false);
    engine::GameObject* rock = scene.Child("Rock", 0, {5.0f, 0.0f, 5.0f});
    for (int i = 0; i < 3; ++i) {
        scene.FrameAndLook();
    }
    EXPECT_TRUE(scene.view->Enemies().empty());

    sleeper->SetActive(true);
    scene.FrameAndLook();
    ASSERT_EQ(scene.view->Enemies().size(), 1u);
    EXPECT_EQ(scene.view->Enemies()[0].id, sleeper->Id().index);

    group->SetActive(true);
    scene.FrameAndLook();
    ASSERT_EQ(scene.view->Enemies().size(), 2u);
    EXPECT_EQ(scene.view->Enemies()[1].id, inGroup->Id().index);

    // The rock has not moved since the view last looked at it.
    rock->AddComponent<game::EnemyBase>();
    scene.view->Look();
    ASSERT_EQ(scene.view->Enemies().size(), 3u);
    EXPECT_EQ(scene.view->Enemies()[2].id, rock->Id().index);
    EXPECT_FLOAT_EQ(scene.view->Enemies()[2].position.x, 5.0f);

    sleeper->SetActive(false);
    scene.FrameAndLook();
    EXPECT_EQ(scene.view->Enemies().size(), 2u);
}

}  // namespace
}  // namespace app
