/*
 * Turns analytics calls into lines of a record that RecordWriter appends to, and keeps the few
 * flags that decide which events get there. A dependency check takes its status from the suite's
 * script and posts its answer to the main thread; until an Available answer has run there,
 * LogEvent drops events with a warning. Consent, collection and crash reporter settings pass no
 * such gate and are recorded at once. The flags are plain statics without a lock, and the posted
 * answer writes them on the main thread, so callers belong there too.
 */
#include "platform/AnalyticsSuite.h"

#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace platform {

namespace {
bool s_usable = false;
bool s_collection = true; // the suite collects unless told otherwise
int s_generation = 0;     // answers of a check started before a reset are dropped

void Record(std::string_view call, std::string_view event, const nlohmann::ordered_json* params,
            const nlohmann::ordered_json& extra = nlohmann::ordered_json::object()) {
    detail::RecordWriter::Instance().Append(AnalyticsSuite::RecordPath(),
                                            detail::RecordLine(call, event, params, extra));
}

// The gate for the LogEvent overloads. Usability is tested first, so an event sent too early is
// warned about even while collection is off; an event dropped because collection is off leaves no
// trace. Dropped events are not queued for later.
bool CanLog(std::string_view name) {
    if (!s_usable) {
        engine::Log::Warning("[AnalyticsSuite::LogEvent] the suite is not usable; dropped " +
                             std::string(name));
        return false;
    }
    return s_collection;
}

SuiteDependencyStatus ScriptedStatus() {
    const nlohmann::json script = detail::StandinScript("suite");
    const std::string wanted = script.value("dependencyStatus", std::string("Available"));
    // Walks the enumerators by number and compares their names, so it needs them to run without
    // gaps from 0 with UnavailableOther last; one placed after it could not be scripted by name.
    for (int i = 0; i <= static_cast<int>(SuiteDependencyStatus::UnavailableOther); ++i) {
        auto status = static_cast<SuiteDependencyStatus>(i);
        if (wanted == ToString(status)) {
            return status;
        }
    }
    engine::Log::Warning("[AnalyticsSuite] unknown scripted dependency status " + wanted);
    return SuiteDependencyStatus::UnavailableOther;
}
} // namespace

const char* ToString(SuiteDependencyStatus status) {
    switch (status) {
    case SuiteDependencyStatus::Available:
        return "Available";
    case SuiteDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case SuiteDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case SuiteDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case SuiteDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case SuiteDependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case SuiteDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case SuiteDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached just for a value outside the enumerators, which then reads as the general failure.
    return "UnavailableOther";
}

const char* ToString(SuiteConsentType type) {
    switch (type) {
    case SuiteConsentType::AdStorage:
        return "ad_storage";
    case SuiteConsentType::AdPersonalization:
        return "ad_personalization";
    case SuiteConsentType::AdUserData:
        return "ad_user_data";
    case SuiteConsentType::AnalyticsStorage:
        return "analytics_storage";
    }
    return "";
}

void AnalyticsSuite::CheckAndFixDependencies(std::function<void(SuiteDependencyStatus)> done) {
    const SuiteDependencyStatus status = ScriptedStatus();
    // Kept by value so that the posted answer can tell whether ResetForTests ran in between. If 0
    // is taken here and the counter is 1 when the answer runs, it neither changes s_usable nor
    // calls done.
    const int generation = s_generation;
    engine::MainThread::Post([status, generation, done = std::move(done)] {
        if (generation != s_generation) {
            return;
        }
        // Set before done is called, so the callback can already log events. A later check with
        // another status closes the gate again.
        s_usable = status == SuiteDependencyStatus::Available;
        Record("check_dependencies", {}, nullptr, {{"status", ToString(status)}});
        if (done) {
            done(status);
        }
    });
}

bool AnalyticsSuite::IsUsable() {
    return s_usable;
}

void AnalyticsSuite::SetCrashReporterUncaughtExceptionsFatal(bool fatal) {
    Record("set_crash_reporter_uncaught_exceptions_fatal", {}, nullptr, {{"value", fatal}});
}

void AnalyticsSuite::SetConsent(
    const std::vector<std::pair<SuiteConsentType, SuiteConsentStatus>>& consents) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [type, status] : consents) {
        // A type listed twice keeps its last status, as the second assignment overwrites the
        // first. Every status but Granted is written as denied.
        map[ToString(type)] = status == SuiteConsentStatus::Granted ? "granted" : "denied";
    }
    Record("set_consent", {}, &map);
}

void AnalyticsSuite::SetAnalyticsCollectionEnabled(bool enabled) {
    s_collection = enabled;
    Record("set_analytics_collection_enabled", {}, nullptr, {{"value", enabled}});
}

bool AnalyticsSuite::AnalyticsCollectionEnabled() {
    return s_collection;
}

void AnalyticsSuite::LogEvent(std::string_view name) {
    if (CanLog(name)) {
        Record("log_event", name, nullptr);
    }
}

void AnalyticsSuite::LogEvent(std::string_view name, std::string_view paramName, const SdkValue& value) {
    if (CanLog(name)) {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // Parameters are built after the gate, so a dropped event costs no conversion.
        params[std::string(paramName)] = detail::ToJson(value);
        Record("log_event", name, &params);
    }
}

void AnalyticsSuite::LogEvent(std::string_view name, const SdkParams& parameters) {
    if (CanLog(name)) {
        const nlohmann::ordered_json params = detail::ToJson(parameters);
        Record("log_event", name, &params);
    }
}

std::string AnalyticsSuite::RecordPath() {
    return detail::AnalyticsRecordPath(kService);
}

void AnalyticsSuite::ResetForTests() {
    // Disowns a check still waiting on the main thread, which could otherwise make the suite
    // usable again after the reset. The record already written is left as it is.
    ++s_generation;
    s_usable = false;
    s_collection = true;
}

} // namespace platform
