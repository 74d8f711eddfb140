/*
 * Collects milestone events and ad revenue in two process-wide queues and forwards them to the
 * analytics suite. The LOG_EVENT methods only build a record and push it, so they never call the
 * suite themselves. Init asks FirebaseInitializer whether the suite can be used, and the answer
 * opens the gate in Update. From then on Update takes the whole content of each queue and hands it
 * to LogOne or LogRevenue.
 */
#include "services/FirebaseAnalyticsManager.h"

#include <deque>
#include <mutex>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "platform/AnalyticsSuite.h"
#include "services/FirebaseInitializer.h"

namespace quillmoor::services {

namespace {

// A queue guarded by its own mutex. Each method holds the lock only for its own short step, so
// producers on other threads are not held up while the suite is being called.
template <class T> struct SharedQueue {
    std::mutex mutex;
    std::deque<T> items;
    void Push(T item) {
        std::lock_guard lock(mutex);
        items.push_back(std::move(item));
    }
    std::deque<T> TakeAll() {
        std::lock_guard lock(mutex);
        // Swapping leaves the shared queue empty and hands over the items in their order without
        // copying them. Items pushed while the caller works through the result wait for the next
        // call.
        std::deque<T> out;
        out.swap(items);
        return out;
    }
    size_t Size() {
        std::lock_guard lock(mutex);
        return items.size();
    }
};

SharedQueue<FirebaseEvent>& eventQueue() {
    // A function-local static is built on first use, and the language makes that step thread-safe,
    // so a push needs no earlier set-up.
    static SharedQueue<FirebaseEvent> queue;
    return queue;
}
SharedQueue<FirebaseAnalyticsManager::RevenueData>& s_revenueEventQueue() {
    static SharedQueue<FirebaseAnalyticsManager::RevenueData> queue;
    return queue;
}

// Text form of a parameter for the log line only; the suite receives the original typed value. The
// bool case is split off so that it reads True or False instead of going through ToText.
std::string ValueText(const platform::SdkValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else {
                return engine::ToText(v);
            }
        },
        value);
}

// Picks one of three forms in a fixed order: a full parameter list wins, then a single named
// parameter, then the bare name. An event that has both a list and a paramName is therefore sent
// with the list alone.
void LogOne(const FirebaseEvent& ev) {
    if (ev.parameters) {
        platform::AnalyticsSuite::LogEvent(ev.eventName, *ev.parameters);
        engine::Log::Info("[FirebaseAnalyticsManager::EventLogged] eventName: " + ev.eventName);
        return;
    }
    if (!ev.paramName.empty()) {
        // Only numbers and texts are parameters the suite takes.
        if (!ev.paramValue || std::holds_alternative<bool>(*ev.paramValue)) {
            // The whole event is dropped here, not just its parameter, and nothing is logged.
            return;
        }
        platform::AnalyticsSuite::LogEvent(ev.eventName, ev.paramName, *ev.paramValue);
        engine::Log::Info("[FirebaseManager::EventLogged] eventName: " + ev.eventName +
                          "; paramName: " + ev.paramName + "; paramValue:" + ValueText(*ev.paramValue));
        return;
    }
    platform::AnalyticsSuite::LogEvent(ev.eventName);
    engine::Log::Info("[FirebaseManager::EventLogged] eventName: " + ev.eventName);
}

// Builds both parameter lists from one record before sending. The purchase carries the record's
// own currency and the country code as its location; the ad impression carries the format and the
// ad source instead.
void LogRevenue(const FirebaseAnalyticsManager::RevenueData& r) {
    const platform::SdkParams purchase{{"value", r.Revenue},
                                       {"currency", r.CurrencyCode},
                                       {"adUnitIdentifier", r.AdUnitIdentifier},
                                       {"networkName", r.NetworkName},
                                       {"location", r.CountryCode}};
    const platform::SdkParams impression{{"ad_platform", std::string("AppLovin")},
                                         {"ad_source", r.NetworkName},
                                         {"ad_unit_name", r.AdUnitIdentifier},
                                         {"ad_format", r.AdFormat},
                                         {"value", r.Revenue},
                                         {"currency", std::string("USD")}};
    engine::Log::Info("[FirebaseAnalyticsManager::LOG_EVENT_AD_REVENUE] start form events");
    platform::AnalyticsSuite::LogEvent(platform::AnalyticsSuite::kEventPurchase, purchase);
    engine::Log::Info(std::string("[FirebaseAnalyticsManager::EventLogged] eventName: ") +
                      platform::AnalyticsSuite::kEventPurchase);
    platform::AnalyticsSuite::LogEvent(platform::AnalyticsSuite::kEventAdImpression, impression);
    engine::Log::Info(std::string("[FirebaseAnalyticsManager::EventLogged] eventName: ") +
                      platform::AnalyticsSuite::kEventAdImpression);
    engine::Log::Info("[FirebaseAnalyticsManager::LOG_EVENT_AD_REVENUE] end form events");
}

} // namespace

void FirebaseAnalyticsManager::Init() {
    // The answer may arrive after this component is destroyed, so the callback holds a handle and
    // looks the object up again instead of capturing this.
    engine::Handle<FirebaseAnalyticsManager> self(this);
    FirebaseInitializer::CheckCanUseFirebase([self](bool canUse) {
        if (FirebaseAnalyticsManager* provider = self.Get()) {
            provider->isInited = canUse;
        }
    });
}

void FirebaseAnalyticsManager::LOG_EVENT_TUTORIAL_END() {
    // Built from a name alone, so LogOne sends it without parameters.
    Enqueue(FirebaseEvent("custom_tutorial_end"));
}
void FirebaseAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_1() {
    Enqueue(FirebaseEvent("custom_ads_views_count_1"));
}
void FirebaseAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_5() {
    Enqueue(FirebaseEvent("custom_level_completed_5"));
}
void FirebaseAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_10() {
    Enqueue(FirebaseEvent("custom_level_completed_10"));
}
void FirebaseAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_20() {
    Enqueue(FirebaseEvent("custom_level_completed_20"));
}
void FirebaseAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_40() {
    Enqueue(FirebaseEvent("custom_level_completed_40"));
}

void FirebaseAnalyticsManager::LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                                    const std::string& adUnitIdentifier,
                                                    const std::string& networkName,
                                                    const std::string& countryCode,
                                                    const std::string& adFormat, ads::AdTypes adType) {
    // The revenue is stored as given, with no minimum applied. The fields are filled by position,
    // so their order here must match the order in RevenueData.
    Enqueue(RevenueData{revenue, currencyCode, adUnitIdentifier, networkName, countryCode, adFormat, adType});
}

void FirebaseAnalyticsManager::Enqueue(FirebaseEvent ev) {
    eventQueue().Push(std::move(ev));
}

void FirebaseAnalyticsManager::Enqueue(RevenueData data) {
    s_revenueEventQueue().Push(std::move(data));
}

size_t FirebaseAnalyticsManager::QueuedEvents() {
    return eventQueue().Size();
}

size_t FirebaseAnalyticsManager::QueuedRevenue() {
    return s_revenueEventQueue().Size();
}

void FirebaseAnalyticsManager::Update() {
    // While the gate is closed both queues keep their content, so events logged before the suite
    // is ready are sent later, not lost.
    if (!isInited) {
        return;
    }
    // The loop keeps the returned deque alive until it ends, so the references stay valid.
    // Milestones go out before revenue in a frame, whatever order the two kinds were queued in.
    for (const FirebaseEvent& ev : eventQueue().TakeAll()) {
        LogOne(ev);
    }
    for (const RevenueData& r : s_revenueEventQueue().TakeAll()) {
        LogRevenue(r);
    }
}

void FirebaseAnalyticsManager::ResetForTests() {
    // The returned items are discarded, which empties the static queues that would otherwise carry
    // over between tests.
    eventQueue().TakeAll();
    s_revenueEventQueue().TakeAll();
}

} // namespace quillmoor::services
