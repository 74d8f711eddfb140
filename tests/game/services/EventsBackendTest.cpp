/*
 * Checks how the events backend merges parameters, when it flushes the SDK's buffer and how the
 * SDK is activated, mostly by reading back the records the SDK wrote. The fixture activates the
 * SDK, then creates the backend, and Send passes events to it directly, so neither the manager's
 * queue nor the consent flow stands in between. One test puts the manager in front to cover the
 * hand-over. The last one drops the fixture's activation and goes through AppMetricaActivator
 * instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServicesFixture.h"
#include "core/state/GlobalGameData.h"
#include "engine/io/Resources.h"
#include "services/ServicesSettings.h"
#include "services/YandexAppMetrciaManager.h"

using quillmoor::services::AppMetricaActivator;
using quillmoor::services::GameEventsAnalyticsManager;
using quillmoor::services::YandexAppMetrciaManager;
using servicestest::ServicesTest;

namespace {

class EventsBackendTest : public ServicesTest {
protected:
    EventsBackendTest() {
        platform::EventsSdkConfig config;
        config.apiKey = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
        // Activated before the backend exists, so the first Send already finds a running SDK.
        platform::EventsSdk::Activate(config);
        m_backend = engine::GameObject::Create("Backend")->AddComponent<YandexAppMetrciaManager>();
    }
    // Takes JSON text and parses it into ordered maps: the tests compare whole dumps, so the order
    // of the keys counts. Malformed text throws and fails the test.
    void Send(GameEventsNames name, const char* params, const char* common) {
        m_backend->SendEvent(name, nlohmann::ordered_json::parse(params),
                             nlohmann::ordered_json::parse(common));
    }
    YandexAppMetrciaManager* m_backend = nullptr;
};

} // namespace

TEST_F(EventsBackendTest, AnEventsOwnParameterWinsOverTheCommonOneAndTheRestFollowInOrder) {
    Send(GameEventsNames::level_start, R"({"level_number":3,"level_count":9})",
         R"({"level_count":2,"boosters_hint_balance":1})");
    Send(GameEventsNames::settings, "{}", "{}");
    const auto lines = Records("events");
    ASSERT_EQ(lines.size(), 3u); // level_start, its flush, settings (written at the end of the test's wait)
    EXPECT_EQ(lines[0]["event"], "level_start");
    // The event's level_count 9 beats the common 2 and keeps its place; boosters_hint_balance,
    // which the event lacks, is appended.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"level_number":3,"level_count":9,"boosters_hint_balance":1})");
    // Index 1 is the flush that level_start causes, so settings comes third. It causes no flush
    // itself.
    EXPECT_EQ(lines[2]["event"], "settings");
    EXPECT_EQ(lines[2]["params"].dump(), "{}");
    EXPECT_TRUE(lines[0].contains("utc"));
}

TEST_F(EventsBackendTest, TheBufferIsSentAfterTheEventsWhoseLossHurtsAndKeptAfterTheOthers) {
    struct Case {
        GameEventsNames name;
        bool flushes;
    };
    const Case cases[] = {{GameEventsNames::video_ads_watch, true}, {GameEventsNames::level_start, true},
                          {GameEventsNames::level_finish, true},    {GameEventsNames::tutorial, true},
                          {GameEventsNames::game_started, true},    {GameEventsNames::popup_show, true},
                          {GameEventsNames::level_progress, true},  {GameEventsNames::ab_group_main, true},
                          {GameEventsNames::settings, false},       {GameEventsNames::tech_data, false},
                          {GameEventsNames::exception, false},      {GameEventsNames::booster_action, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(YandexAppMetrciaManager::FlushesAfter(c.name), c.flushes) << ToString(c.name);
    }
    // What reaches the file without waiting for the service's own schedule: up to the last flush.
    Send(GameEventsNames::settings, "{}", "{}");
    // This flush also carries the settings event buffered before it, which makes three records:
    // two events and the flush.
    Send(GameEventsNames::level_finish, "{}", "{}");
    Send(GameEventsNames::tech_data, "{}", "{}");
    const std::string path = AnalyticsFile("events");
    // The file is written in the background, so it is polled for up to 200 * 5 ms, one second, and
    // the loop stops as soon as the third record is there.
    for (int i = 0; i < 200 && servicestest::ReadLines(path).size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::string> got;
    for (const auto& line : servicestest::ReadLines(path)) {
        // A flush record has no event, so value() yields an empty text and the trailing blank in
        // "send_events_buffer " is expected.
        got.push_back(line.value("call", "") + " " + line.value("event", ""));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"report_event settings", "report_event level_finish",
                                             "send_events_buffer "}))
        << "tech_data waits in the buffer";
    EXPECT_EQ(Calls("events").back(), "report_event tech_data"); // written at the end of the process
}

TEST_F(EventsBackendTest, DebugUserPropertiesAreNeverReportedAndTheCohortIsLogged) {
    testsupport::LogCapture log;
    // Leaves no record at all, so the cohort event and its flush are the whole list below.
    Send(GameEventsNames::user_props_debug, R"({"currentlevel":1})", "{}");
    Send(GameEventsNames::ab_group_main, R"({"action":"add","ab_group_main_name":"g:b"})",
         R"({"ab_group_main":"g:b"})");
    EXPECT_EQ(Calls("events"),
              (std::vector<std::string>{"report_event ab_group_main", "send_events_buffer"}));
    // One event gives two log lines, one for being the cohort event and one for the ab_group_main
    // among its common parameters.
    EXPECT_TRUE(log.Contains("[Appmetrica] ab_group_main event; paramval: g:b"));
    EXPECT_TRUE(log.Contains("[Appmetrica] params contain ab_group_main param; paramval: g:b"));
}

TEST_F(EventsBackendTest, TheManagerHandsItsEventsToTheBackendAfterTheConsentFlow) {
    auto* manager = engine::GameObject::Create("Analytics")->AddComponent<GameEventsAnalyticsManager>();
    manager->SetupDI({m_backend});
    // With the consent flow marked as finished, the event below is not held in the manager's
    // queue.
    quillmoor::services::ConsentFlowManager::SetFinishedForTests(true);
    Start(manager->InitService({}));
    GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes::settings, PopupShowStatus::show);
    GameEventsAnalyticsManager::SendEvent__ab_group_main(ABGroupActionTypes::Add, "x"); // dropped
    const auto lines = Records("events");
    // The two records are popup_show and its flush. The cohort event also flushes, so it would
    // have added two more had it passed.
    ASSERT_EQ(lines.size(), 2u);
    // level_count is not popup_show's own: the manager adds it as a common parameter and the
    // backend appends it.
    EXPECT_EQ(lines[0]["params"].dump(), R"({"type":"settings","status":"show","level_count":0})");
}

TEST_F(EventsBackendTest, TheFirstActivationCountsAsAnUpdateExceptOnTheInstallSession) {
    // The fixture has already activated the SDK and pointed the settings elsewhere; both are
    // dropped so that Activate reads the shipped resources.
    platform::EventsSdk::ResetForTests();
    quillmoor::services::ServicesSettings::ResetForTests();
    engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR); // the shipped placeholder key has the key's form
    AppMetricaActivator::Activate();
    ASSERT_TRUE(platform::EventsSdk::IsActivated());
    EXPECT_TRUE(GlobalGameData::IsInstallSession());
    EXPECT_FALSE(platform::EventsSdk::ActiveConfig().firstActivationAsUpdate);
    EXPECT_EQ(platform::EventsSdk::ActiveConfig().sessionTimeoutSeconds, 300);
    EXPECT_TRUE(platform::EventsSdk::ActiveConfig().apiKey.empty()) << "the key is never kept where it shows";

    // A later launch: the stored version is there.
    platform::EventsSdk::ResetForTests();
    Saves::SetString("quillmoor_briskloom_app_ver", "1.0.0");
    // Must follow the stored version: the reset makes GlobalGameData decide anew, and finding a
    // version it no longer takes this for the install session.
    GlobalGameData::ResetForTests();
    ASSERT_FALSE(GlobalGameData::IsInstallSession());
    AppMetricaActivator::Activate();
    EXPECT_TRUE(platform::EventsSdk::ActiveConfig().firstActivationAsUpdate);
}
