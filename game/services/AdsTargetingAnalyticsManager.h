#pragma once
// The fan-out of ad milestones and ad revenue to the three marketing services: the social network, the
// analytics suite and the attribution service, one provider each, called in that order. The ads manager and
// the mediation units call the static operations on the main thread; before the manager's ordered start has
// made its providers, calls reach nobody and are lost.
//
// Revenue is normalised once, here, before the fan-out: a network that reports in micro-units (its name
// contains "admob", in any case, blanks around it ignored) is divided by 1,000,000, so the three services
// receive the same value.
//
// The first manager created registers itself and survives scene loads; a later one removes its own object.
#include <string>
#include <vector>

#include "core/startup/IInitOrderService.h"
#include "engine/core/Component.h"
#include "services/IAnlyticsProvider.h"

namespace quillmoor::services {

class AdsTargetingAnalyticsManager : public engine::Component, public IInitOrderService {
public:
    static constexpr double kMicroUnitsPerUnit = 1000000.0;

    static AdsTargetingAnalyticsManager* Instance();
    engine::Task<void> InitService(engine::CancellationToken token) override;
    bool IsInited() const { return inited; }
    const std::vector<IAnlyticsProvider*>& Providers() const { return providersList; }

    static void LOG_EVENT_TUTORIAL_END();
    static void LOG_EVENT_ADS_VIEWS_COUNT_1();
    static void LOG_EVENT_ADS_VIEWS_COUNT_5();
    static void LOG_EVENT_ADS_VIEWS_COUNT_10();
    static void LOG_EVENT_ADS_VIEWS_COUNT_20();
    static void LOG_EVENT_ADS_VIEWS_COUNT_40();
    static void LOG_EVENT_ADS_VIEW(int cnt);
    static void LOG_EVENT_LEVEL_COMPLETED_5();
    static void LOG_EVENT_LEVEL_COMPLETED_10();
    static void LOG_EVENT_LEVEL_COMPLETED_20();
    static void LOG_EVENT_LEVEL_COMPLETED_40();
    static void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                     const std::string& adUnitIdentifier, const std::string& networkName,
                                     const std::string& countryCode, const std::string& adFormat,
                                     ads::AdTypes adType);

    // The revenue in currency units: micro-units of an "admob" network divided once.
    static double NormaliseRevenue(const std::string& networkName, double revenue);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine init(std::function<void()> complete);
    template <class F> static void ForEach(F&& f);

    bool inited = false;
    std::vector<IAnlyticsProvider*> providersList;
};

} // namespace quillmoor::services
