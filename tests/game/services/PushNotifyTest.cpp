/*
 * Checks the weekly plan of local notifications in two ways: by calling PlanOccurrences with a
 * plan, a stored schedule text and a time, and by driving a started manager with focus changes.
 * Losing focus works out the week, stores it and hands the entries far enough ahead to the
 * platform; gaining focus cancels them. The stored schedule carries the week from one focus loss
 * to the next. The fixture sets the clock, the texts and the locale, so expected times and
 * messages can be literals.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ServicesFixture.h"
#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "platform/LocalNotifications.h"
#include "services/PushNotifyManager.h"

using quillmoor::services::NotifyToSend;
using quillmoor::services::PushNotifiesSet;
using quillmoor::services::PushNotifyManager;
using servicestest::ServicesTest;

namespace {

// Plan hours are local times while the test clock holds UTC, so tests convert with ToUtc when
// setting the clock. That keeps the expected hours the same in any time zone.
engine::DateTime Local(int y, int mo, int d, int h, int mi) {
    return engine::DateTime::FromParts(y, mo, d, h, mi, 0, 0, engine::DateTimeKind::Local);
}

// Day 0 at 9:00 and 19:00, day 2 at 12:00, day 6 at 8:30; the rest empty.
PushNotifiesSet Plan() {
    // The list names count from 1 and the days from 0: DayList3 holds day 2. The parse result is
    // dereferenced without a check, so this text must stay readable.
    return *PushNotifiesSet::FromJson(R"({
      "MinMinutesToPushNotify": 10,
      "DayList1": [{"ID": "morning", "TitleText": "key_t", "DescriptionText": "key_twice", "StartTimeHour": 9, "StartTimeMinutes": 0},
                   {"ID": "evening", "TitleText": "key_t", "DescriptionText": "key_plain", "StartTimeHour": 19, "StartTimeMinutes": 0}],
      "DayList3": [{"ID": "noon", "TitleText": "key_t", "DescriptionText": "key_plain", "StartTimeHour": 12, "StartTimeMinutes": 0}],
      "DayList7": [{"ID": "early", "TitleText": "key_t", "DescriptionText": "key_plain", "StartTimeHour": 8, "StartTimeMinutes": 30}]
    })");
}

// Builds the schedule text in the form the manager saves, which lets a test feed in entries that a
// plan would not produce, such as unknown IDs or a day of -1.
std::string Stored(const std::vector<std::tuple<engine::DateTime, std::string, int>>& entries) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [when, id, day] : entries) {
        list.push_back({{"Ticks", when.Ticks()}, {"ID", id}, {"Day", day}});
    }
    return nlohmann::ordered_json{{"SavedNotifiesList", list}}.dump();
}

// Turns an occurrence into text such as "noon@2 03-04 12:00", so that ID, day, date and order are
// compared together.
std::vector<std::string> Describe(const std::vector<NotifyToSend>& occurrences) {
    std::vector<std::string> out;
    for (const NotifyToSend& o : occurrences) {
        out.push_back(o.Item.ID + "@" + std::to_string(o.DayNum) + " " + o.FireTime.ToString("MM-dd HH:mm"));
    }
    return out;
}

class PushNotifyTest : public ServicesTest {
protected:
    PushNotifyTest() {
        std::ifstream ids(std::string(QM_TEST_RESOURCE_DIR) + "/loca/lang_ids.json");
        std::stringstream text;
        text << ids.rdbuf();
        WriteResource("loca/lang_ids.json", text.str());
        WriteResource("loca/main/en_en.json", R"({"Keys": [
            {"key": "key_t", "value": "Come back"},
            {"key": "key_twice", "value": "Level %level%, still level %level%"},
            {"key": "key_plain", "value": "No number here"}]})");
        // Drops texts loaded earlier, so that the resources written above are the ones read.
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        m_clock->Set(engine::Clock::ToUtc(Local(2026, 3, 2, 8, 55))); // a Monday, 5 minutes before 9:00
    }
    ~PushNotifyTest() override {
        // The localization state is static, so the override and the loaded texts would otherwise
        // carry over into the next test.
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    // Without an argument the plan above is used. An empty PushNotifiesSet is still a plan and is
    // set as such; std::nullopt would leave the manager's plan untouched.
    PushNotifyManager* StartManager(std::optional<PushNotifiesSet> plan = Plan()) {
        auto* manager = engine::GameObject::Create("PushNotifyManager")->AddComponent<PushNotifyManager>();
        if (plan) {
            manager->SetPlanForTests(*plan);
        }
        EXPECT_TRUE(Start(manager->InitService({})));
        return manager;
    }
    static std::vector<std::string> Scheduled() {
        std::vector<std::string> out;
        for (const auto& s : platform::LocalNotifications::ScheduledNow()) {
            out.push_back(s.notification.intentData + " " + s.notification.fireTime.ToString("MM-dd HH:mm") +
                          " " + s.notification.title + ": " + s.notification.text);
        }
        return out;
    }
};

} // namespace

TEST_F(PushNotifyTest, AFreshWeekStartsTodayAtEachItemsTimeOfDay) {
    // The morning item is in the week although it is 5 minutes away: the 10 minute minimum is
    // applied when notifications are sent, not when the week is planned.
    EXPECT_EQ(Describe(PushNotifyManager::PlanOccurrences(Plan(), "", Local(2026, 3, 2, 8, 55))),
              (std::vector<std::string>{"morning@0 03-02 09:00", "evening@0 03-02 19:00",
                                        "noon@2 03-04 12:00", "early@6 03-08 08:30"}));
}

TEST_F(PushNotifyTest, TheStoredWeekKeepsItsDaysAndMovesElapsedEntriesOneWeekOn) {
    const engine::DateTime now = Local(2026, 3, 4, 10, 0);
    const std::string stored = Stored({{Local(2026, 3, 2, 9, 0), "morning", 0},
                                       {Local(2026, 3, 2, 19, 0), "evening", 0},
                                       {Local(2026, 3, 4, 12, 0), "noon", 2},
                                       {Local(2026, 3, 8, 8, 30), "early", 6},
                                       {Local(2026, 3, 8, 8, 30), "early", 6}}); // taken once
    // At 10:00 on 03-04 both day 0 entries have passed, so they move seven days to 03-09 and keep
    // day 0. The result is ordered by time, which puts noon first although it was stored third.
    EXPECT_EQ(Describe(PushNotifyManager::PlanOccurrences(Plan(), stored, now)),
              (std::vector<std::string>{"noon@2 03-04 12:00", "early@6 03-08 08:30", "morning@0 03-09 09:00",
                                        "evening@0 03-09 19:00"}));
}

TEST_F(PushNotifyTest, StoredEntriesThatNoLongerNameAPlanItemAreDropped) {
    const engine::DateTime now = Local(2026, 3, 4, 10, 0);
    // The first three fail in different ways: an ID the plan lacks, a day past the end of the
    // plan, and a negative day.
    const std::string stored = Stored({{Local(2026, 3, 5, 9, 0), "gone_after_update", 0},
                                       {Local(2026, 3, 5, 9, 0), "morning", 9},
                                       {Local(2026, 3, 5, 9, 0), "noon", -1},
                                       {Local(2026, 3, 6, 12, 0), "noon", 2}});
    // One valid entry is enough to continue the stored week, and the missing items are not filled
    // in from the plan.
    EXPECT_EQ(Describe(PushNotifyManager::PlanOccurrences(Plan(), stored, now)),
              std::vector<std::string>{"noon@2 03-06 12:00"});
    // With nothing valid in the future a fresh week starts.
    const std::string onlyInvalid = Stored({{Local(2026, 3, 5, 9, 0), "gone_after_update", 0}});
    EXPECT_EQ(PushNotifyManager::PlanOccurrences(Plan(), onlyInvalid, now).size(), 4u);
}

TEST_F(PushNotifyTest, AWeekLyingWhollyInThePastOrAnUnreadableScheduleStartsAFreshWeek) {
    const engine::DateTime now = Local(2026, 3, 20, 10, 0);
    const std::string past = Stored({{Local(2026, 3, 2, 9, 0), "morning", 0}});
    // Moving 03-02 on by a week gives 03-09, still before 03-20, so the week starts anew. Day 0 is
    // today even though 9:00 has already passed at 10:00.
    EXPECT_EQ(Describe(PushNotifyManager::PlanOccurrences(Plan(), past, now))[0], "morning@0 03-20 09:00");
    testsupport::LogCapture log;
    // Unreadable text is logged and then treated like no schedule, giving the four items of the
    // plan.
    EXPECT_EQ(PushNotifyManager::PlanOccurrences(Plan(), "{broken", now).size(), 4u);
    EXPECT_TRUE(log.Contains("[PushNotifyManager::CreateFromJSON] Wrong json format!!!"));
}

TEST_F(PushNotifyTest, FocusLossSchedulesTheWeekAndFocusGainCancelsEverything) {
    GlobalGameData::SetAchievedLevel(7);
    auto* manager = StartManager();
    ASSERT_TRUE(manager->IsReady());
    const auto& channels = platform::LocalNotifications::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "quillmoor_channel_0");
    EXPECT_EQ(channels[0].importance, platform::NotificationImportance::High);

    Rt().NotifyFocus(false);
    // 9:00 is only 5 minutes ahead: stored, not sent. The body's "%level%" is the achieved level, each time.
    EXPECT_EQ(Scheduled(), (std::vector<std::string>{"evening 03-02 19:00 Come back: No number here",
                                                     "noon 03-04 12:00 Come back: No number here",
                                                     "early 03-08 08:30 Come back: No number here"}));
    const auto stored =
        nlohmann::json::parse(m_store->GetString(PushNotifyManager::SAVE_DATA_SCHEDULED_DATES));
    // Four entries are stored but three were scheduled: the morning item has to be kept for it to
    // move on next week.
    EXPECT_EQ(stored["SavedNotifiesList"].size(), 4u);
    EXPECT_EQ(stored["SavedNotifiesList"][0]["ID"], "morning");

    // The next morning: 9:00 of day 0 has passed and moves a week on; the rest keep their days.
    m_clock->Set(engine::Clock::ToUtc(Local(2026, 3, 3, 8, 0)));
    Rt().NotifyFocus(true);
    EXPECT_TRUE(Scheduled().empty());
    Rt().NotifyFocus(false);
    const std::vector<std::string> week2 = Scheduled();
    ASSERT_EQ(week2.size(), 4u);
    // In time order the two day 0 items now follow noon and early, hence index 2. The morning item
    // is far enough ahead to be sent this time, and both placeholders in its text are filled.
    EXPECT_EQ(week2[2], "morning 03-09 09:00 Come back: Level 7, still level 7");
    EXPECT_EQ(week2[3], "evening 03-09 19:00 Come back: No number here");

    // The record file is written in the background, so reading it before the writer is idle could
    // show an older state.
    platform::EventsSdk::WaitIdleForTests();
    const auto record = servicestest::ReadJson(m_data.File("notifications.json"));
    EXPECT_EQ(record["scheduled"].size(), 4u);
    EXPECT_EQ(record["channels"][0]["id"], "quillmoor_channel_0");
    EXPECT_EQ(record["scheduled"][0]["small_icon"], "icon_1");
    EXPECT_EQ(record["scheduled"][0]["large_icon"], "icon_0");
}

TEST_F(PushNotifyTest, ANotificationExactlyTheMinimumAheadIsNotSent) {
    // At 8:50 the 9:00 item is exactly 10 minutes ahead and must be left out, so the limit itself
    // does not count as enough.
    m_clock->Set(engine::Clock::ToUtc(Local(2026, 3, 2, 8, 50)));
    StartManager();
    Rt().NotifyFocus(false);
    ASSERT_FALSE(Scheduled().empty());
    // rfind with position 0 tests whether the text starts with the ID.
    EXPECT_EQ(Scheduled()[0].rfind("evening", 0), 0u);
    m_clock->Set(engine::Clock::ToUtc(Local(2026, 3, 2, 8, 49)));
    Rt().NotifyFocus(false);
    EXPECT_EQ(Scheduled()[0].rfind("morning", 0), 0u) << "eleven minutes ahead is sent";
}

TEST_F(PushNotifyTest, AnEmptyPlanStoresNoScheduleAndFocusBeforeTheStartIsIgnored) {
    // This manager has a plan but its init has not run, so the focus change must neither schedule
    // nor store anything.
    auto* early = engine::GameObject::Create("Early")->AddComponent<PushNotifyManager>();
    early->SetPlanForTests(Plan());
    Rt().NotifyFocus(false);
    EXPECT_TRUE(Scheduled().empty()) << "not started yet";
    EXPECT_FALSE(m_store->HasKey(PushNotifyManager::SAVE_DATA_SCHEDULED_DATES));
    // Removed so that it cannot answer the focus change meant for the second manager.
    engine::Object::DestroyImmediate(early->GetGameObject());

    // Leaves an old schedule in the store, so that the last check shows an empty plan removing the
    // key and not merely writing none.
    m_store->SetString(PushNotifyManager::SAVE_DATA_SCHEDULED_DATES,
                       Stored({{Local(2026, 3, 9, 9, 0), "x", 0}}));
    StartManager(PushNotifiesSet{});
    Rt().NotifyFocus(false);
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_FALSE(m_store->HasKey(PushNotifyManager::SAVE_DATA_SCHEDULED_DATES));
}

TEST_F(PushNotifyTest, ARefusedPermissionStillRegistersTheChannelAndSchedules) {
    // The refusal is scripted before the manager starts, so it is in place when permission is
    // requested.
    Script(R"({"notifications": {"permission": "denied"}})");
    StartManager();
    Rt().NotifyFocus(false);
    EXPECT_FALSE(Scheduled().empty());
    platform::EventsSdk::WaitIdleForTests();
    EXPECT_EQ(servicestest::ReadJson(m_data.File("notifications.json"))["permission"], "Denied");
}
