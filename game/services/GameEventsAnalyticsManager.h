#pragma once
// The hub through which every subsystem reports game events, and the catalogue's builders.
//
// A builder takes typed arguments, puts them under fixed parameter names in a fixed order, wraps them in an
// event (which normalises keys and texts) and hands it to the registered manager. The manager accepts only
// the whitelisted names, attaches the common parameters (level count, hint balance, cohort groups), queues
// the event and hands every queued event to its backends, in order, once it is initialised and the consent
// flow has finished; until then events wait in the queue. Builders are fire-and-forget: they return nothing
// and never fail visibly; one called while no manager is registered drops its event.
//
// Late events: when the application may be cut off in the middle of an ad or a level, the caller stores a
// late copy of the ad-watch or level-finish event instead of sending it. Sending any event of the same name
// deletes the copy; at the next start the copies of "video_ads_watch" and "level_finish" still stored are
// sent once, with the common parameters of the moment they were stored.
//
// Threads: builders run on the main thread, except "exception", which the logged-message callback may raise
// on any thread: off the main thread an event is only queued, and the whitelist, the common parameters, the
// preference store and the backends are reached on the main thread, at the latest in the next frame.
//
// The manager is a component under the services root and one of the ordered start-up services.
//
// Index: [Parameter enumerations] [Set-up and start] [Queue] [Builders: sent] [Builders: dropped by the
//        whitelist] [Builders: sending nothing] [Tests]
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/contracts/AdShowResTypes.h"
#include "ads/contracts/AdTypes.h"
#include "ads/contracts/PlacementId.h"
#include "content/contracts/LevelTypes.h"
#include "core/startup/IInitOrderService.h"
#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "features/contracts/AchieveTypes.h"
#include "gameplay/contracts/TopWrongItem.h"
#include "services/contracts/GameEventsNames.h"
#include "services/contracts/GameEventsTypes.h"

namespace quillmoor::services {

class GameEventData;
struct RecordedGameEvent;
class IGameEventsAnalytics;

class GameEventsAnalyticsManager : public engine::Component, public IInitOrderService {
public:
    using EventData = GameEventData;
    using RecordedEvent = RecordedGameEvent;
    using TopWrongItem = gameplay::TopWrongItem;

    // [Parameter enumerations] The catalogue's, kept in the contracts so that the app core can name them.
    using BoosterActionTypes = ::BoosterActionTypes;
    using BoosterActionReasonTypes = ::BoosterActionReasonTypes;
    using BoosterActionNameTypes = ::BoosterActionNameTypes;
    using VideoAdsAvailableResultTypes = ::VideoAdsAvailableResultTypes;
    using VideoAdsStartedResult = ::VideoAdsStartedResult;
    using AchievementsScreenEnterTypes = ::AchievementsScreenEnterTypes;
    using DailyChallengesScreenEnterTypes = ::DailyChallengesScreenEnterTypes;
    using CrossPromotionStatus = ::CrossPromotionStatus;
    using CrossPromotionPlacement = ::CrossPromotionPlacement;
    using CrossPromotionShowReason = ::CrossPromotionShowReason;
    using UnlockLevelTypes = ::UnlockLevelTypes;
    using LevelFinishResultTypes = ::LevelFinishResultTypes;
    using LevelFinishReasonTypes = ::LevelFinishReasonTypes;
    using TutorialStepTypes = ::TutorialStepTypes;
    using ExitLevelPopupStatuses = ::ExitLevelPopupStatuses;
    using ExitLevelPopupTypes = ::ExitLevelPopupTypes;
    using LevelLoseReasonTypes = ::LevelLoseReasonTypes;
    using PopupShowTypes = ::PopupShowTypes;
    using PopupShowStatus = ::PopupShowStatus;
    using LevelStates = ::LevelStates;
    using SettingsTypes = ::SettingsTypes;
    using SettingsStatus = ::SettingsStatus;
    using ABGroupActionTypes = ::ABGroupActionTypes;

    // Results 1 to 4 of "video_ads_available" are accepted at most once per placement in this long.
    static constexpr double kVideoAdsAvailableIntervalSeconds = 11.0;

    GameEventsAnalyticsManager();
    ~GameEventsAnalyticsManager() override;

    // [Set-up and start]
    // The registered manager: the last one created, or the first set up while none was; null without one.
    static GameEventsAnalyticsManager* Instance() { return instance.load(std::memory_order_acquire); }
    // Keeps the backends (called in array order) and registers this manager if none is registered.
    void SetupDI(std::vector<IGameEventsAnalytics*> analyticsElems);
    const std::vector<IGameEventsAnalytics*>& AnalyticsElems() const { return mAnalyticsElems; }
    // The ordered start: the initialisation routine (one frame, then the stored late copies join the queue
    // behind the waiting events, which are sent) on this manager, waited for once a frame.
    engine::Task<void> InitService(engine::CancellationToken token) override;
    bool IsInited() const { return mInited; }

    // [Queue]
    // Whitelist, common parameters, queue, send. Any thread (off the main thread it only queues).
    void AddEvent(EventData ev);
    // Whitelist, common parameters, stored as the name's late copy instead of queued. Main thread.
    static void AddEventLate(EventData ev);
    static bool CheckCanSendEvent(GameEventsNames name);
    static void AddAdditionalParamsToEvent(EventData& ev);
    // Hands the queue to the backends once initialised and the consent flow has finished; runs after every
    // accepted event and every frame. Main thread.
    void Send();
    size_t QueuedCount() const;
    // What every builder does with its event: records it (tests) and adds it to the registered manager, or
    // drops it when none is registered. Any thread.
    static void HandToManager(EventData ev);
    // "rewarded", "interstitial", "banner"; "" for any other value.
    static std::string AdTypeToString(ads::AdTypes adType);

    // [Builders: sent]
    static void SendEvent__tech_data(int ram, const std::string& gpu_name, const std::string& cpu_name,
                                     int cpu_cores, int cpu_freq, const std::string& resolution,
                                     const std::string& density);
    static void SendEvent__video_ads_available(ads::AdTypes ad_type, ads::PlacementId placement,
                                               VideoAdsAvailableResultTypes result,
                                               const std::string& networkName, const std::string& creativeId,
                                               bool connection);
    static void SendEvent__video_ads_started(ads::AdTypes ad_type, ads::PlacementId placement,
                                             VideoAdsStartedResult result, const std::string& networkName,
                                             const std::string& creativeId, bool connection);
    static void SendEvent__video_ads_watch(ads::AdTypes ad_type, ads::PlacementId placement, int level_number,
                                           const std::string& level_name, int played_levels_count,
                                           LevelTypes levelType, ads::AdShowResTypes result,
                                           const std::string& networkName, const std::string& creativeId,
                                           bool connection);
    static void SendEventLate__video_ads_watch(ads::AdTypes ad_type, ads::PlacementId placement,
                                               int level_number, const std::string& level_name,
                                               int played_levels_count, LevelTypes levelType,
                                               ads::AdShowResTypes result, const std::string& networkName,
                                               const std::string& creativeId, bool connection);
    static void SendEvent__rate_us(int level, int rate_result, bool isNativePopup);
    static void SendEvent__level_start(int level_number, int level_count, const std::string& level_name,
                                       bool level_replay, LevelTypes levelType, LevelTypes level_type_section,
                                       UnlockLevelTypes level_unlock);
    static void SendEvent__level_finish(int level_number, LevelFinishResultTypes result, int time,
                                        int hints_find, const std::string& level_name,
                                        int played_levels_count,
                                        const std::vector<TopWrongItem>& topWrongItems, LevelTypes level_type,
                                        LevelTypes level_type_section, bool level_replay,
                                        int hintoffer_show_count, UnlockLevelTypes level_unlock);
    static void SendEventLate__level_finish(int level_number, LevelFinishResultTypes result, int time,
                                            int hints_find, const std::string& level_name,
                                            int played_levels_count,
                                            const std::vector<TopWrongItem>& topWrongItems,
                                            LevelTypes level_type, LevelTypes level_type_section,
                                            bool level_replay, int hintoffer_show_count,
                                            UnlockLevelTypes level_unlock);
    static void SendEvent__daily_challenges_screen_enter(DailyChallengesScreenEnterTypes enter_type);
    static void SendEvent__daily_challenges_level_start(const std::string& level_name, bool today_level,
                                                        int day, int month, int year,
                                                        int onboarding_config_level_number, int progress);
    static void SendEvent__daily_challenges_level_finish(const std::string& level_name, int time,
                                                         int hints_find, LevelFinishResultTypes result,
                                                         int progress, int day, int month, int year,
                                                         int onboarding_config_level_number, bool today_level,
                                                         int hintoffer_show_count,
                                                         const std::vector<TopWrongItem>& topWrongItems);
    static void SendEventLate__daily_challenges_level_finish(const std::string& level_name, int time,
                                                             int hints_find, LevelFinishResultTypes result,
                                                             int progress, int day, int month, int year,
                                                             int onboarding_config_level_number,
                                                             bool today_level, int hintoffer_show_count,
                                                             const std::vector<TopWrongItem>& topWrongItems);
    static void SendEvent__daily_challenges_tutorial_show(int stage, PopupShowStatus status);
    static void SendEvent__dc_reward_receive(int year, int month, int days_completed,
                                             const std::string& reward_type, int reward_count);
    static void SendEvent__daily_quests_level_start(const std::string& level_name,
                                                    int onboarding_config_level_number, int sort_layers);
    static void SendEvent__daily_quests_level_finish(const std::string& level_name,
                                                     int onboarding_config_level_number, int time,
                                                     int hints_find, LevelFinishResultTypes result,
                                                     int hintoffer_show_count,
                                                     const std::vector<TopWrongItem>& topWrongItems);
    static void SendEventLate__daily_quests_level_finish(const std::string& level_name,
                                                         int onboarding_config_level_number, int time,
                                                         int hints_find, LevelFinishResultTypes result,
                                                         int hintoffer_show_count,
                                                         const std::vector<TopWrongItem>& topWrongItems);
    static void SendEvent__dailyquest_receive(const std::string& quest_type, int quests_completed);
    static void SendEvent__achievements_screen_enter(AchievementsScreenEnterTypes enter_type);
    static void SendEvent__achievement_receive(modules::achieves::AchieveTypes achievent_type,
                                               int stages_count, int stage_completed,
                                               int stage_completed_overall, int reward_hints_count);
    static void SendEvent__cross_promotion(CrossPromotionStatus status, CrossPromotionPlacement placement,
                                           CrossPromotionShowReason show_reason, const std::string& game_id,
                                           const std::string& reward_name, int rewardcount);
    static void SendEvent__booster_action(BoosterActionTypes action, BoosterActionReasonTypes reason,
                                          int value, BoosterActionNameTypes booster_name);
    static void SendEvent__remove_ads_popup_show(int ads_watched, PopupShowStatus status);
    static void SendEvent__game_started(const std::string& langCode, const std::string& regionCode,
                                        const std::string& scriptCode, const std::string& locaFileName);
    static void SendEvent__popup_show(PopupShowTypes type, PopupShowStatus status);
    static void SendEvent__check_internet_popup(int level_number, bool connection);
    static void SendEvent__exit_level_popup(ExitLevelPopupTypes type, int level_number,
                                            const std::string& level_name, LevelTypes levelType,
                                            ExitLevelPopupStatuses status);
    static void SendEvent__settings(SettingsTypes type, SettingsStatus status);
    static void SendEvent__level_progress(int level_number, int time, int level_sprites, int sprites_found,
                                          LevelTypes levelType);
    static void SendEvent__level_progress_dc(int year, int month, int day, int time, int level_sprites,
                                             int sprites_found, LevelTypes levelType);
    // At most one per process, counted only once it reached a registered manager. Any thread.
    static void SendEvent__exception(const std::string& exceptionstr, const std::string& tapsHistory);
    static void SendEvent__unlock_level_popup_show(int level_number, const std::string& level_name,
                                                   PopupShowStatus status, LevelTypes levelType);

    // [Builders: dropped by the whitelist] They build their event; the manager discards it.
    static void SendEvent__tutorial(TutorialStepTypes tutor_type, int tutorStep, int level);
    static void SendEvent__level_lose_popup(int level, LevelLoseReasonTypes reason);
    static void SendEvent__level_state(LevelStates status);
    static void SendEvent__ab_group_main(ABGroupActionTypes action, const std::string& ab_group_main_name);
    static void SendEvent_user_props_debug();

    // [Builders: sending nothing] Their callers call them all the same.
    static void SendEvent__game_start_level() {}
    static void SendEvent__game_complete_level() {}
    static void SendEvent__game_fail_level() {}
    static void SendEvent__session(float fpscnt, int levels_completed);
    static void SendEvent__bi_install(const std::string& attributionDeviceId);

    // [Tests]
    // The events the builders handed to a manager (normalised, before the whitelist), in order. Recorded only
    // from the first ResetForTests of the process on (tests), never in the game.
    static std::vector<RecordedEvent> Recorded();
    static int CountOf(const std::string& name);
    // Clears the process statics (the recorded events, the exception flag, the 11-second times, the queue of
    // other threads' events) and turns the recording on.
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Init(std::function<void()> complete);
    // Whitelist and common parameters; false when the event is dropped.
    static bool Accept(EventData& ev);
    void DrainOtherThreads();

    static inline std::atomic<GameEventsAnalyticsManager*> instance{nullptr};
    static inline std::map<ads::PlacementId, engine::DateTime> sLastAvailabeCheck;
    static inline std::atomic<bool> sExceptionEventSended{false};

    bool mInited = false;
    bool mSending = false;             // Send is not re-entered from a backend
    std::vector<EventData> mQueueList; // first in, first out: Send takes the whole list in order
    std::vector<IGameEventsAnalytics*> mAnalyticsElems;
};

} // namespace quillmoor::services
