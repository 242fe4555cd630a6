#include "app/autoplay/scene_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/run/room_base.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bare scene with one root the view keeps walking; what changes below it shows on the next
// look, however the view keeps what it learnt of each object.
struct ViewScene {
    explicit ViewScene(size_t listedReserve = SceneView::kListedReserve) {
        engine.GetLog().SetEcho(false);
        holder = engine.CreateObject("Holder");
        view = std::make_unique<SceneView>(engine, listedReserve);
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

engine::GameObject* Named(engine::Transform& at, std::string_view name) {
    if (at.GetGameObject().Name() == name) {
        return &at.GetGameObject();
    }
    for (engine::Transform* child : at.Children()) {
        if (engine::GameObject* found = Named(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::GameObject* Named(ViewScene& scene, std::string_view name) {
    std::vector<engine::GameObject*> roots;
    scene.engine.ActiveScene().Roots(roots);
    for (engine::GameObject* root : roots) {
        if (engine::GameObject* found = Named(root->GetTransform(), name)) {
            return found;
        }
    }
    return nullptr;
}

// Deep below the root, in branches that held nothing to show for many looks, every change of
// which objects and components are there shows on the next look, in walk order.
TEST(SceneViewTest, ChangesDeepInAQuietBranchShowAtTheNextLook) {
    struct Case {
        const char* what;
        // Changes the branch; returns the enemies then expected, in walk order.
        std::vector<const char*> (*change)(ViewScene& scene, engine::GameObject* deep);
    };
    const Case cases[] = {
        {"a child made below",
         [](ViewScene& scene, engine::GameObject* deep) {
             engine::GameObject* o = scene.engine.CreateObject("New", &deep->GetTransform());
             o->AddComponent<game::EnemyBase>();
             return std::vector<const char*>{"First", "New", "Last"};
         }},
        {"an object below switched on",
         [](ViewScene& scene, engine::GameObject*) {
             Named(scene, "Sleeper")->SetActive(true);
             return std::vector<const char*>{"First", "Sleeper", "Last"};
         }},
        {"a component given to a still object",
         [](ViewScene&, engine::GameObject* deep) {
             deep->AddComponent<game::EnemyBase>();
             return std::vector<const char*>{"First", "Deep", "Last"};
         }},
        {"an enemy moved in from outside",
         [](ViewScene& scene, engine::GameObject* deep) {
             Named(scene, "Last")->GetTransform().SetParent(&deep->GetTransform());
             return std::vector<const char*>{"First", "Last"};
         }},
        {"an enemy moved out",
         [](ViewScene& scene, engine::GameObject*) {
             Named(scene, "First")->GetTransform().SetParent(nullptr);
             return std::vector<const char*>{"Last"};
         }},
        {"siblings reordered",
         [](ViewScene& scene, engine::GameObject*) {
             Named(scene, "Last")->GetTransform().SetAsFirstSibling();
             return std::vector<const char*>{"Last", "First"};
         }},
        {"an enemy destroyed",
         [](ViewScene& scene, engine::GameObject*) {
             scene.engine.Destroy(Named(scene, "First"));
             return std::vector<const char*>{"Last"};
         }},
        {"a part destroyed",
         [](ViewScene& scene, engine::GameObject*) {
             scene.engine.Destroy(Named(scene, "Last")->GetComponent<game::EnemyBase>());
             return std::vector<const char*>{"First"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewScene scene;
        scene.Child("First", 1, {1.0f, 0.0f, 0.0f});
        engine::GameObject* branch = scene.Child("Branch", 0, {0.0f, 0.0f, 0.0f});
        engine::GameObject* mid = scene.engine.CreateObject("Mid", &branch->GetTransform());
        engine::GameObject* deep = scene.engine.CreateObject("Deep", &mid->GetTransform());
        engine::GameObject* sleeper = scene.engine.CreateObject("Sleeper", &deep->GetTransform());
        sleeper->AddComponent<game::EnemyBase>();
        sleeper->SetActive(false);
        scene.Child("Last", 1, {2.0f, 0.0f, 0.0f});
        for (int i = 0; i < 3; ++i) {
            scene.FrameAndLook();
        }
        ASSERT_EQ(scene.view->Enemies().size(), 2u);

        const std::vector<const char*> expected = c.change(scene, deep);
        // Destroyed things go at the end of the frame; the rest shows at once.
        scene.FrameAndLook();
        const auto& enemies = scene.view->Enemies();
        ASSERT_EQ(enemies.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(enemies[i].id, Named(scene, expected[i])->Id().index) << expected[i];
        }
    }
}

// The enemies a fresh walk of the active objects below `at` finds, in walk order.
void WalkEnemies(const engine::GameObject& at, std::vector<uint32_t>& out) {
    if (!at.ActiveSelf()) {
        return;
    }
    std::vector<game::EnemyBase*> enemies;
    at.GetComponents<game::EnemyBase>(enemies);
    out.insert(out.end(), enemies.size(), at.Id().index);
    for (const engine::Transform* child : at.GetTransform().Children()) {
        WalkEnemies(child->GetGameObject(), out);
    }
}

std::vector<uint32_t> Seen(const SceneView& view) {
    std::vector<uint32_t> ids;
    for (const SceneView::Body& enemy : view.Enemies()) {
        ids.push_back(enemy.id);
    }
    return ids;
}

// Given little room for its lists, the view keeps making room while lists below several
// roots grow past their spans, shrink, and change: every look still shows what a fresh walk
// of the scene finds, in walk order.
TEST(SceneViewTest, ListsOutgrowingTheirRoomShowWhatAFreshWalkFinds) {
    ViewScene scene(4);
    std::vector<engine::GameObject*> roots{scene.holder};
    for (int i = 1; i < 5; ++i) {
        roots.push_back(scene.engine.CreateObject("Root" + std::to_string(i)));
    }
    uint32_t rng = 12345;
    const auto draw = [&rng](uint32_t n) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    for (int look = 0; look < 400; ++look) {
        engine::GameObject* root = roots[draw(static_cast<uint32_t>(roots.size()))];
        const auto& children = root->GetTransform().Children();
        switch (draw(6)) {
            case 0:
            case 1:
            case 2: {
                // Grows, often past its span: a few enemies at once, some two to an object.
                const uint32_t n = 1 + draw(6);
                for (uint32_t k = 0; k < n; ++k) {
                    engine::GameObject* o = scene.engine.CreateObject("E", &root->GetTransform());
                    for (uint32_t e = 1 + draw(2); e > 0; --e) {
                        o->AddComponent<game::EnemyBase>();
                    }
                }
                break;
            }
            case 3:
                // Shrinks.
                for (size_t k = 0; k < children.size(); k += 2) {
                    scene.engine.Destroy(&children[k]->GetGameObject());
                }
                break;
            case 4:
                if (!children.empty()) {
                    engine::GameObject& o =
                        children[draw(static_cast<uint32_t>(children.size()))]->GetGameObject();
                    o.SetActive(!o.ActiveSelf());
                }
                break;
            default:
                if (!children.empty()) {
                    children.back()->SetAsFirstSibling();
                }
                break;
        }
        scene.FrameAndLook();
        std::vector<uint32_t> expected;
        for (const engine::GameObject* r : roots) {
            WalkEnemies(*r, expected);
        }
        ASSERT_EQ(Seen(*scene.view), expected) << "look " << look;
    }
}

// A room the hero left is not looked into, however long; the view gives its list's room up
// to lists that grow meanwhile, and still sees the room as it is when the hero comes back.
TEST(SceneViewTest, ARoomLeftLongAgoIsSeenOnComingBack) {
    ViewScene scene(4);
    engine::GameObject* hero = scene.engine.CreateObject("Hero");
    hero->AddComponent<game::CharBase>();
    engine::GameObject* room = scene.engine.CreateObject("Room");
    room->AddComponent<game::RoomBase>();
    room->GetTransform().SetPosition({250.0f, 0.0f, 0.0f});
    std::vector<engine::GameObject*> guards;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* guard = scene.engine.CreateObject("Guard", &room->GetTransform());
        guard->GetTransform().SetPosition({250.0f + static_cast<float>(i), 0.0f, 2.0f});
        guard->AddComponent<game::EnemyBase>();
        guards.push_back(guard);
    }
    scene.FrameAndLook();
    scene.FrameAndLook();
    ASSERT_TRUE(scene.view->HeroShown());
    ASSERT_TRUE(scene.view->Enemies().empty()) << "the room is out of view";
    // Enemies keep coming in the hero's room for a long while, outgrowing every span.
    for (int look = 0; look < 900; ++look) {
        if (look % 3 == 0) {
            engine::GameObject* e = scene.Child("Near", 1, {2.0f, 0.0f, 0.0f});
            e->GetTransform().SetPosition({2.0f, 0.0f, static_cast<float>(look)});
        }
        scene.FrameAndLook();
    }
    ASSERT_EQ(scene.view->Enemies().size(), 300u);

    hero->GetTransform().SetPosition({250.0f, 0.0f, 0.0f});
    scene.FrameAndLook();
    const std::vector<uint32_t> expected{guards[0]->Id().index, guards[1]->Id().index,
                                         guards[2]->Id().index};
    EXPECT_EQ(Seen(*scene.view), expected);
}

}  // namespace
}  // namespace app
