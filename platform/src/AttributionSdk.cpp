/*
 * Follows an attribution SDK through initialise, start and send, and writes the accepted calls to
 * a record. InitSDK must accept a key before StartSDK does anything, and events and revenue are
 * dropped until the start. The start also fixes the device id, which lives in a file across runs
 * and in memory within one, and the absence of that file marks a first start. Just a first start
 * posts conversion data to the listener.
 */
#include "platform/AttributionSdk.h"

#include <cctype>
#include <random>

#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"

namespace platform {

namespace {
bool s_initialised = false;
bool s_started = false;
bool s_debug = false;
int s_generation = 0;
std::string s_appId;
std::string s_deviceId; // read or drawn once per process
// Not owned: whoever sets it must keep it alive or set null before it goes, since a posted answer
// may still use it.
IAttributionConversionListener* s_listener = nullptr;

void Record(std::string_view call, std::string_view event, const nlohmann::ordered_json* params,
            const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
    detail::RecordWriter::Instance().Append(AttributionSdk::RecordPath(),
                                            detail::RecordLine(call, event, params, extra));
}

std::string IdPath() {
    const std::string dir =
        engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), "analytics");
    return engine::FileSystem::Combine(dir, "attribution_id.txt");
}

// "<13 digits>-<19 digits>", as the service's ids look.
std::string DrawId() {
    std::random_device device;
    // Two draws of the device make up one 64-bit seed. The cast comes before the shift because
    // shifting a 32-bit value by 32 is undefined.
    std::mt19937_64 rng((static_cast<uint64_t>(device()) << 32) ^ device());
    std::uniform_int_distribution<int> digit(0, 9);
    std::string id;
    for (int i = 0; i < 13; ++i) {
        id.push_back(static_cast<char>('0' + digit(rng)));
    }
    id.push_back('-');
    for (int i = 0; i < 19; ++i) {
        id.push_back(static_cast<char>('0' + digit(rng)));
    }
    return id;
}
} // namespace

const char* ToString(AttributionMediationNetwork network) {
    switch (network) {
    case AttributionMediationNetwork::ApplovinMax:
        return "ApplovinMax";
    case AttributionMediationNetwork::GoogleAdMob:
        return "GoogleAdMob";
    case AttributionMediationNetwork::IronSource:
        return "IronSource";
    case AttributionMediationNetwork::Custom:
        return "Custom";
    }
    return "Custom";
}

bool AttributionSdk::IsValidDevKey(std::string_view key) {
    if (key.size() != kDevKeyLength) {
        return false;
    }
    for (char c : key) {
        // The cast matters: std::isalnum is undefined for a negative value, which a plain char
        // above 127 can be.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

void AttributionSdk::SetIsDebug(bool debug) {
    s_debug = debug;
}

void AttributionSdk::InitSDK(std::string_view devKey, std::string_view appId,
                             IAttributionConversionListener* listener) {
    // Stored before the key is checked, so the listener changes even when the key is refused. A
    // refused key also leaves an earlier successful initialisation in force.
    s_listener = listener;
    if (!IsValidDevKey(devKey)) {
        engine::Log::Error(
            "[AttributionSdk::InitSDK] the developer key is not of the form of a key; not initialised");
        return;
    }
    s_initialised = true;
    s_appId = std::string(appId);
    // The debug flag goes into the record here, so SetIsDebug has to be called before InitSDK to
    // show up in this line.
    Record("init_sdk", {}, nullptr, {{"app_id", s_appId}, {"debug", s_debug}});
}

void AttributionSdk::SetListener(IAttributionConversionListener* listener) {
    s_listener = listener;
}

void AttributionSdk::StartSDK() {
    // Starting before initialisation is logged as an error, while a second start is ignored
    // silently, so start_sdk is recorded once until a reset.
    if (!s_initialised || s_started) {
        if (!s_initialised) {
            engine::Log::Error("[AttributionSdk::StartSDK] the SDK was not initialised");
        }
        return;
    }
    s_started = true;
    // Must be asked before GetDeviceId, which writes the file when it draws an id; in the other
    // order a first start could no longer be told from a later one.
    const bool firstStart = !engine::FileSystem::FileExists(IdPath());
    const std::string id = GetDeviceId();
    Record("start_sdk", {}, nullptr, {{"device_id", id}});
    if (!firstStart) {
        return;
    }
    const int generation = s_generation;
    engine::MainThread::Post([generation] {
        // The listener is read when the answer runs, not when it is posted. One set in the
        // meantime gets the data, and setting null cancels it.
        if (generation == s_generation && s_listener) {
            s_listener->onConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":true})");
        }
    });
}

bool AttributionSdk::IsStarted() {
    return s_started;
}

void AttributionSdk::StartAdRevenue() {
    if (s_started) {
        Record("start_ad_revenue", {}, nullptr);
    }
}

// Looks in memory, then in the file, and draws a new id last. An empty file counts as none and is
// replaced, so the id returned from a file is never empty.
std::string AttributionSdk::GetDeviceId() {
    if (!s_deviceId.empty()) {
        return s_deviceId;
    }
    const std::string path = IdPath();
    if (std::optional<std::string> stored = engine::FileSystem::ReadAllText(path);
        stored && !stored->empty()) {
        s_deviceId = *stored;
    } else {
        s_deviceId = DrawId();
        detail::RecordWriter::Instance().Replace(path, s_deviceId);
    }
    return s_deviceId;
}

void AttributionSdk::SendEvent(std::string_view name, const SdkParams& values) {
    if (!s_started) {
        engine::Log::Warning("[AttributionSdk::SendEvent] the SDK is not started; dropped " +
                             std::string(name));
        return;
    }
    const nlohmann::ordered_json params = detail::ToJson(values);
    Record("send_event", name, &params);
}

void AttributionSdk::LogAdRevenue(std::string_view monetizationNetwork,
                                  AttributionMediationNetwork mediationNetwork, double revenue,
                                  std::string_view currency, const SdkParams& additionalParameters) {
    if (!s_started) {
        engine::Log::Warning("[AttributionSdk::LogAdRevenue] the SDK is not started; dropped");
        return;
    }
    const nlohmann::ordered_json params = detail::ToJson(additionalParameters);
    // The caller's parameters and the four revenue fields travel separately, as params and extra,
    // so they are not merged here.
    Record("log_ad_revenue", {}, &params,
           {{"monetization_network", monetizationNetwork},
            {"mediation_network", ToString(mediationNetwork)},
            {"revenue", revenue},
            {"currency", currency}});
}

std::string AttributionSdk::RecordPath() {
    return detail::AnalyticsRecordPath(kService);
}

void AttributionSdk::ResetForTests() {
    ++s_generation;
    s_initialised = false;
    s_started = false;
    s_debug = false;
    s_appId.clear();
    // Forgets just the copy in memory. The id file stays, so the next start reads the same id and
    // is not a first start unless the file is removed.
    s_deviceId.clear();
    s_listener = nullptr;
}

} // namespace platform
