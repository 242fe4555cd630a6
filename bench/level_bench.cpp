// Whole levels played by the bot headless, one seeded run each, on one pinned core: how many
// game seconds the machine simulates per wall second, the median and p99 of a frame, and how
// many heap allocations a frame makes once the level is warm.
//
//   level_bench [--cpu N] [--runs R] [--seed S] [--levels Level1,Level3] [--trace-allocs TOP]
//
// --trace-allocs prints the TOP busiest call stacks of the steady frames' allocations.
#include <sched.h>

#include <algorithm>
#include <chrono>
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
#include "bench/alloc_tracer.h"
#include "engine/core/engine.h"

namespace {

// Frames after the level's build that do not count as steady: the first room's pools fill.
constexpr int kWarmUpFrames = 600;

struct LevelFigures {
    std::string level;
    long long frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double medianUs = 0.0;
    double p99Us = 0.0;
    double maxUs = 0.0;
    double allocsPerFrame = 0.0;
    double quietPct = 0.0;
};

bool PinToCpu(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0;
}

double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0.0;
    }
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * (sorted.size() - 1)));
    return sorted[i];
}

bool RunLevel(const std::string& level, int runs, int32_t seed, bool trace, std::FILE* sink,
              LevelFigures& out) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "onethumb-level-bench").string();
    std::filesystem::remove_all(dataDir);
    app::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.scene = level;
    options.dataDir = dataDir;
    options.seedSet = true;
    options.seed = seed;
    app::GameSession session(options);
    session.GetEngine().GetLog().SetEcho(false);
    std::string error;
    if (!session.Start(error)) {
        std::fprintf(stderr, "%s: %s\n", level.c_str(), error.c_str());
        return false;
    }
    app::AutoplayDriver driver(session.GetEngine(), level, runs, -1, sink,
                               static_cast<uint32_t>(seed));

    std::vector<double> frameUs;
    frameUs.reserve(1 << 20);
    long long steadyAllocations = 0;
    long long steadyFrames = 0;
    long long quietFrames = 0;
    const double start = session.GetEngine().GetTime().time;
    using Clock = std::chrono::steady_clock;
    int frame = 0;
    while (driver.BeforeFrame(app::HeadlessRunner::kFrameSeconds)) {
        const bool steady = frame >= kWarmUpFrames;
        if (trace && steady) {
            benchalloc::AllocTracer::Get().Start();
        }
        const long long before = benchalloc::count.load(std::memory_order_relaxed);
        const Clock::time_point t0 = Clock::now();
        session.Frame(app::HeadlessRunner::kFrameSeconds);
        driver.AfterFrame();
        const Clock::time_point t1 = Clock::now();
        if (trace && steady) {
            benchalloc::AllocTracer::Get().Stop();
        }
        const long long made = benchalloc::count.load(std::memory_order_relaxed) - before;
        frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (++frame > kWarmUpFrames) {
            steadyAllocations += made;
            ++steadyFrames;
            quietFrames += made == 0 ? 1 : 0;
        }
    }
    out.level = level;
    out.frames = frame;
    out.gameSeconds = session.GetEngine().GetTime().time - start;
    driver.SessionEnded();
    session.Finish();

    for (double us : frameUs) {
        out.wallSeconds += us * 1e-6;
    }
    std::sort(frameUs.begin(), frameUs.end());
    out.medianUs = Percentile(frameUs, 0.5);
    out.p99Us = Percentile(frameUs, 0.99);
    out.maxUs = frameUs.empty() ? 0.0 : frameUs.back();
    const double steady = steadyFrames > 0 ? static_cast<double>(steadyFrames) : 1.0;
    out.allocsPerFrame = static_cast<double>(steadyAllocations) / steady;
    out.quietPct = 100.0 * static_cast<double>(quietFrames) / steady;
    return true;
}

std::vector<std::string> SplitLevels(const char* list) {
    std::vector<std::string> levels;
    std::string current;
    for (const char* p = list; *p != '\0'; ++p) {
        if (*p == ',') {
            if (!current.empty()) {
                levels.push_back(current);
            }
            current.clear();
        } else {
            current.push_back(*p);
        }
    }
    if (!current.empty()) {
        levels.push_back(current);
    }
    return levels;
}

}  // namespace

int main(int argc, char** argv) {
    int cpu = -1;
    int runs = 1;
    int32_t seed = 3;
    int traceTop = 0;
    std::vector<std::string> levels{"Level1", "Level2", "Level3", "Level4", "Level5"};
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--cpu") == 0) {
            cpu = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--levels") == 0) {
            levels = SplitLevels(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--trace-allocs") == 0) {
            traceTop = std::max(0, std::atoi(argv[i + 1]));
        }
    }
    if (cpu < 0) {
        cpu = sched_getcpu();
    }
    if (!PinToCpu(cpu)) {
        std::fprintf(stderr, "could not pin to cpu %d\n", cpu);
    }
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::printf("level_bench: cpu %d, %d run(s) per level, seed %d\n", cpu, runs, seed);
    std::printf("%-8s %8s %10s %14s %10s %10s %10s %12s %8s\n", "level", "frames", "game_s",
                "game_s/wall_s", "median_us", "p99_us", "max_us", "allocs/frame", "quiet%");
    int failures = 0;
    for (const std::string& level : levels) {
        LevelFigures f;
        if (!RunLevel(level, runs, seed, traceTop > 0, sink, f)) {
            ++failures;
            continue;
        }
        const double rate = f.wallSeconds > 0.0 ? f.gameSeconds / f.wallSeconds : 0.0;
        std::printf("%-8s %8lld %10.1f %14.1f %10.1f %10.1f %10.1f %12.3f %8.1f\n", f.level.c_str(),
                    f.frames, f.gameSeconds, rate, f.medianUs, f.p99Us, f.maxUs, f.allocsPerFrame,
                    f.quietPct);
    }
    std::fclose(sink);
    if (traceTop > 0) {
        benchalloc::AllocTracer::Get().Print(stdout, traceTop);
    }
    return failures == 0 ? 0 : 1;
}
