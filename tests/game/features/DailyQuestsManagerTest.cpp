// The daily-quests manager: today's set from the packaged configuration, counters of today only fed by the
// achievement trigger events, the analytics of each newly completed quest, and the day's secret level.
#include <gtest/gtest.h>

#include "DailyFixture.h"
#include "engine/io/Resources.h"

using namespace dailytest;
using quillmoor::modules::achieves::AchievesManager;
using quillmoor::modules::achieves::AchieveTypes;
using Quests = dq::DailyQuestsManager;

namespace {

// Builds one day's entry of the configuration. The kinds go in as the integer values of the enum,
// and each quest fills a numbered pair of fields: for Set(5, ...) with a first quest of 1 gold
// cup, DayNum is 5 and TriggerCounter0 is 1.
std::string Set(int day, std::array<std::pair<AchieveTypes, int>, 3> quests) {
    return engine::Format(
        R"({"DayNum":{0},"TriggerAchieveType0":{1},"TriggerCounter0":{2},"TriggerAchieveType1":{3},)"
        R"("TriggerCounter1":{4},"TriggerAchieveType2":{5},"TriggerCounter2":{6}})",
        day, static_cast<int>(quests[0].first), quests[0].second, static_cast<int>(quests[1].first),
        quests[1].second, static_cast<int>(quests[2].first), quests[2].second);
}

class DailyQuestsManagerTest : public DailyTest {
protected:
    // Today (the 6th) gets `quests`; every other day a set of its own.
    void StartWith(std::array<std::pair<AchieveTypes, int>, 3> quests) {
        // The list holds two days, the 5th and the 6th. The gold-cup set of the 5th comes first,
        // so a lookup that simply took the first entry would be noticed.
        WriteResource("dailyquests/dailyquestsconfig.json", R"({"Quests":[)" +
                                                                Set(5, {{{AchieveTypes::DC_Gold_Cups, 1},
                                                                         {AchieveTypes::DC_Gold_Cups, 1},
                                                                         {AchieveTypes::DC_Gold_Cups, 1}}}) +
                                                                "," + Set(6, quests) + "]}");
        // The configuration has to be written before Init. No gameplay controller is needed, since
        // these tests do not play the secret level.
        Quests::Init(nullptr);
    }
    // The event's quest type and count, as the analytics receive them (texts in lower case).
    std::vector<std::pair<std::string, int>> Receives() const {
        // Keeps the order in which the events were recorded, so the comparisons also check which
        // quest was reported first.
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
            if (e.name == "dailyquest_receive") {
                out.emplace_back(e.parameters["quest_type"].get<std::string>(),
                                 e.parameters["quests_completed"].get<int>());
            }
        }
        return out;
    }
    // Asks the manager afresh at each call and returns the counts in the order of the configured
    // quests, so a test can compare before and after a trigger or a change of date.
    static std::vector<int> Counts() {
        std::vector<int> out;
        for (const Quests::QuestData& q : Quests::GetQuestsData()) {
            out.push_back(q.CurCount);
        }
        return out;
    }
};

using Receive = std::pair<std::string, int>;

TEST_F(DailyQuestsManagerTest, EachNewlyCompletedQuestIsReportedOnceWithTheCountOfDoneQuests) {
    StartWith({{{AchieveTypes::Puzzle_Pieces, 50},
                {AchieveTypes::Any_Levels_Today, 2},
                {AchieveTypes::Regular_Levels_Total, 1}}});
    Quests::SetCounter(AchieveTypes::Any_Levels_Today, 1); // one level counted earlier today
    // Raises the events directly instead of calling the Trigger methods, because a level total can
    // bring the any-levels-today event with it and would move two quests at once.
    AchievesManager::OnTriggerPuzzlePiecesEvent.Raise(30);
    AchievesManager::OnTriggerAnyLevelsTodayEvent.Raise();
    AchievesManager::OnTriggerRegularLevelsTotalEvent.Raise();
    EXPECT_EQ(Counts(), (std::vector<int>{30, 2, 1}));
    // The pieces stand at 30 of 50 and report nothing. Levels today goes from 1 to 2 and is the
    // first quest done; the regular level reaches 1 of 1 and is the second.
    EXPECT_EQ(Receives(), (std::vector<Receive>{{"any_levels_today", 1}, {"regular_levels_total", 2}}));

    AchievesManager::OnTriggerRegularLevelsTotalEvent.Raise(); // past its target: nothing more
    EXPECT_EQ(Receives().size(), 2u);
    EXPECT_EQ(m_store->GetInt("savedata_dq_counter_Regular_Levels_Total"), 2) << "the counter itself goes on";
    EXPECT_FALSE(Quests::IsSecretLevelOpen());
    // 30 + 20 reaches the target of 50 exactly, which is enough to complete the quest and, as the
    // third one done, to open the secret level.
    AchievesManager::OnTriggerPuzzlePiecesEvent.Raise(20);
    EXPECT_TRUE(Quests::IsSecretLevelOpen());
    EXPECT_EQ(Receives().back(), (Receive{"puzzle_pieces", 3}));
}

TEST_F(DailyQuestsManagerTest, OneAdditionCanCompleteTwoQuestsOfOneKind) {
    StartWith({{{AchieveTypes::Puzzle_Pieces, 20},
                {AchieveTypes::Puzzle_Pieces, 40},
                {AchieveTypes::Vip_Levels_Total, 1}}});
    AchievesManager::TriggerPuzzlePieces(45);
    // 45 passes both 20 and 40. The number of done quests is taken after the whole addition, so
    // both events carry 2 rather than 1 and then 2.
    EXPECT_EQ(Receives(), (std::vector<Receive>{{"puzzle_pieces", 2}, {"puzzle_pieces", 2}}));
}

TEST_F(DailyQuestsManagerTest, CountersCountTodayOnly) {
    StartWith({{{AchieveTypes::Rare_Levels_Total, 5},
                {AchieveTypes::Levels_With_Hints, 5},
                {AchieveTypes::Use_N_Hints_In_One_Level, 9}}});
    // A counter of 7 written yesterday.
    m_store->SetInt("savedata_dq_counter_Rare_Levels_Total", 7);
    // The date of the last write is stored beside the counter as ticks in text form. It decides
    // whether the number still counts: 23:50 on the 5th belongs to another day than the 6th.
    m_store->SetString("savedata_dq_last_date_save_Rare_Levels_Total",
                       engine::ToText(Local(2026, 5, 5, 23, 50).Ticks()));
    EXPECT_EQ(Quests::GetCounter(AchieveTypes::Rare_Levels_Total), 0);
    EXPECT_EQ(m_store->GetInt("savedata_dq_counter_Rare_Levels_Total"), 7) << "reading touches nothing";
    // SetCounter adds to today's value despite its name. The 7 belongs to yesterday and counts as
    // 0, so the result is 0 + 2.
    Quests::SetCounter(AchieveTypes::Rare_Levels_Total, 2);
    EXPECT_EQ(m_store->GetInt("savedata_dq_counter_Rare_Levels_Total"), 2) << "not 9";

    AchievesManager::TriggerUseNHintsInOneLevel(3);
    AchievesManager::TriggerLevelsWithHints();
    EXPECT_EQ(Counts(), (std::vector<int>{2, 1, 3}));

    // Past local midnight, without a new start of the main scene: the same set, counters back at 0.
    SetNow(Local(2026, 5, 7, 0, 1));
    // The configuration has no entry for the 7th. That three quests come back shows that the set
    // loaded on the 6th is still in use.
    const std::vector<Quests::QuestData> next = Quests::GetQuestsData();
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0].AchieveType, AchieveTypes::Rare_Levels_Total);
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    AchievesManager::TriggerLevelsWithHints();
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 0}));
    // The level with hints counted before midnight is not carried over: the stored value starts
    // again at 1 instead of becoming 2.
    EXPECT_EQ(m_store->GetInt("savedata_dq_counter_Levels_With_Hints"), 1);
}

TEST_F(DailyQuestsManagerTest, EveryTriggerEventFeedsItsOwnKind) {
    // Targets of 99 stay out of reach, so no quest is completed on the way. Most kinds in the
    // table are not among the quests, which shows that counters run for them as well.
    StartWith({{{AchieveTypes::Regular_Levels_Total, 99},
                {AchieveTypes::Regular_Levels_Total, 99},
                {AchieveTypes::Regular_Levels_Total, 99}}});
    Config().AchievementsActive = 1; // the any-levels-today event comes with the level totals only then
    // One row per event: what to call, which counter must move and by how much. The calls that
    // carry an amount use 4 and 17, so that adding a fixed 1 would fail.
    struct Case {
        std::function<void()> trigger;
        AchieveTypes kind;
        int added;
    };
    const Case cases[] = {
        {[] { AchievesManager::TriggerRegularLevelsTotal(); }, AchieveTypes::Regular_Levels_Total, 1},
        {[] { AchievesManager::TriggerRareLevelsTotal(); }, AchieveTypes::Rare_Levels_Total, 1},
        {[] { AchievesManager::TriggerVipLevelsTotal(); }, AchieveTypes::Vip_Levels_Total, 1},
        {[] { AchievesManager::TriggerLevelsWithoutHints(); }, AchieveTypes::Levels_Without_Hints, 1},
        {[] { AchievesManager::OnTriggerRareLevelsWithoutHintsEvent.Raise(); },
         AchieveTypes::Rare_Levels_Without_Hints, 1},
        {[] { AchievesManager::TriggerUseNHintsInOneLevel(4); }, AchieveTypes::Use_N_Hints_In_One_Level, 4},
        {[] { AchievesManager::TriggerLevelsWithHints(); }, AchieveTypes::Levels_With_Hints, 1},
        {[] { AchievesManager::OnTriggerAnyLevelsTodayEvent.Raise(); }, AchieveTypes::Any_Levels_Today, 1},
        {[] { AchievesManager::TriggerPuzzlePieces(17); }, AchieveTypes::Puzzle_Pieces, 17},
        {[] { AchievesManager::TriggerDCLevelsTotal(); }, AchieveTypes::DC_Levels_Total, 1},
        {[] { AchievesManager::TriggerDCGoldCups(); }, AchieveTypes::DC_Gold_Cups, 1},
        {[] { AchievesManager::TriggerAnyLevelsWithoutMistakes(); },
         AchieveTypes::Any_Levels_Without_Mistakes, 1},
    };
    for (const Case& c : cases) {
        // Read anew for each row because earlier rows may have moved the same counter.
        // Any_Levels_Today, for example, already stands at 3 when its own row comes, from the
        // regular, rare and VIP totals.
        const int before = Quests::GetCounter(c.kind);
        c.trigger();
        EXPECT_EQ(Quests::GetCounter(c.kind), before + c.added) << ToString(c.kind);
    }
    EXPECT_EQ(Quests::GetCounter(AchieveTypes::Any_Levels_Today), 5)
        << "its own event and each of the four level totals, not the gold cup";
    // The rare total in the second row gives the first count, and the event raised on its own in
    // the fifth row gives the second.
    EXPECT_EQ(Quests::GetCounter(AchieveTypes::Rare_Levels_Without_Hints), 2) << "with the rare total too";

    // A second start of the main scene subscribes the handlers once again, not twice.
    AchievesManager::Reset();
    // Two starts in a row: handlers subscribed twice would turn the single piece below into 2.
    Quests::Init(nullptr);
    Quests::Init(nullptr);
    const int before = Quests::GetCounter(AchieveTypes::Puzzle_Pieces);
    AchievesManager::TriggerPuzzlePieces(1);
    EXPECT_EQ(Quests::GetCounter(AchieveTypes::Puzzle_Pieces), before + 1);
}

TEST_F(DailyQuestsManagerTest, RetentionQuestsAreDoneOnlyWithATargetOfZero) {
    StartWith(
        {{{AchieveTypes::Retention, 1}, {AchieveTypes::Retention, 0}, {AchieveTypes::Vip_Levels_Total, 1}}});
    const std::vector<Quests::QuestData> start = Quests::GetQuestsData();
    // Nothing moves a Retention counter here, so it stays at 0. That falls short of a target of 1
    // but meets a target of 0.
    EXPECT_FALSE(start[0].Done());
    EXPECT_TRUE(start[1].Done());
    AchievesManager::TriggerVipLevelsTotal();
    // The count is 2 because the target-0 quest is among the done ones. It has no event of its
    // own, since it was done from the start and did not become done through a trigger.
    EXPECT_EQ(Receives(), (std::vector<Receive>{{"vip_levels_total", 2}}))
        << "the target-0 quest is never reported";
    EXPECT_FALSE(Quests::IsSecretLevelOpen());
}

TEST_F(DailyQuestsManagerTest, TheSecretLevelOfADayIsRecordedAsWon) {
    // Three targets of 0 open the secret level without any trigger, which leaves its own record as
    // the only thing that changes in this test.
    StartWith({{{AchieveTypes::Retention, 0}, {AchieveTypes::Retention, 0}, {AchieveTypes::Retention, 0}}});
    EXPECT_TRUE(Quests::IsSecretLevelOpen());
    EXPECT_FALSE(Quests::IsDayLevelCompleted(2026, 5, 6));
    const int before = GlobalGameData::CompletedLevelsCount();
    Quests::SetDayLevelCompleted(2026, 5, 6);
    EXPECT_TRUE(Quests::IsDayLevelCompleted(2026, 5, 6));
    // Month and day stand in the key without leading zeros.
    EXPECT_EQ(m_store->GetInt("savedata_dq_completed_day_2026_5_6"), 1);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), before + 1);
    // A won level closes the secret level for the day although all three quests are still done.
    EXPECT_FALSE(Quests::IsSecretLevelOpen());
}

TEST_F(DailyQuestsManagerTest, WithoutADayOfTheConfigurationThereIsNothingToShow) {
    struct Case {
        const char* what;
        const char* text; // null: no resource
    };
    // The row without a resource has to come first, because the file written by a later row is
    // still there in the passes after it.
    for (const Case c : {Case{"no resource", nullptr}, Case{"not a configuration", "{"},
                         Case{"another day only", R"({"Quests":[{"DayNum":7}]})"}}) {
        Quests::ResetForTests();
        if (c.text) {
            WriteResource("dailyquests/dailyquestsconfig.json", c.text);
        }
        Quests::Init(nullptr);
        EXPECT_FALSE(Quests::HasQuests()) << c.what;
        EXPECT_TRUE(Quests::GetQuestsData().empty()) << c.what;
        EXPECT_FALSE(Quests::IsSecretLevelOpen()) << c.what;
        // The counter has to work without any quest to show, so a missing or broken configuration
        // must not keep the handlers from being subscribed.
        AchievesManager::TriggerPuzzlePieces(3); // counts all the same
        EXPECT_EQ(Quests::GetCounter(AchieveTypes::Puzzle_Pieces), 3) << c.what;
        // Empties the store for the next pass; otherwise its counter would go from 3 to 6.
        m_store->DeleteAll();
    }
}

TEST_F(DailyQuestsManagerTest, TheShippedConfigurationHasThreeReachableQuestsForEveryDay) {
    CopyResources({"dailyquests"});
    std::shared_ptr<const dq::DailyQuestsConfig> config = dq::DailyQuestsConfig::GetConfig();
    ASSERT_TRUE(config);
    // 31 entries, together with a successful lookup of each day from 1 to 31 below, leave no room
    // for a missing or a doubled day.
    ASSERT_EQ(config->Quests.size(), 31u);
    for (int day = 1; day <= 31; ++day) {
        const dq::DailyQuestsConfig::DailyQuestData* set = dq::DailyQuestsConfig::GetQuest(day);
        ASSERT_TRUE(set) << day;
        for (int i = 0; i < 3; ++i) {
            // The kinds are plain integers in the file, so a wrong number would still load. The
            // range is checked here.
            const int kind = static_cast<int>(set->GetTriggerAchieveType(i));
            EXPECT_GE(kind, 0) << day;
            EXPECT_LT(kind, quillmoor::modules::achieves::kAchieveTypesCount) << day;
            EXPECT_NE(set->GetTriggerAchieveType(i), AchieveTypes::Retention)
                << day << ": no event counts it";
            // A target of 0 would be done without play and, as a quest done from the start, would
            // not be reported.
            EXPECT_GT(set->GetTriggerCounter(i), 0) << day;
        }
    }
}

} // namespace
