// The app's lifecycle as a phone (or a desktop window) delivers it: SDL events pushed onto the
// queue reach the platform through its event watch at once, before any poll, and a level run
// pauses, the sound device stops and storage is on disk.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/cli/app_options.h"
#include "app/cli/game_session.h"
#include "app/platform/sdl_audio_device.h"
#include "app/platform/sdl_platform.h"
#include "engine/core/engine.h"
#include "engine/storage/preferences.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/progress/economy_manager.h"
#include "game/run_ui/in_game_panel.h"

namespace app {
namespace {

namespace fs = std::filesystem;

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
}

void PushWindow(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        // Each test runs in its own process beside the others: a folder of its own.
        dataDir = fs::temp_directory_path() /
                  ("onethumb-lifecycle-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
    }
    ~LifecycleTest() override {
        platform.reset();
        session.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        fs::remove_all(dataDir);
    }

    void StartScene(const char* scene) {
        AppOptions o;
        o.headless = true;
        o.scene = scene;
        o.dataDir = dataDir.string();
        o.seedSet = true;
        o.seed = 3;
        session = std::make_unique<GameSession>(o);
        session->GetEngine().GetLog().SetEcho(false);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
        platform = std::make_unique<SdlPlatform>(session->GetEngine());
        Frames(10);
    }
    void StartRun() {
        StartScene("Level1");
        panel = session->GetEngine().FindObjectOfType<game::InGamePanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->gamePaused);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->Frame(1.0f / 60.0f);
        }
    }
    engine::Engine& E() { return session->GetEngine(); }
    float TimeScale() { return E().GetTime().timeScale; }
    bool ResumeIconShown() { return panel->resumeIcon.Get()->Enabled(); }
    SdlAudioDevice* Device() { return dynamic_cast<SdlAudioDevice*>(E().GetPlatform().Mixer()); }
    void PressPause() { ASSERT_TRUE(E().GetSystem<engine::UISystem>().ClickByName("PauseButton")); }
    void ExpectPausedSilently() {
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_TRUE(panel->gamePaused);
        EXPECT_TRUE(ResumeIconShown());
        EXPECT_FALSE(panel->pauseIcon.Get()->Enabled());
        ASSERT_NE(Device(), nullptr);
        EXPECT_TRUE(Device()->Suspended());
        EXPECT_FALSE(Device()->DevicePlaying());
    }

    fs::path dataDir;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SdlPlatform> platform;
    game::InGamePanel* panel = nullptr;
};

TEST_F(LifecycleTest, BackgroundPausesTheRunAndForegroundLeavesItPausedUntilThePlayerResumes) {
    StartRun();
    ASSERT_NE(Device(), nullptr);
    EXPECT_TRUE(Device()->DevicePlaying());

    // Heard as the event is queued: no poll, no frame in between.
    Push(SDL_APP_WILLENTERBACKGROUND);
    ExpectPausedSilently();
    Push(SDL_APP_DIDENTERBACKGROUND);
    ExpectPausedSilently();

    Push(SDL_APP_WILLENTERFOREGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(Device()->Suspended());
    EXPECT_TRUE(Device()->DevicePlaying());
    Frames(30);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(panel->gamePaused);
    EXPECT_TRUE(ResumeIconShown());

    // The pause button still toggles: one press resumes.
    PressPause();
    Frames(1);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(panel->gamePaused);
    EXPECT_FALSE(ResumeIconShown());
}

// As on Android: the system's thread sends the event while the game's thread runs frames. The
// game is touched only on its own thread, and the sender waits until that has happened.
TEST_F(LifecycleTest, AnEventFromTheSystemsThreadIsHandledOnTheGamesBeforeTheSenderGoesOn) {
    StartRun();
    std::thread::id handledOn;
    E().GetPlatform().OnEnterBackground().Add([&] { handledOn = std::this_thread::get_id(); });
    std::atomic<bool> sent{false};
    bool pausedWhenSent = false;
    std::thread system([&] {
        Push(SDL_APP_WILLENTERBACKGROUND);
        // The game's thread wrote it before letting this one go.
        pausedWhenSent = panel->gamePaused;
        sent = true;
    });
    int frames = 0;
    while (!sent && frames < 600) {
        platform->Pump();
        Frames(1);
        ++frames;
    }
    system.join();
    EXPECT_TRUE(pausedWhenSent);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    ExpectPausedSilently();
}

TEST_F(LifecycleTest, ARunThePlayerPausedStaysPausedThroughTheBackground) {
    StartRun();
    PressPause();
    Frames(1);
    ASSERT_TRUE(panel->gamePaused);
    // A blind toggle would resume it here.
    Push(SDL_APP_WILLENTERBACKGROUND);
    ExpectPausedSilently();
    Push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_TRUE(panel->gamePaused);
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(LifecycleTest, DesktopFocusLossAndMinimisingActAsTheBackground) {
    struct Case {
        const char* name;
        SDL_WindowEventID away;
        SDL_WindowEventID back;
    };
    const Case cases[] = {
        {"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {"minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
    };
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PushWindow(c.away);
        ExpectPausedSilently();
        PushWindow(c.back);
        EXPECT_TRUE(Device()->DevicePlaying());
        EXPECT_TRUE(panel->gamePaused);
        PressPause();
        Frames(1);
        EXPECT_EQ(TimeScale(), 1.0f);
    }
    EXPECT_FALSE(platform->Suspended());
}

TEST_F(LifecycleTest, AWriteThatFailedIsFlushedWhenTheAppGoesAway) {
    StartRun();
    engine::Preferences& prefs = E().GetSystem<engine::StorageSystem>().Prefs();
    const fs::path file = dataDir / engine::Preferences::kFileName;
    // A directory in the file's place makes the write fail; the value waits in memory.
    fs::remove(file);
    fs::create_directory(file);
    prefs.SetString("InGameTutoPassed", "");
    ASSERT_TRUE(prefs.Unsaved());
    fs::remove(file);

    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_FALSE(prefs.Unsaved());
    EXPECT_NE(ReadFile(file).find("\"InGameTutoPassed\""), std::string::npos);

    // A write that went through before the event is on disk already and stays as it was.
    Push(SDL_APP_DIDENTERFOREGROUND);
    prefs.SetFloat("TutorialCompleted", 1.0f);
    const std::string written = ReadFile(file);
    EXPECT_NE(written.find("\"TutorialCompleted\""), std::string::npos);
    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(ReadFile(file), written);
}

TEST_F(LifecycleTest, ASaveFileWriteThatFailedIsHeldAndWrittenWhenTheAppGoesAway) {
    StartScene("MainMenu");
    auto* economy = E().FindObjectOfType<game::EconomyManager>();
    ASSERT_NE(economy, nullptr);
    engine::StorageSystem& storage = E().GetSystem<engine::StorageSystem>();
    const fs::path file = dataDir / "EconomyManager";
    ASSERT_TRUE(fs::exists(file));
    const int32_t start = economy->GetTotalCoin();

    // A directory in the file's place makes every write of it fail.
    fs::remove(file);
    fs::create_directory(file);
    economy->AddCoins(40);
    // The next credit reads the held coins, not the stale file: nothing is lost.
    economy->AddCoins(2);
    EXPECT_EQ(economy->GetTotalCoin(), start + 42);
    EXPECT_EQ(storage.HeldWrites(), 1u);

    // Still no way through: it stays held, and the app goes on.
    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(storage.HeldWrites(), 1u);
    Push(SDL_APP_DIDENTERFOREGROUND);

    fs::remove(file);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(storage.HeldWrites(), 0u);
    EXPECT_EQ(ReadFile(file), "{\"totalCoin\":" + std::to_string(start + 42) + "}");
}

TEST_F(LifecycleTest, TerminatingSavesAndEndsTheLoopAndLowMemoryIsReported) {
    StartRun();
    int lowMemory = 0;
    E().GetPlatform().OnLowMemory().Add([&] { ++lowMemory; });
    Push(SDL_APP_LOWMEMORY);
    EXPECT_EQ(lowMemory, 1);
    EXPECT_FALSE(platform->Terminating());
    EXPECT_FALSE(panel->gamePaused);

    Push(SDL_APP_TERMINATING);
    EXPECT_TRUE(platform->Terminating());
    EXPECT_TRUE(platform->Suspended());
    ExpectPausedSilently();
}

TEST_F(LifecycleTest, AnEndedRunIsNotPausedByTheBackground) {
    StartRun();
    panel->HidePanel();
    Push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_FALSE(panel->gamePaused);
    EXPECT_EQ(TimeScale(), 1.0f);
    ASSERT_NE(Device(), nullptr);
    EXPECT_FALSE(Device()->DevicePlaying());
}

}  // namespace
}  // namespace app
