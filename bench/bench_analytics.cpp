// The game-event pipeline's cost on the main thread: events built by a catalogue builder (normalised,
// whitelisted, given the common parameters), queued, and handed to the events backend, which merges the two
// maps, writes them as JSON text and hands the line to the events service's buffer (the disk is written by
// the stand-in's background writer, outside the timing). The log sinks are off: terminal and file writes are
// not the pipeline's own cost.
//
//   BM_QueueThenDrain: 10,000 events raised before the manager may send (queued), then drained in one go.
//   BM_SendInline:     10,000 events raised once the manager sends, each in the call that raises it.
// Both report the seconds per event ("s_per_event", printed with its SI prefix: 2.5u is 2.5 us).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/state/GlobalGameData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "platform/EventsSdk.h"
#include "services/ConsentFlowManager.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/YandexAppMetrciaManager.h"

namespace {

using quillmoor::services::ConsentFlowManager;
using quillmoor::services::GameEventsAnalyticsManager;
using quillmoor::services::YandexAppMetrciaManager;

constexpr int kEvents = 10000;

struct Pipeline {
    std::string folder;
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::OpenInMemory();
    std::unique_ptr<engine::Runtime> runtime;
    GameEventsAnalyticsManager* manager = nullptr;

    Pipeline() {
        std::string pattern = "/tmp/bench-analytics-XXXXXX";
        folder = mkdtemp(pattern.data()) ? pattern : "/tmp";
        engine::FileSystem::SetDataRoot(folder);
        engine::PreferenceStore::SetCurrent(store.get());
        engine::Log::SetStderrEnabled(false);
        runtime = std::make_unique<engine::Runtime>();
        platform::EventsSdkConfig config;
        config.apiKey = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
        platform::EventsSdk::Activate(config);
        GlobalGameData::SetBoosterHintCount(3); // the common parameters: level count and hint balance
        auto* backend = engine::GameObject::Create("Backend")->AddComponent<YandexAppMetrciaManager>();
        manager = engine::GameObject::Create("Analytics")->AddComponent<GameEventsAnalyticsManager>();
        manager->SetupDI({backend});
        manager->InitService({}).Forget();
        runtime->StepFrames(2, 1.0 / 60);
    }
    ~Pipeline() {
        platform::EventsSdk::WaitIdleForTests();
        runtime.reset();
        engine::PreferenceStore::SetCurrent(nullptr);
        engine::FileSystem::DeleteDirectory(folder);
    }
};

// A typical mix: a settings toggle, a booster use and a check of the connection, each with its own
// parameters; none is one after which the service's buffer is sent at once.
void RaiseOne(int i) {
    switch (i % 3) {
    case 0:
        GameEventsAnalyticsManager::SendEvent__settings(SettingsTypes::music,
                                                        i % 2 ? SettingsStatus::on : SettingsStatus::off);
        break;
    case 1:
        GameEventsAnalyticsManager::SendEvent__booster_action(
            BoosterActionTypes::use, BoosterActionReasonTypes::use, 1, BoosterActionNameTypes::hint);
        break;
    default:
        GameEventsAnalyticsManager::SendEvent__check_internet_popup(i, i % 2 == 0);
        break;
    }
}

void BM_QueueThenDrain(benchmark::State& state) {
    Pipeline pipeline;
    for (auto _ : state) {
        ConsentFlowManager::SetFinishedForTests(false); // the events wait in the queue
        for (int i = 0; i < kEvents; ++i) {
            RaiseOne(i);
        }
        ConsentFlowManager::SetFinishedForTests(true);
        pipeline.manager->Send();
        state.PauseTiming();
        platform::EventsSdk::WaitIdleForTests();
        state.ResumeTiming();
    }
    state.counters["s_per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kEvents),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_QueueThenDrain)->Unit(benchmark::kMillisecond);

void BM_SendInline(benchmark::State& state) {
    Pipeline pipeline;
    ConsentFlowManager::SetFinishedForTests(true);
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i) {
            RaiseOne(i);
        }
        state.PauseTiming();
        platform::EventsSdk::WaitIdleForTests();
        state.ResumeTiming();
    }
    state.counters["s_per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kEvents),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_SendInline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
