// bench_gameplay [SCENE] [FRAMES]
//
// One level on the real play screen (the gameplay test driver's cameras, frame, strip and drag layer),
// offscreen at 1080 x 1920 with a fixed 1/60 s step, with every effect of the level running at once: the
// start curtain dissolving, every sketch dissolving in, half of the items in their circular reveal, the
// background's final reveal, and an item lifted out of the strip following a finger that circles over the
// picture. SCENE is a scene name, looked up in the packaged bundles and then in this build's content-server
// tree, or a bundle path (default name_level_30, a level of 25 items); FRAMES the measured frames after one
// second of warm-up (default 600). Prints one line:
//   RESULT scene=.. items=.. frames=.. main_cpu_ms=.. draws=.. max_draws_per_material=.. allocs_per_frame=..
// main_cpu_ms: the main thread's CPU per frame outside the GL driver (the thread CPU spent inside the device
// calls is taken off); draws: draw calls per frame; max_draws_per_material: the most draw calls one material
// on one texture (shader, uniform values and main texture alike) took in any measured frame;
// allocs_per_frame: heap allocations of the main thread per measured frame. A second line gives the main
// thread's CPU per frame with the driver's share. QM_BENCH_SCREENSHOT=file.png keeps the last frame,
// QM_BENCH_DEBUG lists the last frame's draw calls, QM_BENCH_TRACE_ALLOCS prints a backtrace of every
// counted allocation.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "AllocationCounter.h"
#include "core/state/GlobalGameData.h"
#include "core/wiring/GameComponents.h"
#include "core/wiring/GameplayTestDriver.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screenshot.h"
#include "gameplay/GameItem.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"

using namespace quillmoor::gameplay;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kStep = 1.0 / 60.0;
constexpr int kWarmupFrames = 60;
constexpr const char* kDefaultScene = "name_level_30";

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The GL device with the time of every call taken and the draw calls counted per material and texture.
class MeasuredBackend final : public engine::RenderBackend {
public:
    explicit MeasuredBackend(engine::RenderBackend& inner) : m_inner(inner) {}

    double driverMs = 0;
    int draws = 0;
    int maxPerMaterial = 0;
    bool traceDraws = false;

    void Reserve() { m_perState.reserve(256); }

    void BeginFrame() {
        draws = 0;
        m_perState.clear(); // keeps its storage: no allocation per frame of its own
    }
    void EndFrame() {
        for (auto& [key, count] : m_perState) {
            maxPerMaterial = std::max(maxPerMaterial, count);
        }
    }

    const char* Name() const override { return m_inner.Name(); }
    engine::TextureHandle CreateTexture(int w, int h, engine::PixelFormat f, engine::TextureSettings s,
                                        const uint8_t* px) override {
        Timer t(*this);
        return m_inner.CreateTexture(w, h, f, s, px);
    }
    void UpdateTexture(engine::TextureHandle tex, engine::IntRect r, const uint8_t* px) override {
        Timer t(*this);
        m_inner.UpdateTexture(tex, r, px);
    }
    void SetTextureSettings(engine::TextureHandle tex, engine::TextureSettings s) override {
        Timer t(*this);
        m_inner.SetTextureSettings(tex, s);
    }
    void DestroyTexture(engine::TextureHandle tex) override {
        Timer t(*this);
        m_inner.DestroyTexture(tex);
    }
    engine::ShaderHandle CreateShader(const engine::ShaderSource& s, std::string* e) override {
        Timer t(*this);
        return m_inner.CreateShader(s, e);
    }
    int UniformSlot(engine::ShaderHandle s, std::string_view n) override { return m_inner.UniformSlot(s, n); }
    void DestroyShader(engine::ShaderHandle s) override { m_inner.DestroyShader(s); }
    engine::RenderTargetHandle CreateRenderTarget(int w, int h, engine::TextureSettings s,
                                                  engine::TextureHandle* c) override {
        Timer t(*this);
        return m_inner.CreateRenderTarget(w, h, s, c);
    }
    void DestroyRenderTarget(engine::RenderTargetHandle r) override { m_inner.DestroyRenderTarget(r); }
    engine::IntSize TargetSize(engine::RenderTargetHandle r) override { return m_inner.TargetSize(r); }
    void BeginPass(const engine::PassDesc& pass) override {
        Timer t(*this);
        m_inner.BeginPass(pass);
    }
    void SetGeometry(std::span<const engine::SpriteVertex> v, std::span<const uint32_t> i) override {
        Timer t(*this);
        m_inner.SetGeometry(v, i);
    }
    void Draw(const engine::DrawCall& call) override {
        ++draws;
        if (traceDraws) {
            std::fprintf(stderr, "draw shader %llu texture %llu uniforms %zu indices %u\n",
                         static_cast<unsigned long long>(call.shader.id),
                         static_cast<unsigned long long>(call.mainTexture.id), call.uniforms.size(),
                         call.indexCount);
        }
        uint64_t key =
            std::hash<uint64_t>()(call.shader.id) ^ (std::hash<uint64_t>()(call.mainTexture.id) << 1);
        for (const engine::UniformValue& u : call.uniforms) {
            uint64_t h = static_cast<uint64_t>(u.slot) * 1099511628211ull;
            for (float f : u.v) {
                uint32_t bits = 0;
                std::memcpy(&bits, &f, sizeof bits);
                h = (h ^ bits) * 1099511628211ull;
            }
            h ^= u.texture.id;
            key = (key ^ h) * 1099511628211ull;
        }
        auto it =
            std::find_if(m_perState.begin(), m_perState.end(), [key](auto& e) { return e.first == key; });
        if (it == m_perState.end()) {
            m_perState.emplace_back(key, 1);
        } else {
            ++it->second;
        }
        Timer t(*this);
        m_inner.Draw(call);
    }
    void Finish() override {
        Timer t(*this);
        m_inner.Finish();
    }
    std::vector<uint8_t> ReadPixels(engine::RenderTargetHandle r, engine::IntRect region) override {
        return m_inner.ReadPixels(r, region);
    }

private:
    struct Timer {
        MeasuredBackend& b;
        double start;
        explicit Timer(MeasuredBackend& backend) : b(backend), start(ThreadCpuMs()) {}
        ~Timer() { b.driverMs += ThreadCpuMs() - start; }
    };
    engine::RenderBackend& m_inner;
    std::vector<std::pair<uint64_t, int>> m_perState;
};

std::string FindScene(const std::string& scene) {
    if (std::filesystem::exists(scene)) {
        return scene;
    }
    for (const std::string& root : {std::string(QM_BENCH_RESOURCE_DIR) + "/bundles/scenes/",
                                    std::string(QM_BENCH_CONTENT_DIR) + "/scenes/"}) {
        if (std::filesystem::exists(root + scene)) {
            return root + scene;
        }
    }
    return {};
}

int Usage() {
    std::fprintf(stderr, "usage: bench_gameplay [SCENE] [FRAMES]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::string sceneName = argc > 1 ? argv[1] : kDefaultScene;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
    if (argc > 3 || frames <= 0) {
        return Usage();
    }
    const std::string scenePath = FindScene(sceneName);
    if (scenePath.empty()) {
        std::fprintf(stderr, "no scene bundle %s (build the content_server_tree target for levels past 3)\n",
                     sceneName.c_str());
        return 1;
    }
    engine::Log::SetMinimumType(engine::LogType::Warning);
    engine::Resources::SetRoot(QM_BENCH_RESOURCE_DIR);
    auto preferences = engine::PreferenceStore::OpenInMemory();
    engine::PreferenceStore::SetCurrent(preferences.get());

    engine::GraphicsOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    auto context = engine::GraphicsContext::Create(options, &error);
    if (!context) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    MeasuredBackend backend(context->Backend());
    backend.Reserve();
    int result = 0;
    {
        engine::Runtime runtime;
        engine::Graphics::Current().Install(backend, context.get(), {kWidth, kHeight});
        engine::Input::SetScreen({kWidth, kHeight}, 420);
        engine::InstallInput(runtime);
        RegisterGameComponents();

        GameplayTestDriver::Options driverOptions;
        driverOptions.sceneBundlePath = scenePath;
        driverOptions.logLayout = false;
        GameplayTestDriver* driver = GameplayTestDriver::Build(driverOptions);
        if (!driver) {
            std::fprintf(stderr, "the level %s could not be played\n", scenePath.c_str());
            return 1;
        }
        for (int i = 0; i < 600 && !driver->Ready(); ++i) {
            runtime.Step(kStep);
        }
        GameSceneManager* scene = driver->Scene();
        ItemsListPanelUI* strip = driver->Strip();
        const int items = scene->AllItemsCount();

        // Every effect at once, each long enough to outlast the measurement.
        const float longRun = static_cast<float>(2 * (frames + kWarmupFrames + 300) * kStep);
        driver->Curtain()->Reinit(false, engine::Color::White(), {1, 0.96f, 0.78f, 1},
                                  {0.82f, 0.74f, 0.96f, 1}, 0.08f, 0.7f, 1.0f);
        driver->Curtain()->HideAnim(longRun, nullptr);
        std::vector<GameItem*> games;
        for (GameItem* item : scene->itemsList) {
            if (IsSketchType(item->CurType())) {
                item->InitSketchItem();
                item->DissolveFx()->ShowAnimDissolve(0.6f, longRun, nullptr);
            } else if (item->CurType() == ItemTypes::Game) {
                games.push_back(item);
            }
        }
        // A quarter of the items found before (plain sprites), a quarter revealing, the rest in the strip.
        std::vector<std::string> inStrip;
        for (ItemsListPanelUIElement* element : strip->Elements()) {
            inStrip.push_back(element->ItemName());
        }
        const size_t quarter = inStrip.size() / 4;
        std::vector<std::string> outOfStrip(inStrip.begin() + 1, inStrip.begin() + 1 + 2 * quarter);
        for (size_t i = 1; i <= quarter; ++i) {
            scene->MatchItem(inStrip[i]);
        }
        strip->RestoreData(outOfStrip);
        strip->ShowStartAnim(nullptr);
        for (int i = 0; i < 150; ++i) {
            runtime.Step(kStep);
        }
        for (size_t i = quarter + 1; i <= 2 * quarter; ++i) {
            auto* item = dynamic_cast<GameItem*>(scene->GetActiveItemByName(inStrip[i]));
            item->GetGameObject()->SetActive(true);
            item->CircleFx()->ShowAnimAndDestroyMat(longRun, nullptr);
        }
        for (GameItem* item : scene->itemsList) {
            if (item->CurType() == ItemTypes::BG) {
                item->ShowFinalAnim(longRun, nullptr);
            }
        }
        // The drag: lift the element of slot 0 and circle over the picture, away from its item's place.
        const engine::Vec2 slot = driver->SlotScreenPos(0);
        const engine::Vec2 liftPoint{slot.x, slot.y + GameplayTestDriver::kLiftRise};
        const std::string dragged = strip->Elements().front()->ItemName();
        const engine::Vec2 place = driver->ItemScreenPos(dragged);
        const engine::Rect frame = driver->PlayFrameScreenRect();
        const engine::Vec2 centre{place.x < frame.x + frame.width / 2 ? frame.x + frame.width * 0.75f
                                                                      : frame.x + frame.width * 0.25f,
                                  frame.y + frame.height * 0.5f};
        engine::Input::InjectPointer(engine::Input::PointerAction::Down, slot);
        runtime.Step(kStep);
        engine::Input::InjectPointer(engine::Input::PointerAction::Move, liftPoint);
        runtime.Step(kStep);
        if (!strip->IsLifted()) {
            std::fprintf(stderr, "the element of slot 0 was not lifted (tracking %d)\n", strip->IsTracking());
            return 1;
        }
        auto fingerAt = [&](int frame) {
            const float a = static_cast<float>(frame) * 0.03f;
            return driver->FingerPointForPicture({centre.x + 150 * std::cos(a), centre.y + 150 * std::sin(a)},
                                                 liftPoint);
        };

        double mainStart = 0, driverStart = 0;
        long long drawsTotal = 0;
        for (int f = 0; f < kWarmupFrames + frames; ++f) {
            if (f == kWarmupFrames) {
                mainStart = ThreadCpuMs();
                driverStart = backend.driverMs;
                backend.maxPerMaterial = 0;
                g_allocations = 0;
                t_countAllocations = true;
                t_traceAllocations = std::getenv("QM_BENCH_TRACE_ALLOCS") != nullptr;
            }
            engine::Input::InjectPointer(engine::Input::PointerAction::Move, fingerAt(f));
            backend.traceDraws = f + 1 == kWarmupFrames + frames && std::getenv("QM_BENCH_DEBUG");
            backend.BeginFrame();
            runtime.Step(kStep);
            context->Present();
            backend.Finish();
            backend.EndFrame();
            if (f >= kWarmupFrames) {
                drawsTotal += backend.draws;
            }
        }
        t_countAllocations = false;
        const double mainWithDriverMs = (ThreadCpuMs() - mainStart) / frames;
        const double mainMs = mainWithDriverMs - (backend.driverMs - driverStart) / frames;
        if (!strip->IsLifted() || driver->FoundCount() != 0) {
            std::fprintf(stderr, "warning: the drag ended or matched during the run\n");
            result = 1;
        }
        if (std::getenv("QM_BENCH_DEBUG")) {
            ItemsListPanelUIElement* e = strip->DraggedElement();
            std::fprintf(stderr, "lifted %d dragged %s curtain active %d level %f\n", strip->IsLifted(),
                         e ? e->ItemName().c_str() : "-", driver->Curtain()->GetGameObject()->ActiveSelf(),
                         driver->Curtain()->Level());
            if (e) {
                const engine::Vec3 w = driver->MainCamera()->WorldToScreenPoint(e->WorldPos());
                std::fprintf(stderr, "picture at %f %f active %d\n", w.x, w.y,
                             e->GetGameObject()->ActiveInHierarchy());
            }
        }
        if (const char* shot = std::getenv("QM_BENCH_SCREENSHOT")) {
            engine::Screenshot::WritePng(backend, {}, shot);
        }
        std::printf(
            "RESULT scene=%s items=%d frames=%d main_cpu_ms=%.3f draws=%.1f max_draws_per_material=%d "
            "allocs_per_frame=%.2f\n",
            std::filesystem::path(scenePath).filename().c_str(), items, frames, mainMs,
            static_cast<double>(drawsTotal) / frames, backend.maxPerMaterial,
            static_cast<double>(g_allocations.load()) / frames);
        std::printf("DETAIL main_cpu_with_driver_ms=%.3f\n", mainWithDriverMs);
    }
    engine::PreferenceStore::SetCurrent(nullptr);
    return result;
}
