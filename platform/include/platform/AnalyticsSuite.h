#pragma once
// The analytics and crash-reporting suite's SDK as the game meets it: a dependency check before first use,
// the crash reporter's setting, the four consents, the collection switch and event logging (by name, with
// one parameter, or with a parameter list).
//
// Stand-in: every call is one JSON line in <data>/analytics/suite.jsonl ({"call":..,"event":..,"params":
// {..},"utc":..}), written by a background writer. Events logged while collection is off are not recorded
// (the suite would not collect them); events logged before the dependency check answered Available are
// refused with a log line. The dependency check answers on a later drain of the main thread's queue with the
// status scripted under "suite" in <data>/standins.json ({"dependencyStatus": "UnavailableMissing"}), by
// default Available. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SdkParams.h"

namespace platform {

enum class SuiteDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther
};
const char* ToString(SuiteDependencyStatus status);

enum class SuiteConsentType { AdStorage, AdPersonalization, AdUserData, AnalyticsStorage };
enum class SuiteConsentStatus { Granted, Denied };
const char* ToString(SuiteConsentType type);

class AnalyticsSuite {
public:
    static constexpr const char* kService = "suite";
    // The suite's predefined events.
    static constexpr const char* kEventPurchase = "purchase";
    static constexpr const char* kEventAdImpression = "ad_impression";

    // Answers once, on the main thread.
    static void CheckAndFixDependencies(std::function<void(SuiteDependencyStatus)> done);
    static bool IsUsable(); // the check answered Available

    static void SetCrashReporterUncaughtExceptionsFatal(bool fatal);
    static void SetConsent(const std::vector<std::pair<SuiteConsentType, SuiteConsentStatus>>& consents);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view paramName, const SdkValue& value);
    static void LogEvent(std::string_view name, const SdkParams& parameters);

    static std::string RecordPath();
    static void ResetForTests();
};

} // namespace platform
