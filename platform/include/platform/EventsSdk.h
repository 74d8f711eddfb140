#pragma once
// The analytics events service's SDK as the game meets it: activated once when the application loads, then
// events reported by name with their parameters as JSON text, kept in the SDK's buffer and sent when told to
// or by the SDK's own schedule.
//
// Stand-in: the buffer is kept in memory and "sending" appends it to <data>/analytics/events.jsonl, one JSON
// line per report ({"call":"report_event","event":..,"params":{..},"utc":..}) and one line per send request
// ({"call":"send_events_buffer","utc":..}). The SDK's own schedule sends a buffer kRecordWriter's
// kMaxBufferedSeconds after its first event and at the end of the process; a killed process loses what was
// only buffered. Nothing is written on the main thread (a background writer does it). The API key is checked
// for its form and never written or logged. Main thread only.
#include <string>
#include <string_view>

namespace platform {

struct EventsSdkConfig {
    std::string apiKey;              // the application's key: a UUID text (8-4-4-4-12 hexadecimal digits)
    bool crashReporting = true;      // crash reports on
    int sessionTimeoutSeconds = 300; // a session ends after this long in the background
    bool locationTracking = false;
    bool firstActivationAsUpdate = false; // the first activation on this device counts as an update
    bool dataSending = true;
    bool logs = false; // the SDK's own logging
};

class EventsSdk {
public:
    static constexpr const char* kService = "events";

    static bool IsValidApiKey(std::string_view key);
    // Once per process; later calls are ignored. A key of the wrong form activates nothing (logged).
    static void Activate(const EventsSdkConfig& config);
    static bool IsActivated();
    // The configuration the SDK runs with (key blanked).
    static EventsSdkConfig ActiveConfig();

    // Ignored (logged) before a successful activation. `jsonParameters` is a JSON object text.
    static void ReportEvent(std::string_view eventName, std::string_view jsonParameters);
    // Sends the buffered events now.
    static void SendEventsBuffer();

    static std::string RecordPath();
    // Writes everything buffered or queued and waits for the disk (tests).
    static void WaitIdleForTests();
    static void ResetForTests();
};

} // namespace platform
