/*
 * Checks the ManagerProvider as the locator of a scene's services. A table of getters is run twice
 * against a level scene, once with the tested reference cut and once with it intact. The tests
 * after that cover its lifetime: a destroyed service, a second provider in one scene, a change of
 * scene, and two engines side by side. A frame is run after LoadScene before results are read, and
 * the captured log is cleared wherever a warning is counted.
 */
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/run/game_manager.h"
#include "game/run/level.h"
#include "game/run/world_manager.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_manager.h"
#include "tests/game/run/run_fixture.h"

using namespace runtest;
using game::ManagerProvider;

namespace {

struct GetterCase {
    const char* name;
    std::function<void(ManagerProvider&)> unwire;
    // Returns bool because the getters give different pointer types, which lets a single signature
    // hold them all.
    std::function<bool(ManagerProvider&)> getterGivesSomething;
    const char* warning;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GetterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GetterCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row joins a field, the getter that reads it and the warning expected when it is null. A row
// added here is picked up by both parameterized tests.
const GetterCase kGetters[] = {
    {"Joystick", [](ManagerProvider& p) { p.joystick = nullptr; },
     [](ManagerProvider& p) { return p.GetJoystick() != nullptr; },
     "Attach joystick to Manager Provider!!!!"},
    {"Level", [](ManagerProvider& p) { p.currentLevel = nullptr; },
     [](ManagerProvider& p) { return p.GetLevel() != nullptr; },
     "Attach level to Manager Provider!!!!"},
    {"CameraService", [](ManagerProvider& p) { p.cameraService = nullptr; },
     [](ManagerProvider& p) { return p.GetCameraService() != nullptr; },
     "Attach camera service to Manager Provider!!!!"},
    {"Character", [](ManagerProvider& p) { p.mainCharacter = nullptr; },
     [](ManagerProvider& p) { return p.GetCharacter() != nullptr; },
     "Attach character to Manager Provider!!!!"},
    {"WorldManager", [](ManagerProvider& p) { p.worldManager = nullptr; },
     [](ManagerProvider& p) { return p.GetWM() != nullptr; },
     "Attach world manager to Manager Provider!!!!"},
    {"GameManager", [](ManagerProvider& p) { p.gameManager = nullptr; },
     [](ManagerProvider& p) { return p.GetGM() != nullptr; },
     "Attach game manager to Manager Provider!!!!"},
    {"UIManager", [](ManagerProvider& p) { p.uIManager = nullptr; },
     [](ManagerProvider& p) { return p.GetUIM() != nullptr; },
     "Attach UI manager to Manager Provider!!!!"},
    {"SceneLoader", [](ManagerProvider& p) { p.sceneLoader = nullptr; },
     [](ManagerProvider& p) { return p.GetSceneLoader() != nullptr; },
     "Attach scene loader to Manager Provider!!!!"},
    {"SkillManager", [](ManagerProvider& p) { p.skillManager = nullptr; },
     [](ManagerProvider& p) { return p.GetSkillManager() != nullptr; },
     "Attach skill manager to Manager Provider!!!!"},
};

class LocatorGetter : public ::testing::TestWithParam<GetterCase> {
protected:
    void BuildScene(bool unwire) {
        // The level recipe below names this room, so its template has to be registered before the
        // scene is built.
        RegisterRoomTemplate(*e, "Empty", RoomRecipe{});
        // The builder runs as part of loading, so level is filled in then and can't be used
        // earlier. The flag is captured by value, while this gives access to the fixture and the
        // current parameter.
        e->Scenes().Register("Level1", [this, unwire](engine::Engine& en, engine::Scene&) {
            level = BuildLevelScene(en, transfer, LevelRecipe{.boss = {"Empty"}});
            if (unwire) {
                // Done inside the builder, so the reference is already missing when the first
                // frame runs.
                GetParam().unwire(*level.provider);
            }
        });
        e->Scenes().LoadScene("Level1");
        RunFrames(*e, 1);
        // With a reference cut, other objects may have warned while starting. Those entries must
        // not be counted with the getter's own.
        e->GetLog().ClearCaptured();
    }

    // Declared before the engine and so destroyed after it, because the scene in the engine is
    // built on this data.
    game::DataTransfer transfer;
    std::unique_ptr<engine::Engine> e = MakeEngine();
    LevelScene level;
};

TEST_P(LocatorGetter, UnwiredReferenceWarnsOnEveryCallAndGivesNone) {
    BuildScene(true);
    ManagerProvider* provider = ManagerProvider::Find(*e);
    ASSERT_EQ(provider, level.provider);
    EXPECT_FALSE(GetParam().getterGivesSomething(*provider));
    // The repeated call shows that the warning isn't given just once: two calls, two entries.
    EXPECT_FALSE(GetParam().getterGivesSomething(*provider));
    EXPECT_EQ(e->GetLog().CountCaptured(GetParam().warning), 2);
    // Each getter tests only its own reference.
    EXPECT_EQ(static_cast<int>(e->GetLog().Captured().size()), 2);
}

// Destruction is played through for the skill manager in DestroyedServiceReadsAsAbsent; here each
// getter is asked while its object is alive.
TEST_P(LocatorGetter, WiredReferenceAnswersSilentlyUntilItsObjectIsDestroyed) {
    BuildScene(false);
    ManagerProvider* provider = ManagerProvider::Find(*e);
    EXPECT_TRUE(GetParam().getterGivesSomething(*provider));
    EXPECT_TRUE(e->GetLog().Captured().empty());
}

INSTANTIATE_TEST_SUITE_P(Getters, LocatorGetter, ::testing::ValuesIn(kGetters),
                         [](const ::testing::TestParamInfo<GetterCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Locator, DestroyedServiceReadsAsAbsent) {
    game::DataTransfer transfer;
    auto e = MakeEngine();
    LevelScene level;
    RegisterRoomTemplate(*e, "Empty", RoomRecipe{});
    e->Scenes().Register("Level1", [&](engine::Engine& en, engine::Scene&) {
        level = BuildLevelScene(en, transfer, LevelRecipe{.boss = {"Empty"}});
    });
    e->Scenes().LoadScene("Level1");
    RunFrames(*e, 1);
    // The provider's field is not reset by hand. The getter has to notice by itself that the
    // object behind it is gone, and treat that like a reference never set.
    e->Destroy(&level.skills->GetGameObject());
    RunFrames(*e, 1);
    e->GetLog().ClearCaptured();
    EXPECT_EQ(level.provider->GetSkillManager(), nullptr);
    EXPECT_EQ(e->GetLog().CountCaptured("Attach skill manager to Manager Provider!!!!"), 1);
}

TEST(Locator, SecondLocatorInASceneDestroysItsOwnObject) {
    game::DataTransfer transfer;
    auto e = MakeEngine();
    LevelScene level;
    // A Ref turns false once its object is destroyed. A raw pointer would still look valid and
    // could not be tested afterwards.
    engine::Ref<engine::GameObject> second;
    RegisterRoomTemplate(*e, "Empty", RoomRecipe{});
    e->Scenes().Register("Level1", [&](engine::Engine& en, engine::Scene&) {
        level = BuildLevelScene(en, transfer, LevelRecipe{.boss = {"Empty"}});
        engine::GameObject* other = en.CreateObject("SecondProvider");
        // Added after the level's own provider, which makes this one the newcomer that has to give
        // way.
        other->AddComponent<ManagerProvider>();
        second = other;
    });
    e->Scenes().LoadScene("Level1");
    RunFrames(*e, 1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ManagerProvider::Find(*e), level.provider);
    // The first provider's object must survive; removing both would leave the scene without a
    // locator.
    EXPECT_NE(e->ActiveScene().Find("ManagerProvider"), nullptr);
}

TEST(Locator, NoLocatorLeftOnceItsSceneIsGone) {
    auto e = MakeEngine();
    e->Scenes().Register("Bare", [](engine::Engine& en, engine::Scene&) {
        en.CreateObject("ManagerProvider")->AddComponent<ManagerProvider>();
    });
    e->Scenes().Register("Other", [](engine::Engine&, engine::Scene&) {});
    e->Scenes().LoadScene("Bare");
    RunFrames(*e, 1);
    // Confirms that a locator was there at all, so the null found after the scene change means
    // that it went with its scene.
    ASSERT_NE(ManagerProvider::Find(*e), nullptr);
    e->Scenes().LoadScene("Other");
    RunFrames(*e, 1);
    EXPECT_EQ(ManagerProvider::Find(*e), nullptr);
    // Cleared after Find, so the one warning counted below comes from Instance.
    e->GetLog().ClearCaptured();
    EXPECT_EQ(ManagerProvider::Instance(*e), nullptr);
    EXPECT_EQ(e->GetLog().CountCaptured("There is no Manager Provider in the scene!!!!"), 1);
}

// Each engine keeps its own locator: two level scenes side by side never see each other's,
// and one engine's locator going leaves the other's in place.
TEST(Locator, TwoEnginesSideBySideEachHaveTheirOwn) {
    auto first = MakeEngine();
    auto second = MakeEngine();
    // Both engines use the same scene names and object names, so nothing but the engine itself can
    // keep the two locators apart.
    for (engine::Engine* e : {first.get(), second.get()}) {
        e->Scenes().Register("Bare", [](engine::Engine& en, engine::Scene&) {
            en.CreateObject("ManagerProvider")->AddComponent<ManagerProvider>();
        });
        e->Scenes().Register("Other", [](engine::Engine&, engine::Scene&) {});
        e->Scenes().LoadScene("Bare");
        RunFrames(*e, 1);
    }
    ManagerProvider* a = ManagerProvider::Find(*first);
    ManagerProvider* b = ManagerProvider::Find(*second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Different pointers alone would not rule out a swap, so each locator is traced back to its
    // engine.
    EXPECT_EQ(&a->GetEngine(), first.get());
    EXPECT_EQ(&b->GetEngine(), second.get());
    // The second engine's locator is no second locator of the first's scene: it keeps its object.
    EXPECT_NE(second->ActiveScene().Find("ManagerProvider"), nullptr);

    first->Scenes().LoadScene("Other");
    RunFrames(*first, 1);
    EXPECT_EQ(ManagerProvider::Find(*first), nullptr);
    EXPECT_EQ(ManagerProvider::Find(*second), b);
    second->GetLog().ClearCaptured();
    // Instance has to answer without a warning here, which shows that the first engine's scene
    // change left the second's registration untouched.
    EXPECT_EQ(ManagerProvider::Instance(*second), b);
    EXPECT_TRUE(second->GetLog().Captured().empty());
}

}  // namespace
