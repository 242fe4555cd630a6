#include "app/cli/game_session.h"

#include "engine/storage/storage_system.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/cli/progress_dump.h"
#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/levels/level_start.h"
#include "content/menu/launch_scene.h"
#include "content/menu/menu_options.h"
#include "engine/core/inspector.h"

#ifdef ONETHUMB_HAS_WINDOW
#include <SDL.h>
#elif defined(ONETHUMB_WINDOW_MODULE)
#include "app/cli/window_module.h"
#endif

namespace app {

GameSession::GameSession(const AppOptions& options)
    : options_(options), engine_(std::make_unique<engine::Engine>()) {}

bool GameSession::Start(std::string& error) {
    engine::Engine& e = *engine_;
    // Broken tuning data would give levels that play wrong: stop with the loader's message,
    // checked before any template reads the data so that the cause comes first and alone. The
    // caller prints the message once; the log keeps quiet about it.
    e.GetLog().SetEcho(false);
    const std::string dataError = content::GameAssets::Of(e).StartupError();
    e.GetLog().SetEcho(true);
    if (!dataError.empty()) {
        error = dataError;
        brokenGameData_ = true;
        return false;
    }
    content::RegisterContent(e);
    if (!PrepareDataDir(error)) {
        return false;
    }
    if (options_.seedSet) {
        e.GetRandom().InitState(options_.seed);
        clockStart_ = SeededClockStart(options_.seed);
        auto clock = std::make_unique<engine::ManualClock>(clockStart_);
        clock_ = clock.get();
        e.SetClock(std::move(clock));
    }
    if (options_.nowSet) {
        // The device's zone, as the real clock would have it, so dates stored by one launch
        // read back the same in the next.
        clockStart_ = options_.nowMillis;
        auto clock = std::make_unique<engine::ManualClock>(
            clockStart_, engine::SystemClock().UtcOffsetSeconds(clockStart_));
        clock_ = clock.get();
        e.SetClock(std::move(clock));
    }
    e.GetSystem<content::MenuOptions>().developerControls = options_.developer;
    if (!options_.scene.empty()) {
        firstScene_ = options_.scene;
    } else if (options_.autoplay && e.Scenes().Has("Level1")) {
        firstScene_ = "Level1";
    } else {
        firstScene_ = DefaultScene(e);
    }
    if (!e.Scenes().Has(firstScene_)) {
        error = "unknown scene '" + firstScene_.substr(0, 80) +
                "'; the scenes are: " + e.Scenes().NameList();
        return false;
    }
    // No menu comes before this scene, so a level names its own number.
    content::LevelStart::NameLevel(e, firstScene_);
    e.Scenes().LoadScene(firstScene_);
    return true;
}

void GameSession::Frame(float dt) {
    if (clock_ != nullptr) {
        // Summed in seconds and rounded once, so 1/60 s frames do not drift by truncation.
        clockSeconds_ += static_cast<double>(dt);
        clock_->Set(clockStart_ + std::llround(clockSeconds_ * 1000.0));
    }
    engine_->Frame(dt);
}

bool GameSession::RestClock(double seconds) {
    if (clock_ == nullptr || !(seconds >= 0.0)) {
        return false;
    }
    clockSeconds_ += seconds;
    clock_->Set(clockStart_ + std::llround(clockSeconds_ * 1000.0));
    return true;
}

int64_t GameSession::SeededClockStart(int32_t seed) {
    // 2025-03-14 09:00:00; 1001 ms a seed step moves the millisecond part by one each time.
    const int64_t morning = engine::ToUnixMillis(engine::LocalDateTime{2025, 3, 14, 9, 0, 0, 0});
    return morning + static_cast<int64_t>(static_cast<uint32_t>(seed)) * 1001;
}

bool GameSession::PrepareDataDir(std::string& error) {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    if (dataDir_.empty()) {
        engine_->GetLog().Warning("No data folder: progress will not be saved");
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    if (ec || !std::filesystem::is_directory(dataDir_)) {
        error = "cannot use data folder '" + dataDir_ +
                "': " + (ec ? ec.message() : std::string("not a directory"));
        return false;
    }
    if (!folderLock_.Acquire(dataDir_, error)) {
        folderInUse_ = true;
        return false;
    }
    engine_->GetSystem<engine::StorageSystem>().SetDataPath(dataDir_);
    return true;
}

int GameSession::StartFailureStatus() const {
    return brokenGameData_ || folderInUse_ ? 1 : 2;
}

bool GameSession::Finish() {
    if (finished_) {
        return true;
    }
    finished_ = true;
    engine_->Quit();
    if (options_.dump.empty()) {
        return true;
    }
    nlohmann::json dump = engine::Inspector::Dump(*engine_);
    ProgressDump::AddTo(*engine_, dump);
    errno = 0;
    std::ofstream out(options_.dump, std::ios::binary | std::ios::trunc);
    const int openError = errno;
    if (out) {
        out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out.close();
    }
    if (!out) {
        const int err = openError != 0 ? openError : errno;
        engine_->GetLog().Warning("Could not write the dump to '" + options_.dump +
                                  "': " + (err != 0 ? std::strerror(err) : "write failed"));
        return false;
    }
    return true;
}

std::string GameSession::SceneNames() {
    engine::Engine e;
    // Only the names are wanted; data problems are for a real start to report.
    e.GetLog().SetEcho(false);
    content::RegisterContent(e);
    return e.Scenes().NameList();
}

std::string GameSession::DefaultScene(engine::Engine& engine) {
    if (!engine.Scenes().Has("MainMenu")) {
        return "Sandbox";
    }
    const std::string launch = content::LaunchScene::Pick(engine);
    return engine.Scenes().Has(launch) ? launch : "MainMenu";
}

std::string GameSession::DefaultDataDir() {
#ifdef ONETHUMB_HAS_WINDOW
    if (char* path = SDL_GetPrefPath("onethumb", "onethumb")) {
        std::string result(path);
        SDL_free(path);
        return result;
    }
    return {};
#elif defined(ONETHUMB_WINDOW_MODULE)
    return WindowModule::PrefPath();
#else
    // Where SDL would put it on Linux.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/onethumb/onethumb/";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/onethumb/onethumb/";
    }
    return {};
#endif
}

}  // namespace app
