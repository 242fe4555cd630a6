#include <gtest/gtest.h>

#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/menu/main_menu_scene.h"
#include "engine/core/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The stand-in menu starts the first level: the tap on its button records level 1 in the
// transfer record and the level scene is loaded next frame.
TEST(MainMenuScene, PlayButtonStartsLevel1) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    content::RegisterContent(e);
    content::GameAssets::Of(e).Transfer().currentLevel = 4;
    e.Scenes().LoadScene(content::MainMenuScene::kName);
    e.Frame(kFrame);
    ASSERT_EQ(e.Scenes().ActiveSceneName(), content::MainMenuScene::kName);

    // The button sits 120 canvas units below the middle of the 1080 x 1920 screen.
    const engine::Vec2 button(540.0f, 960.0f - 120.0f);
    e.QueuePointer({engine::PointerEvent::Kind::Down, 0, button});
    e.QueuePointer({engine::PointerEvent::Kind::Up, 0, button});
    e.Frame(kFrame);
    e.Frame(kFrame);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), "Level1");
    EXPECT_EQ(content::GameAssets::Of(e).Transfer().currentLevel, 1);
    for (const engine::LogEntry& line : e.GetLog().Captured()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace
