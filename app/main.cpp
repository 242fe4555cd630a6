/*
 * Starts the game from the command line and hands its loop to a runner. Options are parsed first,
 * then the content folder is set, the script checked, the session started and a driver chosen,
 * since each step uses what came before. A run with a driver passes its frame limit to the driver
 * rather than the runner. The runner's status becomes the exit code.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/autoplay_driver.h"
#include "app/cli/command_line.h"
#include "app/cli/first_frame_mark.h"
#include "app/cli/frame_driver.h"
#include "app/cli/game_session.h"
#include "app/cli/headless_runner.h"
#include "app/script/script_parser.h"
#include "app/script/script_player.h"
#include "content/kit/data_loader.h"

#ifdef ONETHUMB_HAS_WINDOW
// On Android SDL's header renames main to the SDL_main its activity calls.
#include <SDL.h>

#include "app/platform/window_runner.h"
#elif defined(ONETHUMB_WINDOW_MODULE)
#include "app/cli/window_module.h"
#endif
#ifdef ONETHUMB_PACKED_DATA
#include "app/platform/asset_unpacker.h"
#include "engine/core/log.h"
#endif

int main(int argc, char** argv) {
    // Before anything opens a file: the descriptor it names must be an inherited one.
    app::FirstFrameMark firstFrameMark = app::FirstFrameMark::FromEnvironment();
#ifdef ONETHUMB_PACKED_DATA
    {
        // The data ships packed in the app; the loaders read it from the app's own folder.
        engine::Log log;
        // Each listed file is read from under data and written to the same relative path in
        // ONETHUMB_DATA_DIR. This runs before the options are parsed, so even --help unpacks
        // first.
        app::AssetUnpacker::Unpack("data", app::AssetUnpacker::SplitList(ONETHUMB_PACKED_DATA),
                                   ONETHUMB_DATA_DIR, log);
    }
#endif
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::AppOptions options;
    std::string error;
    if (!app::CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return app::CommandLine::kUsageError;
    }
    // Answered before a session exists, so asking for help starts no game.
    if (options.help) {
        std::fputs(app::CommandLine::HelpText().c_str(), stdout);
        std::printf("\nScenes: %s\n", app::GameSession::SceneNames().c_str());
        return 0;
    }
    // Set before the session is built, so that anything it loads through DataLoader comes from the
    // chosen folder.
    if (!options.contentDir.empty()) {
        content::DataLoader::SetDir(options.contentDir);
    }
    // The whole script is checked before the game starts.
    std::vector<app::ScriptStep> steps;
    if (!options.script.empty() && !app::ScriptParser::Load(options.script, steps, error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return app::CommandLine::kUsageError;
    }
    app::GameSession session(options);
    // Unlike a bad option or script, a failed start takes its exit code from the session.
    if (!session.Start(error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return session.StartFailureStatus();
    }

    // A driver owns the session's length: the frame count caps it (script) or each run (bot).
    std::unique_ptr<app::FrameDriver> driver;
    // Borrowed from `driver`, which owns the player, and kept so the failure text can be read
    // after the run. It stays null for autoplay.
    app::ScriptPlayer* script = nullptr;
    int frames = options.frames;
    // The script is tested first, so it wins if autoplay is set too.
    if (!options.script.empty()) {
        auto player = std::make_unique<app::ScriptPlayer>(session.GetEngine(), options.script,
                                                          std::move(steps), options.frames);
        script = player.get();
        driver = std::move(player);
        // A negative count means no limit for the runner. With --frames 600 the player receives
        // 600 and the runner -1.
        frames = -1;
    } else if (options.autoplay) {
        // The lambda refers to `session`, which is declared before `driver` and so outlives it.
        driver = std::make_unique<app::AutoplayDriver>(
            session.GetEngine(), session.FirstScene(), options.runs, options.frames, stdout,
            static_cast<uint32_t>(options.seedSet ? options.seed : 1),
            [&session](double seconds) { return session.RestClock(seconds); });
        frames = -1;
    }

    // Only a notice: the run still goes ahead.
    if (options.headless && driver == nullptr && frames < 0) {
        std::fprintf(stderr,
                     "onethumb: running '%s' headless with no --script, --autoplay or --frames: "
                     "nothing will happen until it is interrupted (Ctrl+C)\n",
                     session.FirstScene().c_str());
    }
    int status = 0;
    if (options.headless) {
        status = app::HeadlessRunner::Run(session, frames, driver.get(), &firstFrameMark);
    } else {
#ifdef ONETHUMB_HAS_WINDOW
        // A copy carries the adjusted count, so the runner sees -1 when a driver keeps the limit.
        app::AppOptions windowOptions = options;
        windowOptions.frames = frames;
        status = app::WindowRunner::Run(session, windowOptions, driver.get());
#elif defined(ONETHUMB_WINDOW_MODULE)
        app::AppOptions windowOptions = options;
        windowOptions.frames = frames;
        status = app::WindowModule::Run(session, windowOptions, driver.get());
#else
        std::fputs("onethumb: this build has no window; run it with --headless\n", stderr);
        return 1;
#endif
    }
    // Only prints the reason; the exit code stays the one the runner returned.
    if (script != nullptr && !script->Failure().empty()) {
        std::fprintf(stderr, "onethumb: %s\n", script->Failure().c_str());
    }
    return status;
}
