#pragma once
// The attribution service's SDK as the game meets it: debug output, initialisation with the developer key,
// the application id and a listener of conversion and app-open attribution data, start, the ad-revenue
// module, in-app events, ad-revenue logging and the device's id at the service.
//
// Stand-in: every call is one JSON line in <data>/analytics/attribution.jsonl, written by a background
// writer; the developer key is checked for its form (kDevKeyLength letters and digits) and never written or
// logged. The device id is drawn once and kept in <data>/analytics/attribution_id.txt. After StartSDK the
// listener hears, on a later drain of the main thread's queue, organic conversion data on the first start of
// the device and nothing afterwards. Events before StartSDK are refused with a log line. Main thread only.
#include <string>
#include <string_view>

#include "platform/SdkParams.h"

namespace platform {

class IAttributionConversionListener {
public:
    virtual ~IAttributionConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class AttributionMediationNetwork { ApplovinMax, GoogleAdMob, IronSource, Custom };
const char* ToString(AttributionMediationNetwork network);

class AttributionSdk {
public:
    static constexpr const char* kService = "attribution";
    static constexpr size_t kDevKeyLength = 22;

    static bool IsValidDevKey(std::string_view key);
    static void SetIsDebug(bool debug);
    // Not owned; the listener must outlive the process's use of the SDK (or be replaced by null).
    static void InitSDK(std::string_view devKey, std::string_view appId,
                        IAttributionConversionListener* listener);
    // Replaces the listener (null: nobody hears the data).
    static void SetListener(IAttributionConversionListener* listener);
    static void StartSDK();
    static bool IsStarted();
    static void StartAdRevenue();
    static std::string GetDeviceId();

    static void SendEvent(std::string_view name, const SdkParams& values);
    static void LogAdRevenue(std::string_view monetizationNetwork,
                             AttributionMediationNetwork mediationNetwork, double revenue,
                             std::string_view currency, const SdkParams& additionalParameters);

    static std::string RecordPath();
    static void ResetForTests();
};

} // namespace platform
