#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/game_session.h"
#include "app/cli/headless_runner.h"

#ifdef ONETHUMB_HAS_WINDOW
#include "app/platform/window_runner.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    app::AppOptions options;
    std::string error;
    if (!app::CommandLine::Parse(args, options, error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return app::CommandLine::kUsageError;
    }
    if (options.help) {
        std::fputs(app::CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    app::GameSession session(options);
    if (!session.Start(error)) {
        std::fprintf(stderr, "onethumb: %s\n", error.c_str());
        return app::CommandLine::kUsageError;
    }
    if (options.headless) {
        return app::HeadlessRunner::Run(session, options.frames);
    }
#ifdef ONETHUMB_HAS_WINDOW
    return app::WindowRunner::Run(session, options);
#else
    std::fputs("onethumb: this build has no window; run it with --headless\n", stderr);
    return 1;
#endif
}
