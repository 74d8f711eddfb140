/*
 * Checks achievement progress on two levels: stage arithmetic on records built by hand, and the
 * manager's triggers, rewards and saved data through the fixture. A trigger raises the completed
 * count up to the end of the current stage, where it waits until GetReward raises the rewarded
 * count and opens the next stage. Tests write saved values after UseConfig or before the first
 * manager call, since the records are filled from the store when the manager first needs them.
 * Dates come from the manual clock, so day changes are set and not waited for.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AchievesFixture.h"
#include "features/achievements/AchievementsData.h"

using namespace achievestest;
using gamedatatest::Utc;
using quillmoor::services::GameEventsAnalyticsManager;

namespace {

// The sizes have to be in place before InitCompletedCount, which cuts the completed count to their
// sum. The hint rewards are just 1, 2, 3 and play no part in the stage checks.
ach::AchievementsData Record(std::vector<int> sizes, int completed, int rewarded) {
    ach::AchievementsData d;
    int total = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        d.StageCount[i] = sizes[i];
        d.RewardHintStage[i] = static_cast<int>(i) + 1;
        total += sizes[i] > 0 ? 1 : 0;
    }
    d.StagesTotal = total;
    d.InitCompletedCount(completed, rewarded);
    return d;
}

std::vector<std::string> EventsNamed(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : GameEventsAnalyticsManager::Recorded()) {
        if (e.name == name) {
            out.push_back(e.parameters.dump());
        }
    }
    return out;
}

} // namespace

TEST(AchievementsDataTest, StageAndValueFollowProgressAndTheLastReward) {
    struct Case {
        std::vector<int> sizes;
        int completed, rewarded;
        int stage, value, completedStages;
        bool needReward;
    };
    // Both counts run on over all stages, so sizes 3, 5 and 10 end at 3, 8 and 18. With 8
    // completed and 3 rewarded, stage 2 holds 8 - 3 = 5 of 5: it is full and waits for its reward.
    // Completed stages follow the rewarded count, so only stage 1 counts there.
    const Case cases[] = {
        {{3, 5, 10}, 0, 0, 1, 0, 0, false}, // fresh
        {{3, 5, 10}, 2, 0, 1, 2, 0, false},
        {{3, 5, 10}, 3, 0, 1, 3, 0, true},  // full, waits for its reward
        {{3, 5, 10}, 3, 3, 2, 0, 1, false}, // paid: the next stage from 0
        {{3, 5, 10}, 8, 3, 2, 5, 1, true},
        {{3, 5, 10}, 18, 18, 3, 10, 3, false}, // the last stage, full and paid
        {{3, 5, 10}, 25, 8, 3, 10, 2, true},   // stored above the sum: cut to 18
        {{3, 0, 5}, 3, 3, 1, 3, 1, false},     // a size of 0 ends the chain
    };
    for (const Case& c : cases) {
        const ach::AchievementsData d = Record(c.sizes, c.completed, c.rewarded);
        SCOPED_TRACE(testing::Message() << "C " << c.completed << " R " << c.rewarded);
        EXPECT_EQ(d.CurrentStage(), c.stage);
        EXPECT_EQ(d.CurrentStageVal(), c.value);
        EXPECT_EQ(d.CompletedStages(), c.completedStages);
        EXPECT_EQ(d.NeedReward(), c.needReward);
        EXPECT_LE(d.mCompletedCount, 18);
    }
}

TEST(AchievementsDataTest, AFinishedAchievementKeepsItsLastStageOnUpdates) {
    ach::AchievementsData d = Record({3, 5, 10}, 18, 18);
    // Only the completed count is cut to 18; the rewarded count stays at 40. The stage must not
    // run past the last one even then, and its value is 18 - 8 = 10.
    d.UpdateCompletedCount(30, 40);
    EXPECT_EQ(d.CurrentStage(), 3);
    EXPECT_EQ(d.CurrentStageVal(), 10);
    EXPECT_EQ(d.mCompletedCount, 18);
    EXPECT_EQ(d.mRewardedCount, 40);
}

TEST_F(AchievesTest, TheModelListsTheConfiguredKindsInTheirOrderFromTheStoredKeys) {
    UseConfig({{AchieveTypes::Puzzle_Pieces, {50, 100}, {1, 2}},
               {AchieveTypes::Regular_Levels_Total, {3, 5, 10}, {2, 3, 5}}});
    // These keys are written before the first AchievesModel call, which reads them. The completed
    // 25 is cut to 18 in the record only, not in the store.
    m_store->SetInt("savedata_v2_Regular_Levels_Total", 25);
    m_store->SetInt("savedata_rewarded_Regular_Levels_Total", 8);
    ach::AchievementsModel* model = AchievesManager::AchievesModel();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Achieves.size(), 2u);
    // The list follows the configuration and not the enum: Puzzle_Pieces comes first, although the
    // description key below shows that Regular_Levels_Total is number 0.
    EXPECT_EQ(model->Achieves[0].AchieveType, AchieveTypes::Puzzle_Pieces);
    EXPECT_EQ(model->Achieves[0].CurrentStage(), 1);
    EXPECT_EQ(model->Achieves[0].CurrentStageVal(), 0);
    EXPECT_EQ(model->Achieves[1].mCompletedCount, 18);
    EXPECT_EQ(model->Achieves[1].AchieveDescription, "key_achieve_descr_0");
    EXPECT_EQ(m_store->GetInt("savedata_v2_Regular_Levels_Total"), 25) << "the key keeps its value";
    EXPECT_EQ(AchievesManager::AchievesModel(), model) << "one model until Reset";
}

TEST_F(AchievesTest, ABrokenConfigurationIsLoggedCachesNothingAndLeavesTheTriggersHarmless) {
    testsupport::LogCapture log;
    WriteResource("achieves/achievesconfig.json", "{ not json");
    EXPECT_EQ(AchievesManager::AchievesModel(), nullptr);
    EXPECT_TRUE(log.Contains("[AchievesConfig::CreateFromJSON] Wrong json format!!!"));
    GlobalGameData::SetBoosterHintCount(4);
    // With no model the triggers and GetReward have to return without effect, so the hint count of
    // 4 is unchanged afterwards.
    WinRegular();
    AchievesManager::GetReward(AchieveTypes::Regular_Levels_Total, false);
    EXPECT_EQ(AchievesManager::AchievesNeedRewardedCounter(), 0);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 4);

    UseConfig(AllKinds()); // the next call tries again
    EXPECT_NE(AchievesManager::AchievesModel(), nullptr);
}

TEST_F(AchievesTest, ProgressStopsAtTheStageEndUntilItsRewardIsTaken) {
    UseConfig(AllKinds());
    GlobalGameData::SetBoosterHintCount(4);
    for (int i = 0; i < 5; ++i) {
        AchievesManager::TriggerRegularLevelsTotal();
    }
    EXPECT_EQ(Stored(AchieveTypes::Regular_Levels_Total), 3) << "counts past the full stage are lost";
    EXPECT_TRUE(Rec(AchieveTypes::Regular_Levels_Total).NeedReward());
    // More than one kind can be waiting, because level totals also count for Any_Levels_Today,
    // whose first stage is 3 as well. That is why the check after the reward compares with waiting
    // - 1 and not with 0.
    const int waiting = AchievesManager::AchievesNeedRewardedCounter();
    EXPECT_GE(waiting, 1);

    int rewardEvents = 0;
    AchievesManager::OnGetRewardEvent.Add([&](AchieveTypes t) {
        EXPECT_EQ(t, AchieveTypes::Regular_Levels_Total);
        ++rewardEvents;
    });
    AchievesManager::GetReward(AchieveTypes::Regular_Levels_Total, false);
    // The first stage pays 2 hints, and false means not doubled: 4 + 2 = 6.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 6);
    EXPECT_EQ(rewardEvents, 1);
    // The rewarded count moves to the end of the paid stage, 3. Together with the completed count
    // of 3 this puts stage 2 at 0.
    EXPECT_EQ(m_store->GetInt("savedata_rewarded_Regular_Levels_Total"), 3);
    EXPECT_TRUE(m_store->HasKey("savedata_rewarded_Regular_Levels_Total_dt"));
    EXPECT_EQ(Rec(AchieveTypes::Regular_Levels_Total).CurrentStage(), 2);
    EXPECT_EQ(Rec(AchieveTypes::Regular_Levels_Total).CurrentStageVal(), 0);
    EXPECT_EQ(AchievesManager::AchievesNeedRewardedCounter(), waiting - 1);

    EXPECT_EQ(EventsNamed("booster_action").size(), 1u);
    ASSERT_EQ(EventsNamed("achievement_receive").size(), 1u);
    const auto receive = GameEventsAnalyticsManager::Recorded();
    for (const auto& e : receive) {
        if (e.name == "achievement_receive") {
            EXPECT_EQ(e.parameters["achievent_type"],
                      "regular_levels_total"); // events are sent in lower case
            // The event names the stage that was paid, although the record has already moved on to
            // stage 2.
            EXPECT_EQ(e.parameters["stage_completed"], 1);
            EXPECT_EQ(e.parameters["reward_hints_count"], 2);
        }
        if (e.name == "booster_action") {
            EXPECT_EQ(e.parameters["reason"], "free");
            EXPECT_EQ(e.parameters["value"], 2);
        }
    }

    AchievesManager::TriggerRegularLevelsTotal();
    EXPECT_EQ(Stored(AchieveTypes::Regular_Levels_Total), 4) << "stage 2 counts from its start";
    // The record is rebuilt from both saved counts: 4 completed - 3 rewarded = 1. If either count
    // were not saved, the stage or its value would be wrong here.
    Restart();
    EXPECT_EQ(Rec(AchieveTypes::Regular_Levels_Total).CurrentStageVal(), 1) << "kept across a restart";
}

TEST_F(AchievesTest, ADoubledRewardPaysTwiceAndTheLastStageStaysWithoutAWaitingReward) {
    // One stage of size 1 makes the first trigger fill the first and last stage at once.
    UseConfig(AllKinds({{AchieveTypes::DC_Gold_Cups, {1}, {5}}}));
    GlobalGameData::SetBoosterHintCount(0);
    AchievesManager::TriggerDCGoldCups();
    AchievesManager::GetReward(AchieveTypes::DC_Gold_Cups, true);
    // The reward of 5 is paid twice, and the event below reports the full 10 with "ads" as the
    // reason where a single reward has "free".
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 10);
    for (const auto& e : GameEventsAnalyticsManager::Recorded()) {
        if (e.name == "booster_action") {
            EXPECT_EQ(e.parameters["reason"], "ads");
            EXPECT_EQ(e.parameters["value"], 10);
        }
    }
    const ach::AchievementsData& d = Rec(AchieveTypes::DC_Gold_Cups);
    // There is no next stage to open, so the record stays on stage 1 and stays full. NeedReward
    // must tell this apart from a full stage that is still unpaid.
    EXPECT_EQ(d.CurrentStage(), 1);
    EXPECT_TRUE(d.IsCompletedStage());
    EXPECT_FALSE(d.NeedReward());
    EXPECT_EQ(d.CompletedStages(), 1);
    AchievesManager::TriggerDCGoldCups();
    // Another cup adds nothing once the last stage is full.
    EXPECT_EQ(Stored(AchieveTypes::DC_Gold_Cups), 1);
}

TEST_F(AchievesTest, TheLevelEvaluatorsCountTheFactsOfTheLevelJustWon) {
    // The larger sizes leave room to count: with the usual first stage of 3, Puzzle_Pieces would
    // stop at 3 and could not show 12 and then 12 + 8 = 20.
    UseConfig(AllKinds({{AchieveTypes::Use_N_Hints_In_One_Level, {3, 5}, {1, 1}},
                        {AchieveTypes::Puzzle_Pieces, {50, 100}, {1, 1}}}));
    WinRegular(2, 12, /*mistakes=*/false);
    EXPECT_EQ(Stored(AchieveTypes::Use_N_Hints_In_One_Level), 0) << "2 hints for a stage of 3 add nothing";
    EXPECT_EQ(Stored(AchieveTypes::Levels_With_Hints), 1);
    EXPECT_EQ(Stored(AchieveTypes::Levels_Without_Hints), 0);
    EXPECT_EQ(Stored(AchieveTypes::Any_Levels_Without_Mistakes), 1);
    EXPECT_EQ(Stored(AchieveTypes::Puzzle_Pieces), 12);
    WinRegular(0, 8);
    EXPECT_EQ(Stored(AchieveTypes::Use_N_Hints_In_One_Level), 0) << "nor does a level without hints";
    EXPECT_EQ(Stored(AchieveTypes::Any_Levels_Without_Mistakes), 1);
    EXPECT_EQ(Stored(AchieveTypes::Puzzle_Pieces), 20);
    // The hints of different levels are not added up. The 2 from the first win are forgotten, and
    // 3 hints in this one level fill the stage.
    WinRegular(3);
    EXPECT_EQ(Stored(AchieveTypes::Use_N_Hints_In_One_Level), 3) << "3 hints fill the stage of 3";
    EXPECT_TRUE(Rec(AchieveTypes::Use_N_Hints_In_One_Level).NeedReward());

    // A rare first completion without hints also counts the rare kinds.
    AchievesManager::TriggerLevelsWithoutHints();
    // The call for a level without hints comes first, in the same order as in WinRegular, and the
    // rare total follows. The rare level is also the fourth level total of the day, while the
    // first stage of Any_Levels_Today holds 3.
    AchievesManager::TriggerRareLevelsTotal();
    EXPECT_EQ(Stored(AchieveTypes::Rare_Levels_Total), 1);
    EXPECT_EQ(Stored(AchieveTypes::Rare_Levels_Without_Hints), 1);
    EXPECT_EQ(Stored(AchieveTypes::Any_Levels_Today), 3) << "one per level total, up to its first stage of 3";
}

TEST_F(AchievesTest, WithAchievementsOffTriggersRaiseTheirEventsAndCountNothing) {
    UseConfig(AllKinds());
    // The switch is turned off after the configuration is in place, so the zeros below come from
    // the switch and not from a missing configuration.
    m_configs.config.AchievementsActive = 0;
    int events = 0, anyToday = 0;
    AchievesManager::OnTriggerRegularLevelsTotalEvent.Add([&] { ++events; });
    AchievesManager::OnTriggerPuzzlePiecesEvent.Add([&](int n) { events += n; });
    AchievesManager::OnTriggerAnyLevelsTodayEvent.Add([&] { ++anyToday; });
    WinRegular(0, 10);
    AchievesManager::TriggerCheckRetention();
    // One call for the level total plus 10 pieces makes 11. The handler for levels today is not
    // called, as the next line shows.
    EXPECT_EQ(events, 11);
    EXPECT_EQ(anyToday, 0);
    EXPECT_EQ(Stored(AchieveTypes::Regular_Levels_Total), 0);
    EXPECT_FALSE(m_store->HasKey("savedata_v2_Retention"));
    EXPECT_EQ(AchievesManager::GetCompletedStages(), 0);
    EXPECT_TRUE(AchievesManager::GetCompletedAchieves().empty());

    AchievesManager::Reset();
    AchievesManager::TriggerRegularLevelsTotal();
    EXPECT_EQ(events, 11) << "Reset removes the trigger handlers";
}

TEST_F(AchievesTest, AnyLevelsTodayCountsWithinOneLocalDate) {
    UseConfig(AllKinds({{AchieveTypes::Any_Levels_Today, {5, 5}, {1, 1}}}));
    struct Step {
        engine::DateTime now;
        int levels;
        int expected;
    };
    // The steps share one store, so their order matters: the 2 of the first step become 3 in the
    // evening, and the next day starts again at 0 and counts 1. The last two rows keep day 16, so
    // a check of the day number alone would wrongly go on counting.
    const Step steps[] = {
        {Utc(2026, 3, 15, 9), 2, 2},  // two on one day
        {Utc(2026, 3, 15, 22), 1, 3}, // later the same day
        {Utc(2026, 3, 16, 8), 1, 1},  // the next day: reset to the stage start, then +1
        {Utc(2026, 4, 16, 8), 1, 1},  // the same day of the next month is another day
        {Utc(2027, 4, 16, 8), 1, 1},  // and of the next year
    };
    for (const Step& s : steps) {
        SetNow(s.now);
        for (int i = 0; i < s.levels; ++i) {
            AchievesManager::TriggerRegularLevelsTotal();
        }
        EXPECT_EQ(Stored(AchieveTypes::Any_Levels_Today), s.expected) << s.now.Month() << "/" << s.now.Day();
    }
}

TEST_F(AchievesTest, RetentionCountsDaysInARowOverWholeLocalDates) {
    struct Case {
        const char* name;
        engine::DateTime last; // the last write of the retention progress
        int value;             // the progress then
        engine::DateTime now;
        int expected;
    };
    // The day after adds 1, a longer gap starts again at 1, and the same day or an earlier one
    // changes nothing, except that a value of 0 becomes 1. The rows over month and year ends need
    // real dates: 31 to 1 is one day, while 10 March to 10 April is not the same day.
    const Case cases[] = {
        {"next day", Utc(2026, 5, 9), 2, Utc(2026, 5, 10), 3},
        {"two days missed", Utc(2026, 5, 9), 2, Utc(2026, 5, 12), 1},
        {"same day again", Utc(2026, 5, 9, 8), 2, Utc(2026, 5, 9, 20), 2},
        {"same day, value 0", Utc(2026, 5, 9, 8), 0, Utc(2026, 5, 9, 20), 1},
        {"31 Jan to 1 Feb", Utc(2026, 1, 31), 2, Utc(2026, 2, 1), 3},
        {"30 Jan to 1 Feb", Utc(2026, 1, 30), 2, Utc(2026, 2, 1), 1},
        {"31 Dec to 1 Jan", Utc(2025, 12, 31), 2, Utc(2026, 1, 1), 3},
        {"31 Dec to 5 Jan", Utc(2025, 12, 31), 2, Utc(2026, 1, 5), 1},
        {"two months later", Utc(2026, 3, 10), 2, Utc(2026, 5, 11), 1},
        {"same day of the next month", Utc(2026, 3, 10), 2, Utc(2026, 4, 10), 1},
        {"clock went back", Utc(2026, 5, 9), 2, Utc(2026, 5, 7), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows must not affect each other, so the store is emptied and the records are
        // dropped. The progress and its time, saved as ticks in text form, are then written before
        // the trigger reads them.
        m_store->DeleteAll();
        UseConfig(AllKinds({{AchieveTypes::Retention, {5, 5}, {1, 1}}}));
        m_store->SetInt("savedata_v2_Retention", c.value);
        m_store->SetString("savedata_v2_Retention_dt", engine::ToText(c.last.Ticks()));
        SetNow(c.now);
        AchievesManager::TriggerCheckRetention();
        EXPECT_EQ(Stored(AchieveTypes::Retention), c.expected);
    }
}

TEST_F(AchievesTest, StoredTimesThatDoNotReadAsTicksCountAsADayAgo) {
    const std::string texts[] = {"yesterday", "-5", "99999999999999999999", "3155378976000000001", ""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        m_store->DeleteAll();
        UseConfig(AllKinds({{AchieveTypes::Retention, {5, 5}, {1, 1}}}));
        m_store->SetInt("savedata_v2_Retention", 2);
        // The empty text stands for a time that was never saved, so the key is left out
        // altogether.
        if (!text.empty()) {
            m_store->SetString("savedata_v2_Retention_dt", text);
        }
        const engine::DateTime t = AchievesManager::GetSaveDataTime(AchieveTypes::Retention);
        // The manual clock does not move between the two readings, so the times can be compared to
        // the exact tick.
        EXPECT_EQ(t.Ticks(), engine::Clock::Now().AddDays(-1).Ticks());
        AchievesManager::TriggerCheckRetention();
        // A time one day back counts as yesterday, so the saved 2 goes on to 3 and does not start
        // again at 1.
        EXPECT_EQ(Stored(AchieveTypes::Retention), 3) << "a day in a row";
    }
}

TEST_F(AchievesTest, ShownCompletionsAreStoredOncePerStageAndTheRestAreNew) {
    UseConfig(AllKinds());
    // Three triggers fill the first VIP stage of 3, while the single gold cup leaves its stage at
    // 1 of 3 and so does not count as completed.
    for (int i = 0; i < 3; ++i) {
        AchievesManager::TriggerVipLevelsTotal();
    }
    AchievesManager::TriggerDCGoldCups();
    std::vector<AchieveTypes> fresh = AchievesManager::getNotShowedCompletedAchieves();
    EXPECT_NE(std::find(fresh.begin(), fresh.end(), AchieveTypes::Vip_Levels_Total), fresh.end());
    EXPECT_EQ(std::find(fresh.begin(), fresh.end(), AchieveTypes::DC_Gold_Cups), fresh.end());

    int shownEvents = 0;
    AchievesManager::OnCompletedAchievesShowedEvent.Add([&] { ++shownEvents; });
    // The gold cups are passed in although their stage is not full; the saved list below leaves
    // them out. The second call repeats a stage already saved and adds no second entry, yet the
    // event is raised for both calls.
    AchievesManager::SetShowedCompletedAchieves({AchieveTypes::Vip_Levels_Total, AchieveTypes::DC_Gold_Cups});
    AchievesManager::SetShowedCompletedAchieves({AchieveTypes::Vip_Levels_Total});
    EXPECT_EQ(shownEvents, 2);
    // The kind is saved by its enum number, here 2 for Vip_Levels_Total. Renumbering the enum
    // would make saved lists point to other kinds.
    EXPECT_EQ(m_store->GetString("savedata_showed_completed_achieves_v2"),
              R"({"AchievesList":[{"AchieveType":2,"Stage":1}]})");
    fresh = AchievesManager::getNotShowedCompletedAchieves();
    EXPECT_EQ(std::find(fresh.begin(), fresh.end(), AchieveTypes::Vip_Levels_Total), fresh.end());

    m_store->SetString("savedata_showed_completed_achieves_v2", "[broken");
    // Text that does not parse gives an empty list, so the result can be used without a null
    // check.
    EXPECT_TRUE(AchievesManager::GetShowedCompletedAchieves()->AchievesList.empty());
}

TEST_F(AchievesTest, RowSnapshotsAreReadOnlyWhenTheyMakeSense) {
    UseConfig(AllKinds());
    struct Case {
        const char* text;
        bool valid;
    };
    // A snapshot is four numbers joined by underscores: completed stages, value, stage size and
    // hints. Too few or too many parts, letters, a negative number or an empty part are refused,
    // as is a value above its size, such as 7 of 5.
    const Case cases[] = {{"1_2_5_3", true},  {"0_0_3_2", true},   {"1_2_5", false},   {"1_2_5_3_4", false},
                          {"a_2_5_3", false}, {"1_-2_5_3", false}, {"1_7_5_3", false}, {"9_0_5_3", false},
                          {"1__5_3", false},  {"", false}};
    for (const Case& c : cases) {
        m_store->SetString("savedata_achievescreen_v3_Retention", c.text);
        std::optional<AchievesManager::RowSnapshot> snap =
            AchievesManager::GetRowSnapshot(AchieveTypes::Retention);
        EXPECT_EQ(snap.has_value(), c.valid) << c.text;
    }
    m_store->SetString("savedata_achievescreen_v3_Retention", "1_2_5_3");
    const auto snap = AchievesManager::GetRowSnapshot(AchieveTypes::Retention);
    // The four numbers differ from one another, so two fields read in the wrong order would show
    // up here.
    EXPECT_EQ(snap->completedStages, 1);
    EXPECT_EQ(snap->value, 2);
    EXPECT_EQ(snap->size, 5);
    EXPECT_EQ(snap->hints, 3);
}
