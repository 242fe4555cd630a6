// Whole levels played by the bot headless, one seeded run each, on one pinned core: how many
// game seconds the machine simulates per wall second, the median and p99 of a frame, the
// bot's own share of it (looking at the scene and deciding), and how many heap allocations a
// frame makes once the level is warm. A frame is what the headless runner does per frame: the
// bot looks and acts, the engine steps, the bot's tally reads the result.
//
//   level_bench [--cpu N] [--runs R] [--seed S] [--levels Level1,Level3] [--alloc-sites N]
//
// --alloc-sites N prints the N call chains that allocate most often in steady frames, as
// module+offset addresses (addr2line -f -C -i -e MODULE OFFSETS... names them).
#include <dlfcn.h>
#include <execinfo.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_driver.h"
#include "app/cli/app_options.h"
#include "app/cli/game_session.h"
#include "app/cli/headless_runner.h"
#include "bench/alloc_counter.h"
#include "engine/core/engine.h"

// While the allocation hook is set, each allocation is filed under its call chain; the chains
// are read after the run.
namespace benchalloc {

constexpr int kDepth = 14;
constexpr int kSites = 4096;
// One distinct call chain, innermost caller first. Only the first `depth` entries of `frames` are
// filled.
struct Site {
    void* frames[kDepth];
    int depth = 0;
    long long count = 0;
};

Site sites[kSites];
// Entries below siteCount are in use. They add up over all levels of the program run, since
// nothing resets them.
int siteCount = 0;
long long untraced = 0;
// If backtrace allocates, operator new calls the hook again; this flag ends that inner call at
// once.
thread_local bool inHook = false;

// Looks for an equal chain one site after another, comparing depth and then all addresses, and
// appends a new site if none matches. The cost grows with the number of chains, so frame times
// measured with --alloc-sites include this search.
void File() {
    if (inHook) {
        return;
    }
    inHook = true;
    void* frames[kDepth + 2];
    // The hook's own two frames are left out.
    const int got = backtrace(frames, kDepth + 2) - 2;
    bool filed = false;
    // With two frames or fewer, `got` is zero or negative. Filed depths are at least 1, so the
    // depth test fails before memcmp sees that length, and the allocation ends up in `untraced`.
    for (int i = 0; i < siteCount && !filed; ++i) {
        Site& site = sites[i];
        if (site.depth == got && std::memcmp(site.frames, frames + 2, sizeof(void*) * got) == 0) {
            ++site.count;
            filed = true;
        }
    }
    if (!filed && got > 0 && siteCount < kSites) {
        Site& site = sites[siteCount++];
        std::memcpy(site.frames, frames + 2, sizeof(void*) * got);
        site.depth = got;
        site.count = 1;
        filed = true;
    }
    untraced += filed ? 0 : 1;
    inHook = false;
}

// Sorts the sites in place, so the hook must be off by now; RunLevel clears it when its loop ends.
void PrintSites(int most) {
    std::sort(sites, sites + siteCount,
              [](const Site& a, const Site& b) { return a.count > b.count; });
    std::printf("allocation sites in steady frames (%d chains, %lld not filed):\n", siteCount,
                untraced);
    for (int i = 0; i < std::min(most, siteCount); ++i) {
        const Site& site = sites[i];
        std::printf("  %lld allocations:", site.count);
        // A module's name is printed only where it changes along the chain, for example " [a] 0x10
        // 0x24 [b] 0x8". An address that cannot be resolved prints "?" and leaves the current
        // module as it was.
        const char* module = nullptr;
        for (int f = 0; f < site.depth; ++f) {
            Dl_info info{};
            if (dladdr(site.frames[f], &info) == 0 || info.dli_fname == nullptr) {
                std::printf(" ?");
                continue;
            }
            // Return addresses point past the call: one byte back is inside it.
            const auto offset = reinterpret_cast<uintptr_t>(site.frames[f]) -
                                reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
            if (module == nullptr || std::strcmp(module, info.dli_fname) != 0) {
                module = info.dli_fname;
                std::printf(" [%s]", module);
            }
            std::printf(" 0x%zx", static_cast<size_t>(offset));
        }
        std::printf("\n");
    }
}

}  // namespace benchalloc

namespace {

// Frames after the level's build that do not count as steady: the first room's pools fill.
constexpr int kWarmUpFrames = 600;

// Results of one level. The wall time is the sum of the measured frames, so building and closing
// the session are not in it, and the allocation figures cover only frames after the warm-up.
struct LevelFigures {
    std::string level;
    long long frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double medianUs = 0.0;
    double p99Us = 0.0;
    double maxUs = 0.0;
    double botMedianUs = 0.0;
    double botSharePct = 0.0;
    double allocsPerFrame = 0.0;
    double quietPct = 0.0;
};

// Pid 0 means the calling thread, and threads created later inherit its mask, so this has to run
// before a session is built.
bool PinToCpu(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0;
}

// Needs ascending input. The index is rounded down, without interpolation: for 1,000 samples and p
// = 0.99, 0.99 * 999 = 989.01 picks element 989.
double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0.0;
    }
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * (sorted.size() - 1)));
    return sorted[i];
}

// Plays all `runs` through one session and one driver, so the warm-up is counted once, not per
// run. Returns false, with `out` untouched, when the session does not start.
bool RunLevel(const std::string& level, int runs, int32_t seed, bool traceSites, std::FILE* sink,
              LevelFigures& out) {
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / "onethumb-level-bench").string();
    // Removes what an earlier run stored here, so that each level starts from an empty data
    // directory.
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
    std::vector<double> botUs;
    // Room for 1,048,576 frames keeps the samples from growing in the loop. Growth would not reach
    // allocs/frame, as `made` is read before the push, but the hook would file it as an allocation
    // site.
    frameUs.reserve(1 << 20);
    botUs.reserve(1 << 20);
    double botSeconds = 0.0;
    long long steadyAllocations = 0;
    long long steadyFrames = 0;
    long long quietFrames = 0;
    const double start = session.GetEngine().GetTime().time;
    using Clock = std::chrono::steady_clock;
    int frame = 0;
    for (;;) {
        // Read before the bot looks, so its allocations count towards the frame.
        const long long before = benchalloc::count.load(std::memory_order_relaxed);
        const Clock::time_point t0 = Clock::now();
        // The call that ends the play breaks out before anything is stored, so it adds no sample.
        if (!driver.BeforeFrame(app::HeadlessRunner::kFrameSeconds)) {
            break;
        }
        const Clock::time_point looked = Clock::now();
        session.Frame(app::HeadlessRunner::kFrameSeconds);
        const Clock::time_point stepped = Clock::now();
        driver.AfterFrame();
        const Clock::time_point t1 = Clock::now();
        const long long made = benchalloc::count.load(std::memory_order_relaxed) - before;
        frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        // The bot's time is the two outer parts of the frame, before and after the engine's step.
        // With 30 us looking, 200 us stepping and 5 us tallying, the bot has 35 of 235 us.
        const double bot = std::chrono::duration<double, std::micro>(looked - t0).count() +
                           std::chrono::duration<double, std::micro>(t1 - stepped).count();
        botUs.push_back(bot);
        botSeconds += bot * 1e-6;
        if (++frame > kWarmUpFrames) {
            steadyAllocations += made;
            ++steadyFrames;
            quietFrames += made == 0 ? 1 : 0;
        }
        // Set at the end of frame 600, so tracing starts with frame 601, the first one counted as
        // steady above.
        if (traceSites && frame == kWarmUpFrames) {
            benchalloc::hook = &benchalloc::File;
        }
    }
    // Tracing ends before the session closes, which keeps tear-down allocations out of the sites.
    benchalloc::hook = nullptr;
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
    std::sort(botUs.begin(), botUs.end());
    out.botMedianUs = Percentile(botUs, 0.5);
    // A ratio of totals, not of the two medians, so slow frames weigh in by their length.
    out.botSharePct = out.wallSeconds > 0.0 ? 100.0 * botSeconds / out.wallSeconds : 0.0;
    // A level of 600 frames or fewer has no steady frame; dividing by 1 then reports 0 instead of
    // NaN.
    const double steady = steadyFrames > 0 ? static_cast<double>(steadyFrames) : 1.0;
    out.allocsPerFrame = static_cast<double>(steadyAllocations) / steady;
    out.quietPct = 100.0 * static_cast<double>(quietFrames) / steady;
    return true;
}

// Empty names are dropped: "Level1,,Level3," gives two levels, and an empty list gives none.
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
    int sites = 0;
    std::vector<std::string> levels{"Level1", "Level2", "Level3", "Level4", "Level5"};
    const char* usage =
        "usage: level_bench [--cpu N] [--runs R] [--seed S] [--levels Level1,Level3] "
        "[--alloc-sites N]\n";
    // Options come in pairs of flag and value. A flag without its value, or an unknown one, falls
    // through to the usage text and exit code 2; help exits with 0.
    for (int i = 1; i < argc; i += 2) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--cpu") == 0) {
            cpu = std::atoi(argv[i + 1]);
        } else if (hasValue && std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (hasValue && std::strcmp(argv[i], "--seed") == 0) {
            seed = std::atoi(argv[i + 1]);
        } else if (hasValue && std::strcmp(argv[i], "--alloc-sites") == 0) {
            sites = std::max(0, std::atoi(argv[i + 1]));
        } else if (hasValue && std::strcmp(argv[i], "--levels") == 0) {
            levels = SplitLevels(argv[i + 1]);
        } else {
            const bool help =
                std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
            std::fputs(usage, help ? stdout : stderr);
            return help ? 0 : 2;
        }
    }
    // Without --cpu, or with a negative one, the core the program is running on now is kept.
    if (cpu < 0) {
        cpu = sched_getcpu();
    }
    // Failing to pin is only reported; the levels still run, on whatever core the scheduler picks.
    if (!PinToCpu(cpu)) {
        std::fprintf(stderr, "could not pin to cpu %d\n", cpu);
    }
    std::FILE* sink = std::fopen("/dev/null", "w");
    std::printf("level_bench: cpu %d, %d run(s) per level, seed %d\n", cpu, runs, seed);
    if (sites > 0) {
        // Walking the stack loads its unwinder once: before any frame is counted.
        void* warm[4];
        backtrace(warm, 4);
    }
    std::printf("%-8s %8s %10s %14s %10s %10s %10s %10s %8s %12s %8s\n", "level", "frames",
                "game_s", "game_s/wall_s", "median_us", "p99_us", "max_us", "bot_us", "bot%",
                "allocs/frame", "quiet%");
    int failures = 0;
    for (const std::string& level : levels) {
        LevelFigures f;
        if (!RunLevel(level, runs, seed, sites > 0, sink, f)) {
            // A level that fails to start is skipped and the rest still run; the exit code is then
            // 1.
            ++failures;
            continue;
        }
        const double rate = f.wallSeconds > 0.0 ? f.gameSeconds / f.wallSeconds : 0.0;
        std::printf("%-8s %8lld %10.1f %14.1f %10.1f %10.1f %10.1f %10.2f %8.1f %12.3f %8.1f\n",
                    f.level.c_str(), f.frames, f.gameSeconds, rate, f.medianUs, f.p99Us, f.maxUs,
                    f.botMedianUs, f.botSharePct, f.allocsPerFrame, f.quietPct);
    }
    if (sites > 0) {
        benchalloc::PrintSites(sites);
    }
    std::fclose(sink);
    return failures == 0 ? 0 : 1;
}
