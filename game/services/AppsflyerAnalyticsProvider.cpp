/*
 * Hands an impression's ad revenue straight to the static AppsflyerController::LogAdRevenue.
 */
#include "services/AppsflyerAnalyticsProvider.h"

#include "services/AppsflyerController.h"

namespace quillmoor::services {

// The controller takes the network name first, ahead of revenue and currency. Four of the
// arguments are strings, so a swapped pair would still compile. Ad format and ad type are dropped.
void AppsflyerAnalyticsProvider::LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                                                      const std::string& adUnitIdentifier,
                                                      const std::string& networkName,
                                                      const std::string& countryCode,
                                                      const std::string& /*adFormat*/,
                                                      ads::AdTypes /*adType*/) {
    AppsflyerController::LogAdRevenue(networkName, revenue, currencyCode, adUnitIdentifier, countryCode);
}

} // namespace quillmoor::services
