#pragma once
// The social network's provider of the ads-targeting analytics: milestone app events, queued and sent every
// frame once the social SDK had started when the provider was initialised, and per-impression ad revenue
// (sent at once) with a running total reported every FaceBookAdRevenueBufferCount impressions.
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "platform/SdkParams.h"
#include "services/IAnlyticsProvider.h"

namespace quillmoor::services {

// One queued social app event.
struct FacebookEvent {
    std::string eventName;
    std::string paramName; // empty: no parameter
    platform::SdkValue paramValue;
    float valueToSum = 0; // passed only when above 0

    FacebookEvent(std::string name, std::string param, platform::SdkValue value, float sum)
        : eventName(std::move(name)), paramName(std::move(param)), paramValue(std::move(value)),
          valueToSum(sum) {}
    FacebookEvent(std::string name, float sum) : eventName(std::move(name)), valueToSum(sum) {}
};

// Per-impression revenue to the social network, and the persisted running total.
class FBAdRevenueMaxEventLogger {
public:
    static constexpr const char* kBufferKey = "savedata_fb_ad_revenue_buffer";
    static constexpr double kMinimumReported = 0.01; // a positive value below it is reported as it

    // The running total since the last report, stored as a JSON record (members in this order) directly in
    // the preference store (device-local), saved after every write.
    struct AdRevenueBuffer {
        double Value = 0;
        int Count = 0;
    };

    // A banner impression is ignored entirely. The ad unit id and the location are not used.
    static void LogAdRevenueMax(const std::string& adUnitIdentifier, const std::string& networkName,
                                double value, const std::string& location, ads::AdTypes adType);
    static AdRevenueBuffer ReadBuffer();
    static double Reported(double value);
};

class FacebookAnalyticsProvider : public engine::Component, public IAnlyticsProvider {
public:
    void Init() override;
    void LOG_EVENT_TUTORIAL_END() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_1() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override;
    void LOG_EVENT_ADS_VIEW(int cnt) override;
    void LOG_EVENT_LEVEL_COMPLETED_5() override;
    void LOG_EVENT_LEVEL_COMPLETED_10() override;
    void LOG_EVENT_LEVEL_COMPLETED_20() override;
    void LOG_EVENT_LEVEL_COMPLETED_40() override;
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                              const std::string& adUnitIdentifier, const std::string& networkName,
                              const std::string& countryCode, const std::string& adFormat,
                              ads::AdTypes adType) override;

    bool IsInited() const { return inited; }
    size_t QueuedCount() const { return queueEvents.size(); }

protected:
    void Update() override;

private:
    void Queue(FacebookEvent ev) { queueEvents.push_back(std::move(ev)); }

    bool inited = false;
    std::deque<FacebookEvent> queueEvents;
};

} // namespace quillmoor::services
