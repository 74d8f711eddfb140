#pragma once
// A weekly plan of local reminders, scheduled whenever the application loses focus and cancelled whenever it
// regains it, so that none fires while the player plays. The plan (texts as localization keys, local times of
// day) ships as the resource "pushNotifiesSets"; the schedule given to the platform is stored, device-local,
// under "savedata_scheduled_dates", so that the week keeps its rhythm across sessions: later focus losses
// keep its days and move each elapsed reminder one week on, and a fresh week starts only when every stored
// reminder lies in the past. Stored entries that no longer name an item of their day's list (the plan
// changed), or whose day is outside the week, are dropped. One of the ordered start-up services; focus
// changes are ignored until its backend is ready. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/startup/IInitOrderService.h"
#include "engine/base/DateTime.h"
#include "engine/core/Component.h"

namespace quillmoor::services {

class IPushNotifyCenter;

struct PushNotify {
    std::string ID;              // within its day; also the notification's intent data
    std::string TitleText;       // localization key of the title
    std::string DescriptionText; // localization key of the body, which may hold "%level%"
    int StartTimeHour = 0;       // local
    int StartTimeMinutes = 0;
};

struct PushNotifiesSet {
    static constexpr const char* kResourcePath = "pushNotifiesSets";
    static constexpr int kDays = 7;

    int MinMinutesToPushNotify = 10;         // only reminders more than this far ahead are scheduled
    std::vector<PushNotify> DayLists[kDays]; // DayList1 .. DayList7: day 0 to day 6 of the week

    // None (logged) when the resource is missing or malformed.
    static std::optional<PushNotifiesSet> Load();
    static std::optional<PushNotifiesSet> FromJson(const std::string& text);
};

// One scheduled occurrence of a plan item.
struct NotifyToSend {
    PushNotify Item;
    engine::DateTime FireTime; // local
    int DayNum = 0;            // the day list it came from, 0 to 6
};

class PushNotifyManager : public engine::Component, public IInitOrderService {
public:
    static constexpr const char* SAVE_DATA_SCHEDULED_DATES = "savedata_scheduled_dates";
    static constexpr int kCustomIdRange = 100500;

    static PushNotifyManager* Instance();
    engine::Task<void> InitService(engine::CancellationToken token) override;
    bool IsReady() const { return mNotifyCenterInited; }

    // One notification with the id "custom_<random below kCustomIdRange>".
    static void SchedulePush(const std::string& title, const std::string& text, engine::DateTime fireTime);
    void scheduleTest();

    // Cancels everything and schedules the plan (what a focus loss does).
    void scheduleNotifies();
    // The occurrences to give the platform at `now` (local), from the stored schedule text (empty: none).
    static std::vector<NotifyToSend> PlanOccurrences(const PushNotifiesSet& set, const std::string& stored,
                                                     engine::DateTime now);

    void SetPlanForTests(PushNotifiesSet set) { mPushNotifiesSet = std::move(set); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Routine init(std::function<void()> complete);
    void SendNotify(const NotifyToSend& occurrence, engine::DateTime now);

    std::optional<PushNotifiesSet> mPushNotifiesSet;
    IPushNotifyCenter* curNotifyCenter = nullptr;
    bool mNotifyCenterInited = false;
};

} // namespace quillmoor::services
