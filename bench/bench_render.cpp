// Renderer micro-benchmarks: 2,000 sprites across three materials (the default sprite material and
// per-sprite copies of the circle reveal and the dissolve, their progress animated every frame), as
// many scenes draw them.
//   BM_Sprites3Materials_NoDevice: batching alone, into a backend that does nothing.
//   BM_Sprites3Materials_Gl: the same at 1080x1920 offscreen on GL, with the main thread's CPU time split
//   into time inside the backend (GL driver) and outside it (simulation, material updates, batching).
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Runs the same Scene through SpriteBatcher over one of two backends. DiscardBackend drops the
// calls and only counts them, which leaves the caller's cost; TimingBackend forwards them to the
// real device and adds up the CPU time spent there. Backend, loaded library, scene and batcher are
// built in that order, since each later one uses the earlier ones, and are destroyed in reverse.
// Each iteration then moves the sprites, animates their materials and submits them, and the
// counters are filled in after the loop.
constexpr int kSprites = 2000;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSortingOrders = 3;
constexpr float kStep = 1.0f / 60.0f;

// This clock runs only while the calling thread is on a CPU, so time spent blocked and work done
// by other threads, a driver's included, do not count. A reading of 2 s and 500,000 ns gives
// 2000.5 ms.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Accepts everything and does nothing: what remains is the caller's own cost.
class DiscardBackend final : public RenderBackend {
public:
    const char* Name() const override { return "discard"; }
    TextureHandle CreateTexture(int, int, PixelFormat, TextureSettings, const uint8_t*) override {
        // Textures, shaders and render targets draw their ids from one counter that starts at 1,
        // so no two handles share a value and none is 0.
        return TextureHandle{m_next++};
    }
    void UpdateTexture(TextureHandle, IntRect, const uint8_t*) override {}
    void SetTextureSettings(TextureHandle, TextureSettings) override {}
    void DestroyTexture(TextureHandle) override {}
    ShaderHandle CreateShader(const ShaderSource&, std::string*) override { return ShaderHandle{m_next++}; }
    int UniformSlot(ShaderHandle, std::string_view) override { return 0; }
    void DestroyShader(ShaderHandle) override {}
    RenderTargetHandle CreateRenderTarget(int, int, TextureSettings, TextureHandle* color) override {
        *color = TextureHandle{m_next++};
        return RenderTargetHandle{m_next++};
    }
    void DestroyRenderTarget(RenderTargetHandle) override {}
    IntSize TargetSize(RenderTargetHandle) override { return {kWidth, kHeight}; }
    void BeginPass(const PassDesc&) override { ++m_counters.passes; }
    void SetGeometry(std::span<const SpriteVertex> v, std::span<const uint32_t>) override {
        m_counters.vertices += static_cast<uint32_t>(v.size());
    }
    void Draw(const DrawCall& call) override {
        ++m_counters.drawCalls;
        m_counters.indices += call.indexCount;
    }
    void Finish() override {}
    std::vector<uint8_t> ReadPixels(RenderTargetHandle, IntRect) override { return {}; }

private:
    uint32_t m_next = 1;
};

// Forwards to a backend and adds up the main thread's CPU time spent inside the calls of a frame.
class TimingBackend final : public RenderBackend {
public:
    explicit TimingBackend(RenderBackend& inner) : m_inner(inner) {}
    double InsideMs() const { return m_insideMs; }
    // Adds the CPU time of one call to a running total that is never reset, so callers subtract
    // two InsideMs readings. Calls must not nest, or the inner span would be counted twice.
    // Creation, destruction, texture settings, uniform lookups and read-back are forwarded untimed
    // and so fall on the outside share if they happen during a measured frame.
    template <class F> void Timed(F&& f) {
        const double start = ThreadCpuMs();
        f();
        m_insideMs += ThreadCpuMs() - start;
        // The inner backend does the counting, so its counters are copied here after each timed
        // call to keep this wrapper's own in step.
        m_counters = m_inner.Counters();
    }

    const char* Name() const override { return m_inner.Name(); }
    TextureHandle CreateTexture(int w, int h, PixelFormat f, TextureSettings s, const uint8_t* p) override {
        return m_inner.CreateTexture(w, h, f, s, p);
    }
    void UpdateTexture(TextureHandle t, IntRect r, const uint8_t* p) override {
        Timed([&] { m_inner.UpdateTexture(t, r, p); });
    }
    void SetTextureSettings(TextureHandle t, TextureSettings s) override { m_inner.SetTextureSettings(t, s); }
    void DestroyTexture(TextureHandle t) override { m_inner.DestroyTexture(t); }
    ShaderHandle CreateShader(const ShaderSource& s, std::string* e) override {
        return m_inner.CreateShader(s, e);
    }
    int UniformSlot(ShaderHandle s, std::string_view n) override { return m_inner.UniformSlot(s, n); }
    void DestroyShader(ShaderHandle s) override { m_inner.DestroyShader(s); }
    RenderTargetHandle CreateRenderTarget(int w, int h, TextureSettings s, TextureHandle* c) override {
        return m_inner.CreateRenderTarget(w, h, s, c);
    }
    void DestroyRenderTarget(RenderTargetHandle t) override { m_inner.DestroyRenderTarget(t); }
    IntSize TargetSize(RenderTargetHandle t) override { return m_inner.TargetSize(t); }
    void BeginPass(const PassDesc& p) override {
        Timed([&] { m_inner.BeginPass(p); });
    }
    void SetGeometry(std::span<const SpriteVertex> v, std::span<const uint32_t> i) override {
        Timed([&] { m_inner.SetGeometry(v, i); });
    }
    void Draw(const DrawCall& c) override {
        Timed([&] { m_inner.Draw(c); });
    }
    void Finish() override {
        Timed([&] { m_inner.Finish(); });
    }
    std::vector<uint8_t> ReadPixels(RenderTargetHandle t, IntRect r) override {
        return m_inner.ReadPixels(t, r);
    }

private:
    RenderBackend& m_inner;
    double m_insideMs = 0;
};

// Sprites, their per-sprite material copies, and one frame of simulation and submission.
class Scene {
public:
    // The library must have run LoadAll already, because its materials are fetched and copied
    // here. Everything is derived from the sprite index without random numbers, so each run starts
    // from the same scene.
    Scene(RenderBackend& backend, MaterialLibrary& library) {
        // 32 x 32 texels of four bytes, all 255: opaque white.
        std::vector<uint8_t> pixels(32 * 32 * 4, 255);
        m_texture = Texture::FromPixels(backend, 32, 32, PixelFormat::RGBA8, pixels.data());
        m_sprite = Sprite(m_texture, {0, 0, 32, 32});
        m_plain = library.Get(MaterialLibrary::kDefaultSprite);
        for (int i = 0; i < kSprites; ++i) {
            Item item;
            // Spreads the sprites over x from -5 to 5 and y from -9.5 to 9.5. Sprite 30, for
            // example, has 11.1 mod 10 - 5 = -3.9 for x and 15.9 - 9.5 = 6.4 for y.
            item.position = {std::fmod(i * 0.37f, 10.0f) - 5.0f, std::fmod(i * 0.53f, 19.0f) - 9.5f};
            item.velocity = {std::sin(i * 1.3f), std::cos(i * 0.7f)};
            // Materials alternate by index: remainder 0 keeps the shared default, 1 gets its own
            // circle mask and 2 its own dissolve. That makes 667, 667 and 666 sprites, so 1,333
            // separate copies. The sprite rectangle never changes and is set once here rather than
            // in every frame.
            if (i % 3 == 1) {
                item.material = library.Instantiate(MaterialLibrary::kCircleMask);
                item.material->SetVector("_UsedSpriteRect", m_sprite.UsedSpriteRect());
            } else if (i % 3 == 2) {
                item.material = library.Instantiate(MaterialLibrary::kDissolveAndLinearDodge);
                item.material->SetVector("_UsedSpriteRect", m_sprite.UsedSpriteRect());
            }
            m_items.push_back(std::move(item));
        }
        // Half the target's height in world units, so one sprite pixel covers one target pixel.
        m_camera.orthographicSize = kHeight / 2.0f / Sprite::kDefaultPixelsPerUnit;
    }

    // One full frame: the camera pass is opened, every sprite is moved and submitted, and the pass
    // is closed. The frame number drives only the animation; positions build up from call to call.
    void Frame(SpriteBatcher& batcher, int frame) {
        // Ids looked up once, as an effect component keeps them.
        static const int kRadiusX = Material::PropertyToId("_RadiusX");
        static const int kRadiusY = Material::PropertyToId("_RadiusY");
        static const int kLevel = Material::PropertyToId("_Level");
        // Swings between 0 and 1, starting at 0.5 for frame 0 and repeating about every 126
        // frames. The radii therefore reach up to 1.4, while the dissolve level stays within 0 to
        // 1.
        const float progress = 0.5f + 0.5f * std::sin(frame * 0.05f);
        batcher.BeginFrame();
        batcher.BeginCamera(m_camera, {});
        for (size_t i = 0; i < m_items.size(); ++i) {
            Item& item = m_items[i];
            // A fixed step instead of real time, so the nth frame has the same positions however
            // fast the machine is.
            item.position += item.velocity * kStep;
            if (item.material && i % 3 == 1) {
                item.material->SetFloat(kRadiusX, progress * 1.4f);
                item.material->SetFloat(kRadiusY, progress * 1.4f);
            } else if (item.material) {
                item.material->SetFloat(kLevel, progress);
            }
            const Material& material = item.material ? *item.material : *m_plain;
            // The sort order splits the indices into three consecutive blocks by integer division:
            // 0 to 666 give 0, 667 to 1333 give 1 (667 * 3 / 2000), and 1334 to 1999 give 2. All
            // three materials occur within each block.
            batcher.DrawSprite(m_sprite, Mat4::Translate({item.position.x, item.position.y, 0}),
                               Color::White(), material,
                               SpriteBatcher::SortKey(0, static_cast<int>(i) * kSortingOrders / kSprites));
        }
        batcher.EndPass();
    }

private:
    struct Item {
        Vec2 position, velocity;
        std::shared_ptr<Material> material; // null: the shared default material
    };
    std::shared_ptr<Texture> m_texture;
    Sprite m_sprite;
    std::shared_ptr<Material> m_plain;
    std::vector<Item> m_items;
    CameraView m_camera;
};

void BM_Sprites3Materials_NoDevice(benchmark::State& state) {
    Log::SetMinimumType(LogType::Warning);
    DiscardBackend backend;
    MaterialLibrary library(backend, QM_BENCH_RESOURCE_DIR);
    library.LoadAll();
    Scene scene(backend, library);
    SpriteBatcher batcher(backend);
    int frame = 0;
    for (auto _ : state) {
        scene.Frame(batcher, frame++);
    }
    state.counters["draws"] = batcher.FrameStats().drawCalls;
}
BENCHMARK(BM_Sprites3Materials_NoDevice)->Unit(benchmark::kMillisecond);

void BM_Sprites3Materials_Gl(benchmark::State& state) {
    Log::SetMinimumType(LogType::Warning);
    GraphicsOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::string error;
    auto context = GraphicsContext::Create(options, &error);
    if (!context) {
        // Without a GL context the benchmark is reported as skipped, and it must return before the
        // loop.
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    // Library, scene and batcher all get the wrapper rather than the context's own backend; calls
    // that went around it would be missing from the driver share.
    TimingBackend backend(context->Backend());
    MaterialLibrary library(backend, QM_BENCH_RESOURCE_DIR);
    library.LoadAll();
    Scene scene(backend, library);
    SpriteBatcher batcher(backend);
    int frame = 0;
    for (int warm = 0; warm < 10; ++warm) { // shader variants are built on first use
        scene.Frame(batcher, frame++);
        backend.Finish();
    }
    // Both baselines are taken after the warm-up, which leaves its frames and shader builds out of
    // the averages.
    const double insideStart = backend.InsideMs();
    const double cpuStart = ThreadCpuMs();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.Frame(batcher, frame++);
        // Present is called on the context and does not pass through the wrapper, so it is timed
        // by hand to count as driver time.
        backend.Timed([&] { context->Present(); });
        backend.Finish();
        ++frames;
    }
    // Averages per frame: 2000 ms of thread time over 500 frames is 4 ms, and with 600 ms of it
    // inside the backend the split is 1.2 ms driver and 2.8 ms outside.
    const double mainCpu = (ThreadCpuMs() - cpuStart) / static_cast<double>(frames);
    const double inside = (backend.InsideMs() - insideStart) / static_cast<double>(frames);
    state.counters["draws"] = batcher.FrameStats().drawCalls;
    state.counters["main_cpu_ms"] = mainCpu;
    state.counters["driver_cpu_ms"] = inside;
    state.counters["outside_driver_cpu_ms"] = mainCpu - inside;
}
BENCHMARK(BM_Sprites3Materials_Gl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
