// The daily-challenge progress store: the stored month record and its member order, the active day of the
// current month, first completions, chests and the cold-start pass, past days that cost an advertisement,
// and stored records that do not fit their month.
#include <gtest/gtest.h>

#include "DailyFixture.h"
#include "engine/base/Format.h"

using namespace dailytest;
using Store = dc::DailyChallengesDataManager;

namespace {

// The helpers build raw storage keys, so a test can read or plant a record beneath the manager and
// compare it with what the manager's own calls return. The manager is used through static calls,
// so its cached months outlive a single call; tests that reuse a month have to reset it first.
class DailyChallengesStoreTest : public DailyTest {
protected:
    // The key comes from the store's own pattern, so these tests pin the text of a record but not
    // the text of its key.
    static std::string MonthKey(int y, int m) { return engine::Format(Store::kMonthDataKey, y, m); }
    static std::string RewardKey(int y, int m, int i) {
        return engine::Format(Store::kRewardDataKey, y, m, i);
    }
    // A progress of 1.0 is what counts as completed. Days are saved in the order given, so a
    // repeated day is a second save of a day already done.
    void Complete(int y, int m, std::initializer_list<int> days) {
        for (int d : days) {
            Store::SaveDay(y, m, d, 1.0f);
        }
    }
    // Days number from 1, which leaves 0 free to mean that no day is active. The month must be a
    // valid one, since GetMonthInfo returns null for a month such as 13.
    int ActiveDayOf(int y, int m) {
        const Store::MonthInfo::DayInfo* active = Store::GetMonthInfo(y, m)->ActiveDay();
        return active ? active->DayNum : 0;
    }
};

TEST_F(DailyChallengesStoreTest, MonthRecordIsStoredWithItsMembersInOrder) {
    SetNow(Local(2026, 5, 3));
    Store::SaveDay(2026, 5, 2, 0.3f);
    const std::string text = StoredText(MonthKey(2026, 5));
    // Searching backwards from position 0 can match only at the start, so the result is 0 exactly
    // when the text begins with this prefix. Comparing raw text pins the member order and also the
    // number format: 0.3f must be written as 0.3, not as the longer decimal it widens to as a
    // double.
    EXPECT_EQ(text.rfind(R"({"Year":2026,"Month":5,"DaysInfoList":[)"
                         R"({"DayNum":1,"Progress":0.0,"Active":false,"AdShowed":false},)"
                         R"({"DayNum":2,"Progress":0.3,"Active":false,"AdShowed":false},)"
                         R"({"DayNum":3,"Progress":0.0,"Active":true,"AdShowed":false},)",
                         0),
              0u)
        << text;
    // The prefix covers only the first three days. Parsing checks the rest: May needs 31 entries,
    // and index 30 holds day 31.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(doc["DaysInfoList"].size(), 31u);
    EXPECT_EQ(doc["DaysInfoList"][30]["DayNum"], 31);
}

TEST_F(DailyChallengesStoreTest, ReadingAMonthForTheFirstTimeStoresAFreshRecordOfItsLength) {
    // The result is ignored because the call is made for its side effect, writing the new record
    // that the next line reads from storage.
    Store::GetMonthInfo(2028, 2);
    const nlohmann::ordered_json leap = nlohmann::ordered_json::parse(StoredText(MonthKey(2028, 2)));
    // This has to stop the test on failure, since the loop below indexes 29 entries of a const
    // document without a bounds check.
    ASSERT_EQ(leap["DaysInfoList"].size(), 29u);
    for (int i = 0; i < 29; ++i) {
        EXPECT_EQ(leap["DaysInfoList"][i]["DayNum"], i + 1);
    }
    EXPECT_EQ(Store::GetMonthInfo(2027, 2)->DaysInfoList.size(), 28u);
    EXPECT_EQ(Store::GetMonthInfo(2026, 13), nullptr);
}

TEST_F(DailyChallengesStoreTest, ActiveDayIsTheLatestUnfinishedDayUpToToday) {
    struct Case {
        const char* what;
        engine::DateTime now;
        std::vector<int> completed;
        int active; // 0: none
    };
    // Every case asks about May 2026. Going back from today, the first day not completed is
    // active: with 1, 2, 3, 4 and 6 done on the 6th, day 6 is passed over and 5 is chosen. If all
    // days up to today are done, today itself stays active. When today lies in another month or
    // year there is no active day.
    const Case cases[] = {
        {"day 5 open, today the 6th done", Local(2026, 5, 6), {1, 2, 3, 4, 6}, 5},
        {"days before today done", Local(2026, 5, 6), {1, 2, 3, 4}, 6},
        {"every day up to today done", Local(2026, 5, 6), {1, 2, 3, 4, 5, 6}, 6},
        {"nothing played", Local(2026, 5, 6, 23, 59), {}, 6},
        {"the first of the month", Local(2026, 5, 1, 0, 0), {}, 1},
        {"a later day is never active", Local(2026, 5, 6), {1, 2, 3, 4, 5, 6, 8}, 6},
        {"the last day of a month", Local(2026, 5, 31), {31}, 30},
        {"May seen in June", Local(2026, 6, 2), {}, 0},
        {"May seen in April", Local(2026, 4, 30), {}, 0},
        {"May seen a year later", Local(2027, 5, 6), {}, 0},
    };
    for (const Case& c : cases) {
        // All cases share one month, so completed days must not leak from one to the next. The
        // clock is set before the saves because storing a month works out its active day from the
        // current date.
        ResetDaily();
        m_store->DeleteAll();
        SetNow(c.now);
        for (int d : c.completed) {
            Store::SaveDay(2026, 5, d, 1.0f);
        }
        EXPECT_EQ(ActiveDayOf(2026, 5), c.active) << c.what;
        // ActiveDay returns a single entry and would hide a second flag left set, so the flags are
        // counted over the whole list.
        int activeEntries = 0;
        for (const auto& day : Store::GetMonthInfo(2026, 5)->DaysInfoList) {
            activeEntries += day.Active ? 1 : 0;
        }
        EXPECT_EQ(activeEntries, c.active ? 1 : 0) << c.what;
        // Where no day is active, day 1 is asked instead and must read as inactive.
        EXPECT_EQ(Store::GetDayInfo(2026, 5, c.active ? c.active : 1).Active, c.active != 0) << c.what;
    }
}

TEST_F(DailyChallengesStoreTest, ACachedMonthKeepsItsActiveDayUntilItIsStoredAgain) {
    SetNow(Local(2026, 5, 6, 23, 0));
    EXPECT_EQ(ActiveDayOf(2026, 5), 6);
    SetNow(Local(2026, 5, 7, 1, 0));
    EXPECT_EQ(ActiveDayOf(2026, 5), 6) << "read from the cache";
    // Day 3 is only half done and is not today, yet saving it refreshes the whole month, so the
    // active day moves from 6 to 7.
    Store::SaveDay(2026, 5, 3, 0.5f);
    EXPECT_EQ(ActiveDayOf(2026, 5), 7);
}

TEST_F(DailyChallengesStoreTest, AFirstCompletionCountsOnceAndTheThirdDayEarnsChestTwo) {
    // Chest i is earned once the number of completed days reaches entry i, so index 2 needs three
    // days. The numbers below depend on this list, hence the hard stop.
    ASSERT_EQ(GlobalGameData::DC_ChestDaysCounts(), (std::vector<int>{1, 2, 3, 4}));
    // Each pair is a reward type and a count. The counts differ so that a reward taken from the
    // wrong index would show: chest 2 gives 3 and chest 3 gives 5.
    Config().DC_ChestRewards = {{0, 1}, {0, 2}, {0, 3}, {0, 5}};
    const int before = GlobalGameData::CompletedLevelsCount();
    Store::SaveDay(2026, 5, 1, 0.5f);
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), before);
    // Day 1 rises from 0.5 to 1 and counts, its second save does not, and day 2 counts, which
    // makes two. Chest 2 needs a third day and is still absent.
    Complete(2026, 5, {1, 1, 2});
    EXPECT_EQ(GlobalGameData::CompletedLevelsCount(), before + 2) << "a day already at 1 counts once";
    EXPECT_TRUE(StoredText(RewardKey(2026, 5, 2)).empty());

    Complete(2026, 5, {3});
    EXPECT_EQ(StoredText(RewardKey(2026, 5, 2)),
              R"({"Year":2026,"Month":5,"ChestIndx":2,"RewardType":0,"RewardCount":3,"IsReceived":false})");
    const Store::RewardData chest = Store::GetRewardData(2026, 5, 2);
    EXPECT_EQ(chest.RewardCount, 3);
    EXPECT_FALSE(chest.IsReceived);

    Complete(2026, 5, {4});
    EXPECT_EQ(Store::GetRewardData(2026, 5, 3).RewardCount, 5);
    Complete(2026, 5, {5});
    EXPECT_TRUE(StoredText(RewardKey(2026, 5, 4)).empty()) << "no chest beyond the thresholds";
    EXPECT_EQ(Store::GetRewardData(2026, 5, 4).RewardCount, -1) << "an absent chest reads as not earned";

    // Progress going down and up again does not earn a chest twice.
    Store::SaveDay(2026, 5, 3, 0.5f);
    // The chest is received first because a chest earned anew would be stored with IsReceived
    // false, which the last check would catch.
    Store::ReceiveReward(Store::GetRewardData(2026, 5, 2), false);
    Store::SaveDay(2026, 5, 3, 1.0f);
    EXPECT_TRUE(Store::GetRewardData(2026, 5, 2).IsReceived);
}

TEST_F(DailyChallengesStoreTest, TheColdStartPassMarksEarnedChestsReceivedOnce) {
    Config().DailyChallenges_StartDate = "2026_3";
    Config().DC_ChestRewards = {{0, 1}, {0, 2}, {0, 3}, {0, 5}};
    // Three days of April completed before chests existed: the stored records as an older version left them.
    dc::DailyChallengesDataManager::MonthInfo april;
    // The record is built by hand and written straight to storage, since SaveDay would have earned
    // the chests itself and left nothing for the pass to do.
    april.Init(2026, 4);
    for (int d : {2, 9, 10}) {
        april.GetDayInfo(d)->Progress = 1.0f;
    }
    m_store->SetString(MonthKey(2026, 4), april.ToJson());
    Store::CheckColdStart();
    // Three completed days meet the thresholds 1, 2 and 3, so chests 0 to 2 exist and are already
    // received. Chest 3 needs four days and stays absent, which reads as a count of -1.
    for (int i : {0, 1, 2}) {
        const Store::RewardData chest = Store::GetRewardData(2026, 4, i);
        EXPECT_TRUE(chest.IsReceived) << i;
        EXPECT_GE(chest.RewardCount, 0) << i;
    }
    EXPECT_EQ(Store::GetRewardData(2026, 4, 3).RewardCount, -1);
    EXPECT_EQ(Store::GetRewardData(2026, 3, 0).RewardCount, -1) << "a month without completed days";
    EXPECT_FALSE(StoredText(MonthKey(2026, 5)).empty()) << "the walk reaches the current month";
    EXPECT_EQ(m_store->GetInt(Store::kColdStartKey), 1);

    // Removing one chest makes a repeated pass visible, as it would write the chest back. The
    // stored cold-start key is already 1, so the chest stays absent.
    m_store->DeleteKey(RewardKey(2026, 4, 0));
    Store::CheckColdStart();
    EXPECT_EQ(Store::GetRewardData(2026, 4, 0).RewardCount, -1) << "the second start does nothing";
}

TEST_F(DailyChallengesStoreTest, OnlyAnUntouchedPastDayCostsAnAdvertisement) {
    Config().DailyChallengesOldLevelsForAdEnabled = 1;
    Store::SaveDay(2026, 5, 2, 0.5f);
    // The flag is set directly on the cached month through the returned pointer, without a save,
    // and the later check reads that same entry. No time is set in this test, so it relies on the
    // fixture's clock standing at 6 May 2026.
    Store::GetMonthInfo(2026, 5)->GetDayInfo(3)->AdShowed = true;
    EXPECT_TRUE(Store::IsDayEnterForAd(2026, 5, 1));
    EXPECT_TRUE(Store::IsDayEnterForAd(2026, 4, 30));
    EXPECT_FALSE(Store::IsDayEnterForAd(2026, 5, 6)) << "today";
    EXPECT_FALSE(Store::IsDayEnterForAd(2026, 5, 2)) << "started";
    EXPECT_FALSE(Store::IsDayEnterForAd(2026, 5, 3)) << "paid for";
    Config().DailyChallengesOldLevelsForAdEnabled = 0;
    EXPECT_FALSE(Store::IsDayEnterForAd(2026, 5, 1)) << "switch off";

    // Without an advertisement to show the day stays unpaid.
    Config().DailyChallengesOldLevelsForAdEnabled = 1;
    // The answer may arrive on a later step, so the test steps until it is counted. The flag
    // starts as true so that a false can only have come from the callback.
    int answers = 0;
    bool playable = true;
    Store::CheckEnterForAdShow(2026, 5, 1, nullptr, [&](bool ok) {
        ++answers;
        playable = ok;
    });
    StepUntil([&] { return answers > 0; });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(playable);
    EXPECT_FALSE(Store::GetDayInfo(2026, 5, 1).AdShowed);
    // There is no stepping here: the callback for a free day must run before the call returns. The
    // flag is still false from the refused day.
    Store::CheckEnterForAdShow(2026, 5, 6, nullptr, [&](bool ok) { playable = ok; });
    EXPECT_TRUE(playable) << "today is free at once";
}

TEST_F(DailyChallengesStoreTest, AChestGrantsItsHintsDoubledAfterTheAdvertisement) {
    struct Case {
        bool doubled;
        int hints;
        const char* reason;
    };
    // Three hints become six when doubled, and the analytics reason changes with them. The balance
    // and the recorded events are cleared on each pass so that exact values can be compared.
    for (const Case c : {Case{true, 6, "ads"}, Case{false, 3, "free"}}) {
        GlobalGameData::SetBoosterHintCount(0);
        quillmoor::services::GameEventsAnalyticsManager::ResetForTests();
        // The chest is passed by its values, in the member order of the stored record: year,
        // month, index 1, type 0, count 3, not received. It was never earned here, yet it must end
        // up stored as received.
        Store::ReceiveReward({2026, 5, 1, 0, 3, false}, c.doubled);
        EXPECT_EQ(GlobalGameData::BoosterHintCount(), c.hints);
        EXPECT_TRUE(Store::GetRewardData(2026, 5, 1).IsReceived);
        const auto events = quillmoor::services::GameEventsAnalyticsManager::Recorded();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "booster_action");
        EXPECT_EQ(events[0].parameters["reason"], c.reason);
        EXPECT_EQ(events[0].parameters["value"], c.hints);
    }
}

TEST_F(DailyChallengesStoreTest, AStoredMonthThatDoesNotFitIsRepairedBeforeItsDaysAreRead) {
    struct Case {
        const char* what;
        std::string stored;
        float day2;
        bool adDay3;
    };
    // Repair keeps what is usable. In the third case days 0 and 99, the entry without a number and
    // the bare string are dropped, and the first of two entries for day 2 wins, giving 0.25 rather
    // than 1. Day 3 loses its progress of 7 but keeps its advertisement flag. A record naming
    // another month still supplies its days.
    const Case cases[] = {
        {"not JSON", "{broken", 0, false},
        {"a list of three days",
         R"({"Year":2026,"Month":5,"DaysInfoList":[{"DayNum":1,"Progress":1.0},{"DayNum":2,"Progress":0.5},)"
         R"({"DayNum":3,"Progress":0,"AdShowed":true}]})",
         0.5f, true},
        {"numbers out of range, repeated and missing",
         R"({"Year":2026,"Month":5,"DaysInfoList":[{"DayNum":0,"Progress":1},{"DayNum":99,"Progress":1},)"
         R"({"DayNum":2,"Progress":0.25},{"DayNum":2,"Progress":1},{"Progress":1},"x",)"
         R"({"DayNum":3,"Progress":7,"AdShowed":true}]})",
         0.25f, true},
        {"another month's record", R"({"Year":2025,"Month":2,"DaysInfoList":[{"DayNum":2,"Progress":0.75}]})",
         0.75f, false},
        {"no day list", R"({"Year":2026,"Month":5})", 0, false},
    };
    for (const Case& c : cases) {
        // The reset must come before the read, because a month already in the cache would be
        // served from there and the planted text would go unread.
        ResetDaily();
        m_store->SetString(MonthKey(2026, 5), c.stored);
        for (int d = 1; d <= 31; ++d) {
            EXPECT_EQ(Store::GetDayInfo(2026, 5, d).Day, d) << c.what;
        }
        EXPECT_FLOAT_EQ(Store::GetDayInfo(2026, 5, 2).Progress, c.day2) << c.what;
        EXPECT_EQ(Store::GetDayInfo(2026, 5, 3).AdShowed, c.adDay3) << c.what;
        EXPECT_FLOAT_EQ(Store::GetDayInfo(2026, 5, 3).Progress, 0) << c.what << ": an impossible progress";
        EXPECT_EQ(Store::GetMonthInfo(2026, 5)->DaysInfoList.size(), 31u) << c.what;
        Store::SaveDay(2026, 5, 31, 1.0f); // the last entry exists
        EXPECT_EQ(nlohmann::json::parse(StoredText(MonthKey(2026, 5)))["DaysInfoList"].size(), 31u) << c.what;
    }
    Store::SaveDay(2026, 5, 32, 1.0f); // outside the month: refused, nothing read past the list
    Store::SaveDay(2026, 5, 0, 1.0f);
    EXPECT_EQ(Store::GetDayInfo(2026, 5, 40).Progress, 0);
}

TEST_F(DailyChallengesStoreTest, SelectingNoDateReadsAsNoSelection) {
    Store::SelectDay(2026, 5, 4);
    EXPECT_EQ(Store::SelectedYear(), 2026);
    EXPECT_EQ(Store::SelectedDay(), 4);
    // Zero is the mark for no selection, and it has to replace the day chosen above rather than be
    // ignored as an invalid date.
    Store::SelectDay(0, 0, 0);
    EXPECT_EQ(Store::SelectedYear(), 0);
}

} // namespace
