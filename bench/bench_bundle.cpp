// Opening and instantiating a typical level scene bundle from the cache, against decoding its pictures.
//
//   BM_RawPngDecode        the bundle's three PNGs decoded one after another (the floor any reader pays)
//   BM_OpenLoadInstantiate the game's path: asynchronous open (read, manifest check, validation) and load
//                          of the scene template with its atlases on the worker pool, texture upload on the
//                          main thread, unload keeping the assets, instantiate; counters split the time
//                          into read/verify/index, inflate, decode, parse (workers) and upload,
//                          instantiate (main thread), and give the ratio of its wall time to the raw
//                          decode (goal: under 1.5)
//   BM_SyncPipeline        the same work on one thread (total CPU cost, no overlap)
//
// Uploads go to an offscreen GL context when one can be made (the null device otherwise). Every frame
// stepped while waiting renders an empty screen, so main_cpu_ms includes that frame work too.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleAsset.h"
#include "engine/content/BundleLoadOperation.h"
#include "engine/content/BundleOpenOperation.h"
#include "engine/content/ContentComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/NullBackend.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kScene = "name_level_1";
constexpr double kFrame = 1.0 / 60.0;
constexpr auto kPoll = std::chrono::microseconds(100); // the main thread's wait between frames

// Stand-ins for the level scene's game components (the real ones are game code).
class StandInComponent final : public Component {
public:
    void VisitFields(FieldVisitor& v) override {
        for (const char* name : {"SceneWidth", "SceneHeight", "itemType", "layer"}) {
            int ignored = 0;
            v.Field(name, ignored);
        }
        std::string text;
        v.Field("itemName", text);
        v.Field("GameLayerGO", m_object);
        v.Field("AnimationLayerGO", m_object);
        v.Field("itemsList", m_components);
    }

private:
    GameObject* m_object = nullptr;
    std::vector<StandInComponent*> m_components;
};

double ThreadCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Environment {
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<NullBackend> nullBackend;
    std::string cachedPath;
    std::vector<std::vector<uint8_t>> pngs;
    double rawDecodeMs = 0;

    Environment() {
        Log::SetMinimumType(LogType::Warning);
        Resources::SetRoot(QM_BENCH_RESOURCE_DIR);
        runtime = std::make_unique<Runtime>();
        RegisterContentComponents();
        ComponentRegistry::Register<StandInComponent>("GameSceneManager");
        ComponentRegistry::Register<StandInComponent>("GameItem");
        GraphicsOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        options.vsync = false;
        std::string error;
        context = GraphicsContext::Create(options, &error);
        if (context) {
            Graphics::Current().Install(context->Backend(), context.get(), {options.width, options.height});
        } else {
            std::fprintf(stderr, "no GL context (%s): uploads go to the null device\n", error.c_str());
            nullBackend = std::make_unique<NullBackend>();
            Graphics::Current().Install(*nullBackend, nullptr, {options.width, options.height});
        }

        // The packaged copy stands in for a downloaded one: a cache folder holds it with its manifest.
        const fs::path source = fs::path(QM_BENCH_RESOURCE_DIR) / "bundles/scenes" / kScene;
        const fs::path cache = fs::temp_directory_path() / "qm_bench_bundle/cache/scenes/regular";
        fs::create_directories(cache);
        fs::copy_file(source, cache / kScene, fs::copy_options::overwrite_existing);
        fs::path sourceManifest = source;
        sourceManifest += ".manifest";
        fs::path cachedManifest = cache / kScene;
        cachedManifest += ".manifest";
        fs::copy_file(sourceManifest, cachedManifest, fs::copy_options::overwrite_existing);
        cachedPath = (cache / kScene).string();
        ReadPngs(source.string());
    }
    ~Environment() {
        runtime.reset(); // before the device
        fs::remove_all(fs::temp_directory_path() / "qm_bench_bundle");
    }

    void ReadPngs(const std::string& path) {
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
        if (!zip) {
            std::fprintf(stderr, "cannot open %s\n", path.c_str());
            return;
        }
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
            std::string name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
            if (!name.ends_with(".png")) {
                continue;
            }
            zip_stat_t st;
            zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
            std::vector<uint8_t> bytes(st.size);
            zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
            zip_fread(f, bytes.data(), bytes.size());
            zip_fclose(f);
            pngs.push_back(std::move(bytes));
        }
        zip_close(zip);
    }

    double DecodeAllMs() const {
        auto start = std::chrono::steady_clock::now();
        for (const auto& png : pngs) {
            benchmark::DoNotOptimize(Bitmap::DecodeMemory(png));
        }
        return Ms(std::chrono::steady_clock::now() - start);
    }

    template <class Pred> void StepUntil(Pred done) {
        while (!done()) {
            std::this_thread::sleep_for(kPoll);
            runtime->Step(kFrame);
        }
    }
};

Environment& Env() {
    static Environment* env = new Environment(); // lives for the process: its GL context ends with it
    return *env;
}

void SetCounter(benchmark::State& state, const char* name, double value) {
    state.counters[name] = benchmark::Counter(value, benchmark::Counter::kAvgIterations);
}

void BM_RawPngDecode(benchmark::State& state) {
    Environment& env = Env();
    double total = 0;
    for (auto _ : state) {
        total += env.DecodeAllMs();
    }
    SetCounter(state, "decode_ms", total);
    SetCounter(state, "pictures", static_cast<double>(env.pngs.size() * state.iterations()));
}
BENCHMARK(BM_RawPngDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_OpenLoadInstantiate(benchmark::State& state) {
    Environment& env = Env();
    // The floor: the pictures' raw decode, measured the same way between the runs below.
    double raw = 0;
    constexpr int kRawRuns = 5;
    for (int i = 0; i < kRawRuns; ++i) {
        raw += env.DecodeAllMs();
    }
    raw /= kRawRuns;

    BundleTimings sum;
    double wall = 0, mainCpu = 0, instantiate = 0;
    for (auto _ : state) {
        const double cpu0 = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        std::shared_ptr<BundleOpenOperation> open = Bundle::OpenAsync(env.cachedPath);
        env.StepUntil([&] { return open->IsDone(); });
        std::shared_ptr<Bundle> bundle = open->GetBundle();
        if (!bundle) {
            state.SkipWithError(open->Error().c_str());
            return;
        }
        std::shared_ptr<BundleLoadOperation> load = bundle->LoadAssetAsync(kScene);
        env.StepUntil([&] { return load->IsDone(); });
        if (!load->Succeeded()) {
            state.SkipWithError(load->Error().c_str());
            return;
        }
        bundle->Unload(UnloadMode::KeepLoadedObjects);
        const auto instantiateStart = std::chrono::steady_clock::now();
        GameObject* root = load->Asset()->Instantiate();
        instantiate += Ms(std::chrono::steady_clock::now() - instantiateStart);
        wall += Ms(std::chrono::steady_clock::now() - start);
        mainCpu += ThreadCpuMs() - cpu0;
        if (!root) {
            state.SkipWithError(Templates::LastError().c_str());
            return;
        }
        const BundleTimings& t = bundle->Timings();
        sum.read += t.read;
        sum.verify += t.verify;
        sum.index += t.index;
        sum.inflate += t.inflate;
        sum.parse += t.parse;
        sum.decode += t.decode;
        sum.upload += t.upload;
        state.PauseTiming();
        Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_verify_index_ms"] = (sum.read + sum.verify + sum.index) * 1e3 / n;
    state.counters["inflate_ms"] = sum.inflate * 1e3 / n;
    state.counters["parse_ms"] = sum.parse * 1e3 / n;
    state.counters["decode_ms"] = sum.decode * 1e3 / n;
    state.counters["upload_ms"] = sum.upload * 1e3 / n;
    state.counters["instantiate_ms"] = instantiate / n;
    state.counters["main_cpu_ms"] = mainCpu / n;
    state.counters["wall_ms"] = wall / n;
    state.counters["raw_decode_ms"] = raw;
    state.counters["ratio_to_raw"] = (wall / n) / raw;
}
BENCHMARK(BM_OpenLoadInstantiate)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SyncPipeline(benchmark::State& state) {
    Environment& env = Env();
    for (auto _ : state) {
        std::shared_ptr<Bundle> bundle = Bundle::OpenSync(env.cachedPath);
        GameObject* root = bundle ? bundle->Instantiate(kScene) : nullptr;
        if (!root) {
            state.SkipWithError("the scene did not instantiate");
            return;
        }
        state.PauseTiming();
        Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SyncPipeline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
