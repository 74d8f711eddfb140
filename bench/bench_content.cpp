// Frame cost of content delivery: four scene downloads at a time from the in-process test server (the
// content tree this build wrote), each one through the scene worker as the game runs it (the download, the
// manifest check, the clean-up listing and the manifest-last write on the pool, the release of unused
// assets), while the main thread steps 60 frames a second.
//
//   bench_content [ROUNDS] [KBPS]
//
// Every round downloads four Regular scenes at once; KBPS throttles the server per download (0: as fast as
// it goes) so that a download spans many frames. Prints one line
//   RESULT rounds=R downloads=D frames=F work_mean_ms=.. work_p99_ms=.. work_max_ms=.. main_cpu_mean_ms=..
//          frame_max_ms=.. over_50ms=.. mb=..
// work_*: main-thread time inside a frame's step; main_cpu: the main thread's CPU per frame; frame_max: the
// longest interval between two frame starts at 60 frames a second (a frame over 50 ms is a visible stall).
// QM_BENCH_SPIKES=1 lists every frame whose step took over 1 ms, with its main-thread CPU.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestServer.h"
#include "content/DLCLoadWorkers.h"
#include "content/FileUtils.h"
#include "content/PackagedLevelSettingsSource.h"
#include "content/contracts/LevelSettingsSource.h"
#include "core/state/ConfigsManager.h"
#include "core/state/GlobalGameData.h"
#include "core/wiring/GameComponents.h"
#include "engine/base/Log.h"
#include "engine/base/ThreadPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

double ThreadCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const int kbps = argc > 2 ? std::max(0, std::atoi(argv[2])) : 2048;
    const std::filesystem::path tree = QM_BENCH_CONTENT_DIR;
    const std::string bundles = "Marrowfen/StreamingAssets/Android/bundles/";
    if (!std::filesystem::exists(tree / bundles / "scenes")) {
        std::fprintf(stderr, "bench_content: no content tree at %s (build the content_server_tree target)\n",
                     tree.c_str());
        return 1;
    }
    engine::Log::SetStderrEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qm-bench-content";
    std::filesystem::remove_all(data);
    engine::Resources::SetRoot(QM_BENCH_RESOURCE_DIR);
    engine::FileSystem::SetDataRoot(data.string());
    auto prefs = engine::PreferenceStore::OpenInMemory();
    engine::PreferenceStore::SetCurrent(prefs.get());
    InstallGameContracts();

    qmtest::HttpTestServer server(tree);
    if (kbps > 0) {
        // 16 KB chunks at the asked rate, per download.
        const int delayMs = std::max(1, 16 * 1000 / kbps);
        server.SetDefaultSlowness({0, 16 * 1024, delayMs});
        server.SetGlobalFault(qmtest::Fault::Slow);
    }
    quillmoor::content::FileUtils::SetContentServerUrl(server.Url());

    int downloads = 0;
    std::vector<double> work;
    std::vector<double> cpu;
    double frameMax = 0;
    int over50 = 0;
    uint64_t bytes = 0;
    {
        engine::Runtime runtime;
        static PackagedLevelSettingsSource catalogue;
        LevelSettingsSource::SetCurrent(&catalogue);
        auto* configs = engine::GameObject::Create("Services")->AddComponent<ConfigsManager>();
        configs->InitConfigs();
        GlobalGameData::SetConfigManager(configs);
        configs->InitLevels();
        const int first = GlobalGameData::DLC_ScenesBeginLoadAtLevel();
        const int last = GlobalGameData::MaxLoopLevel();

        Clock::time_point previous = Clock::now();
        int level = first;
        for (int round = 0; round < rounds; ++round) {
            int pending = 0;
            for (int i = 0; i < 4; ++i, ++level) {
                if (level > last) {
                    level = first;
                }
                const std::string scene = GlobalGameData::GetSceneNameByLevel(level, LevelTypes::Regular);
                bytes += std::filesystem::file_size(tree / bundles / ("scenes/" + scene));
                ++pending;
                ++downloads;
                quillmoor::content::DLCLoadSceneWorker::DownloadBundle(
                    level, LevelTypes::Regular, [&pending](bool ok) {
                        --pending;
                        if (!ok) {
                            std::fprintf(stderr, "bench_content: a download failed\n");
                        }
                    });
            }
            while (pending > 0) {
                const Clock::time_point start = Clock::now();
                frameMax = std::max(frameMax, Ms(start - previous));
                over50 += Ms(start - previous) > 50.0 ? 1 : 0;
                previous = start;
                const double cpuBefore = ThreadCpuMs();
                runtime.Step(kFrameSeconds);
                cpu.push_back(ThreadCpuMs() - cpuBefore);
                const Clock::time_point end = Clock::now();
                work.push_back(Ms(end - start));
                if (std::getenv("QM_BENCH_SPIKES") && Ms(end - start) > 1.0) {
                    std::fprintf(stderr, "spike round %d frame %zu: %.2f ms (cpu %.2f)\n", round, work.size(),
                                 Ms(end - start), cpu.back());
                }
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(kFrameSeconds)));
            }
        }
        engine::ThreadPool::WaitIdle();
        GlobalGameData::SetConfigManager(nullptr);
        LevelSettingsSource::SetCurrent(nullptr);
    }
    engine::PreferenceStore::SetCurrent(nullptr);
    std::filesystem::remove_all(data);

    std::vector<double> sorted = work;
    std::sort(sorted.begin(), sorted.end());
    const auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) {
            sum += x;
        }
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    };
    const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    std::printf(
        "RESULT rounds=%d downloads=%d frames=%zu work_mean_ms=%.3f work_p99_ms=%.3f work_max_ms=%.3f "
        "main_cpu_mean_ms=%.3f frame_max_ms=%.2f over_50ms=%d mb=%.1f\n",
        rounds, downloads, work.size(), mean(work), p99, sorted.empty() ? 0.0 : sorted.back(), mean(cpu),
        frameMax, over50, static_cast<double>(bytes) / 1e6);
    return 0;
}
