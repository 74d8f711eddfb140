/*
 * Stands in for a social SDK by writing its calls as JSON lines to a record file. Init reads a
 * scripted answer and posts its completion to the main thread, which sets the shared initialized
 * flag. Until then, and after a scripted failure, activations, events and purchases are dropped
 * with a warning. Accepted calls are turned into a line by RecordLine and handed to the background
 * RecordWriter.
 */
#include "platform/SocialSdk.h"

#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace platform {

namespace {
bool s_initialized = false;
// Init captures this number and its posted completion compares it, so a completion from before
// ResetForTests changes nothing.
int s_generation = 0;
std::function<void(bool)> s_onHideGame;

void Record(std::string_view call, std::string_view event, const nlohmann::ordered_json* params,
            const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
    detail::RecordWriter::Instance().Append(SocialSdk::RecordPath(),
                                            detail::RecordLine(call, event, params, extra));
}

bool Ready(std::string_view what) {
    if (!s_initialized) {
        engine::Log::Warning("[SocialSdk] not initialised; dropped " + std::string(what));
    }
    return s_initialized;
}
} // namespace

bool SocialSdk::IsInitialized() {
    return s_initialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    s_onHideGame = std::move(onHideGame);
    if (s_initialized) {
        // A repeated call after success answers at once, in the caller's own stack, and records
        // nothing.
        if (onInitComplete) {
            onInitComplete();
        }
        return;
    }
    const bool succeeds = detail::StandinScript("social").value("initSucceeds", true);
    const int generation = s_generation;
    engine::MainThread::Post([succeeds, generation, done = std::move(onInitComplete)] {
        if (generation != s_generation) {
            return;
        }
        s_initialized = succeeds;
        Record("init", {}, nullptr, {{"initialized", succeeds}});
        // The callback also runs when the script makes init fail; IsInitialized tells the two
        // apart.
        if (done) {
            done();
        }
    });
}

void SocialSdk::ActivateApp() {
    if (Ready("activate_app")) {
        Record("activate_app", {}, nullptr);
    }
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const SdkParams& parameters) {
    if (!Ready(name)) {
        return;
    }
    const nlohmann::ordered_json params = detail::ToJson(parameters);
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    if (valueToSum) {
        // The value goes beside "params" in the line, not inside it, and the key is absent when no
        // value was given.
        extra["value_to_sum"] = *valueToSum;
    }
    Record("log_app_event", name, &params, extra);
}

void SocialSdk::LogPurchase(float amount, std::string_view currency, const SdkParams& parameters) {
    if (!Ready("purchase")) {
        return;
    }
    const nlohmann::ordered_json params = detail::ToJson(parameters);
    Record("log_purchase", {}, &params, {{"amount", amount}, {"currency", currency}});
}

std::string SocialSdk::RecordPath() {
    return detail::AnalyticsRecordPath(kService);
}

void SocialSdk::ResetForTests() {
    ++s_generation;
    s_initialized = false;
    s_onHideGame = nullptr;
}

} // namespace platform
