/*
 * Implements the analytics provider interface with a single event that does anything,
 * LOG_EVENT_AD_REVENUE. The tutorial, ad-view and level events have empty bodies, so a caller can
 * raise them without knowing which provider it holds. The revenue path does not consult the flag
 * behind IsInited.
 */
#pragma once
// The attribution service's provider of the ads-targeting analytics: only ad revenue reaches it, at once.
#include "engine/core/Component.h"
#include "services/IAnlyticsProvider.h"

namespace quillmoor::services {

class AppsflyerAnalyticsProvider : public engine::Component, public IAnlyticsProvider {
public:
    // Sets the flag and nothing more. AppsflyerController starts the SDK, so true here does not
    // mean that the SDK is running.
    void Init() override { inited = true; }
    void LOG_EVENT_TUTORIAL_END() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_1() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override {}
    void LOG_EVENT_ADS_VIEW(int /*cnt*/) override {}
    void LOG_EVENT_LEVEL_COMPLETED_5() override {}
    void LOG_EVENT_LEVEL_COMPLETED_10() override {}
    void LOG_EVENT_LEVEL_COMPLETED_20() override {}
    void LOG_EVENT_LEVEL_COMPLETED_40() override {}
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                              const std::string& adUnitIdentifier, const std::string& networkName,
                              const std::string& countryCode, const std::string& adFormat,
                              ads::AdTypes adType) override;

    bool IsInited() const { return inited; }

private:
    bool inited = false;
};

} // namespace quillmoor::services
