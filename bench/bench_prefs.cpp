// Preference store costs: a typical flush (a screen's worth of keys, then Save) and the start-up load.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"

namespace {

constexpr int kKeysPerSave = 40;
constexpr int kKeysAtStartup = 2000;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = "/tmp/bench-prefs-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~TempFolder() { engine::FileSystem::DeleteDirectory(m_path); }
    std::string File(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void WriteKeys(engine::PreferenceStore& store, int count, int round) {
    for (int i = 0; i < count; ++i) {
        const std::string key = engine::Format("key.{0}", i);
        switch (i % 3) {
        case 0:
            store.SetInt(key, round + i);
            break;
        case 1:
            store.SetFloat(key, static_cast<float>(round) * 0.5f);
            break;
        default:
            store.SetString(key, engine::Format("value {0} {1}", round, i));
            break;
        }
    }
}

// Durable: every Save syncs the write-ahead log, so this is bound by the disk's fsync.
void BM_Write40KeysAndSave(benchmark::State& state) {
    TempFolder folder;
    auto store = engine::PreferenceStore::Open(folder.File("prefs.db"));
    int round = 0;
    for (auto _ : state) {
        WriteKeys(*store, kKeysPerSave, ++round);
        store->Save();
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerSave);
}
BENCHMARK(BM_Write40KeysAndSave)->Unit(benchmark::kMillisecond);

// The same work without a disk: the cost of the SQL itself.
void BM_Write40KeysAndSaveInMemory(benchmark::State& state) {
    auto store = engine::PreferenceStore::OpenInMemory();
    int round = 0;
    for (auto _ : state) {
        WriteKeys(*store, kKeysPerSave, ++round);
        store->Save();
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerSave);
}
BENCHMARK(BM_Write40KeysAndSaveInMemory)->Unit(benchmark::kMicrosecond);

// Open with its integrity check and the load of every row.
void BM_OpenWith2000Keys(benchmark::State& state) {
    TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        auto store = engine::PreferenceStore::Open(path);
        WriteKeys(*store, kKeysAtStartup, 1);
    }
    for (auto _ : state) {
        auto store = engine::PreferenceStore::Open(path);
        benchmark::DoNotOptimize(store->GetInt("key.0"));
    }
}
BENCHMARK(BM_OpenWith2000Keys)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
