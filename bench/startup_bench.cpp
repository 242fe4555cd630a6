// Start-up of the real executable, run again and again on one pinned core: the time from
// starting the process to the end of the first frame of Level1, the whole process's wall
// time, and its peak resident memory; and the wall time and peak memory of a seeded bot run
// of Level5. Several binaries can be given; their runs take turns, so that they are compared
// side by side on the same machine in the same minute.
//
//   startup_bench [--cpu N] [--runs R] [--bot-runs R] [BINARY...]
//
// With no binary it measures the onethumb built beside it. The first frame's end is the
// monotonic time the game writes to the pipe named by ONETHUMB_FIRST_FRAME_FD; the start is
// taken here just before the process is spawned, on the same clock. A binary that does not
// write it shows "-" in that column. Peak memory is the child's ru_maxrss from wait4.
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

#ifndef ONETHUMB_BINARY
#define ONETHUMB_BINARY "onethumb"
#endif

struct Sample {
    double firstFrameMs = -1.0;  // < 0 when the binary did not say
    double wallMs = 0.0;
    double rssMb = 0.0;
    bool ok = false;
};

struct Case {
    const char* name;
    std::vector<std::string> args;  // without the data folder
    bool bot;
};

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One run of `binary` with `args` plus a fresh data folder (on the pinned core), its output
// thrown away.
Sample RunOnce(const std::string& binary, const std::vector<std::string>& args) {
    Sample s;
    char dirTemplate[] = "/tmp/onethumb-startup-XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr) {
        std::perror("startup_bench: mkdtemp");
        return s;
    }
    const std::string dataDir = dirTemplate;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("startup_bench: pipe");
        return s;
    }
    // The child keeps the write end under a number above the standard three.
    const int childFd = 10;

    std::vector<std::string> argStore;
    argStore.push_back(binary);
    argStore.insert(argStore.end(), args.begin(), args.end());
    argStore.push_back("--data-dir");
    argStore.push_back(dataDir);
    std::vector<char*> argv;
    for (std::string& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "ONETHUMB_FIRST_FRAME_FD=", 24) != 0) {
            envStore.emplace_back(*e);
        }
    }
    envStore.push_back("ONETHUMB_FIRST_FRAME_FD=" + std::to_string(childFd));
    std::vector<char*> envp;
    for (std::string& e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], childFd);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    const double start = NowMs();
    pid_t pid = -1;
    const int spawnError =
        posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawnError != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s: %s\n", binary.c_str(),
                     std::strerror(spawnError));
        close(pipeFds[0]);
        return s;
    }
    // Read until the child closes its end (after the first frame, or at exit).
    std::string text;
    char buffer[64];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const double end = NowMs();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);

    s.wallMs = end - start;
    s.rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    s.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!text.empty()) {
        s.firstFrameMs = std::strtod(text.c_str(), nullptr) * 1e-6 - start;
    }
    if (!s.ok) {
        std::fprintf(stderr, "startup_bench: %s ended with status %d\n", binary.c_str(), status);
    }
    return s;
}

struct Spread {
    double min = 0.0;
    double median = 0.0;
    double max = 0.0;
    bool any = false;
};

Spread Of(std::vector<double> v) {
    Spread s;
    std::erase_if(v, [](double x) { return x < 0.0; });
    if (v.empty()) {
        return s;
    }
    std::sort(v.begin(), v.end());
    s.any = true;
    s.min = v.front();
    s.max = v.back();
    s.median = v.size() % 2 == 1 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    return s;
}

std::string Format(const Spread& s, const char* unit) {
    if (!s.any) {
        return "-";
    }
    char line[96];
    std::snprintf(line, sizeof(line), "%.2f / %.2f / %.2f %s", s.min, s.median, s.max, unit);
    return line;
}

void Usage() {
    std::fputs("usage: startup_bench [--cpu N] [--runs R] [--bot-runs R] [BINARY...]\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
    int cpu = -1;
    int runs = 30;
    int botRuns = 3;
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--cpu" || a == "--runs" || a == "--bot-runs") && i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            (a == "--cpu" ? cpu : a == "--runs" ? runs : botRuns) = value;
        } else if (a == "--help" || a == "-h" || a.starts_with("--")) {
            Usage();
            return a.starts_with("--h") || a == "-h" ? 0 : 2;
        } else {
            binaries.push_back(a);
        }
    }
    if (binaries.empty()) {
        binaries.emplace_back(ONETHUMB_BINARY);
    }
    if (cpu >= 0) {
        // The children inherit the pinning.
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        if (sched_setaffinity(0, sizeof(set), &set) != 0) {
            std::perror("startup_bench: cannot pin");
            return 1;
        }
    }

    const std::vector<Case> cases = {
        {"Level1, 1 frame", {"--headless", "--scene", "Level1", "--frames", "1"}, false},
        {"Level5 bot, seed 7",
         {"--headless", "--autoplay", "--scene", "Level5", "--seed", "7"},
         true},
    };
    std::printf("start-up bench: %d runs (bot %d) per binary, cpu %d; min / median / max\n", runs,
                botRuns, cpu);
    bool allOk = true;
    for (const Case& c : cases) {
        const int n = c.bot ? botRuns : runs;
        std::vector<std::vector<Sample>> samples(binaries.size());
        // One warm-up each, so the page cache holds every binary alike.
        for (const std::string& b : binaries) {
            RunOnce(b, c.args);
        }
        for (int r = 0; r < n; ++r) {
            for (size_t b = 0; b < binaries.size(); ++b) {
                samples[b].push_back(RunOnce(binaries[b], c.args));
            }
        }
        std::printf("\n%s\n", c.name);
        std::printf("  %-44s %-30s %-30s %s\n", "binary", "to end of first frame", "whole process",
                    "peak RSS");
        for (size_t b = 0; b < binaries.size(); ++b) {
            std::vector<double> first;
            std::vector<double> wall;
            std::vector<double> rss;
            for (const Sample& s : samples[b]) {
                allOk = allOk && s.ok;
                first.push_back(s.firstFrameMs);
                wall.push_back(s.wallMs);
                rss.push_back(s.rssMb);
            }
            std::string name = binaries[b];
            if (name.size() > 44) {
                name = "..." + name.substr(name.size() - 41);
            }
            std::printf("  %-44s %-30s %-30s %s\n", name.c_str(), Format(Of(first), "ms").c_str(),
                        Format(Of(wall), "ms").c_str(), Format(Of(rss), "MB").c_str());
        }
    }
    return allOk ? 0 : 1;
}
