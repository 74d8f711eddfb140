/*
 * Writes analytics calls as JSON lines through the shared RecordWriter, in the file that
 * RecordPath names. Activate has to succeed first: until then ReportEvent drops its events and
 * SendEventsBuffer does nothing. ReportEvent only makes buffered appends, and SendEventsBuffer
 * adds a line of its own and then asks for the flush. The activation flag and the configuration
 * are file statics that last until ResetForTests.
 */
#include "platform/EventsSdk.h"

#include <cctype>

#include "RecordWriter.h"
#include "StandinRecords.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace platform {

namespace {
bool s_activated = false;
EventsSdkConfig s_config;
bool s_warnedInactive = false;
} // namespace

bool EventsSdk::IsValidApiKey(std::string_view key) {
    // Lengths of the hex groups, with a dash between neighbours: 32 digits and 4 dashes, so a key
    // has exactly 36 characters.
    static constexpr int kGroups[] = {8, 4, 4, 4, 12};
    size_t at = 0;
    for (size_t g = 0; g < 5; ++g) {
        if (g > 0) {
            if (at >= key.size() || key[at] != '-') {
                return false;
            }
            ++at;
        }
        for (int i = 0; i < kGroups[g]; ++i, ++at) {
            if (at >= key.size() || !std::isxdigit(static_cast<unsigned char>(key[at]))) {
                return false;
            }
        }
    }
    // Refuses trailing text: with 37 characters of which the first 36 fit, at stops at 36 and the
    // sizes differ.
    return at == key.size();
}

void EventsSdk::Activate(const EventsSdkConfig& config) {
    // The first successful activation wins; a later one with other settings is ignored.
    if (s_activated) {
        return;
    }
    if (!IsValidApiKey(config.apiKey)) {
        engine::Log::Error("[EventsSdk::Activate] the API key is not of the form of a key; not activated");
        return;
    }
    s_activated = true;
    s_config = config;
    // The key is needed only for the check above, so ActiveConfig hands out a configuration
    // without it.
    s_config.apiKey.clear();
    engine::Log::Info(engine::Format(
        "[EventsSdk::Activate] crash reporting: {0}; session timeout: {1} s; location tracking: {2}; first "
        "activation as update: {3}; data sending: {4}; logs: {5}",
        config.crashReporting, config.sessionTimeoutSeconds, config.locationTracking,
        config.firstActivationAsUpdate, config.dataSending, config.logs));
}

bool EventsSdk::IsActivated() {
    return s_activated;
}

EventsSdkConfig EventsSdk::ActiveConfig() {
    return s_config;
}

void EventsSdk::ReportEvent(std::string_view eventName, std::string_view jsonParameters) {
    if (!s_activated) {
        if (!s_warnedInactive) {
            s_warnedInactive = true;
            engine::Log::Warning("[EventsSdk::ReportEvent] the SDK is not activated; events are dropped");
        }
        return;
    }
    // The parameters go into the line as the text they came as: parsing them again would only cost time.
    const bool isObject =
        jsonParameters.size() >= 2 && jsonParameters.front() == '{' && jsonParameters.back() == '}';
    std::string line = "{\"call\":\"report_event\",\"event\":";
    // The name is escaped by the JSON library, and the replace handler substitutes invalid UTF-8
    // where the default one would throw.
    line += nlohmann::json(eventName).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += ",\"params\":";
    // Only the outer braces were tested: {"a":1} goes in as it is, while [1] or an empty text
    // becomes {}.
    line += isObject ? jsonParameters : std::string_view("{}");
    line += ",\"utc\":\"";
    line += engine::Clock::UtcNow().ToIso8601();
    line += "\"}";
    detail::RecordWriter::Instance().AppendBuffered(RecordPath(), std::move(line));
}

void EventsSdk::SendEventsBuffer() {
    if (!s_activated) {
        return;
    }
    const std::string path = RecordPath();
    detail::RecordWriter& writer = detail::RecordWriter::Instance();
    // Appended before the flush, so that the flush covers this line too.
    writer.AppendBuffered(path, detail::RecordLine("send_events_buffer", {}, nullptr));
    writer.FlushBuffered(path);
}

std::string EventsSdk::RecordPath() {
    return detail::AnalyticsRecordPath(kService);
}

void EventsSdk::WaitIdleForTests() {
    detail::RecordWriter::Instance().WaitIdle();
}

void EventsSdk::ResetForTests() {
    detail::RecordWriter::Instance().WaitIdle();
    s_activated = false;
    s_config = {};
    s_warnedInactive = false;
}

} // namespace platform
