#include "services/GameEventsAnalyticsManager.h"

#include <atomic>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"

namespace quillmoor::services {
namespace {
std::mutex g_mutex;
std::vector<GameEventsAnalyticsManager::RecordedEvent> g_events;
std::atomic<bool> g_exceptionSent{false};

nlohmann::ordered_json Normalise(const nlohmann::ordered_json& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto it = params.begin(); it != params.end(); ++it) {
        std::string key = engine::ToLower(it.key());
        if (it->is_string()) {
            std::string v = it->get<std::string>();
            v = key == "currency" ? engine::ToUpper(v) : engine::ToLower(v);
            out[key] = engine::ReplaceAll(v, " ", "_");
        } else {
            out[key] = *it;
        }
    }
    return out;
}

void Record(const std::string& name, nlohmann::ordered_json params) {
    std::string line = nlohmann::ordered_json{{"EventName", name}, {"Params", params}}.dump();
    {
        std::lock_guard lock(g_mutex);
        g_events.push_back({name, std::move(params)});
    }
    engine::Log::Info("[GameEventsAnalyticsManager::SendEvent] " + line);
    // The file is written on the main thread so that a call from the logging thread never blocks on disk.
    engine::MainThread::Post([line] {
        const std::string& data = engine::FileSystem::PersistentDataPath();
        std::string dir = engine::FileSystem::Combine(data, "analytics");
        engine::FileSystem::CreateDirectory(dir);
        if (FILE* f = std::fopen(engine::FileSystem::Combine(dir, "events.jsonl").c_str(), "a")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    });
}
} // namespace

void GameEventsAnalyticsManager::SendEvent(const std::string& name,
                                           const nlohmann::ordered_json& parameters) {
    Record(name, Normalise(parameters));
}

void GameEventsAnalyticsManager::SendEvent__tech_data(int ram, const std::string& gpu_name,
                                                      const std::string& cpu_name, int cpu_cores,
                                                      int cpu_freq, const std::string& resolution,
                                                      const std::string& density) {
    SendEvent("tech_data", {{"ram", ram},
                            {"gpu_name", gpu_name},
                            {"cpu_name", cpu_name},
                            {"cpu_cores", cpu_cores},
                            {"cpu_freq", cpu_freq},
                            {"resolution", resolution},
                            {"density", density}});
}

void GameEventsAnalyticsManager::SendEvent__game_started(const std::string& langCode,
                                                         const std::string& regionCode,
                                                         const std::string& scriptCode,
                                                         const std::string& locaFileName) {
    std::string lang = langCode;
    if (!scriptCode.empty()) {
        lang += "_" + scriptCode;
    }
    if (!regionCode.empty()) {
        lang += "_" + regionCode;
    }
    SendEvent("game_started", {{"device_lang", lang}, {"selected_lang", locaFileName}});
}

void GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes type, PopupShowStatus status) {
    SendEvent("popup_show", {{"type", ToString(type)}, {"status", ToString(status)}});
}

void GameEventsAnalyticsManager::SendEvent__check_internet_popup(int level_number, bool connection) {
    SendEvent("check_internet_popup", {{"level_number", level_number}, {"connection", connection}});
}

void GameEventsAnalyticsManager::SendEvent__session(float, int) {}

void GameEventsAnalyticsManager::SendEvent__exception(const std::string& exceptionstr,
                                                      const std::string& tapsHistory) {
    if (g_exceptionSent.exchange(true)) {
        return;
    }
    nlohmann::ordered_json p{{"msg", exceptionstr}};
    if (!tapsHistory.empty()) {
        p["taps"] = tapsHistory;
    }
    SendEvent("exception", p);
}

void GameEventsAnalyticsManager::SendEvent__ab_group_main(ABGroupActionTypes action,
                                                          const std::string& ab_group_main_name) {
    SendEvent("ab_group_main", {{"action", engine::ToLower(ToString(action))},
                                {"ab_group_main_name", engine::ToLower(ab_group_main_name)}});
}

void GameEventsAnalyticsManager::SendEvent__booster_action(BoosterActionTypes action,
                                                           BoosterActionReasonTypes reason, int value,
                                                           BoosterActionNameTypes booster_name) {
    SendEvent("booster_action", {{"action", ToString(action)},
                                 {"reason", ToString(reason)},
                                 {"value", value},
                                 {"booster_name", ToString(booster_name)}});
}

void GameEventsAnalyticsManager::SendEvent_user_props_debug() {}

void GameEventsAnalyticsManager::Awake() {
    instance = this;
}

void GameEventsAnalyticsManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameEventsAnalyticsManager::SetupDI(std::vector<IGameEventsAnalytics*> analyticsElems) {
    mAnalyticsElems = std::move(analyticsElems);
    if (!instance) {
        instance = this;
    }
}

engine::Task<void> GameEventsAnalyticsManager::InitService(engine::CancellationToken /*token*/) {
    co_return;
}

std::vector<GameEventsAnalyticsManager::RecordedEvent> GameEventsAnalyticsManager::Recorded() {
    std::lock_guard lock(g_mutex);
    return g_events;
}

int GameEventsAnalyticsManager::CountOf(const std::string& name) {
    std::lock_guard lock(g_mutex);
    int n = 0;
    for (auto& e : g_events) {
        n += e.name == name;
    }
    return n;
}

void GameEventsAnalyticsManager::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_events.clear();
    g_exceptionSent.store(false);
}

} // namespace quillmoor::services
