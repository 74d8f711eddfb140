#pragma once
// The analytics suite's provider of the ads-targeting analytics. Its two queues are thread-safe (the revenue
// callbacks may come from anywhere) and static (a later provider object would serve them too); they are
// drained on the main thread every frame once the suite reported that it can be used. Each impression
// becomes the suite's purchase event and then its ad-impression event.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "platform/SdkParams.h"
#include "services/IAnlyticsProvider.h"

namespace quillmoor::services {

struct FirebaseEvent {
    std::string eventName;
    std::string paramName; // empty: no single parameter
    std::optional<platform::SdkValue> paramValue;
    std::optional<platform::SdkParams> parameters;

    explicit FirebaseEvent(std::string name) : eventName(std::move(name)) {}
    FirebaseEvent(std::string name, platform::SdkParams params)
        : eventName(std::move(name)), parameters(std::move(params)) {}
};

class FirebaseAnalyticsManager : public engine::Component, public IAnlyticsProvider {
public:
    struct RevenueData {
        double Revenue = 0;
        std::string CurrencyCode;
        std::string AdUnitIdentifier;
        std::string NetworkName;
        std::string CountryCode;
        std::string AdFormat;
        ads::AdTypes AdType = ads::AdTypes::Rewarded;
    };

    void Init() override;
    void LOG_EVENT_TUTORIAL_END() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_1() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override {}
    void LOG_EVENT_ADS_VIEW(int /*cnt*/) override {}
    void LOG_EVENT_LEVEL_COMPLETED_5() override;
    void LOG_EVENT_LEVEL_COMPLETED_10() override;
    void LOG_EVENT_LEVEL_COMPLETED_20() override;
    void LOG_EVENT_LEVEL_COMPLETED_40() override;
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                              const std::string& adUnitIdentifier, const std::string& networkName,
                              const std::string& countryCode, const std::string& adFormat,
                              ads::AdTypes adType) override;

    bool IsInited() const { return isInited; }
    // Any thread.
    static void Enqueue(FirebaseEvent ev);
    static void Enqueue(RevenueData data);
    static size_t QueuedEvents();
    static size_t QueuedRevenue();
    static void ResetForTests();

protected:
    void Update() override;

private:
    bool isInited = false;
};

} // namespace quillmoor::services
