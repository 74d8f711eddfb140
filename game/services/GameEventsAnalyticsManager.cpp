/*
 * Turns typed calls from the game into named events and passes them to the registered analytics
 * backends. A builder fills a parameter map, and the event then goes through a whitelist, receives
 * the common player parameters and waits in a queue until the service has started and the consent
 * flow has finished. Events from other threads wait in a locked inbox that Send empties on the
 * main thread, because the queue itself has no lock. Late variants skip the queue: they are
 * written to the preference store, and Init queues the ones that GetSavedLateEvents returns.
 */
#include "services/GameEventsAnalyticsManager.h"

#include <mutex>

#include "ads/contracts/AdsViewsCountSource.h"
#include "core/state/AppVersion.h"
#include "core/state/GlobalGameData.h"
#include "core/util/VXTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "services/ConsentFlowManager.h"
#include "services/GameEventData.h"
#include "services/IGameEventsAnalytics.h"
#include "services/ServiceStart.h"

namespace quillmoor::services {

namespace {

// Events raised off the main thread wait here for the main thread's next Send.
struct OtherThreads {
    // Guards `events`; hold it just long enough to push or swap, as DrainOtherThreads does, so
    // that a thread raising an event is not kept waiting by the sending.
    std::mutex mutex;
    std::vector<GameEventData> events;
};
OtherThreads& Inbox() {
    // Created on first use, which C++ makes thread-safe, so a thread may raise an event without
    // depending on the order in which statics are set up.
    static OtherThreads inbox;
    return inbox;
}

// [Tests] The builders' events, recorded once a test asked for it.
struct Recording {
    std::mutex mutex;
    // Stays false until ResetForTests turns it on, so in a normal run Record takes the lock and
    // stores nothing.
    bool on = false;
    std::vector<RecordedGameEvent> events;
};
Recording& Recorder() {
    static Recording recording;
    return recording;
}

// Runs before the whitelist and before any change of thread, so a test also sees events that are
// dropped later. The parameters are already normalised at this point; the common ones have not
// been added and are not recorded.
void Record(const GameEventData& ev) {
    Recording& r = Recorder();
    std::lock_guard lock(r.mutex);
    if (r.on) {
        r.events.push_back({std::string(ToString(ev.EventName)), ev.Parameters});
    }
}

void AddTopWrongItems(EventParams& p, const std::vector<gameplay::TopWrongItem>& items) {
    for (const gameplay::TopWrongItem& item : items) {
        // One key per layer: an item of layer 3 is written as "layer3_top_wrong_try". Two items of
        // the same layer would share the key, and the later one would win.
        p[engine::Format("layer{0}_top_wrong_try", item.Layer)] = item.ItemName;
    }
}

// Leaves the key out altogether when there is no value, so the backends do not receive an empty
// text for it.
void AddIfSet(EventParams& p, const char* key, const std::string& value) {
    if (!value.empty()) {
        p[key] = value;
    }
}

// A rejected ClickAndWatch counts as a click for the services.
std::string WatchResultName(ads::AdShowResTypes result) {
    return ads::ToString(result == ads::AdShowResTypes::ClickAndWatch ? ads::AdShowResTypes::Clicked
                                                                      : result);
}

// Clears `flag` however the scope is left.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

} // namespace

GameEventsAnalyticsManager::GameEventsAnalyticsManager() = default;
GameEventsAnalyticsManager::~GameEventsAnalyticsManager() = default;

// [Set-up and start]

void GameEventsAnalyticsManager::Awake() {
    // Overwrites whatever manager was registered before, unlike SetupDI, which registers this one
    // only when there is none.
    instance.store(this, std::memory_order_release);
}

void GameEventsAnalyticsManager::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so destroying an old manager does
    // not unregister a newer one. A local copy is needed because a failed exchange writes the
    // current value back into its first argument.
    GameEventsAnalyticsManager* self = this;
    instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void GameEventsAnalyticsManager::Update() {
    // Calling Send from here delivers events that no AddEvent call pushes out: those left in the
    // inbox by other threads, and those held back until the consent flow finished.
    Send();
}

void GameEventsAnalyticsManager::SetupDI(std::vector<IGameEventsAnalytics*> analyticsElems) {
    // Replaces the whole backend list. The raw pointers are not deleted here, so they must stay
    // valid as long as Send can run; null entries are allowed and skipped there.
    mAnalyticsElems = std::move(analyticsElems);
    GameEventsAnalyticsManager* none = nullptr;
    instance.compare_exchange_strong(none, this, std::memory_order_acq_rel);
}

engine::Task<void> GameEventsAnalyticsManager::InitService(engine::CancellationToken token) {
    // The lambda captures `this`, so the manager must outlive the start routine.
    return RunStartRoutine(
        this, [this](std::function<void()> complete) { return Init(std::move(complete)); }, std::move(token));
}

engine::Routine GameEventsAnalyticsManager::Init(std::function<void()> complete) {
    // While this waits, mInited is still false, so events added in the meantime pile up in the
    // queue and are sent by the Send below at the earliest.
    co_await engine::Wait::NextFrame();
    // Has to be set before the Send below, which would otherwise return without delivering
    // anything.
    mInited = true;
    for (GameEventData& ev : GameEventData::GetSavedLateEvents()) {
        // Restored events skip Accept. They passed the whitelist when they were stored, and they
        // keep the common parameters of that moment; running Accept again would replace those with
        // today's values.
        mQueueList.push_back(std::move(ev));
    }
    Send();
    // Reports completion even when Send had to hold the queue back, so the start does not wait for
    // the consent flow here.
    if (complete) {
        complete();
    }
}

// [Queue]

bool GameEventsAnalyticsManager::CheckCanSendEvent(GameEventsNames name) {
    // The whitelist. A name that is not listed falls to the default and its event is dropped
    // without a log line, so a new event needs an entry here as well as a builder.
    switch (name) {
    case GameEventsNames::tech_data:
    case GameEventsNames::video_ads_available:
    case GameEventsNames::video_ads_started:
    case GameEventsNames::video_ads_watch:
    case GameEventsNames::rate_us:
    case GameEventsNames::level_start:
    case GameEventsNames::level_finish:
    case GameEventsNames::daily_challenges_screen_enter:
    case GameEventsNames::daily_challenges_level_start:
    case GameEventsNames::daily_challenges_level_finish:
    case GameEventsNames::daily_challenges_tutorial_show:
    case GameEventsNames::dc_reward_receive:
    case GameEventsNames::daily_quests_level_start:
    case GameEventsNames::daily_quests_level_finish:
    case GameEventsNames::dailyquest_receive:
    case GameEventsNames::achievements_screen_enter:
    case GameEventsNames::achievement_receive:
    case GameEventsNames::cross_promotion:
    case GameEventsNames::booster_action:
    case GameEventsNames::removeads_show:
    case GameEventsNames::game_started:
    case GameEventsNames::popup_show:
    case GameEventsNames::check_internet_popup:
    case GameEventsNames::exit_level_popup:
    case GameEventsNames::settings:
    case GameEventsNames::session:
    case GameEventsNames::level_progress:
    case GameEventsNames::exception:
    case GameEventsNames::unlock_level_popup_show:
        return true;
    default:
        return false;
    }
}

// Reads the player's state at the moment the event is accepted. An event that then waits in the
// queue keeps these values, even if the player has finished more levels by the time it is sent.
void GameEventsAnalyticsManager::AddAdditionalParamsToEvent(EventData& ev) {
    EventParams common = EventParams::object();
    common["level_count"] = GlobalGameData::PlayedLevelsCount();
    const int hints = GlobalGameData::BoosterHintCount();
    // A negative count means there is no balance to report and the key is left out; a balance of 0
    // is reported.
    if (hints >= 0) {
        common["boosters_hint_balance"] = hints;
    }
    std::string cohort = GlobalGameData::AvailableCohortGroupString();
    if (!cohort.empty()) {
        common["ab_group_main"] = engine::ToLower(cohort);
    }
    ev.AddAdditionalParams(common);
}

bool GameEventsAnalyticsManager::Accept(EventData& ev) {
    // Checked first, so a rejected event is left unchanged and costs no reads of the game state.
    if (!CheckCanSendEvent(ev.EventName)) {
        return false;
    }
    AddAdditionalParamsToEvent(ev);
    return true;
}

// On the main thread the event is accepted, queued and sent at once if the gates in Send are open.
// On another thread it is just parked, without the whitelist check, because Accept reads the game
// state; DrainOtherThreads runs Accept for it later.
void GameEventsAnalyticsManager::AddEvent(EventData ev) {
    if (!engine::MainThread::IsCurrent()) {
        OtherThreads& inbox = Inbox();
        std::lock_guard lock(inbox.mutex);
        inbox.events.push_back(std::move(ev));
        return;
    }
    if (!Accept(ev)) {
        return;
    }
    mQueueList.push_back(std::move(ev));
    // When a backend raises an event from inside SendEvent, this nested call returns at once
    // because mSending is set, and the loop of the outer Send picks the event up.
    Send();
}

// Stores the event instead of queueing it, and needs no manager object. The copy lasts until
// GetSavedLateEvents takes it out or until Send delivers an event of the same name, which deletes
// it.
void GameEventsAnalyticsManager::AddEventLate(EventData ev) {
    if (!Accept(ev)) {
        return;
    }
    ev.SaveLateEvent();
}

void GameEventsAnalyticsManager::DrainOtherThreads() {
    // The events are swapped into this local list under the lock and handled after it is released.
    // Accept therefore runs without the inbox locked, and other threads can go on adding events
    // meanwhile.
    std::vector<GameEventData> arrived;
    {
        OtherThreads& inbox = Inbox();
        std::lock_guard lock(inbox.mutex);
        if (inbox.events.empty()) {
            return;
        }
        arrived.swap(inbox.events);
    }
    for (GameEventData& ev : arrived) {
        // Events keep the order in which they reached the inbox, but they join the queue behind
        // whatever the main thread has already put there.
        if (Accept(ev)) {
            mQueueList.push_back(std::move(ev));
        }
    }
}

// Delivers everything that is waiting, in rounds, provided the gates are open. It is reached from
// Update, Init and AddEvent, and must run on the main thread because it uses the unlocked queue.
void GameEventsAnalyticsManager::Send() {
    if (mSending) {
        return; // a backend that raises an event: it is sent after the current ones
    }
    // Comes before the gate test on purpose: arrivals from other threads get their common
    // parameters now, even if they then have to wait in the queue.
    DrainOtherThreads();
    // If the service has not started or the consent flow is still open, the queue is kept as it is
    // and a later call tries again.
    if (mQueueList.empty() || !mInited || !ConsentFlowManager::FlowFinished()) {
        return;
    }
    mSending = true;
    // Resets mSending even if a backend throws. Without it, one exception would leave the flag set
    // and block every later Send.
    ClearOnExit clear{mSending};
    while (!mQueueList.empty()) {
        std::vector<GameEventData> batch;
        // The queue is emptied into a local batch because a backend may add events while the batch
        // is being walked, and a push_back into the same vector could invalidate the iteration. If
        // two events are sent and the first makes a backend raise a third, the third lands in
        // mQueueList and goes out in the next round.
        batch.swap(mQueueList);
        for (GameEventData& ev : batch) {
            // A delivered event makes the stored copy of the same name obsolete. If a level_finish
            // was stored late and a normal level_finish is then sent, the stored one is gone and
            // will not be sent again on the next start.
            GameEventData::RemoveLateEvent(ev.EventName);
            for (IGameEventsAnalytics* backend : mAnalyticsElems) {
                if (backend) {
                    backend->SendEvent(ev.EventName, ev.Parameters, ev.AdditionalParams);
                }
            }
            engine::Log::Info("[GameEventsAnalyticsManager::SendEvent] " + ev.GetJson());
        }
    }
}

size_t GameEventsAnalyticsManager::QueuedCount() const {
    // Counts the main queue alone; events still in the inbox of other threads are not included.
    return mQueueList.size();
}

std::string GameEventsAnalyticsManager::AdTypeToString(ads::AdTypes adType) {
    // There is no default case, so compilers can warn when a new ad type is not handled. A value
    // outside the enumeration ends in the empty text below.
    switch (adType) {
    case ads::AdTypes::Rewarded:
        return "rewarded";
    case ads::AdTypes::Interstitial:
        return "interstitial";
    case ads::AdTypes::Banner:
        return "banner";
    }
    return "";
}

// The common exit of the sent builders. It records for the tests first, then passes the event on
// in a way that suits the calling thread.
void GameEventsAnalyticsManager::HandToManager(EventData ev) {
    Record(ev);
    if (!engine::MainThread::IsCurrent()) {
        // Off the main thread the manager is merely tested for existence and none of its members
        // are used; the event goes into the shared inbox. With no manager it is dropped, so the
        // inbox does not fill up with events nobody collects.
        if (Instance()) {
            OtherThreads& inbox = Inbox();
            std::lock_guard lock(inbox.mutex);
            inbox.events.push_back(std::move(ev));
        }
        return;
    }
    if (GameEventsAnalyticsManager* manager = Instance()) {
        manager->AddEvent(std::move(ev));
    }
}

// [Builders: sent]

namespace {
using M = GameEventsAnalyticsManager;

// Declared here because the builders below use both functions, while their definitions come at the
// end, after everything they call.
void Build(GameEventsNames name, EventParams&& p);
void BuildLate(GameEventsNames name, EventParams&& p);

// The part shared by the three video ad events, so that ad type and placement have the same keys
// and texts in all of them.
EventParams AdParams(ads::AdTypes ad_type, ads::PlacementId placement) {
    EventParams p = EventParams::object();
    p["ad_type"] = M::AdTypeToString(ad_type);
    p["placement"] = ads::ToString(placement);
    return p;
}

// Used by both the sent and the late variant, so a restored event carries the same keys as a
// direct one. The network and creative keys are missing when their texts are empty.
EventParams VideoAdsWatchParams(ads::AdTypes ad_type, ads::PlacementId placement, int level_number,
                                const std::string& level_name, int played_levels_count, LevelTypes levelType,
                                ads::AdShowResTypes result, const std::string& networkName,
                                const std::string& creativeId, bool connection) {
    EventParams p = AdParams(ad_type, placement);
    p["level_number"] = level_number;
    p["level_name"] = level_name;
    // The common parameters have a "level_count" as well, but that one lives in AdditionalParams,
    // a separate map, so neither overwrites the other. This one is the caller's number, the other
    // is read from the game state when the event is accepted.
    p["level_count"] = played_levels_count;
    p["level_type"] = ToString(levelType);
    p["result"] = WatchResultName(result);
    p["connection"] = connection;
    AddIfSet(p, "networkname", networkName);
    AddIfSet(p, "creative_id", creativeId);
    return p;
}

// Used by both the sent and the late variant of level_finish; a key added here appears in both.
EventParams LevelFinishParams(int level_number, LevelFinishResultTypes result, int time, int hints_find,
                              const std::string& level_name, int played_levels_count,
                              const std::vector<gameplay::TopWrongItem>& topWrongItems, LevelTypes level_type,
                              LevelTypes level_type_section, bool level_replay, int hintoffer_show_count,
                              UnlockLevelTypes level_unlock) {
    EventParams p = EventParams::object();
    p["level_number"] = level_number;
    p["result"] = ToString(result);
    p["time"] = time;
    p["hints_find"] = hints_find;
    p["level_name"] = level_name;
    p["level_count"] = played_levels_count;
    p["level_replay"] = level_replay;
    p["level_type"] = ToString(level_type);
    p["level_type_section"] = ToString(level_type_section);
    p["hintoffer_show_count"] = hintoffer_show_count;
    p["level_unlock"] = ToString(level_unlock);
    // Added last, so the fixed keys stay in front and the number of keys after them varies with
    // the layers that have an entry.
    AddTopWrongItems(p, topWrongItems);
    return p;
}

EventParams DcLevelFinishParams(const std::string& level_name, int time, int hints_find,
                                LevelFinishResultTypes result, int progress, int day, int month, int year,
                                int onboarding_config_level_number, bool today_level,
                                int hintoffer_show_count,
                                const std::vector<gameplay::TopWrongItem>& topWrongItems) {
    EventParams p = EventParams::object();
    p["level_name"] = level_name;
    p["result"] = ToString(result);
    p["time"] = time;
    p["hints_find"] = hints_find;
    p["progress"] = progress;
    p["day"] = day;
    p["month"] = month;
    p["year"] = year;
    p["today_level"] = today_level;
    p["hintoffer_show_count"] = hintoffer_show_count;
    // A negative number means that the level does not come from the onboarding configuration, and
    // the key is left out; 0 is a valid number and is sent. The other daily builders follow the
    // same rule.
    if (onboarding_config_level_number >= 0) {
        p["onboarding_config_level_number"] = onboarding_config_level_number;
    }
    AddTopWrongItems(p, topWrongItems);
    return p;
}

// The daily quest counterpart of DcLevelFinishParams: no date, progress or today flag, but the
// same rule for the onboarding number and the same layer keys at the end.
EventParams DqLevelFinishParams(const std::string& level_name, int onboarding_config_level_number, int time,
                                int hints_find, LevelFinishResultTypes result, int hintoffer_show_count,
                                const std::vector<gameplay::TopWrongItem>& topWrongItems) {
    EventParams p = EventParams::object();
    p["level_name"] = level_name;
    p["result"] = ToString(result);
    p["time"] = time;
    p["hints_find"] = hints_find;
    p["hintoffer_show_count"] = hintoffer_show_count;
    if (onboarding_config_level_number >= 0) {
        p["onboarding_config_level_number"] = onboarding_config_level_number;
    }
    AddTopWrongItems(p, topWrongItems);
    return p;
}
} // namespace

// The device names go in as given; the GameEventData constructor lower-cases them and replaces the
// spaces, so "Big GPU 7" reaches the backends as "big_gpu_7".
void GameEventsAnalyticsManager::SendEvent__tech_data(int ram, const std::string& gpu_name,
                                                      const std::string& cpu_name, int cpu_cores,
                                                      int cpu_freq, const std::string& resolution,
                                                      const std::string& density) {
    EventParams p = EventParams::object();
    p["ram"] = ram;
    p["gpu_name"] = gpu_name;
    p["cpu_name"] = cpu_name;
    p["cpu_cores"] = cpu_cores;
    p["cpu_freq"] = cpu_freq;
    p["resolution"] = resolution;
    p["density"] = density;
    Build(GameEventsNames::tech_data, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__video_ads_available(
    ads::AdTypes ad_type, ads::PlacementId placement, VideoAdsAvailableResultTypes result,
    const std::string& networkName, const std::string& creativeId, bool connection) {
    // Limits how often unsuccessful checks are reported, separately for each placement. Successful
    // ones skip this block: they are not held back, and they do not restart the interval either.
    if (result != VideoAdsAvailableResultTypes::success) {
        const engine::DateTime now = engine::Clock::UtcNow();
        auto it = sLastAvailabeCheck.find(placement);
        // The comparison is strict, so a check exactly one interval after the last reported one
        // goes through. With an interval of 10 seconds, failures at 0, 6 and 12 seconds would
        // report the first and the third.
        if (it != sLastAvailabeCheck.end() &&
            (now - it->second).TotalSeconds() < kVideoAdsAvailableIntervalSeconds) {
            return;
        }
        // Written only when the event goes out, so the interval runs from the last reported
        // failure. If dropped ones moved it too, a steady stream of failures would be reported
        // once and then not again.
        sLastAvailabeCheck[placement] = now;
    }
    EventParams p = AdParams(ad_type, placement);
    p["result"] = ToString(result);
    p["connection"] = connection;
    AddIfSet(p, "networkname", networkName);
    AddIfSet(p, "creative_id", creativeId);
    Build(GameEventsNames::video_ads_available, std::move(p));
}

// Has the same keys as video_ads_available, but no interval: each call builds an event.
void GameEventsAnalyticsManager::SendEvent__video_ads_started(
    ads::AdTypes ad_type, ads::PlacementId placement, VideoAdsStartedResult result,
    const std::string& networkName, const std::string& creativeId, bool connection) {
    EventParams p = AdParams(ad_type, placement);
    p["result"] = ToString(result);
    p["connection"] = connection;
    AddIfSet(p, "networkname", networkName);
    AddIfSet(p, "creative_id", creativeId);
    Build(GameEventsNames::video_ads_started, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__video_ads_watch(ads::AdTypes ad_type, ads::PlacementId placement,
                                                            int level_number, const std::string& level_name,
                                                            int played_levels_count, LevelTypes levelType,
                                                            ads::AdShowResTypes result,
                                                            const std::string& networkName,
                                                            const std::string& creativeId, bool connection) {
    Build(GameEventsNames::video_ads_watch,
          VideoAdsWatchParams(ad_type, placement, level_number, level_name, played_levels_count, levelType,
                              result, networkName, creativeId, connection));
}

// Same parameters as the sent variant, but the event goes to the store. A later video_ads_watch
// that is delivered normally deletes this copy.
void GameEventsAnalyticsManager::SendEventLate__video_ads_watch(
    ads::AdTypes ad_type, ads::PlacementId placement, int level_number, const std::string& level_name,
    int played_levels_count, LevelTypes levelType, ads::AdShowResTypes result, const std::string& networkName,
    const std::string& creativeId, bool connection) {
    BuildLate(GameEventsNames::video_ads_watch,
              VideoAdsWatchParams(ad_type, placement, level_number, level_name, played_levels_count,
                                  levelType, result, networkName, creativeId, connection));
}

void GameEventsAnalyticsManager::SendEvent__rate_us(int level, int rate_result, bool isNativePopup) {
    EventParams p = EventParams::object();
    // The reason is a text made from the level: level 12 gives "level_12_finished".
    p["show_reason"] = engine::Format("level_{0}_finished", level);
    p["rate_result"] = rate_result;
    p["native"] = isNativePopup;
    Build(GameEventsNames::rate_us, std::move(p));
}

// Here level_count is whatever the caller passes. It stands beside the common parameter of the
// same name, which is filled in when the event is accepted.
void GameEventsAnalyticsManager::SendEvent__level_start(int level_number, int level_count,
                                                        const std::string& level_name, bool level_replay,
                                                        LevelTypes levelType, LevelTypes level_type_section,
                                                        UnlockLevelTypes level_unlock) {
    EventParams p = EventParams::object();
    p["level_number"] = level_number;
    p["level_count"] = level_count;
    p["level_name"] = level_name;
    p["level_replay"] = level_replay;
    p["level_type"] = ToString(levelType);
    p["level_type_section"] = ToString(level_type_section);
    p["level_unlock"] = ToString(level_unlock);
    Build(GameEventsNames::level_start, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__level_finish(
    int level_number, LevelFinishResultTypes result, int time, int hints_find, const std::string& level_name,
    int played_levels_count, const std::vector<TopWrongItem>& topWrongItems, LevelTypes level_type,
    LevelTypes level_type_section, bool level_replay, int hintoffer_show_count,
    UnlockLevelTypes level_unlock) {
    Build(GameEventsNames::level_finish,
          LevelFinishParams(level_number, result, time, hints_find, level_name, played_levels_count,
                            topWrongItems, level_type, level_type_section, level_replay, hintoffer_show_count,
                            level_unlock));
}

// Stores the result instead of sending it. There is one slot for level_finish, so calling this
// again replaces the earlier copy with the newer numbers.
void GameEventsAnalyticsManager::SendEventLate__level_finish(
    int level_number, LevelFinishResultTypes result, int time, int hints_find, const std::string& level_name,
    int played_levels_count, const std::vector<TopWrongItem>& topWrongItems, LevelTypes level_type,
    LevelTypes level_type_section, bool level_replay, int hintoffer_show_count,
    UnlockLevelTypes level_unlock) {
    BuildLate(GameEventsNames::level_finish,
              LevelFinishParams(level_number, result, time, hints_find, level_name, played_levels_count,
                                topWrongItems, level_type, level_type_section, level_replay,
                                hintoffer_show_count, level_unlock));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_screen_enter(
    DailyChallengesScreenEnterTypes enter_type) {
    EventParams p = EventParams::object();
    p["enter_type"] = ToString(enter_type);
    Build(GameEventsNames::daily_challenges_screen_enter, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_level_start(const std::string& level_name,
                                                                         bool today_level, int day, int month,
                                                                         int year,
                                                                         int onboarding_config_level_number,
                                                                         int progress) {
    EventParams p = EventParams::object();
    p["level_name"] = level_name;
    p["today_level"] = today_level;
    p["day"] = day;
    p["month"] = month;
    p["year"] = year;
    p["progress"] = progress;
    // Same rule as in DcLevelFinishParams: a negative number leaves the key out.
    if (onboarding_config_level_number >= 0) {
        p["onboarding_config_level_number"] = onboarding_config_level_number;
    }
    Build(GameEventsNames::daily_challenges_level_start, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_level_finish(
    const std::string& level_name, int time, int hints_find, LevelFinishResultTypes result, int progress,
    int day, int month, int year, int onboarding_config_level_number, bool today_level,
    int hintoffer_show_count, const std::vector<TopWrongItem>& topWrongItems) {
    Build(GameEventsNames::daily_challenges_level_finish,
          DcLevelFinishParams(level_name, time, hints_find, result, progress, day, month, year,
                              onboarding_config_level_number, today_level, hintoffer_show_count,
                              topWrongItems));
}

// Stored under the key of its own event name, so it does not replace a late level_finish or a late
// daily quest result.
void GameEventsAnalyticsManager::SendEventLate__daily_challenges_level_finish(
    const std::string& level_name, int time, int hints_find, LevelFinishResultTypes result, int progress,
    int day, int month, int year, int onboarding_config_level_number, bool today_level,
    int hintoffer_show_count, const std::vector<TopWrongItem>& topWrongItems) {
    BuildLate(GameEventsNames::daily_challenges_level_finish,
              DcLevelFinishParams(level_name, time, hints_find, result, progress, day, month, year,
                                  onboarding_config_level_number, today_level, hintoffer_show_count,
                                  topWrongItems));
}

void GameEventsAnalyticsManager::SendEvent__daily_challenges_tutorial_show(int stage,
                                                                           PopupShowStatus status) {
    EventParams p = EventParams::object();
    p["stage"] = stage;
    p["status"] = ToString(status);
    Build(GameEventsNames::daily_challenges_tutorial_show, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__dc_reward_receive(int year, int month, int days_completed,
                                                              const std::string& reward_type,
                                                              int reward_count) {
    EventParams p = EventParams::object();
    p["year"] = year;
    p["month"] = month;
    p["days_completed"] = days_completed;
    p["reward_type"] = reward_type;
    p["reward_count"] = reward_count;
    Build(GameEventsNames::dc_reward_receive, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__daily_quests_level_start(const std::string& level_name,
                                                                     int onboarding_config_level_number,
                                                                     int sort_layers) {
    EventParams p = EventParams::object();
    p["level_name"] = level_name;
    p["sort_layers"] = sort_layers;
    if (onboarding_config_level_number >= 0) {
        p["onboarding_config_level_number"] = onboarding_config_level_number;
    }
    Build(GameEventsNames::daily_quests_level_start, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__daily_quests_level_finish(
    const std::string& level_name, int onboarding_config_level_number, int time, int hints_find,
    LevelFinishResultTypes result, int hintoffer_show_count, const std::vector<TopWrongItem>& topWrongItems) {
    Build(GameEventsNames::daily_quests_level_finish,
          DqLevelFinishParams(level_name, onboarding_config_level_number, time, hints_find, result,
                              hintoffer_show_count, topWrongItems));
}

// Writes the same parameters as the sent variant into the store slot of daily_quests_level_finish,
// replacing an earlier copy there.
void GameEventsAnalyticsManager::SendEventLate__daily_quests_level_finish(
    const std::string& level_name, int onboarding_config_level_number, int time, int hints_find,
    LevelFinishResultTypes result, int hintoffer_show_count, const std::vector<TopWrongItem>& topWrongItems) {
    BuildLate(GameEventsNames::daily_quests_level_finish,
              DqLevelFinishParams(level_name, onboarding_config_level_number, time, hints_find, result,
                                  hintoffer_show_count, topWrongItems));
}

void GameEventsAnalyticsManager::SendEvent__dailyquest_receive(const std::string& quest_type,
                                                               int quests_completed) {
    EventParams p = EventParams::object();
    p["quest_type"] = quest_type;
    p["quests_completed"] = quests_completed;
    Build(GameEventsNames::dailyquest_receive, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__achievements_screen_enter(
    AchievementsScreenEnterTypes enter_type) {
    EventParams p = EventParams::object();
    p["enter_type"] = ToString(enter_type);
    Build(GameEventsNames::achievements_screen_enter, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__achievement_receive(
    modules::achieves::AchieveTypes achievent_type, int stages_count, int stage_completed,
    int stage_completed_overall, int reward_hints_count) {
    EventParams p = EventParams::object();
    // The key is spelled this way in the data the backends receive; changing the spelling would
    // start a new parameter for them.
    p["achievent_type"] = modules::achieves::ToString(achievent_type);
    p["stages_count"] = stages_count;
    p["stage_completed"] = stage_completed;
    p["stage_completed_overall"] = stage_completed_overall;
    p["reward_hints_count"] = reward_hints_count;
    Build(GameEventsNames::achievement_receive, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__cross_promotion(CrossPromotionStatus status,
                                                            CrossPromotionPlacement placement,
                                                            CrossPromotionShowReason show_reason,
                                                            const std::string& game_id,
                                                            const std::string& reward_name, int rewardcount) {
    EventParams p = EventParams::object();
    p["status"] = ToString(status);
    p["placement"] = ToString(placement);
    p["show_reason"] = ToString(show_reason);
    AddIfSet(p, "game_id", game_id);
    // A reward is reported only with a positive count, joined to its name and padded to two
    // digits. "Hint" with 5 gives "Hint_05", and with 12 "Hint_12"; the constructor then
    // lower-cases them to "hint_05" and "hint_12".
    if (rewardcount > 0) {
        std::string count = std::to_string(rewardcount);
        if (count.size() < 2) {
            count.insert(0, "0");
        }
        p["reward"] = reward_name + "_" + count;
    }
    Build(GameEventsNames::cross_promotion, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__booster_action(BoosterActionTypes action,
                                                           BoosterActionReasonTypes reason, int value,
                                                           BoosterActionNameTypes booster_name) {
    EventParams p = EventParams::object();
    p["action"] = ToString(action);
    p["reason"] = ToString(reason);
    p["value"] = value;
    p["booster_name"] = ToString(booster_name);
    Build(GameEventsNames::booster_action, std::move(p));
}

// The event is named removeads_show, unlike the method, and it is that name that the whitelist
// checks.
void GameEventsAnalyticsManager::SendEvent__remove_ads_popup_show(int ads_watched, PopupShowStatus status) {
    EventParams p = EventParams::object();
    p["ads_watched"] = ads_watched;
    p["status"] = ToString(status);
    Build(GameEventsNames::removeads_show, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__game_started(const std::string& langCode,
                                                         const std::string& regionCode,
                                                         const std::string& scriptCode,
                                                         const std::string& locaFileName) {
    // Joins language, script and region in that order and skips empty parts. "zh", "Hans" and "CN"
    // give "zh_Hans_CN", which the constructor lower-cases to "zh_hans_cn"; without a script, "en"
    // and "US" end up as "en_us".
    std::string lang = langCode;
    if (!scriptCode.empty()) {
        lang += "_" + scriptCode;
    }
    if (!regionCode.empty()) {
        lang += "_" + regionCode;
    }
    EventParams p = EventParams::object();
    p["device_lang"] = lang;
    p["selected_lang"] = locaFileName;
    Build(GameEventsNames::game_started, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes type, PopupShowStatus status) {
    EventParams p = EventParams::object();
    p["type"] = ToString(type);
    p["status"] = ToString(status);
    Build(GameEventsNames::popup_show, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__check_internet_popup(int level_number, bool connection) {
    EventParams p = EventParams::object();
    p["level_number"] = level_number;
    p["connection"] = connection;
    Build(GameEventsNames::check_internet_popup, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__exit_level_popup(ExitLevelPopupTypes type, int level_number,
                                                             const std::string& level_name,
                                                             LevelTypes levelType,
                                                             ExitLevelPopupStatuses status) {
    EventParams p = EventParams::object();
    p["type"] = ToString(type);
    p["level_number"] = level_number;
    p["level_name"] = level_name;
    p["level_type"] = ToString(levelType);
    p["status"] = engine::ToLower(ToString(status));
    Build(GameEventsNames::exit_level_popup, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__settings(SettingsTypes type, SettingsStatus status) {
    EventParams p = EventParams::object();
    p["type"] = ToString(type);
    p["status"] = ToString(status);
    Build(GameEventsNames::settings, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__level_progress(int level_number, int time, int level_sprites,
                                                           int sprites_found, LevelTypes levelType) {
    EventParams p = EventParams::object();
    p["level_number"] = level_number;
    p["time"] = time;
    p["level_sprites"] = level_sprites;
    p["sprites_found"] = sprites_found;
    p["level_type"] = ToString(levelType);
    Build(GameEventsNames::level_progress, std::move(p));
}

// Sends the same event name as SendEvent__level_progress, but identifies the level by its date
// instead of a number. A reader of level_progress has to accept both sets of keys.
void GameEventsAnalyticsManager::SendEvent__level_progress_dc(int year, int month, int day, int time,
                                                              int level_sprites, int sprites_found,
                                                              LevelTypes levelType) {
    EventParams p = EventParams::object();
    p["year"] = year;
    p["month"] = month;
    p["day"] = day;
    p["time"] = time;
    p["level_sprites"] = level_sprites;
    p["sprites_found"] = sprites_found;
    p["level_type"] = ToString(levelType);
    Build(GameEventsNames::level_progress, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__exception(const std::string& exceptionstr,
                                                      const std::string& tapsHistory) {
    // A cheap early exit once an exception has been reported: the flag is cleared by ResetForTests
    // and nowhere else here, so one run reports one exception. It does not settle a race between
    // threads; the exchange further down does that.
    if (sExceptionEventSended.load(std::memory_order_acquire)) {
        return;
    }
    EventParams p = EventParams::object();
    p["msg"] = exceptionstr;
    AddIfSet(p, "taps", tapsHistory);
    GameEventData ev(GameEventsNames::exception, std::move(p));
    // With no manager the event is dropped and a later exception may still be reported.
    if (!Instance() || sExceptionEventSended.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    HandToManager(std::move(ev));
}

void GameEventsAnalyticsManager::SendEvent__unlock_level_popup_show(int level_number,
                                                                    const std::string& level_name,
                                                                    PopupShowStatus status,
                                                                    LevelTypes levelType) {
    EventParams p = EventParams::object();
    p["level_number"] = level_number;
    p["level_name"] = level_name;
    p["status"] = ToString(status);
    p["level_type"] = ToString(levelType);
    Build(GameEventsNames::unlock_level_popup_show, std::move(p));
}

// [Builders: dropped by the whitelist]

void GameEventsAnalyticsManager::SendEvent__tutorial(TutorialStepTypes tutor_type, int tutorStep, int level) {
    EventParams p = EventParams::object();
    // The leading 0 is part of the format, so step 3 gives "03_" followed by the name of the
    // tutorial step.
    p["step_name"] = engine::Format("0{0}_{1}", tutorStep, ToString(tutor_type));
    p["level"] = level;
    Build(GameEventsNames::tutorial, std::move(p));
}

// Takes the same route as the sent events as far as Accept, so the tests can record it although no
// backend receives it.
void GameEventsAnalyticsManager::SendEvent__level_lose_popup(int level, LevelLoseReasonTypes reason) {
    EventParams p = EventParams::object();
    p["level"] = level;
    p["reason"] = ToString(reason);
    Build(GameEventsNames::level_lose_popup, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__level_state(LevelStates status) {
    EventParams p = EventParams::object();
    p["status"] = ToString(status);
    Build(GameEventsNames::level_state, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent__ab_group_main(ABGroupActionTypes action,
                                                          const std::string& ab_group_main_name) {
    EventParams p = EventParams::object();
    p["action"] = engine::ToLower(ToString(action));
    p["ab_group_main_name"] = engine::ToLower(ab_group_main_name);
    Build(GameEventsNames::ab_group_main, std::move(p));
}

void GameEventsAnalyticsManager::SendEvent_user_props_debug() {
    EventParams p = EventParams::object();
    // These mixed-case keys do not survive the constructor: "CurrentLevel" becomes "currentlevel"
    // and "ADsViewsCount" becomes "adsviewscount", which is how the recorded event must be
    // searched.
    p["CurrentLevel"] = GlobalGameData::AchievedLevel();
    p["ADsViewsCount"] = ads::AdsViewsCountSource::Current();
    // Written as it is, even when negative, whereas the common parameters leave a negative hint
    // count out.
    p["HintCount"] = GlobalGameData::BoosterHintCount();
    p["ScreenRatio"] = vxtools::VXTools::GetCurRatioDouble();
    p["MusicOn"] = GlobalGameData::MusicEnabled();
    p["SoundsOn"] = GlobalGameData::SoundsEnabled();
    p["Version"] = kAppVersion;
    AddIfSet(p, "CohortMain", GlobalGameData::AvailableCohortGroupString());
    Build(GameEventsNames::user_props_debug, std::move(p));
}

// [Builders: sending nothing]

void GameEventsAnalyticsManager::SendEvent__session(float /*fpscnt*/, int /*levels_completed*/) {}

void GameEventsAnalyticsManager::SendEvent__bi_install(const std::string& /*attributionDeviceId*/) {}

// [Tests]

std::vector<GameEventsAnalyticsManager::RecordedEvent> GameEventsAnalyticsManager::Recorded() {
    Recording& r = Recorder();
    std::lock_guard lock(r.mutex);
    // Returns a copy made under the lock, so a test can walk the list while other threads go on
    // recording.
    return r.events;
}

int GameEventsAnalyticsManager::CountOf(const std::string& name) {
    Recording& r = Recorder();
    std::lock_guard lock(r.mutex);
    int n = 0;
    for (const RecordedGameEvent& e : r.events) {
        // The comparison adds 1 or 0. The whole name has to match, so "level_finish" does not
        // count "daily_challenges_level_finish".
        n += e.name == name;
    }
    return n;
}

// Must run before a test reads Recorded or CountOf, since it is what turns recording on. It clears
// the shared state that would leak from one test to the next, but leaves the queue of an existing
// manager alone.
void GameEventsAnalyticsManager::ResetForTests() {
    {
        Recording& r = Recorder();
        std::lock_guard lock(r.mutex);
        r.on = true;
        r.events.clear();
    }
    {
        // The recorder and the inbox are locked one after the other in separate blocks, so the two
        // mutexes are not held together and no lock order has to be kept.
        OtherThreads& inbox = Inbox();
        std::lock_guard lock(inbox.mutex);
        inbox.events.clear();
    }
    // Without this and the clearing of the check times, an exception or a failed ad check in one
    // test would suppress the same event in the next.
    sExceptionEventSended.store(false);
    sLastAvailabeCheck.clear();
}

namespace {
void Build(GameEventsNames name, EventParams&& p) {
    // `p` has a name and is therefore an lvalue, so the std::move is needed to reach the
    // constructor that moves the values instead of copying them.
    GameEventsAnalyticsManager::HandToManager(GameEventData(name, std::move(p)));
}
void BuildLate(GameEventsNames name, EventParams&& p) {
    GameEventData ev(name, std::move(p));
    // Recorded here because a late event does not pass through HandToManager, which does this for
    // the sent ones. The rest also runs on the calling thread, so an accepted event has been
    // handed to the store by the time this returns.
    Record(ev);
    GameEventsAnalyticsManager::AddEventLate(std::move(ev));
}
} // namespace

} // namespace quillmoor::services
