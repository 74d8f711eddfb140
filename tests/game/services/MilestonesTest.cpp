/*
 * Checks which milestone events the handler sends, to which service and when, by reading back the
 * call records of two simulated SDKs, "suite" and "attribution". A test starts the SDKs, writes
 * the saved install date and collect flag if it needs something other than a first launch, and
 * then starts the handler, which works from those saved values. Reached levels, raised ad totals
 * or stepped time then drive it. Event lists are compared whole and in order, so an extra event
 * fails as much as a missing one.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "ads/contracts/IAdsWatchDispatcher.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "services/AppsflyerController.h"
#include "services/CustomEventsHandlerManager.h"
#include "services/FirebaseInitializer.h"
#include "services/UserCentricsCMPManager.h"

using quillmoor::services::AppsflyerController;
using quillmoor::services::CustomEventsHandlerManager;
using quillmoor::services::FirebaseInitializer;
using servicestest::ServicesTest;

namespace {

// Stands in for the ads side: a test raises the event itself with a total, so no ad has to be
// shown.
class FakeDispatcher final : public quillmoor::ads::IAdsWatchDispatcher {
public:
    engine::Event<int>& OnAdWatchEvent() override { return m_event; }

private:
    engine::Event<int> m_event;
};

class MilestonesTest : public ServicesTest {
protected:
    MilestonesTest() {
        WriteResource("ServicesSettings.json", servicestest::kTestServicesSettings);
        WriteResource("UserCentricsCmpSettings.json", servicestest::kTestCmpSettings);
        Script(R"({"cmp": {"countryCode": "US"}})");
        // The settings and the script are written first because the consent manager starts here.
        // EXPECT is used since ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(Start(quillmoor::services::UserCentricsCMPManager::Initialize({})));
        m_root = engine::GameObject::Create("Services");
    }

    void StartSdks() {
        auto* suite =
            engine::GameObject::Create("FirebaseInitializer", m_root)->AddComponent<FirebaseInitializer>();
        EXPECT_TRUE(Start(suite->InitService({})));
        auto* attribution =
            engine::GameObject::Create("AppsflyerController", m_root)->AddComponent<AppsflyerController>();
        EXPECT_TRUE(Start(attribution->InitService({})));
    }
    // Saved values that a test wants the handler to find must be written before this call. The
    // dispatcher is handed over by pointer before the init runs, and the fixture keeps owning it.
    CustomEventsHandlerManager* StartHandler() {
        m_handler =
            engine::GameObject::Create("CustomEvents", m_root)->AddComponent<CustomEventsHandlerManager>();
        m_handler->SetupDI(&m_dispatcher);
        EXPECT_TRUE(Start(m_handler->InitService({})));
        return m_handler;
    }
    std::vector<std::string> Suite() { return Named("suite", "log_event"); }
    std::vector<std::string> Attribution() { return Named("attribution", "send_event"); }
    // Keeps the order of the records. Lines without a "call" are skipped, while a matching line
    // without an event name adds an empty string, so it still shows up in a comparison.
    std::vector<std::string> Named(const std::string& service, const std::string& call) {
        std::vector<std::string> out;
        for (const auto& line : Records(service)) {
            if (line.value("call", "") == call) {
                out.push_back(line.value("event", ""));
            }
        }
        return out;
    }
    // A device installed `hours` ago (the handler collects on it).
    void InstalledHoursAgo(double hours) {
        Saves::SetInt(CustomEventsHandlerManager::kNeedCollectKey, 1);
        // The date is saved as the decimal text of UTC ticks, the form ParseStartDate reads back.
        Saves::SetString(CustomEventsHandlerManager::kStartDateKey,
                         std::to_string(engine::Clock::UtcNow().AddHours(-hours).Ticks()));
    }

    engine::GameObject* m_root = nullptr;
    FakeDispatcher m_dispatcher;
    CustomEventsHandlerManager* m_handler = nullptr;
};

} // namespace

TEST_F(MilestonesTest, AFirstLaunchCollectsAndCompletingLevelTwoReachesBothServices) {
    StartSdks();
    StartHandler();
    EXPECT_EQ(Saves::GetInt(CustomEventsHandlerManager::kNeedCollectKey, 0), 1);
    EXPECT_EQ(Saves::GetString(CustomEventsHandlerManager::kStartDateKey, ""),
              std::to_string(engine::Clock::UtcNow().Ticks()));
    GlobalGameData::SetAchievedLevel(3);
    GlobalGameData::SetAchievedLevel(4); // day 0: level_d0_4 (sent by neither) and complete_level_3
    GlobalGameData::SetAchievedLevel(7); // no milestone
    EXPECT_EQ(Suite(), (std::vector<std::string>{"complete_level_2", "complete_level_3"}));
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"complete_level_2", "complete_level_3"}));
}

TEST_F(MilestonesTest, TheCompletionMilestonesAreTheLevelsBeforeTheListedOnes) {
    StartSdks();
    // 500 hours lie beyond both the first day and the first week, so events tied to those windows
    // cannot mix with the completion milestones.
    InstalledHoursAgo(500);
    StartHandler();
    const int reached[] = {3, 4, 5, 6, 8, 10, 13, 17, 24, 41, 61, 81, 101, 151, 201, 301, 501};
    std::vector<std::string> expected;
    // Goes through each level from 2 to 502, not just the listed ones, so a milestone sent for any
    // other level in that range would lengthen the list and fail.
    for (int level = 2; level <= 502; ++level) {
        m_handler->OnLevelChanged(level);
    }
    for (int level : reached) {
        // The event names the level just completed, one below the level reached: reaching 41 gives
        // complete_level_40.
        expected.push_back("complete_level_" + std::to_string(level - 1));
    }
    EXPECT_EQ(Suite(), expected);
    EXPECT_EQ(Attribution(), expected);
}

TEST_F(MilestonesTest, TheFirstDayAndTheFirstWeekAreCountedFromTheInstall) {
    struct Case {
        double hoursAgo;
        bool day0;
        bool day7;
    };
    // The pairs sit on either side of each limit. Day 0 ends between 23.9 and 24.1 hours, and the
    // week ends between 191.9 and 192.1, that is at 8 times 24 hours, so it covers days 0 to 7.
    const Case cases[] = {{0, true, true},       {23.9, true, true},   {24.1, false, true},
                          {30, false, true},     {191.9, false, true}, {192.1, false, false},
                          {24 * 9, false, false}};
    StartSdks();
    for (const Case& c : cases) {
        InstalledHoursAgo(c.hoursAgo);
        // There is no handler on the first pass. Later the old one is removed first, so that a new
        // one starts from the date just saved and does not run beside it.
        if (m_handler) {
            engine::Object::DestroyImmediate(m_handler->GetGameObject());
        }
        StartHandler();
        EXPECT_EQ(m_handler->IsDay0(), c.day0) << c.hoursAgo;
        EXPECT_EQ(m_handler->IsDay7(), c.day7) << c.hoursAgo;
    }
}

TEST_F(MilestonesTest, AnUnreadableStartDateCountsAsTwoDaysAgoInsteadOfFailing) {
    // Covers empty text, words, digits followed by letters, a negative number and a number too
    // large for 64 bits.
    for (const char* text : {"", "yesterday", "12abc", "-5", "99999999999999999999999"}) {
        const engine::DateTime parsed = CustomEventsHandlerManager::ParseStartDate(text);
        // 48 hours is past the first day but inside the first week, which is why the handler below
        // is not on day 0 and is still within day 7.
        EXPECT_EQ(parsed, engine::Clock::UtcNow().AddHours(-48)) << text;
    }
    EXPECT_EQ(CustomEventsHandlerManager::ParseStartDate("638000000000000000").Ticks(), 638000000000000000);
    StartSdks();
    Saves::SetInt(CustomEventsHandlerManager::kNeedCollectKey, 1);
    Saves::SetString(CustomEventsHandlerManager::kStartDateKey, "not a date");
    StartHandler();
    EXPECT_FALSE(m_handler->IsDay0());
    EXPECT_TRUE(m_handler->IsDay7());
}

TEST_F(MilestonesTest, PlayTimeMilestonesGoToAttributionOnlyOnePerCheckFiveSecondsApart) {
    StartSdks();
    InstalledHoursAgo(30); // past all three
    StartHandler();
    // 290 steps fall just short of the 5 s and the next 15 pass them, so each later Step(300)
    // covers one more check. Three milestones are due at once, yet each check sends one.
    Step(290);
    EXPECT_TRUE(Attribution().empty()) << "the first check comes 5 s after the start";
    Step(15);
    EXPECT_EQ(Attribution(), std::vector<std::string>{"playtime_3600"});
    Step(300);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"playtime_3600", "playtime_10000"}));
    Step(300);
    Step(300); // nothing is left to send
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"playtime_3600", "playtime_10000", "playtime_14400"}));
    EXPECT_TRUE(Suite().empty());
    EXPECT_EQ(Saves::GetInt(CustomEventsHandlerManager::kPlaytime14400Key, 0), 1);
}

TEST_F(MilestonesTest, TwoHoursInTheNextCheckWaitsForTenThousandSeconds) {
    StartSdks();
    // Two hours are 7200 s, past 3600 but short of 10000, so the second check finds nothing due.
    InstalledHoursAgo(2);
    StartHandler();
    Step(300);
    Step(300);
    EXPECT_EQ(Attribution(), std::vector<std::string>{"playtime_3600"});
    // Adds the missing 2800 s, after which the next check finds 10000 reached.
    m_clock->Advance(engine::TimeSpan::FromSeconds(10000 - 7200));
    Step(300);
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"playtime_3600", "playtime_10000"}));
}

TEST_F(MilestonesTest, AnExistingInstallWithoutTheCollectFlagNeverSendsMilestones) {
    StartSdks();
    Saves::SetString("quillmoor_briskloom_app_ver", "0.9"); // installed by an earlier version
    GlobalGameData::ResetForTests();
    // Guards the setup: in an install session the handler would collect, and the checks below
    // would say nothing about an existing install.
    ASSERT_FALSE(GlobalGameData::IsInstallSession());
    StartHandler();
    Step();
    // The init completes, but the handler's object is gone after a step, so m_handler must not be
    // used from here on.
    EXPECT_EQ(engine::World::Current().Find("CustomEvents"), nullptr);
    GlobalGameData::SetAchievedLevel(3);
    EXPECT_TRUE(Suite().empty());
    EXPECT_FALSE(Saves::HasKey(CustomEventsHandlerManager::kNeedCollectKey));
}

TEST_F(MilestonesTest, TheHandlerWaitsForTheAttributionSdkAndAdsWatchedMilestonesReachNoService) {
    auto* suite =
        engine::GameObject::Create("FirebaseInitializer", m_root)->AddComponent<FirebaseInitializer>();
    EXPECT_TRUE(Start(suite->InitService({})));
    m_handler =
        engine::GameObject::Create("CustomEvents", m_root)->AddComponent<CustomEventsHandlerManager>();
    m_handler->SetupDI(&m_dispatcher);
    // The init is still waiting and is not cancelled. It goes on once the attribution SDK has
    // started, and the two steps below let it finish.
    EXPECT_FALSE(Start(m_handler->InitService({}), 30)) << "the attribution SDK has not started";
    auto* attribution =
        engine::GameObject::Create("AppsflyerController", m_root)->AddComponent<AppsflyerController>();
    EXPECT_TRUE(Start(attribution->InitService({})));
    Step(2);
    for (int total : {5, 10, 20}) {
        m_dispatcher.OnAdWatchEvent().Raise(total);
    }
    GlobalGameData::SetAchievedLevel(3);
    // The totals 5, 10 and 20 left no entry in this list, while the level event shows that the
    // handler was listening.
    EXPECT_EQ(Attribution(), std::vector<std::string>{"complete_level_2"}) << "the handler started after all";
}
