#pragma once
// The store behind the daily challenges: one picture a day, shown as a month calendar. It keeps one progress
// record per calendar month (one entry per day), decides the active day of the current month, remembers the
// date selected on the calendar, records the chests that a month's count of completed days earns, decides
// whether an earlier day costs a rewarded advertisement, and hands out a day's picture through its level-data
// provider. Dates are the device's local dates. Main thread only.
//
//   "savedata_dc_month_data_{y}_{m}" {"Year":..,"Month":..,"DaysInfoList":[{"DayNum":1,"Progress":0.0,
//                                             "Active":false,"AdShowed":false},...]}  (members in this order)
//   "savedata_dc_reward_data_{y}_{m}_{i}"    {"Year","Month","ChestIndx","RewardType","RewardCount",
//                                             "IsReceived"}; absent until chest i of the month is earned
//   "savedata_dc_reward_feature_coldstart_checked"   1 once the cold-start pass has run
//
// A stored month record (this device's or one a cloud restore brought) is checked before any day of it is
// read: its year and month must be the record's, its day entries numbered 1 to the month's length with a
// progress from 0 to 1. Entries that fit are kept, the rest rebuilt fresh, so a damaged record never
// indexes past its list and loses no day that is still readable.
//
// Calling order at the start of the main scene: Reset, Init, CheckColdStart.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "features/contracts/IDailyChallengesProgress.h"
#include "features/dc/DailyLevelData.h"

namespace quillmoor::ads {
class IAdPreloader;
}

namespace quillmoor::modules::dc {

class DCLevelDataProvider;

class DailyChallengesDataManager {
public:
    static constexpr const char* kMonthDataKey = "savedata_dc_month_data_{0}_{1}";
    static constexpr const char* kRewardDataKey = "savedata_dc_reward_data_{0}_{1}_{2}";
    static constexpr const char* kColdStartKey = "savedata_dc_reward_feature_coldstart_checked";

    // One calendar month as stored.
    struct MonthInfo {
        struct DayInfo {
            int DayNum = 1;
            float Progress = 0; // exactly 1: completed
            bool Active = false;
            bool AdShowed = false;
        };
        int Year = 0;
        int Month = 0;
        std::vector<DayInfo> DaysInfoList; // entry k holds day k+1

        // A fresh month: one entry per day, nothing played.
        void Init(int year, int month);
        // Marks the active day: in the current month only, the latest unfinished day up to today, or today
        // once every day up to today is finished. No day elsewhere.
        void CalculateActive();
        // The entry of `day`; null outside the month.
        DayInfo* GetDayInfo(int day);
        const DayInfo* GetDayInfo(int day) const;
        int CompletedDaysCount() const;
        // The day marked active by the last CalculateActive; null when none.
        const DayInfo* ActiveDay() const { return m_activeDay >= 0 ? &DaysInfoList[m_activeDay] : nullptr; }

        std::string ToJson() const;
        // The record of year/month from stored text: none when the text is no month record at all; entries
        // that do not fit the month are rebuilt (see the class comment).
        static std::unique_ptr<MonthInfo> FromJson(const std::string& text, int year, int month);

    private:
        int m_activeDay = -1; // index into DaysInfoList
    };

    // A day as callers see it.
    struct DayInfo {
        int Year = 0;
        int Month = 0;
        int Day = 0;
        bool Active = false;
        float Progress = 0;
        bool AdShowed = false;
    };

    // One chest of one month. RewardCount below 0: the chest is not earned.
    struct RewardData {
        int Year = 0;
        int Month = 0;
        int ChestIndx = 0;
        int RewardType = 0; // BoosterTypes: 0 = hint, the only kind
        int RewardCount = -1;
        bool IsReceived = false;

        std::string ToJson() const;
        static bool FromJson(const std::string& text, RewardData& out);
    };

    static engine::DateTime NowDate();
    // Where the device's culture starts its week: 0 = Sunday ... 6 = Saturday.
    static int FirstDayOfWeek();

    static int SelectedDay();
    static int SelectedMonth();
    static int SelectedYear();
    static void SelectDay(int year, int month, int day);

    static void Init();
    // Drops the provider and the month cache.
    static void Reset();

    static void GetLevelData(int year, int month, int day, std::function<void(DcLevelData)> complete);
    static int GetBaseLevelSavedLinkedIndex(int year, int month, int day);
    // completed: days of the month with progress 1; all: the days in the month, never 0.
    static void GetCompletedDaysInMonth(int year, int month, int& completed, int& all);
    static DayInfo GetDayInfo(int year, int month, int day);
    static float GetDayProgress(int year, int month, int day) {
        return GetDayInfo(year, month, day).Progress;
    }
    // Stores the day's progress (0..1; 1 = completed). A first completion counts a completed level and may
    // earn a chest.
    static void SaveDay(int year, int month, int day, float progress);
    // Once per installation: chests that completed days already reach are stored as received.
    static void CheckColdStart();

    // Whether opening that day costs a rewarded advertisement: the switch is on, the day is not today, it
    // was never started and never paid for.
    static bool IsDayEnterForAd(int year, int month, int day);
    // Runs that advertisement when needed; `complete` gets whether the day may be played.
    static void CheckEnterForAdShow(int year, int month, int day, ads::IAdPreloader* adPreloader,
                                    std::function<void(bool)> complete);

    static RewardData GetRewardData(int year, int month, int index);
    // Grants the chest (doubled when the doubling advertisement was watched) and marks it received.
    static void ReceiveReward(RewardData data, bool needDouble);

    // The month record in the cache, loaded (and stored back) on first use. Null for a month outside 1..12.
    static MonthInfo* GetMonthInfo(int year, int month);
    static DCLevelDataProvider* LevelDataProvider();

    // SaveDay as the global game state reaches it; the start-up wiring installs it.
    static IDailyChallengesProgress& Progress();

private:
    static void CalculateReward(int year, int month);
    static void StoreMonth(const MonthInfo& info);
};

} // namespace quillmoor::modules::dc
