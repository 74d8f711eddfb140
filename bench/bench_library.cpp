// bench_library [FRAMES]
//
// The level library on the main scene's UI root with 500 regular levels (250 rows of two cards), offscreen
// at 1080 x 1920 on the null device with a fixed 1/60 s step, the player flinging the list up and down: each
// fling sets the list's velocity, and the next one starts once the glide has nearly stopped or hit an end,
// so rows are recycled and refilled all along. The downloader is live (previews are asked of it as in the
// game; none is on disk, so each card's picture stays pending). FRAMES: the measured frames after the
// library has filled (default 1200). Prints one line:
//   RESULT cards=.. frames=.. main_cpu_ms=.. max_frame_ms=.. allocs_per_frame=.. rows_refilled=..
// main_cpu_ms: the main thread's CPU per frame (update, layout, the canvas's meshes and draw lists; the
// device's own calls are left out); allocs_per_frame: heap allocations of the main thread per measured frame
// outside the device; allocs_per_still_frame: the same over the frames in which no row was refilled;
// rows_refilled: the rows the list moved and the library refilled during the measured frames.
// QM_BENCH_TRACE_ALLOCS prints a backtrace of every counted allocation. The counting operator new
// (AllocationCounter.cpp) pairs with free(): GCC cannot see that through inlined allocators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "content/DLCLoader.h"
#include "content/LevelStatusManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/state/IConfigsManager.h"
#include "core/wiring/GameComponents.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ChooseLevelScreenV2.h"
#include "ui/UIManager.h"
#include "ui/toolkit/CarouselScrollView.h"
#include "ui/toolkit/ScrollWidgets.h"

namespace {

double ThreadCpuMs();

// The null device, its calls left out of the figures: neither their time nor their allocations count.
class QuietBackend final : public engine::RenderBackend {
public:
    explicit QuietBackend(engine::RenderBackend& inner) : m_inner(inner) {}
    double deviceMs = 0;
    const char* Name() const override { return m_inner.Name(); }
    engine::TextureHandle CreateTexture(int w, int h, engine::PixelFormat f, engine::TextureSettings st,
                                        const uint8_t* px) override {
        Quiet q(*this);
        return m_inner.CreateTexture(w, h, f, st, px);
    }
    void UpdateTexture(engine::TextureHandle t, engine::IntRect r, const uint8_t* px) override {
        Quiet q(*this);
        m_inner.UpdateTexture(t, r, px);
    }
    void SetTextureSettings(engine::TextureHandle t, engine::TextureSettings st) override {
        Quiet q(*this);
        m_inner.SetTextureSettings(t, st);
    }
    void DestroyTexture(engine::TextureHandle t) override {
        Quiet q(*this);
        m_inner.DestroyTexture(t);
    }
    engine::ShaderHandle CreateShader(const engine::ShaderSource& src, std::string* e) override {
        Quiet q(*this);
        return m_inner.CreateShader(src, e);
    }
    int UniformSlot(engine::ShaderHandle sh, std::string_view n) override {
        return m_inner.UniformSlot(sh, n);
    }
    void DestroyShader(engine::ShaderHandle sh) override { m_inner.DestroyShader(sh); }
    engine::RenderTargetHandle CreateRenderTarget(int w, int h, engine::TextureSettings st,
                                                  engine::TextureHandle* c) override {
        Quiet q(*this);
        return m_inner.CreateRenderTarget(w, h, st, c);
    }
    void DestroyRenderTarget(engine::RenderTargetHandle r) override { m_inner.DestroyRenderTarget(r); }
    engine::IntSize TargetSize(engine::RenderTargetHandle r) override { return m_inner.TargetSize(r); }
    void BeginPass(const engine::PassDesc& pass) override {
        Quiet q(*this);
        m_inner.BeginPass(pass);
    }
    void SetGeometry(std::span<const engine::SpriteVertex> v, std::span<const uint32_t> i) override {
        Quiet q(*this);
        m_inner.SetGeometry(v, i);
    }
    void Draw(const engine::DrawCall& call) override {
        ++draws;
        Quiet q(*this);
        m_inner.Draw(call);
    }
    void Finish() override {
        Quiet q(*this);
        m_inner.Finish();
    }
    std::vector<uint8_t> ReadPixels(engine::RenderTargetHandle r, engine::IntRect region) override {
        return m_inner.ReadPixels(r, region);
    }
    long long draws = 0;

private:
    struct Quiet {
        QuietBackend& b;
        bool counting;
        double start;
        explicit Quiet(QuietBackend& backend)
            : b(backend), counting(t_countAllocations), start(ThreadCpuMs()) {
            t_countAllocations = false;
        }
        ~Quiet() {
            t_countAllocations = counting;
            b.deviceMs += ThreadCpuMs() - start;
        }
    };
    engine::RenderBackend& m_inner;
};

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kStep = 1.0 / 60.0;
constexpr int kCards = 500;
constexpr float kFlingSpeed = 9000; // canvas units per second

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class BenchConfigs final : public IConfigsManager {
public:
    ::GameConfig config;
    std::vector<LevelDiffPtr> regular;
    bool NeedUpdateCohort() override { return false; }
    const std::vector<LevelDiffPtr>& RegularLevelsDiffs() const override { return regular; }
    ::GameConfig* GameConfig() override { return &config; }
    void InitConfigs() override {}
    void InitLevels() override {}
    LevelDiffPtr GetLevelDiffConfig(LevelTypes, int) override { return nullptr; }
    std::string GetSceneNameByLevel(LevelTypes, int lvl) override {
        return "name_level_" + std::to_string(lvl);
    }
    int GetLevelBySceneName(const std::string&, LevelTypes) override { return 0; }
};

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1200;
    if (argc > 2 || frames <= 0) {
        std::fprintf(stderr, "usage: bench_library [FRAMES]\n");
        return 2;
    }
    engine::Log::SetMinimumType(engine::LogType::Warning);
    engine::Resources::SetRoot(QM_BENCH_RESOURCE_DIR);
    auto preferences = engine::PreferenceStore::OpenInMemory();
    engine::PreferenceStore::SetCurrent(preferences.get());
    engine::NullBackend device({kWidth, kHeight});
    QuietBackend backend(device);
    long long refilled = 0;
    {
        engine::Runtime runtime;
        engine::Graphics::Current().Install(backend, nullptr, {kWidth, kHeight});
        engine::Input::SetScreen({kWidth, kHeight}, 420);
        engine::InstallInput(runtime);
        RegisterGameComponents();
        InstallGameContracts();

        BenchConfigs configs;
        configs.config.MaxLoopLevel = kCards;
        for (int i = 1; i <= kCards; ++i) {
            auto d = std::make_shared<LevelDiff>();
            d->lvl = i;
            d->scene = "name_level_" + std::to_string(i);
            configs.regular.push_back(d);
        }
        GlobalGameData::SetConfigManager(&configs);
        // Half the levels done, their one-time animations seen.
        using Status = quillmoor::ui::ChooseLevelScreenLevelPreviewStatuses;
        for (int i = 1; i <= kCards / 2; ++i) {
            quillmoor::content::LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, i,
                                                                         Status::Completed);
            Saves::SetInt(engine::Format("savedata_preview_complete_anim_showed_{0}", i), 1);
            Saves::SetInt(engine::Format("savedata_preview_active_anim_showed_{0}", i), 1);
        }
        GlobalGameData::SetAchievedLevel(kCards / 2 + 1);

        engine::GameObject::Create("DLCLoader")->AddComponent<quillmoor::content::DLCLoader>();
        engine::GameObject* root = engine::Templates::Instantiate("prefabs/UIRoot");
        if (!root) {
            std::fprintf(stderr, "no UI root: %s\n", engine::Templates::LastError().c_str());
            return 1;
        }
        runtime.Step(kStep);
        bool ready = false;
        quillmoor::ui::UIManager::ShowChooseLevelScreen(
            1, [&ready] { ready = true; }, nullptr);
        for (int i = 0; i < 300 && !ready; ++i) {
            runtime.Step(kStep);
        }
        quillmoor::ui::ChooseLevelScreenV2* library = quillmoor::ui::UIManager::ChooseLevelScreen();
        if (!ready || !library) {
            std::fprintf(stderr, "the library did not fill\n");
            return 1;
        }
        quillmoor::ui::CarouselScrollViewDependOnParentScrollRect* list = library->scrollView.Get();
        list->OnElementChangedEvent.Add(
            [&refilled](quillmoor::ui::ICarouselScrollViewElementPublic*) { ++refilled; });
        auto* inner = list->GetGameObject()->GetComponent<engine::ScrollRect>();
        auto* outer = root->GetComponentInChildren<quillmoor::ui::UIScrollRect2>();
        outer->SetVerticalNormalizedPosition(0); // the outer view at its end: the list itself scrolls
        for (int i = 0; i < 60; ++i) {
            runtime.Step(kStep);
        }
        // +1 down the list (the content moves up: its y and the velocity grow), -1 back up.
        float direction = 1;
        auto fling = [&] {
            const float p = inner->VerticalNormalizedPosition();
            const bool stopped = std::abs(inner->Velocity().y) < 300;
            if (stopped || p <= 0.001f || p >= 0.999f) {
                if (p <= 0.001f) {
                    direction = -1;
                } else if (p >= 0.999f) {
                    direction = 1;
                }
                inner->SetVelocity({0, direction * kFlingSpeed});
            }
        };
        for (int i = 0; i < 60; ++i) { // warm-up
            fling();
            runtime.Step(kStep);
        }
        refilled = 0;
        t_traceAllocations = std::getenv("QM_BENCH_TRACE_ALLOCS") != nullptr;
        double total = 0;
        double worst = 0;
        long long stillFrames = 0;
        long long stillAllocations = 0;
        const long long drawsBefore = backend.draws;
        for (int i = 0; i < frames; ++i) {
            fling();
            const long long refilledBefore = refilled;
            const long long allocationsBefore = g_allocations.load();
            const double deviceBefore = backend.deviceMs;
            const double start = ThreadCpuMs();
            t_countAllocations = true;
            runtime.Step(kStep);
            t_countAllocations = false;
            const double spent = ThreadCpuMs() - start - (backend.deviceMs - deviceBefore);
            total += spent;
            worst = std::max(worst, spent);
            if (refilled == refilledBefore) {
                ++stillFrames;
                stillAllocations += g_allocations.load() - allocationsBefore;
            }
        }
        std::printf("RESULT cards=%d frames=%d main_cpu_ms=%.3f max_frame_ms=%.3f allocs_per_frame=%.2f "
                    "allocs_per_still_frame=%.2f rows_refilled=%lld draws_per_frame=%.1f\n",
                    kCards, frames, total / frames, worst, static_cast<double>(g_allocations.load()) / frames,
                    stillFrames ? static_cast<double>(stillAllocations) / stillFrames : 0.0, refilled,
                    static_cast<double>(backend.draws - drawsBefore) / frames);
        GlobalGameData::SetConfigManager(nullptr);
    }
    engine::PreferenceStore::SetCurrent(nullptr);
    return 0;
}
