#pragma once
// One marketing service as the ads-targeting manager forwards to it (the name is spelled so). Each provider
// decides which of these reach its service and under which name.
#include <string>

#include "ads/contracts/AdTypes.h"

namespace quillmoor::services {

class IAnlyticsProvider {
public:
    virtual ~IAnlyticsProvider() = default;
    virtual void Init() = 0;
    virtual void LOG_EVENT_TUTORIAL_END() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_1() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_5() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_10() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_20() = 0;
    virtual void LOG_EVENT_ADS_VIEWS_COUNT_40() = 0;
    virtual void LOG_EVENT_ADS_VIEW(int cnt) = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_5() = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_10() = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_20() = 0;
    virtual void LOG_EVENT_LEVEL_COMPLETED_40() = 0;
    virtual void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                      const std::string& adUnitIdentifier, const std::string& networkName,
                                      const std::string& countryCode, const std::string& adFormat,
                                      ads::AdTypes adType) = 0;
};

} // namespace quillmoor::services
