// Tween update cost per frame with the pools at their start-up capacity (200 tweens, 125 sequences), and with
// 200 free tweens beside 125 sequences of two tweens each. Each figure is a whole frame of the runtime; the
// baseline is the same frame with the same objects and no tweens, so the difference is the tweens' share.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Scene {
    std::vector<GameObject*> objects;
    std::vector<float> alphas;
    int callbacks = 0;
};

void MakeObjects(Scene& scene, int count) {
    scene.alphas.assign(static_cast<size_t>(count), 1.0f);
    for (int i = 0; i < count; ++i) {
        scene.objects.push_back(GameObject::Create("o"));
    }
}

// `free` looping tweens, and `sequences` looping sequences of `perSequence` tweens, a callback and an
// interval.
void MakeTweens(Scene& scene, int free, int sequences, int perSequence) {
    int next = 0;
    for (int i = 0; i < free; ++i) {
        Transform& tr = scene.objects[static_cast<size_t>(next++)]->GetTransform();
        Tweens::LocalMove(tr, Vec3{100, 50, 0}, 0.5f + 0.01f * (i % 7))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < sequences; ++i) {
        size_t index = static_cast<size_t>(next++);
        Transform& tr = scene.objects[index]->GetTransform();
        float* alpha = &scene.alphas[index];
        Sequence s = Tweens::NewSequence().Append(Tweens::Scale(tr, 1.2f, 0.2f).SetEase(Ease::OutBack));
        if (perSequence > 1) {
            s.Join(Tweens::To([alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, 0.0f, 0.3f)
                       .SetEase(Ease::Linear));
        }
        s.AppendCallback([&scene] { ++scene.callbacks; }).AppendInterval(0.1f).SetLoops(-1, LoopType::Yoyo);
    }
}

void RunFrames(benchmark::State& state, Runtime& rt) {
    rt.Step(kFrame);
    for (auto _ : state) {
        rt.Step(kFrame);
    }
}

} // namespace

static void BM_FrameWithoutTweens(benchmark::State& state) {
    Runtime rt;
    Scene scene;
    MakeObjects(scene, 325);
    RunFrames(state, rt);
}
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);

// At the start-up capacity: 75 free tweens and 125 sequences of one tween (200 tweens, 125 sequences).
static void BM_Frame200Tweens125SequencesAtCapacity(benchmark::State& state) {
    Runtime rt;
    Scene scene;
    MakeObjects(scene, 200);
    MakeTweens(scene, 75, 125, 1);
    RunFrames(state, rt);
    state.counters["tweens"] = Tweens::ActiveTweenCount();
    state.counters["sequences"] = Tweens::ActiveSequenceCount();
}
BENCHMARK(BM_Frame200Tweens125SequencesAtCapacity)->Unit(benchmark::kMicrosecond);

// 200 free tweens plus 125 sequences of two tweens each (450 tweens, 125 sequences).
static void BM_Frame200FreeTweensPlus125Sequences(benchmark::State& state) {
    Runtime rt;
    Tweens::SetCapacity(450, 125);
    Scene scene;
    MakeObjects(scene, 325);
    MakeTweens(scene, 200, 125, 2);
    RunFrames(state, rt);
    state.counters["tweens"] = Tweens::ActiveTweenCount();
    state.counters["sequences"] = Tweens::ActiveSequenceCount();
}
BENCHMARK(BM_Frame200FreeTweensPlus125Sequences)->Unit(benchmark::kMicrosecond);

// Making and killing a follow tween every frame (the drag pattern: the old one killed, a new one started).
static void BM_RebuildFollowTweenEveryFrame(benchmark::State& state) {
    Runtime rt;
    GameObject* go = GameObject::Create("follower");
    Tween follow;
    rt.Step(kFrame);
    float x = 0;
    for (auto _ : state) {
        follow.Kill();
        x += 1;
        follow = Tweens::LocalMove(go->GetTransform(), Vec3{x, 0, 0}, 0.05f).SetEase(Ease::Linear);
        rt.Step(kFrame);
    }
}
BENCHMARK(BM_RebuildFollowTweenEveryFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
