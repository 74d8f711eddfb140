// UI frame costs on the CPU: a canvas with a scroll view of 100 rows (a row image, an icon and a label each)
// scrolling every frame, through the frame's layout pass and the canvas draw into the sprite batcher.
//   BM_ScrollFrame         the content moves every frame (no rebuild of meshes or layouts)
//   BM_ScrollFrameRelayout the same with the list's whole layout rebuilt every frame
//   BM_ScrollFrameGl       the first on the offscreen GL device (main-thread CPU; skipped without GL)
// Counters: draws = draw calls per frame, items = meshes submitted per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/NullBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

constexpr int kRows = 100;
constexpr IntSize kScreen{540, 960};
constexpr double kFrame = 1.0 / 60.0;

// Creates a child with a RectTransform placed by anchors and by offsets from them. The icon's
// anchors sit at the middle of the left edge, so its offsets (36, -30) and (96, 30) make a 60 by
// 60 square, 36 from the left and centred in height.
RectTransform* Rect(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                    Vec2 offsetMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

// Plain pointers that own nothing. They are good only while the runtime in Run is alive.
struct Scene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

Scene Build() {
    RegisterUiComponents();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    // The screen is half the reference on both axes (540 / 1080 and 960 / 1920), so the sizes
    // below are in reference units and come out at half that in pixels.
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080, 1920});
    root->AddComponent<Canvas>();
    RectTransform* view = Rect(root, "View", {0, 0}, {1, 1}, {40, 40}, {-40, -400});
    view->GetGameObject()->AddComponent<Image>()->SetColor({1, 1, 1, 1});
    view->GetGameObject()->AddComponent<RectMask2D>();
    // The content starts as a strip of no height along the top of the view. The fitter below grows
    // it to the height its rows ask for, and the pivot at the top edge makes it grow downwards.
    RectTransform* content = Rect(view->GetGameObject(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->SetPivot({0.5f, 1});
    // Rows are stretched across the width but not in height, so each keeps the 104 that its
    // LayoutElement asks for. A hundred rows come to 10400 units against a view of 1920 - 40 - 400
    // = 1480, which leaves plenty to scroll.
    content->GetGameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpand(true, false);
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < kRows; ++i) {
        GameObject* row = GameObject::Create("Row", content->GetGameObject());
        row->AddComponent<RectTransform>();
        row->AddComponent<Image>()->SetColor(i % 2 ? Color{0.96f, 0.97f, 0.99f, 1} : Color{1, 1, 1, 1});
        row->AddComponent<LayoutElement>()->SetPreferredSize(-1, 104);
        Rect(row, "Icon", {0, 0.5f}, {0, 0.5f}, {36, -30}, {96, 30})
            ->GetGameObject()
            ->AddComponent<Image>()
            ->SetColor({0.4f, 0.5f, 0.9f, 1});
        auto* label =
            Rect(row, "Label", {0, 0}, {1, 1}, {124, 0}, {-36, 0})->GetGameObject()->AddComponent<Text>();
        label->SetText(Format("Row {0}: an item of the list", i + 1));
        label->SetFontSize(40);
        label->SetAlignment(TextAnchor::MiddleLeft);
    }
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    return {scroll, content};
}

// Scrolls back and forth through the list, a little every frame.
void Scroll(Scene& scene, int64_t frame) {
    // One trip there and back takes 600 frames, 10 s at this step. The position is 1 at frame 0,
    // 0.5 at frame 150, 0 at frame 300 and 1 again at frame 600, so the wrap causes no jump.
    const float t = static_cast<float>(frame % 600) / 600.0f;
    scene.scroll->SetVerticalNormalizedPosition(0.5f + 0.5f * std::cos(t * 2 * kPi));
}

// The null device is passed twice, as the backend and as null, because the loop needs its
// ClearRecords. The GL run passes a context instead and leaves null empty. Both devices belong to
// the caller and so outlive the runtime made here.
void Run(benchmark::State& state, RenderBackend& backend, GraphicsContext* context, bool relayout,
         NullBackend* null) {
    Resources::SetRoot(QM_BENCH_RESOURCE_DIR);
    auto runtime = std::make_unique<Runtime>();
    Graphics::Current().Install(backend, context, kScreen);
    Scene scene = Build();
    runtime->StepFrames(10, kFrame); // warm: layouts, meshes and glyphs exist
    int64_t frame = 0;
    uint64_t draws = 0, items = 0;
    for (auto _ : state) {
        Scroll(scene, frame++);
        if (relayout) {
            // Marked before the step, so that the rebuild falls into the frame being timed.
            LayoutRebuilder::MarkLayoutForRebuild(scene.content);
        }
        runtime->Step(kFrame);
        if (context) {
            context->Present();
        }
        // Read after the step, when the last frame is the one just drawn. The sums are divided by
        // the iterations further down: 10000 draws over 500 iterations show as 20.
        draws += Graphics::Current().LastFrame().drawCalls;
        items += Graphics::Current().LastFrame().sprites;
        if (null) {
            // The device records what it is given, so without this the records would pile up over
            // the whole run.
            null->ClearRecords();
        }
    }
    state.counters["draws"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
    state.counters["items"] =
        benchmark::Counter(static_cast<double>(items), benchmark::Counter::kAvgIterations);
    // The scene's pointers end here. The counters above hold plain numbers and do not need the
    // runtime any more.
    runtime.reset();
}

void BM_ScrollFrame(benchmark::State& state) {
    NullBackend backend(kScreen);
    Run(state, backend, nullptr, false, &backend);
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

void BM_ScrollFrameRelayout(benchmark::State& state) {
    NullBackend backend(kScreen);
    Run(state, backend, nullptr, true, &backend);
}
BENCHMARK(BM_ScrollFrameRelayout)->Unit(benchmark::kMillisecond);

void BM_ScrollFrameGl(benchmark::State& state) {
    GraphicsOptions options;
    options.headless = true;
    options.width = kScreen.width;
    options.height = kScreen.height;
    std::string error;
    // The context stays in this function so that it is still there when Run takes its runtime
    // down.
    std::unique_ptr<GraphicsContext> context = GraphicsContext::Create(options, &error);
    if (!context) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    Run(state, context->Backend(), context.get(), false, nullptr);
}
BENCHMARK(BM_ScrollFrameGl)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
