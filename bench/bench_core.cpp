// Runtime core costs: the frame loop over many objects, routines, and tasks.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/Task.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};
class Inert : public Component {};

Routine OneFrame(int* done) {
    co_await Wait::NextFrame();
    ++*done;
}
} // namespace

// 5,000 objects in a shallow tree, 500 of which have an Update.
static void BM_FrameLoop5000Objects500Updates(benchmark::State& state) {
    Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* group = root;
    for (int i = 0; i < 5000; ++i) {
        GameObject* go = GameObject::Create("o", i % 50 == 0 ? root : group); // 100 groups of 50
        if (i % 50 == 0) {
            group = go;
        }
        if (i % 10 == 0) {
            go->AddComponent<Ticker>();
        } else {
            go->AddComponent<Inert>();
        }
    }
    rt.Step(1.0 / 60);
    for (auto _ : state) {
        rt.Step(1.0 / 60);
    }
}
BENCHMARK(BM_FrameLoop5000Objects500Updates)->Unit(benchmark::kMicrosecond);

// Starting 10,000 routines that each wait one frame, and finishing them.
static void BM_StartAndFinish10000Routines(benchmark::State& state) {
    Runtime rt;
    auto* host = GameObject::Create("host")->AddComponent<Inert>();
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < 10000; ++i) {
            host->StartCoroutine(OneFrame(&done));
        }
        rt.Step(1.0 / 60);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_StartAndFinish10000Routines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
