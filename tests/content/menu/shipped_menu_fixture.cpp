/*
 * Runs the menu tests' engine from temp folder to clean-up. Each launch builds a whole new engine
 * over the same folder, so a relaunch sees only what the last one stored.
 */
#include "tests/content/menu/shipped_menu.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "content/content_registry.h"
#include "content/menu/main_menu_scene.h"
#include "content/menu/menu_options.h"
#include "engine/core/clock.h"
#include "engine/storage/storage_system.h"
#include "game/progress/menu_manager_provider.h"

namespace menutest {

void ShippedMenu::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "onethumb_menu_session_XXXXXX").string();
    // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder's name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Launch();
}

void ShippedMenu::TearDown() {
    // The engine goes before its folder, so nothing writes there after the removal.
    e.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void ShippedMenu::Launch(bool developer) {
    if (e) {
        e->Quit();
    }
    e = std::make_unique<engine::Engine>();
    e->GetLog().SetEcho(false);
    e->GetLog().StartCapture();
    // Clock, folder and options are set before the content registers, so the menu's first frames
    // already use them.
    e->SetClock(std::make_unique<engine::ManualClock>(1'704'067'200'000));
    e->GetSystem<engine::StorageSystem>().SetDataPath(dir);
    e->GetSystem<content::MenuOptions>().developerControls = developer;
    content::RegisterContent(*e);
    e->Scenes().LoadScene(content::MainMenuScene::kName);
    Frames(2);
}

void ShippedMenu::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        e->Frame(kFrame);
    }
}

game::MenuManagerProvider* ShippedMenu::Menu() {
    return game::MenuManagerProvider::Instance(*e);
}

}  // namespace menutest
