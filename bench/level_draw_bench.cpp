// Draw calls of whole levels played by the bot: each level runs headless as in level_bench and
// every Nth frame is also drawn offscreen by the game's own renderer, whose counter reports
// the draw calls, instanced shapes and UI quads of that frame. Runs on SDL's offscreen driver
// with Mesa's software GL; no display needed.
//
//   level_draw_bench [--every N] [--levels Level1,Level3]
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_driver.h"
#include "app/cli/app_options.h"
#include "app/cli/game_session.h"
#include "app/cli/headless_runner.h"
#include "app/render/renderer.h"
#include "bench/offscreen_gl.h"
#include "engine/core/engine.h"
#include "engine/render/render_extractor.h"
#include "engine/render/render_frame.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// One entry per drawn frame in each list, so the same index means the same frame in all three.
struct Sampled {
    std::vector<int> drawCalls;
    std::vector<int> instances;
    std::vector<int> uiQuads;
};

// Takes a copy, so sorting leaves the caller's samples in frame order. The index is rounded down:
// 50 samples at p = 0.99 give 48.51 and so element 48, while p = 1.0 gives the maximum.
int At(std::vector<int> v, double p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1)))];
}

double Mean(const std::vector<int>& v) {
    double sum = 0.0;
    for (int x : v) {
        sum += x;
    }
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// Needs a current GL context, which main opens first. Samples are appended to `out`; false means
// that the session or the renderer did not start, and then nothing was sampled.
bool RunLevel(const std::string& level, int every, std::FILE* sink, Sampled& out) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "onethumb-level-draw-bench").string();
    std::filesystem::remove_all(dataDir);
    app::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.scene = level;
    options.dataDir = dataDir;
    options.seedSet = true;
    options.seed = 3;
    app::GameSession session(options);
    session.GetEngine().GetLog().SetEcho(false);
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "%s: %s\n", level.c_str(), error.c_str());
        return false;
    }
    engine::Engine& engine = session.GetEngine();
    // Set before the first played frame, so the game runs with the same size that Render is given
    // below.
    engine.SetScreenSize(kWidth, kHeight);
    // Declared after the session, so it is destroyed first, while the engine log it was given
    // still exists.
    app::Renderer renderer(&engine.GetLog());
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "renderer: %s\n", error.c_str());
        return false;
    }
    app::AutoplayDriver driver(engine, level, 1, -1, sink, 3u);
    // Kept outside the loop and passed to every extraction instead of building a new frame each
    // time.
    engine::RenderFrame frame;
    int n = 0;
    while (driver.BeforeFrame(app::HeadlessRunner::kFrameSeconds)) {
        session.Frame(app::HeadlessRunner::kFrameSeconds);
        driver.AfterFrame();
        // Tested before the increment, so the first frame is drawn: with `every` = 10, a level of
        // 25 frames draws frames 0, 10 and 20. The skipped ones are still played, which keeps the
        // game's course independent of the sampling.
        if (n++ % every != 0) {
            continue;
        }
        engine::RenderExtractor::Extract(engine, frame);
        renderer.Render(frame, kWidth, kHeight);
        // The counters are copied out at once, before the next Render.
        const app::RenderStats& s = renderer.Stats();
        out.drawCalls.push_back(s.drawCalls);
        out.instances.push_back(s.instances);
        out.uiQuads.push_back(s.uiQuads);
    }
    // Waits until GL has completed all submitted work before the session and the renderer are
    // taken down.
    glFinish();
    driver.SessionEnded();
    session.Finish();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int every = 10;
    std::vector<std::string> levels{"Level1", "Level2", "Level3", "Level4", "Level5"};
    // Reads flag and value in pairs. An unknown flag is skipped together with its value, and a
    // last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--every") == 0) {
            // At least 1, because RunLevel takes the frame number modulo this value.
            every = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--levels") == 0) {
            levels.clear();
            std::string current;
            // The terminator is handled like a comma before the loop ends, so the last name is
            // stored too. Empty names are dropped.
            for (const char* p = argv[i + 1];; ++p) {
                if (*p == ',' || *p == '\0') {
                    if (!current.empty()) {
                        levels.push_back(current);
                    }
                    current.clear();
                    if (*p == '\0') {
                        break;
                    }
                } else {
                    current.push_back(*p);
                }
            }
        }
    }
    // Stays open until main returns; each level builds its own renderer in this one context.
    OffscreenGl gl;
    if (!gl.Open("level_draw_bench", kWidth, kHeight)) {
        std::fprintf(stderr, "no GL context: %s\n", SDL_GetError());
        return 1;
    }
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::printf("level_draw_bench: %dx%d, every %d frame(s) drawn\n", kWidth, kHeight, every);
    std::printf("%-8s %8s %10s %9s %9s %9s %12s %10s\n", "level", "drawn", "draws_mean",
                "draws_p50", "draws_p99", "draws_max", "shapes_mean", "quads_mean");
    int failures = 0;
    for (const std::string& level : levels) {
        Sampled s;
        if (!RunLevel(level, every, sink, s)) {
            // The remaining levels still run after a failure, but the program then exits with 1.
            ++failures;
            continue;
        }
        std::printf("%-8s %8zu %10.1f %9d %9d %9d %12.1f %10.1f\n", level.c_str(),
                    s.drawCalls.size(), Mean(s.drawCalls), At(s.drawCalls, 0.5),
                    At(s.drawCalls, 0.99), At(s.drawCalls, 1.0), Mean(s.instances),
                    Mean(s.uiQuads));
    }
    std::fclose(sink);
    return failures == 0 ? 0 : 1;
}
