// The two daily play flows against scripted screens and a recording gameplay controller: a challenge day
// played and won, a completed day shown as its finished picture, the hand-over to the daily-quest secret
// level, the no-picture and download failures, and the secret level's own flow.
#include <gtest/gtest.h>

#include "DailyFixture.h"
#include "features/contracts/IDailyQuestsPlay.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dq/DailyQuestsGameController.h"
#include "gameplay/contracts/IGamePlaySaveData.h"

using namespace dailytest;
using quillmoor::modules::achieves::AchievesManager;
using Flow = dc::DailyChallengesGameController;
using Store = dc::DailyChallengesDataManager;

namespace {

// The level-complete screen's side: the counters move, then the player presses on.
class RecordingStarter final : public dq::IDQPanelChangeValuesAnimateStarter {
public:
    ScriptedServices* screen = nullptr;
    int starts = 0;
    // AnswerFinal runs inside this call, after the count, so the scripted level-complete screen
    // gets its answer as a consequence of the counters having been started. The screen pointer is
    // used unchecked and has to be set first, as the fixture constructor does.
    void StartDQPanelChangeAnimation() override {
        ++starts;
        screen->AnswerFinal();
    }
};

class SavedLevels final : public quillmoor::gameplay::IGamePlaySaveData {
public:
    std::vector<std::string> saved; // "type level scene"
    std::vector<std::string> asked;
    // An entry of saved has to equal the built key to the letter: type text, level number and
    // scene with one blank between them, such as "DailyChallenges 0 dc_pic_6". The key is noted in
    // asked before the search, so a question about a level without saved data leaves a trace too.
    bool ExistsSaveData(LevelTypes type, int level, const std::string& scene) override {
        const std::string key = ToString(type) + " " + std::to_string(level) + " " + scene;
        asked.push_back(key);
        return std::find(saved.begin(), saved.end(), key) != saved.end();
    }
};

// Keeps the doubles as members and hands their addresses to static controllers and services, so
// the code under test needs no arguments to reach them. Today is 6 May 2026 until a test moves the
// clock with SetNow.
class DailyPlayFlowsTest : public DailyTest {
protected:
    DailyPlayFlowsTest() {
        dc::DailyFlowServices::SetForTests(&m_ui);
        quillmoor::gameplay::IGamePlaySaveData::Install(&m_saved);
        Flow::Init(&m_gamePlay);
        m_ui.starter = &m_starter;
        // The link runs both ways: the screens know the starter to call, and the starter knows the
        // screens to answer.
        m_starter.screen = &m_ui;
        // With an empty quest list no quest can open the secret level here. The tests reach it
        // through a scripted final result or through DailyQuestsManager::Play instead.
        WriteResource("dailyquests/dailyquestsconfig.json", R"({"Quests":[]})");
        Store::Init();
        dq::DailyQuestsManager::Init(&m_gamePlay);
        Serve("daily_challenges/2026/5/2026_5.json", MonthSet(2026, 5, 31));
        // Only the 6th gets a secret picture. The offline test that moves to the 7th depends on
        // this gap.
        Serve("daily_quests/2026/5/2026_5.json", R"({"Days":[{"day":6,"scene":"dq_pic_3"}]})");
        std::shared_ptr<engine::BundleAsset> scene = ScriptedServices::Scene();
        // All 31 paths share one scene asset, because the tests tell the days apart by path and
        // scene name and not by content. Days of other months have to be served by the test that
        // plays them.
        for (int d = 1; d <= 31; ++d) {
            m_ui.scenes[engine::Format("daily_challenges/2026/5/scenes/dc_pic_{0}", d)] = scene;
        }
        m_ui.scenes["daily_quests/2026/5/scenes/dq_pic_3"] = ScriptedServices::Scene();
    }
    // The cleared slots hold addresses of members. A destructor's body runs before the members are
    // destroyed, so the controllers let go of the doubles while these still exist.
    ~DailyPlayFlowsTest() override {
        Flow::Init(nullptr);
        dq::DailyQuestsGameController::Init(nullptr);
        quillmoor::gameplay::IGamePlaySaveData::Install(nullptr);
    }
    // With days = 2 the result is
    // {"Days":[{"day":1,"scene":"dc_pic_1"},{"day":2,"scene":"dc_pic_2"}]}. Year and month do not
    // enter the text; the path given to Serve decides which month the set belongs to.
    static std::string MonthSet(int y, int m, int days) {
        std::string list;
        for (int d = 1; d <= days; ++d) {
            list += (list.empty() ? "" : ",") + engine::Format(R"({"day":{0},"scene":"dc_pic_{0}"})", d);
        }
        (void)y;
        (void)m;
        return R"({"Days":[)" + list + "]}";
    }
    // Looks through the records of both doubles, so a test can wait for a screen call or a
    // gameplay call in the same way. The records accumulate, and a call made earlier in the test
    // satisfies it as well.
    bool Waiting(const std::string& call) {
        return StepUntil([&] { return m_ui.Called(call) || m_gamePlay.Called(call); });
    }
    // Runs the flow of that day up to play and wins it.
    void PlayAndWin(int y, int m, int d) {
        // The finish callback is the sign that gameplay has been handed the level and waits for a
        // result. If it never comes, the fatal assertion leaves this helper before Finish is
        // called without a callback.
        Flow::StartPlay(y, m, d);
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(m_gamePlay.finish); }));
        m_gamePlay.Finish(FinishResults::Success);
    }
    // Finds the first recorded event of that name, or returns null. The result points to
    // m_lastEvent, a copy kept in the fixture, so it does not depend on the analytics record; the
    // next successful search overwrites what an earlier pointer shows.
    const quillmoor::services::RecordedGameEvent* Event(const std::string& name) const {
        for (const auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
            if (e.name == name) {
                m_lastEvent = e;
                return &m_lastEvent;
            }
        }
        return nullptr;
    }

    ScriptedServices m_ui;
    FakeGamePlay m_gamePlay;
    RecordingStarter m_starter;
    SavedLevels m_saved;
    mutable quillmoor::services::RecordedGameEvent m_lastEvent;
};

TEST_F(DailyPlayFlowsTest, TodaysChallengeIsPlayedWonAndTheScreenComesBackWithTheMedal) {
    // This entry makes the level start with "restore". Challenges use level number 0 whatever the
    // day, so the scene name is what tells their saved progress apart.
    m_saved.saved.push_back("DailyChallenges 0 dc_pic_6");
    Store::SaveDay(2026, 5, 2, 1.0f); // one completed day before: 1 of 31
    PlayAndWin(2026, 5, 6);
    EXPECT_EQ(m_gamePlay.calls.front(), "init game 2026_5_6 restore");
    EXPECT_EQ(m_gamePlay.levelType, LevelTypes::DailyChallenges);
    EXPECT_EQ(m_gamePlay.levelDiff->scene, "dc_pic_6");
    EXPECT_EQ(m_gamePlay.levelDiff->lvl, 0);
    EXPECT_EQ(GlobalGameData::SelectedDCDay, 6);
    EXPECT_EQ(GlobalGameData::SelectedSceneName, "dc_pic_6");
    EXPECT_EQ(Store::SelectedDay(), 6);
    EXPECT_FLOAT_EQ(Store::GetDayInfo(2026, 5, 6).Progress, 1.0f) << "recorded by the finish";

    const auto* start = Event("daily_challenges_level_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->parameters["level_name"], "dc_pic_6");
    EXPECT_EQ(start->parameters["today_level"], true);
    // 1 / 31 is 3.2 percent, reported as the whole number 3. Had the event been computed after the
    // win, 2 / 31 would give 6.
    EXPECT_EQ(start->parameters["progress"], 3) << "1 of 31 before play";
    EXPECT_FALSE(start->parameters.contains("onboarding_config_level_number")) << "a month-set picture";

    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 1"));
    EXPECT_EQ(AchievesManager::FiredCount("TriggerDCLevelsTotal"), 1);
    EXPECT_EQ(AchievesManager::FiredCount("TriggerDCGoldCups"), 0);
    EXPECT_EQ(m_starter.starts, 1) << "the quest panel's counters move after Continue";
    // The order is the point of comparing the whole list: the fader covers the screen before the
    // download, the calendar is hidden only once the scene has arrived, and menu mode is back
    // before the calendar returns. The fader is lifted twice, once for play and once for the
    // calendar.
    const std::vector<std::string> expected{"fader 0.2",
                                            "download daily_challenges/2026/5/scenes/dc_pic_6",
                                            "hide dc screen",
                                            "hide library",
                                            "banner",
                                            "game mode",
                                            "hide fader",
                                            "level complete with quests",
                                            "hide banner",
                                            "menu mode",
                                            "dc screen ReturnFromGame medal 1",
                                            "hide fader"};
    EXPECT_EQ(m_ui.calls, expected);
    EXPECT_EQ(m_gamePlay.calls, (std::vector<std::string>{"init game 2026_5_6 restore", "start", "dq state",
                                                          "exit anim", "unload"}));
    EXPECT_FALSE(Flow::IsRunning());
}

TEST_F(DailyPlayFlowsTest, PressingPlayTwiceStartsOneSession) {
    // No step runs between the three calls, so the session has to count as running from within the
    // first one. The third shows that another day is turned away as well.
    Flow::StartPlay(2026, 5, 6);
    Flow::StartPlay(2026, 5, 6);
    Flow::StartPlay(2026, 5, 5);
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(m_gamePlay.finish); }));
    EXPECT_EQ(m_ui.CountOf("fader 0.2"), 1);
    m_gamePlay.Finish(FinishResults::Exit);
    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 0"));
    // Leaving a level brings its own fader of 0.15, which is absent from the call list of a won
    // level.
    EXPECT_TRUE(m_ui.Called("fader 0.15"));
    Flow::StartPlay(2026, 5, 5);
    // Checked without a step in between: StartPlay asks for the fader before it returns.
    EXPECT_EQ(m_ui.CountOf("fader 0.2"), 2) << "a new session once the first has ended";
}

TEST_F(DailyPlayFlowsTest, ACompletedDayShowsItsFinishedPictureWithoutPlay) {
    Store::SaveDay(2026, 5, 4, 1.0f);
    // Drops whatever storing the day may have fired, so the empty list at the end speaks for the
    // preview alone.
    AchievesManager::ClearFiredForTests();
    Flow::StartPlay(2026, 5, 4);
    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 0"));
    // A preview has no "start" call, and below no start event is expected either. The medal is 0
    // because this visit completes nothing new.
    EXPECT_EQ(m_gamePlay.calls,
              (std::vector<std::string>{"init preview 2026_5_4", "end anim", "exit anim", "unload"}));
    EXPECT_TRUE(m_ui.Called("level complete orig"));
    EXPECT_FALSE(m_ui.Called("level complete with quests"));
    EXPECT_EQ(Event("daily_challenges_level_start"), nullptr);
    EXPECT_TRUE(AchievesManager::Fired().empty());
}

TEST_F(DailyPlayFlowsTest, TheLastOpenDayOfAMonthEarnsItsGoldCup) {
    SetNow(Local(2026, 2, 28));
    Serve("daily_challenges/2026/2/2026_2.json", MonthSet(2026, 2, 28));
    m_ui.scenes["daily_challenges/2026/2/scenes/dc_pic_28"] = ScriptedServices::Scene();
    // Days 1 to 27 are stored directly and the win adds the 28th, which fills February 2026.
    // Stored days add nothing to the level total, as the count of 1 below shows.
    for (int d = 1; d <= 27; ++d) {
        Store::SaveDay(2026, 2, d, 1.0f);
    }
    PlayAndWin(2026, 2, 28);
    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 1"));
    EXPECT_EQ(AchievesManager::FiredCount("TriggerDCLevelsTotal"), 1);
    EXPECT_EQ(AchievesManager::FiredCount("TriggerDCGoldCups"), 1);
}

TEST_F(DailyPlayFlowsTest, TheStartEventCarriesTheMonthsCompletionBeforePlay) {
    SetNow(Local(2026, 6, 20));
    Serve("daily_challenges/2026/6/2026_6.json", MonthSet(2026, 6, 30));
    m_ui.scenes["daily_challenges/2026/6/scenes/dc_pic_4"] = ScriptedServices::Scene();
    Store::SaveDay(2026, 6, 1, 1.0f);
    Store::SaveDay(2026, 6, 2, 1.0f);
    Store::SaveDay(2026, 6, 3, 1.0f);
    Flow::StartPlay(2026, 6, 4);
    ASSERT_TRUE(StepUntil([&] { return Event("daily_challenges_level_start") != nullptr; }));
    const auto* start = Event("daily_challenges_level_start");
    // Three of June's 30 days are stored, and 3 / 30 gives 10. The clock stands at the 20th, so
    // the 4th does not count as today's level.
    EXPECT_EQ(start->parameters["progress"], 10);
    EXPECT_EQ(start->parameters["today_level"], false);
    EXPECT_EQ(start->parameters["day"], 4);
    m_gamePlay.Finish(FinishResults::Exit);
}

TEST_F(DailyPlayFlowsTest, TheSecretLevelChosenAfterAChallengeIsPlayedBeforeTheScreenReturns) {
    m_ui.finalResult = NextLevelScreenResult::StartPlayDailyQuest;
    PlayAndWin(2026, 5, 6);
    // The challenge leaves five calls, at index 0 to 4: init, start, dq state, exit anim and
    // unload. A sixth call therefore means that the secret level has begun.
    ASSERT_TRUE(StepUntil([&] { return m_gamePlay.calls.size() >= 6 && m_gamePlay.finish; }));
    EXPECT_EQ(m_gamePlay.calls[4], "unload") << "the challenge's level is released first";
    EXPECT_EQ(m_gamePlay.calls[5], "init game 2026_5_6");
    EXPECT_EQ(m_gamePlay.levelType, LevelTypes::DailyQuests);
    EXPECT_FALSE(m_ui.Called("dc screen ReturnFromGame medal 1")) << "not before the secret level ends";
    m_gamePlay.Finish(FinishResults::Success);
    // The medal won by the challenge is kept across the secret level and handed over only now.
    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 1"));
    EXPECT_TRUE(dq::DailyQuestsManager::IsDayLevelCompleted(2026, 5, 6));
    EXPECT_TRUE(m_ui.Called("level complete with quests dq"));
    EXPECT_EQ(m_ui.calls.back(), "hide fader");
}

TEST_F(DailyPlayFlowsTest, ASceneThatCannotBeDownloadedAsksToRetryOrEndsTheSession) {
    m_ui.scenes.clear();
    // One answer for two popups: Ok leads to the second download, and the second popup finds the
    // list used up, which ends the session as Close does.
    m_ui.downloadAnswers = {quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok};
    Flow::StartPlay(2026, 5, 6);
    ASSERT_TRUE(StepUntil([&] { return !Flow::IsRunning(); }));
    EXPECT_EQ(m_ui.CountOf("download daily_challenges/2026/5/scenes/dc_pic_6"), 2) << "Ok downloads again";
    EXPECT_EQ(m_ui.CountOf("download popup"), 2);
    EXPECT_EQ(m_ui.calls.back(), "hide fader");
    EXPECT_FALSE(m_ui.Called("hide dc screen")) << "the calendar stays";
    EXPECT_TRUE(m_gamePlay.calls.empty());
}

TEST_F(DailyPlayFlowsTest, ADayWithoutAPictureIsExplainedOnlineAndRetriedOffline) {
    Flow::StartPlay(2026, 4, 30); // no April set on the server
    ASSERT_TRUE(StepUntil([&] { return !Flow::IsRunning(); }));
    EXPECT_TRUE(m_ui.Called("info popup key_not_found: key_dailychallenge_no_config_title / key_not_found: "
                            "key_dailychallenge_no_config_descr"));
    EXPECT_EQ(m_ui.calls.back(), "hide fader");

    // The online part has left its info popup in the record. Without clearing it, the check that
    // none appears offline would look at old calls.
    m_ui.calls.clear();
    m_ui.online = false;
    m_ui.downloadAnswers = {quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok};
    Flow::StartPlay(2026, 4, 30);
    ASSERT_TRUE(StepUntil([&] { return !Flow::IsRunning(); }, 60));
    EXPECT_EQ(m_ui.CountOf("download popup"), 2) << "Ok asks for the picture again, Close ends";
    EXPECT_FALSE(m_ui.Called("info popup"));
}

TEST_F(DailyPlayFlowsTest, TheDebugNextResultPlaysTheFollowingDayOfTheSameMonth) {
    m_ui.finalResult = NextLevelScreenResult::DebugNext;
    // The clock still says the 6th, so the flow itself does not refuse a day that lies ahead.
    PlayAndWin(2026, 5, 12);
    ASSERT_TRUE(Waiting("init game 2026_5_13"));
    EXPECT_TRUE(Flow::IsRunning());
    EXPECT_FALSE(m_ui.Called("dc screen ReturnFromGame medal 1"));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(m_gamePlay.finish); }));
    m_gamePlay.Finish(FinishResults::Exit);
    // The medal belongs to the last level of the chain: the 12th was won, but the 13th was left,
    // so the calendar gets 0.
    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 0"));

    m_ui.calls.clear();
    PlayAndWin(2026, 5, 31);
    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 1")) << "no day after the month's last";
}

TEST_F(DailyPlayFlowsTest, WithoutAGameplayControllerTheStandInEndsPlayAtOnce) {
    Flow::Init(nullptr);
    Flow::StartPlay(2026, 5, 6);
    ASSERT_TRUE(Waiting("dc screen ReturnFromGame medal 0"));
    EXPECT_FLOAT_EQ(Store::GetDayInfo(2026, 5, 6).Progress, 0);
}

class DailyQuestFlowTest : public DailyPlayFlowsTest {
protected:
    // Plays today's secret level through the manager; `ended` counts the caller's callbacks.
    void Play() {
        // Counts instead of setting a flag, so that a callback made twice would show up as 2.
        dq::DailyQuestsManager::Play([this] { ++ended; });
    }
    int ended = 0;
};

TEST_F(DailyQuestFlowTest, AWonSecretLevelIsRecordedAndTheCallerIsCalledBack) {
    Play();
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(m_gamePlay.finish); }));
    EXPECT_EQ(m_gamePlay.levelDiff->lvl, dq::DailyQuestsGameController::LevelNumber(2026, 5, 6));
    EXPECT_EQ(m_gamePlay.levelDiff->scene, "dq_pic_3");
    EXPECT_EQ(GlobalGameData::SelectedLevelType, LevelTypes::DailyQuests);
    const auto* start = Event("daily_quests_level_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->parameters["level_name"], "dq_pic_3");
    EXPECT_FALSE(m_ui.Called("hide dc screen"));
    // Read while the level is still being played, so the difference of 1 comes from the win alone.
    const int before = GlobalGameData::CompletedLevelsCount();
    m_gamePlay.Finish(FinishResults::Success);
    ASSERT_TRUE(StepUntil([&] { return ended > 0; }));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(dq::DailyQuestsManager::IsDayLevelCompleted(2026, 5, 6));
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), before + 1);
    EXPECT_EQ(m_starter.starts, 1);
    EXPECT_EQ(m_ui.calls.back(), "menu mode") << "the fader is left to the caller";
    EXPECT_FALSE(m_ui.Called("dc screen ReturnFromGame medal 1"));
    // Further steps give a late second callback the chance to appear.
    Step(10);
    EXPECT_EQ(ended, 1);
}

TEST_F(DailyQuestFlowTest, LeavingTheSecretLevelRecordsNothing) {
    Play();
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(m_gamePlay.finish); }));
    m_gamePlay.Finish(FinishResults::Exit);
    // The caller is told about the end even when nothing was won; it has to ask
    // IsDayLevelCompleted for the outcome.
    ASSERT_TRUE(StepUntil([&] { return ended > 0; }));
    EXPECT_FALSE(dq::DailyQuestsManager::IsDayLevelCompleted(2026, 5, 6));
}

TEST_F(DailyQuestFlowTest, OfflineWithoutThePictureTheDownloadPopupsCloseEndsTheFlow) {
    m_ui.online = false;
    SetNow(Local(2026, 5, 7)); // no picture for the 7th
    Play();
    ASSERT_TRUE(StepUntil([&] { return ended > 0; }, 60));
    EXPECT_TRUE(m_ui.Called("download popup"));
    // No level was shown here, so the flow lifts its own fader. After a won level the last call is
    // "menu mode" and the fader stays with the caller.
    EXPECT_EQ(m_ui.calls.back(), "hide fader");
    EXPECT_TRUE(m_gamePlay.calls.empty());
}

TEST_F(DailyQuestFlowTest, TheSecretLevelKeepsOneNumberAllDaySoItsProgressIsFoundAgain) {
    // Both pairs fit a count of days from 1 January 2023 starting at 0: the 2nd is 1, and the 365
    // days of 2023 put 1 January 2024 at 365.
    EXPECT_EQ(dq::DailyQuestsGameController::LevelNumber(2023, 1, 2), 1);
    EXPECT_EQ(dq::DailyQuestsGameController::LevelNumber(2024, 1, 1), 365);
    // The hours cover both ends of the day and the time around noon, where a number rounded from a
    // fraction of a day would jump to the next one.
    for (int hour : {0, 11, 12, 13, 23}) {
        SetNow(Local(2026, 5, 6, hour, 59));
        m_saved.asked.clear();
        // Must go back to 0 in each pass, or the wait for the callback below would be satisfied by
        // the previous one. The record of questions is emptied for the same reason.
        ended = 0;
        Play();
        ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(m_gamePlay.finish); }));
        ASSERT_EQ(m_saved.asked.size(), 1u);
        EXPECT_EQ(m_saved.asked[0],
                  "DailyQuests " + std::to_string(dq::DailyQuestsGameController::LevelNumber(2026, 5, 6)) +
                      " dq_pic_3")
            << hour;
        // Leaving instead of winning keeps the day unrecorded, so the next pass can play the same
        // level again.
        m_gamePlay.Finish(FinishResults::Exit);
        ASSERT_TRUE(StepUntil([&] { return ended > 0; }));
    }
}

} // namespace
