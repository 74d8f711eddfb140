/*
 * Checks the local versions of the analytics, attribution, browser and notification services by
 * what they accept and what they write. Calls go through static interfaces that keep state between
 * calls, so the fixture resets every service before and after each test and gives each test its
 * own data root. The usual pattern is to make the calls, wait until EventsSdk is idle, and then
 * read the record file back as JSON. Refused input is checked as closely as accepted input,
 * including that it leaves no entry in the record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "PlatformTestUtil.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"
#include "platform/AnalyticsSuite.h"
#include "platform/AttributionSdk.h"
#include "platform/Browser.h"
#include "platform/EventsSdk.h"
#include "platform/LocalNotifications.h"
#include "platform/SocialSdk.h"

namespace {

// Reads a record file with one JSON value per line. Parsing runs with exceptions off, so a
// malformed line becomes a discarded value and still counts towards the size, and a file that does
// not exist yet gives an empty list, which lets tests poll with it.
std::vector<nlohmann::ordered_json> Lines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    }
    return out;
}

class AnalyticsStandins : public ::testing::Test {
protected:
    AnalyticsStandins() {
        engine::FileSystem::SetDataRoot(m_data.Path());
        Reset();
    }
    // Order matters: queued main-thread work runs first, then pending writes finish, and only then
    // are the services reset and the data root given up, before m_data is destroyed.
    ~AnalyticsStandins() override {
        engine::MainThread::Drain();
        platform::EventsSdk::WaitIdleForTests();
        Reset();
        engine::FileSystem::SetDataRoot("");
    }
    static void Reset() {
        platform::EventsSdk::ResetForTests();
        platform::AnalyticsSuite::ResetForTests();
        platform::SocialSdk::ResetForTests();
        platform::AttributionSdk::ResetForTests();
        platform::LocalNotifications::ResetForTests();
        platform::Browser::ResetForTests();
    }
    testsupport::TempDir m_data;
};

constexpr const char* kKey = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

} // namespace

// A valid key has 36 characters, hex digits of either case with hyphens in fixed places. The
// refused ones each break a rule: no hyphens, empty, 35 characters, 37 characters, an underscore
// for the last hyphen, and a g for a hex digit.
TEST_F(AnalyticsStandins, TheEventsKeyMustHaveTheFormOfAUuid) {
    struct Case {
        const char* key;
        bool valid;
    };
    for (const Case& c : {Case{kKey, true}, Case{"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", true},
                          Case{"0f1e2d3c4b5a697887 96a5b4c3d2e1f0", false}, Case{"", false},
                          Case{"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f", false},
                          Case{"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f00", false},
                          Case{"0f1e2d3c-4b5a-6978-8796_a5b4c3d2e1f0", false},
                          Case{"gf1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0", false}}) {
        EXPECT_EQ(platform::EventsSdk::IsValidApiKey(c.key), c.valid) << c.key;
    }
    platform::EventsSdkConfig config;
    config.apiKey = "not-a-key";
    platform::EventsSdk::Activate(config);
    // Activate reports nothing itself, so a refused key shows only in the service staying
    // inactive.
    EXPECT_FALSE(platform::EventsSdk::IsActivated());
}

TEST_F(AnalyticsStandins, EventsStayInTheBufferUntilItIsSentAndTheKeyIsNeverWritten) {
    platform::EventsSdk::ReportEvent("before", "{}"); // not activated: dropped
    platform::EventsSdkConfig config;
    config.apiKey = kKey;
    platform::EventsSdk::Activate(config);
    platform::EventsSdk::ReportEvent("settings", R"({"type":"music","b":2})");
    // Parameters that are not JSON don't lose the event: it is recorded with an empty object
    // instead, as the second line shows.
    platform::EventsSdk::ReportEvent("not_json", "oops");
    // Nothing reaches the file while the buffer waits (the service's own schedule is seconds away).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(Lines(platform::EventsSdk::RecordPath()).empty());
    platform::EventsSdk::SendEventsBuffer();
    // Three lines are expected: the two events reported after activation, then the send call
    // itself. "before" was reported too early and adds none.
    ASSERT_TRUE(testsupport::DrainUntil([] { return Lines(platform::EventsSdk::RecordPath()).size() == 3; }));
    const auto lines = Lines(platform::EventsSdk::RecordPath());
    EXPECT_EQ(lines[0]["event"], "settings");
    // Comparing the dumped text, not the parsed value, is what makes the order of "type" and "b"
    // count.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"type":"music","b":2})") << "the parameters' order is kept";
    EXPECT_EQ(lines[1]["params"].dump(), "{}");
    EXPECT_EQ(lines[2]["call"], "send_events_buffer");
    std::ifstream in(platform::EventsSdk::RecordPath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(kKey), std::string::npos);
}

// Of three logged events only "one" may be recorded: "early" comes before the dependency check and
// "hidden" after collection was switched off.
TEST_F(AnalyticsStandins, TheSuiteRefusesEventsBeforeItsCheckAndRecordsNoneWhileCollectionIsOff) {
    platform::AnalyticsSuite::LogEvent("early");
    platformtest::Answer<platform::SuiteDependencyStatus> status;
    platform::AnalyticsSuite::CheckAndFixDependencies(status.Callback());
    ASSERT_TRUE(status.Wait());
    EXPECT_EQ(std::get<0>(status.values), platform::SuiteDependencyStatus::Available);
    platform::AnalyticsSuite::LogEvent("one", "count", platform::SdkValue(3));
    platform::AnalyticsSuite::SetAnalyticsCollectionEnabled(false);
    platform::AnalyticsSuite::LogEvent("hidden");
    platform::EventsSdk::WaitIdleForTests();
    std::vector<std::string> calls;
    for (const auto& line : Lines(platform::AnalyticsSuite::RecordPath())) {
        // Calls that aren't events have no "event" field, so their entry ends in the separating
        // space, as in "check_dependencies ".
        calls.push_back(line.value("call", "") + " " + line.value("event", ""));
    }
    // Switching collection off is itself recorded; just the events after it are left out.
    EXPECT_EQ(calls, (std::vector<std::string>{"check_dependencies ", "log_event one",
                                               "set_analytics_collection_enabled "}));
}

TEST_F(AnalyticsStandins, TheAttributionKeyHasTwentyTwoLettersOrDigitsAndTheDeviceIdIsKept) {
    // The first key has 10 letters, 10 digits and 2 more letters, 22 in all. The second is one
    // short, and the third has the right length but ends in a hyphen.
    for (const auto& [key, valid] :
         std::vector<std::pair<std::string, bool>>{{"abcdefghij0123456789AB", true},
                                                   {"abcdefghij0123456789A", false},
                                                   {"abcdefghij0123456789A-", false},
                                                   {"", false}}) {
        EXPECT_EQ(platform::AttributionSdk::IsValidDevKey(key), valid) << key;
    }
    const std::string id = platform::AttributionSdk::GetDeviceId();
    EXPECT_EQ(id.size(), 33u);
    EXPECT_EQ(platform::AttributionSdk::GetDeviceId(), id);
    // Writes must finish before the reset drops the state in memory, because the id is then
    // expected to come back from the data root.
    platform::EventsSdk::WaitIdleForTests();
    platform::AttributionSdk::ResetForTests(); // the next process reads the same id
    EXPECT_EQ(platform::AttributionSdk::GetDeviceId(), id);
    platform::AttributionSdk::SendEvent("not_started", {});
    platform::EventsSdk::WaitIdleForTests();
    // Neither asking for the device id nor sending an event before the start leaves a line in the
    // record.
    EXPECT_TRUE(Lines(platform::AttributionSdk::RecordPath()).empty());
}

// The variable is set before the first address is tried and removed at the end. The checks are all
// EXPECT, so a failing one doesn't skip the removal.
TEST_F(AnalyticsStandins, OnlyHttpsAddressesAreOpened) {
    setenv("QM_BROWSER_DRY_RUN", "1", 1);
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {{"https://www.example.com/privacy", true},
                          {"HTTPS://example.com", true},
                          {"http://example.com", false},
                          {"https://", false},
                          {"https:///etc/passwd", false},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"market://details?id=x", false}, // this desktop has no store scheme
                          {"https://example.com/a b", false},
                          {"https://example.com/\n--flag", false},
                          {"-https://example.com", false},
                          {"", false}};
    testsupport::LogCapture log;
    std::vector<std::string> opened;
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Browser::IsAllowedUrl(c.url), c.allowed) << c.url;
        EXPECT_EQ(platform::Browser::OpenUrl(c.url), c.allowed) << c.url;
        if (c.allowed) {
            opened.push_back(c.url);
        }
    }
    EXPECT_EQ(platform::Browser::OpenedForTests(), opened);
    EXPECT_TRUE(log.Contains("[Browser] open https://www.example.com/privacy"));
    // Twelve addresses less the two allowed ones make ten. IsAllowedUrl is asked about each as
    // well, so a count of ten also shows that only OpenUrl logs the refusal.
    EXPECT_EQ(log.Count("[Browser] refused to open an address that is not https"), 10);
    unsetenv("QM_BROWSER_DRY_RUN");
}

TEST_F(AnalyticsStandins, StorePagesAreOpenedOnlyForPlainPackageIdentifiers) {
    setenv("QM_BROWSER_DRY_RUN", "1", 1);
    struct Case {
        const char* packageId;
        bool opened;
    };
    // Letters, digits, dots and underscores pass. The slash, ampersand, space and line break are
    // refused, which matters because the identifier is appended to the store address unchanged.
    const Case cases[] = {
        {"com.example.quillmoor", true}, {"com.example.game_2", true}, {"", false},
        {"com.example/../x", false},     {"com.example&x=1", false},   {"com example", false},
        {"com.example\n", false}};
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Browser::OpenStorePage(c.packageId), c.opened) << c.packageId;
        // StorePageUrl signals a refusal by an empty string, and it has to agree with
        // OpenStorePage on every identifier.
        EXPECT_EQ(platform::Browser::StorePageUrl(c.packageId).empty(), !c.opened) << c.packageId;
    }
    EXPECT_EQ(
        platform::Browser::OpenedForTests(),
        (std::vector<std::string>{std::string(platform::Browser::kStorePageBase) + "com.example.quillmoor",
                                  std::string(platform::Browser::kStorePageBase) + "com.example.game_2"}));
    EXPECT_TRUE(log.Contains("[Browser] store page com.example.quillmoor"));
    // Each character here is acceptable by itself, so it is the length of 256 that gets refused.
    EXPECT_EQ(platform::Browser::StorePageUrl(std::string(256, 'a')), "");
    unsetenv("QM_BROWSER_DRY_RUN");
}

// Adds one precondition at a time: the same notification gives -1 before Initialize, -1 again
// while channel "c0" is unknown, and a positive id once it is registered.
TEST_F(AnalyticsStandins, NotificationsNeedTheServiceAndAChannelAndTheirTimeDeliversThem) {
    platform::LocalNotification n{"Title", "Text", "icon_1", "icon_0", engine::Clock::Now().AddMinutes(30),
                                  "id1"};
    EXPECT_EQ(platform::LocalNotifications::SendNotification(n, "c0"), -1);
    platform::LocalNotifications::Initialize();
    EXPECT_EQ(platform::LocalNotifications::SendNotification(n, "c0"), -1) << "no such channel";
    platform::LocalNotifications::RegisterChannel(
        {"c0", "Channel", "Generic", platform::NotificationImportance::High});
    std::vector<std::string> received;
    platform::LocalNotifications::SetReceivedHandler(
        [&](const platform::LocalNotification& got, const std::string& channel) {
            received.push_back(got.intentData + "@" + channel);
        });
    EXPECT_GT(platform::LocalNotifications::SendNotification(n, "c0"), 0);
    n.fireTime = engine::Clock::Now().AddMinutes(-1);
    n.intentData = "id2";
    platform::LocalNotifications::SendNotification(n, "c0"); // already due: shown at once
    // Only "id2" has arrived, and without a drain: its time lay a minute in the past, so the
    // handler ran during the send. "id1" is still half an hour away and is the one entry left in
    // the schedule.
    EXPECT_EQ(received, std::vector<std::string>{"id2@c0"});
    EXPECT_EQ(platform::LocalNotifications::ScheduledNow().size(), 1u);
    platform::LocalNotifications::CancelAllScheduledNotifications();
    platform::LocalNotifications::CancelAllDisplayedNotifications();
    platform::EventsSdk::WaitIdleForTests();
    std::ifstream in(platform::LocalNotifications::RecordPath());
    // Unlike the line-based records, this file is a single JSON document. A failed parse gives a
    // discarded value, which the object check catches before the fields are read.
    const auto record = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_TRUE(record["scheduled"].empty());
    EXPECT_TRUE(record["displayed"].empty());
    std::vector<std::string> calls;
    for (const auto& h : record["history"]) {
        calls.push_back(h["call"]);
    }
    // SendNotification was called four times, but the two refused calls leave no trace in the
    // history. "delivered" directly follows the second "send", the one that was already due.
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "register_channel", "send", "send", "delivered",
                                               "cancel_all_scheduled", "cancel_all_displayed"}));
}
