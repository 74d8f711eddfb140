// Screen costs on the main thread, on the null device with the shipped templates, texts and UI atlas:
//   BM_InstantiatePopup/<view>  building a popup from its (cached) view template, inactive, as the factories
//                               do; the manual time is the instantiate alone, its destruction is left out
//   BM_InstantiatePopup40       the same for a popup of 42 objects (the settings view with two more rows)
//   BM_CopyLivePopup40          a copy of that popup once it is live (Templates::Instantiate(original))
//   BM_OpenClosePopup           an info popup opened through the UI manager, its show animation, OK, its hide
//                               animation and its destruction: every frame of the cycle (about 0.9 s)
// Counters: objects = game objects of the popup; frames = frames stepped per cycle; instantiate_ms = the
// popup's instantiate inside the cycle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/input/EscapeManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/wiring/GameComponents.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/ui/Button.h"
#include "ui/InfoPopupScreen.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr IntSize kScreen{1080, 1920};
constexpr double kFrame = 1.0 / 60.0;

int CountObjects(const GameObject* go) {
    int n = 1;
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        n += CountObjects(go->Child(i));
    }
    return n;
}

// The game's screens on a fresh runtime: components, preferences, texts, the UI root.
struct Game {
    NullBackend backend{kScreen};
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::OpenInMemory();
    std::unique_ptr<Runtime> runtime;
    GameObject* root = nullptr;

    Game() {
        Log::SetMinimumType(LogType::Exception); // the start-up lines of every runtime would drown the table
        Resources::SetRoot(QM_BENCH_RESOURCE_DIR);
        PreferenceStore::SetCurrent(prefs.get());
        runtime = std::make_unique<Runtime>();
        Graphics::Current().Install(backend, nullptr, kScreen);
        RegisterGameComponents();
        InstallGameContracts();
        LocalizationManager::SetLocaleOverride("en_US");
        GameObject::Create("EscapeManager")->AddComponent<EscapeManager>();
        root = Templates::Instantiate("prefabs/UIRoot");
        runtime->StepFrames(2, kFrame);
    }
    ~Game() {
        runtime.reset();
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        PreferenceStore::SetCurrent(nullptr);
    }
    GameObject* Popups() const { return quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject(); }
};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void InstantiateLoop(benchmark::State& state, Game& game, const Json& doc, const std::string& name) {
    InstantiateOptions options;
    options.active = false;
    int objects = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        GameObject* popup = Templates::InstantiateJson(doc, name, game.Popups(), options);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!popup) {
            state.SkipWithError(("cannot build " + name).c_str());
            return;
        }
        objects = CountObjects(popup);
        Object::DestroyImmediate(popup);
    }
    state.counters["objects"] = objects;
}

void BM_InstantiatePopup(benchmark::State& state, const char* path) {
    Game game;
    std::optional<std::string> text = Resources::LoadText(std::string(path) + ".json");
    if (!text) {
        state.SkipWithError("template missing");
        return;
    }
    InstantiateLoop(state, game, Json::parse(*text), path);
}
BENCHMARK_CAPTURE(BM_InstantiatePopup, Preloader, "prefabs/Screens/PreloaderScreen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InstantiatePopup, NeedLoadLevel, "prefabs/Screens/NeedLoadLevelScreen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InstantiatePopup, InfoPopup, "prefabs/Screens/InfoPopupScreen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_InstantiatePopup, NewSection, "prefabs/Screens/NewLevelsSectionUnlockedScreen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The settings view with two more toggle rows: 42 objects.
Json FortyObjectPopup() {
    Json doc = Json::parse(*Resources::LoadText("prefabs/Screens/OptionsScreen.json"));
    Json& window = doc["children"][1]["children"];
    for (const char* name : {"Extra1", "Extra2"}) {
        for (const Json& child : Json(window)) {
            if (child.value("name", "") == "Sounds") {
                Json row = child;
                row["name"] = name;
                std::string rows = Json(row).dump();
                const std::string from = "Window/Sounds/", to = std::string("Window/") + name + "/";
                for (size_t at = rows.find(from); at != std::string::npos;
                     at = rows.find(from, at + to.size())) {
                    rows.replace(at, from.size(), to);
                }
                window.push_back(Json::parse(rows));
            }
        }
    }
    return doc;
}

void BM_InstantiatePopup40(benchmark::State& state) {
    Game game;
    InstantiateLoop(state, game, FortyObjectPopup(), "forty");
}
BENCHMARK(BM_InstantiatePopup40)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CopyLivePopup40(benchmark::State& state) {
    Game game;
    GameObject* original = Templates::InstantiateJson(FortyObjectPopup(), "forty", game.Popups());
    game.runtime->StepFrames(1, kFrame);
    int objects = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        GameObject* copy = Templates::Instantiate(*original, game.Popups(), {.active = false});
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        objects = CountObjects(copy);
        Object::DestroyImmediate(copy);
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_CopyLivePopup40)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenClosePopup(benchmark::State& state) {
    Game game;
    int frames = 0;
    double instantiateMs = 0;
    for (auto _ : state) {
        frames = 0;
        bool closed = false;
        const auto start = Clock::now();
        quillmoor::ui::UIManager::ShowInfoPopupScreen("Cloud save", "Your progress has been restored.",
                                                      [&closed] { closed = true; });
        instantiateMs += Milliseconds(Clock::now() - start);
        GameObject* popups = game.Popups();
        auto* popup = popups->Child(popups->ChildCount() - 1)->GetComponent<quillmoor::ui::InfoPopupScreen>();
        for (int i = 0; i < 32; ++i, ++frames) {
            game.runtime->Step(kFrame); // the show animation (0.5 s)
        }
        popup->okBtn->Press();
        while (!closed || popups->ChildCount() > 0) {
            game.runtime->Step(kFrame);
            ++frames;
        }
        game.backend.ClearRecords();
    }
    state.counters["frames"] = frames;
    state.counters["instantiate_ms"] = benchmark::Counter(instantiateMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenClosePopup)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
