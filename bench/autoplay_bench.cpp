// The bot playing one seeded Level3 run headless, as `onethumb --headless --autoplay` does:
// how many seconds of game the machine simulates per wall second, and how many heap
// allocations a frame makes once the level is warm (the first seconds build pools, bars and
// effects; later frames reuse them, damage numbers and impact sparks included). What is left
// comes with events, not with frames: a level-up's cards, a mage's strike area, a kill's
// burst and reward, a pool growing to a new high, the result panel's grid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/autoplay/autoplay_driver.h"
#include "app/cli/app_options.h"
#include "app/cli/game_session.h"
#include "app/cli/headless_runner.h"
#include "bench/alloc_counter.h"
#include "engine/core/engine.h"

namespace {

// Frames after the level's build that do not count as steady: the first room's pools fill.
constexpr int kWarmUpFrames = 600;

void BM_AutoplayLevel3Run(benchmark::State& state) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "onethumb-autoplay-bench").string();
    std::FILE* sink = std::fopen("/dev/null", "w");
    double gameSeconds = 0.0;
    long long steadyAllocations = 0;
    long long steadyFrames = 0;
    long long quietFrames = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        app::AppOptions options;
        options.headless = true;
        options.autoplay = true;
        options.scene = "Level3";
        options.dataDir = dataDir;
        options.seedSet = true;
        options.seed = 3;
        app::GameSession session(options);
        session.GetEngine().GetLog().SetEcho(false);
        std::string error;
        if (!session.Start(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        app::AutoplayDriver driver(session.GetEngine(), "Level3", 1, -1, sink, 3);
        state.ResumeTiming();

        const double start = session.GetEngine().GetTime().time;
        int frame = 0;
        for (;;) {
            // The bot's look and decision belong to the frame, allocations included.
            const long long before = benchalloc::count.load(std::memory_order_relaxed);
            if (!driver.BeforeFrame(app::HeadlessRunner::kFrameSeconds)) {
                break;
            }
            session.Frame(app::HeadlessRunner::kFrameSeconds);
            driver.AfterFrame();
            const long long made = benchalloc::count.load(std::memory_order_relaxed) - before;
            if (++frame > kWarmUpFrames) {
                steadyAllocations += made;
                ++steadyFrames;
                quietFrames += made == 0 ? 1 : 0;
            }
        }
        frames += frame;
        gameSeconds += session.GetEngine().GetTime().time - start;

        state.PauseTiming();
        driver.SessionEnded();
        session.Finish();
        state.ResumeTiming();
    }
    std::fclose(sink);
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    const double steady = steadyFrames > 0 ? static_cast<double>(steadyFrames) : 1.0;
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / steady;
    state.counters["frames_without_alloc_pct"] = 100.0 * static_cast<double>(quietFrames) / steady;
}
BENCHMARK(BM_AutoplayLevel3Run)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
