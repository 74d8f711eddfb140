/*
 * Sends milestone events and ad revenue to the social SDK by two separate paths. Milestones wait
 * in a queue owned by the provider, which Update empties once Init has found the SDK started.
 * Revenue skips that queue: FBAdRevenueMaxEventLogger logs each counted impression at once and
 * keeps a total in the preference store between calls. When enough impressions have gathered, the
 * total is sent as a purchase and starts again from zero.
 */
#include "services/FacebookAnalyticsProvider.h"

#include <nlohmann/json.hpp>

#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/PreferenceStore.h"
#include "platform/SocialSdk.h"

namespace quillmoor::services {

// [Revenue]

double FBAdRevenueMaxEventLogger::Reported(double value) {
    // Zero and negative values pass unchanged: 0.004 becomes 0.01, while 0 stays 0 and 0.25 stays
    // 0.25.
    return value > 0 && value < kMinimumReported ? kMinimumReported : value;
}

// Gives a zero total when there is no store, no saved text or text that cannot be used, so the
// caller needs no error path of its own.
FBAdRevenueMaxEventLogger::AdRevenueBuffer FBAdRevenueMaxEventLogger::ReadBuffer() {
    AdRevenueBuffer buffer;
    engine::PreferenceStore* store = engine::PreferenceStore::Current();
    const std::string text = store ? store->GetString(kBufferKey) : std::string();
    if (text.empty()) {
        return buffer;
    }
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        buffer.Value = j.at("Value").get<double>();
        buffer.Count = j.at("Count").get<int>();
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("[Facebook::LogAdRevenue] json wrong format error: ") + e.what());
        // Value may already be filled when Count proves missing or of the wrong type; the reset
        // avoids keeping half a record.
        buffer = {};
    }
    return buffer;
}

void FBAdRevenueMaxEventLogger::LogAdRevenueMax(const std::string& /*adUnitIdentifier*/,
                                                const std::string& networkName, double value,
                                                const std::string& /*location*/, ads::AdTypes adType) {
    // Returns before the buffer is touched, so banners add neither to the total nor to the count.
    if (adType == ads::AdTypes::Banner) {
        return;
    }
    const auto reported = static_cast<float>(Reported(value));
    const std::string contentType = engine::ToLower(ads::ToString(adType));
    platform::SocialSdk::LogAppEvent("ad_revenue_max", reported,
                                     {{"fb_num_items", 1},
                                      {"fb_content_type", contentType},
                                      {"fb_content_id", networkName},
                                      {"fb_currency", std::string("USD")}});
    engine::Log::Info(
        engine::Format("[FB.LogAppEvent: ad_revenue_max] value: {0}; currency: USD; num_items: 1; "
                       "content_type: {1}; content_id: {2}",
                       reported, contentType, networkName));

    AdRevenueBuffer buffer = ReadBuffer();
    // The raw value is added, not the raised one, so the minimum does not inflate the total: three
    // impressions of 0.004 are each logged as 0.01 but add up to 0.012.
    buffer.Value += value;
    buffer.Count += 1;
    // Tested after this impression is counted, so with a threshold of 3 the third impression sends
    // the purchase. Using at-least instead of equality also covers a saved count that is already
    // past a lowered threshold.
    if (buffer.Count >= GlobalGameData::FaceBookAdRevenueBufferCount()) {
        const auto amount = static_cast<float>(Reported(buffer.Value));
        platform::SocialSdk::LogPurchase(amount, "USD",
                                         {{"fb_num_items", buffer.Count},
                                          {"fb_currency", std::string("USD")},
                                          {"fb_content_type", std::string("ad_revenue")}});
        engine::Log::Info(engine::Format(
            "[FB.LogPurchase: ad_revenue_max] value: {0}; currency: USD; content_type: ad_revenue;", amount));
        buffer = {};
    }
    // Written after the possible reset, so a total already sent is not loaded again by the next
    // call.
    if (engine::PreferenceStore* store = engine::PreferenceStore::Current()) {
        nlohmann::ordered_json j;
        j["Value"] = buffer.Value;
        j["Count"] = buffer.Count;
        store->SetString(kBufferKey, j.dump());
        store->Save();
    }
}

// [Provider]

void FacebookAnalyticsProvider::Init() {
    // Sampled once: an SDK start that finishes later is not noticed until Init runs again, and
    // events stay queued meanwhile.
    inited = platform::SocialSdk::IsInitialized();
}

void FacebookAnalyticsProvider::LOG_EVENT_TUTORIAL_END() {
    // The two-part form sets no parameter and a sum of 1.
    Queue({"custom_tutorial_end", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_1() {
    Queue({"custom_ads_views_count_1", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_5() {
    Queue({"custom_ads_views_count_5", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_10() {
    Queue({"custom_ads_views_count_10", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_20() {
    Queue({"custom_ads_views_count_20", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_ADS_VIEWS_COUNT_40() {
    Queue({"custom_ads_views_count_40", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_ADS_VIEW(int cnt) {
    // The count travels as a parameter, and the sum of 0 makes Update pass no value to sum.
    Queue({"custom_ad_view", "count", cnt, 0});
}
void FacebookAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_5() {
    Queue({"custom_level_completed_5", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_10() {
    Queue({"custom_level_completed_10", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_20() {
    Queue({"custom_level_completed_20", 1});
}
void FacebookAnalyticsProvider::LOG_EVENT_LEVEL_COMPLETED_40() {
    Queue({"custom_level_completed_40", 1});
}

void FacebookAnalyticsProvider::LOG_EVENT_AD_REVENUE(double revenue, const std::string& /*currencyCode*/,
                                                     const std::string& adUnitIdentifier,
                                                     const std::string& networkName,
                                                     const std::string& countryCode,
                                                     const std::string& /*adFormat*/, ads::AdTypes adType) {
    FBAdRevenueMaxEventLogger::LogAdRevenueMax(adUnitIdentifier, networkName, revenue, countryCode, adType);
}

void FacebookAnalyticsProvider::Update() {
    if (!inited) {
        return;
    }
    while (!queueEvents.empty()) {
        // Moved out before the pop, which destroys the front element.
        FacebookEvent ev = std::move(queueEvents.front());
        queueEvents.pop_front();
        platform::SdkParams params;
        if (!ev.paramName.empty()) {
            params.emplace_back(ev.paramName, ev.paramValue);
        }
        platform::SocialSdk::LogAppEvent(
            ev.eventName, ev.valueToSum > 0 ? std::optional<float>(ev.valueToSum) : std::nullopt, params);
        engine::Log::Info(engine::Format("[facebookAnalytics::EventLogged] eventName: {0}; paramName: {1}; "
                                         "valueToSum:{2}",
                                         ev.eventName, ev.paramName, ev.valueToSum));
    }
}

} // namespace quillmoor::services
