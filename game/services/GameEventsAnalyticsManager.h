#pragma once
// The game-event analytics hub as the rest of the game calls it: fire-and-forget builders, one per event.
// Until the analytics services are built this records every event: in memory (for tests), as a log line and
// as one JSON line per event in <data>/analytics/events.jsonl.
//
// The manager is also a component under the services root and one of its ordered start-up services; the
// services root hands it its backends through SetupDI. The stand-in keeps them and starts at once.
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/startup/IInitOrderService.h"
#include "engine/core/Component.h"
#include "services/contracts/GameEventsTypes.h"

namespace quillmoor::services {

class IGameEventsAnalytics;

class GameEventsAnalyticsManager : public engine::Component, public IInitOrderService {
public:
    struct RecordedEvent {
        std::string name;
        nlohmann::ordered_json parameters;
    };

    static void SendEvent__tech_data(int ram, const std::string& gpu_name, const std::string& cpu_name,
                                     int cpu_cores, int cpu_freq, const std::string& resolution,
                                     const std::string& density);
    static void SendEvent__game_started(const std::string& langCode, const std::string& regionCode,
                                        const std::string& scriptCode, const std::string& locaFileName);
    static void SendEvent__popup_show(PopupShowTypes type, PopupShowStatus status);
    static void SendEvent__check_internet_popup(int level_number, bool connection);
    static void SendEvent__session(float fps, int wins); // sends nothing
    // At most one per process; thread-safe (the log callback may run on any thread).
    static void SendEvent__exception(const std::string& exceptionstr, const std::string& tapsHistory);
    static void SendEvent__ab_group_main(ABGroupActionTypes action, const std::string& ab_group_main_name);
    static void SendEvent__booster_action(BoosterActionTypes action, BoosterActionReasonTypes reason,
                                          int value, BoosterActionNameTypes booster_name);

    // Sends nothing: the catalogue's whitelist rejects "user_props_debug", so it never reaches a backend.
    static void SendEvent_user_props_debug();

    // Keeps the backends (called in array order) and becomes the registered manager if none is.
    void SetupDI(std::vector<IGameEventsAnalytics*> analyticsElems);
    const std::vector<IGameEventsAnalytics*>& AnalyticsElems() const { return mAnalyticsElems; }
    // The registered manager: the last one created, or the first set up while none was; null without one.
    static GameEventsAnalyticsManager* Instance() { return instance; }
    engine::Task<void> InitService(engine::CancellationToken token) override;

    // Normalises keys and text values (lower case, spaces to "_", "currency" upper-cased) and records.
    static void SendEvent(const std::string& name, const nlohmann::ordered_json& parameters);

    // For tests and tools.
    static std::vector<RecordedEvent> Recorded();
    static int CountOf(const std::string& name);
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline GameEventsAnalyticsManager* instance = nullptr;
    std::vector<IGameEventsAnalytics*> mAnalyticsElems;
};

} // namespace quillmoor::services
