/*
 * Measures an engine frame over many small objects and divides the heap allocations made during
 * the timed loop by the frames run. The allocation counter is read only after the objects exist
 * and some frames have passed, so set-up stays out of the result.
 */
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "engine/core/engine.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { GetTransform().Rotate({0.0f, 90.0f * GetTime().deltaTime, 0.0f}); }
};

class Waiter : public engine::Component {
public:
    void Start() override { StartRoutine("Wait", Loop()); }
    // Never finishes, so the same routine is resumed again and again instead of a new one being
    // started.
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    long ticks = 0;
};

// One frame of 1,000 active objects, each with a frame update and a routine waiting a frame.
void BM_FrameOfThousandObjects(benchmark::State& state) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* o = e.CreateObject("o");
        o->AddComponent<Spinner>();
        o->AddComponent<Waiter>();
    }
    // Ten uncounted frames take the one-time start-up work, such as starting the routines.
    for (int i = 0; i < 10; ++i) {
        e.Frame(1.0f / 60.0f);
    }
    long long frames = 0;
    const long long before = benchalloc::count.load();
    for (auto _ : state) {
        e.Frame(1.0f / 60.0f);
        ++frames;
    }
    const long long allocs = benchalloc::count.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameOfThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
