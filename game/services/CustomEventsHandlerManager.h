#pragma once
// The new-install milestone events: completed regular levels, play time since the install, and (on the first
// day and in the first week) counts of watched ads and reached levels, for the analytics suite and the
// attribution service. Only installs whose first launch ran with this handler collect: on any other device
// the handler removes its own object at start.
//
// A component under the services root and one of the ordered start-up services; the services root hands it
// the ads manager as its ad-watch dispatcher before the services start. Its keys go through Saves (each
// write followed by a save): the collect flag, the install time (UTC ticks as decimal text; an unreadable
// one counts as kMissingStartDateAge ago) and one flag per time milestone.
#include <memory>
#include <vector>

#include "core/startup/IInitOrderService.h"
#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "services/ICustomEventSender.h"

namespace quillmoor::ads {
class IAdsWatchDispatcher;
}

namespace quillmoor::services {

class CustomEventsHandlerManager : public engine::Component, public IInitOrderService {
public:
    static constexpr const char* kNeedCollectKey = "savedata_custom_events_need_collect_data";
    static constexpr const char* kStartDateKey = "savedata_custom_events_start_date";
    static constexpr const char* kPlaytime3600Key = "savedata_custom_events_playtime_3600";
    static constexpr const char* kPlaytime10000Key = "savedata_custom_events_playtime_10000";
    static constexpr const char* kPlaytime14400Key = "savedata_custom_events_playtime_14400";
    static constexpr double kMissingStartDateAgeHours = 48;
    static constexpr double kPlayTimeCheckSeconds = 5;

    ads::IAdsWatchDispatcher* mAdsWatchDispatcher = nullptr; // set by the services root or SetupDI

    ~CustomEventsHandlerManager() override;
    void SetupDI(ads::IAdsWatchDispatcher* adsWatchDispatcher) { mAdsWatchDispatcher = adsWatchDispatcher; }
    engine::Task<void> InitService(engine::CancellationToken token) override;

    // The install time is at or after now minus 24 hours.
    bool IsDay0() const;
    // Now is before the install time plus 8 days (consulted only when IsDay0 is false).
    bool IsDay7() const;
    engine::DateTime StartDate() const { return mStartDT; }
    // The stored install time, or now minus kMissingStartDateAgeHours when it is missing or not a tick count.
    static engine::DateTime ParseStartDate(const std::string& text);

    void OnLevelChanged(int level);
    void OnAdsWatchedDay0(int cnt);
    void OnAdsWatchedDay7(int cnt);

    // The senders, for tests (the analytics suite's first, the attribution's second).
    const std::vector<std::unique_ptr<ICustomEventSender>>& Senders() const { return mEventSenders; }

protected:
    void OnDestroy() override;

private:
    engine::Routine Init(std::function<void()> complete);
    engine::Routine CheckPlayTime();
    template <class F> void ForSenders(F&& f);
    void Unsubscribe();

    std::vector<std::unique_ptr<ICustomEventSender>> mEventSenders;
    engine::DateTime mStartDT;
    bool mPlaytime3600Sended = false;
    bool mPlaytime10000Sended = false;
    bool mPlaytime14400Sended = false;
};

} // namespace quillmoor::services
