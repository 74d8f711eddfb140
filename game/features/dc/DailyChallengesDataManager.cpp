/*
 * Keeps the daily-challenge progress and chest records in Saves, with a cache of month records in
 * front. GetMonthInfo is the one way into a month: it loads, repairs or creates the record, caches
 * it and hands out a pointer, and the day queries, SaveDay and the advertisement callback work
 * through that pointer. A change follows a fixed order: edit the entry, recompute the active day,
 * store the month. A first completion then goes on to CalculateReward, which counts finished days
 * in the cached record just changed. Chest records are not cached; they are read from and written
 * to Saves directly.
 */
#include "features/dc/DailyChallengesDataManager.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/loca/CultureFormats.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "features/dc/DailyFlowServices.h"
#include "features/dc/DailyLevelDataProvider.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::dc {

namespace {

using Json = nlohmann::ordered_json;
using MonthInfo = DailyChallengesDataManager::MonthInfo;

// Compared exactly. 1.0 survives the trip through JSON unchanged, so a finished day still equals
// this after a reload, while 0.99 counts as unfinished.
constexpr float kCompleted = 1.0f;
// The one reward type for which ReceiveReward grants anything.
constexpr int kHintReward = 0; // BoosterTypes::Hint

// The maps hold unique_ptrs so that a MonthInfo stays at the same address while other months are
// added. Pointers from GetMonthInfo therefore last until Reset clears the map.
struct State {
    int selectedDay = 0;
    int selectedMonth = 0;
    int selectedYear = 0;
    std::map<std::string, std::unique_ptr<MonthInfo>> months; // "{y}_{m}"
    std::shared_ptr<DCLevelDataProvider> provider;
};

State& S() {
    static State state;
    return state;
}

bool IsMonth(int month) {
    return month >= 1 && month <= 12;
}

// The float as the shortest decimal that reads back as it, so that 0.3f is stored as 0.3.
double Shortest(float value) {
    // Casting 0.3f straight to double would store 0.30000001192092896. The shortest text for the
    // float is "0.3", and parsing that gives the double which prints as 0.3. to_chars writes no
    // terminator, hence the std::string around the range before strtod.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::strtod(std::string(buffer, end).c_str(), nullptr)
                             : static_cast<double>(value);
}

bool SameDate(const engine::DateTime& date, int year, int month, int day) {
    return date.Year() == year && date.Month() == month && date.Day() == day;
}

} // namespace

// [Month record]

void MonthInfo::Init(int year, int month) {
    Year = year;
    Month = month;
    DaysInfoList.clear();
    m_activeDay = -1;
    // A month outside 1..12 gets an empty list, so GetDayInfo answers null for any day of it.
    // February 2024 gets 29 entries.
    const int days = IsMonth(month) ? engine::DateTime::DaysInMonth(year, month) : 0;
    for (int d = 1; d <= days; ++d) {
        DayInfo day;
        day.DayNum = d;
        DaysInfoList.push_back(day);
    }
}

// Must run again after a progress change, since m_activeDay and the Active flags are computed here
// and not kept up by anything else. With today the 10th, days 9 and 10 finished and day 8 at 0.4,
// index 7 (day 8) becomes active; with days 1 to 10 finished, index 9 does.
void MonthInfo::CalculateActive() {
    for (DayInfo& day : DaysInfoList) {
        day.Active = false;
    }
    m_activeDay = -1;
    engine::Log::Info(
        engine::Format("[DailyChallengesDataManager::CalculateActive] Year{0}; Month:{1}", Year, Month));
    const engine::DateTime now = DailyChallengesDataManager::NowDate();
    // The flags are already cleared at this point, so a month that is no longer the current one
    // loses the active day it was stored with.
    if (Month > 12 || Year != now.Year() || Month != now.Month()) {
        return;
    }
    const int today = now.Day();
    int taken = -1;
    for (size_t i = 0; i < DaysInfoList.size(); ++i) {
        const DayInfo& day = DaysInfoList[i];
        if (day.Progress < kCompleted && day.DayNum <= today &&
            (taken < 0 || day.DayNum > DaysInfoList[static_cast<size_t>(taken)].DayNum)) {
            taken = static_cast<int>(i);
        }
    }
    // No unfinished day up to today was found, so today itself is marked although it is finished.
    if (taken < 0) {
        for (size_t i = 0; i < DaysInfoList.size(); ++i) {
            if (DaysInfoList[i].DayNum == today) {
                taken = static_cast<int>(i);
                break;
            }
        }
    }
    if (taken >= 0) {
        DaysInfoList[static_cast<size_t>(taken)].Active = true;
        m_activeDay = taken;
    }
}

MonthInfo::DayInfo* MonthInfo::GetDayInfo(int day) {
    // Relies on entry k holding day k+1, which Init sets up and FromJson keeps by writing into
    // Init's list. The pointer goes into the vector and is invalid once Init rebuilds the list.
    return day >= 1 && day <= static_cast<int>(DaysInfoList.size())
               ? &DaysInfoList[static_cast<size_t>(day - 1)]
               : nullptr;
}

const MonthInfo::DayInfo* MonthInfo::GetDayInfo(int day) const {
    // Dropping const is harmless because the other overload only computes an address; the result
    // becomes const again on return.
    return const_cast<MonthInfo*>(this)->GetDayInfo(day);
}

int MonthInfo::CompletedDaysCount() const {
    int count = 0;
    for (const DayInfo& day : DaysInfoList) {
        count += day.Progress == kCompleted ? 1 : 0;
    }
    return count;
}

std::string MonthInfo::ToJson() const {
    // ordered_json writes members in the order they are assigned, so the order of these statements
    // is the order in the stored text. The active index is not written; CalculateActive finds it
    // again after loading.
    Json days = Json::array();
    for (const DayInfo& day : DaysInfoList) {
        Json entry;
        entry["DayNum"] = day.DayNum;
        entry["Progress"] = Shortest(day.Progress);
        entry["Active"] = day.Active;
        entry["AdShowed"] = day.AdShowed;
        days.push_back(std::move(entry));
    }
    Json doc;
    doc["Year"] = Year;
    doc["Month"] = Month;
    doc["DaysInfoList"] = std::move(days);
    return doc.dump();
}

// Starts from a fresh month and copies over just the stored values that pass the checks, so a day
// with no usable entry keeps its defaults. Returns null only when the text is not a JSON object
// with a DaysInfoList array.
std::unique_ptr<MonthInfo> MonthInfo::FromJson(const std::string& text, int year, int month) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so fails the next test.
    Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        return nullptr;
    }
    auto list = doc.find("DaysInfoList");
    if (list == doc.end() || !list->is_array()) {
        return nullptr;
    }
    auto info = std::make_unique<MonthInfo>();
    info->Init(year, month);
    // A missing Year or Month compares as null and counts as a mismatch. A mismatch does not
    // reject the entries: they are read into the year and month that were asked for. A list of 30
    // entries for a 31-day month also sets the flag, and the day without an entry stays unplayed.
    bool repaired = doc.value("Year", Json()) != Json(year) || doc.value("Month", Json()) != Json(month) ||
                    list->size() != info->DaysInfoList.size();
    std::vector<bool> seen(info->DaysInfoList.size(), false);
    for (const Json& entry : *list) {
        auto num = entry.is_object() ? entry.find("DayNum") : entry.end();
        if (!entry.is_object() || num == entry.end() || !num->is_number_integer()) {
            repaired = true;
            continue;
        }
        const int64_t dayNum = num->get<int64_t>();
        // The range is tested on the 64-bit value before it becomes an index. When a day number
        // appears twice, the first entry wins.
        if (dayNum < 1 || dayNum > static_cast<int64_t>(seen.size()) ||
            seen[static_cast<size_t>(dayNum - 1)]) {
            repaired = true;
            continue;
        }
        seen[static_cast<size_t>(dayNum - 1)] = true;
        DayInfo& day = info->DaysInfoList[static_cast<size_t>(dayNum - 1)];
        // A missing or non-numeric Progress leaves the day at 0 without setting the flag; a number
        // outside 0..1, such as 1.5, also leaves it at 0 but is reported.
        if (auto p = entry.find("Progress"); p != entry.end() && p->is_number()) {
            const double v = p->get<double>();
            if (std::isfinite(v) && v >= 0 && v <= 1) {
                day.Progress = static_cast<float>(v);
            } else {
                repaired = true;
            }
        }
        // The stored Active is not read, because GetMonthInfo runs CalculateActive on the loaded
        // record against today's date.
        if (auto a = entry.find("AdShowed"); a != entry.end() && a->is_boolean()) {
            day.AdShowed = a->get<bool>();
        }
    }
    // The flag only decides on this warning. The corrected record reaches Saves when GetMonthInfo
    // stores it after loading.
    if (repaired) {
        engine::Log::Warning(
            engine::Format("[DailyChallengesDataManager::GetMonthInfo] month {0}_{1}: stored "
                           "days did not fit the month and were rebuilt",
                           year, month));
    }
    return info;
}

// [Chest record]

std::string DailyChallengesDataManager::RewardData::ToJson() const {
    Json doc;
    doc["Year"] = Year;
    doc["Month"] = Month;
    doc["ChestIndx"] = ChestIndx;
    doc["RewardType"] = RewardType;
    doc["RewardCount"] = RewardCount;
    doc["IsReceived"] = IsReceived;
    return doc.dump();
}

// Fields that are missing or of the wrong type keep what `out` already holds, so the caller fills
// in defaults first. On false, `out` is untouched.
bool DailyChallengesDataManager::RewardData::FromJson(const std::string& text, RewardData& out) {
    Json doc = Json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        return false;
    }
    auto readInt = [&doc](const char* key, int& field) {
        if (auto it = doc.find(key); it != doc.end() && it->is_number_integer()) {
            field = it->get<int>();
        }
    };
    readInt("Year", out.Year);
    readInt("Month", out.Month);
    readInt("ChestIndx", out.ChestIndx);
    readInt("RewardType", out.RewardType);
    readInt("RewardCount", out.RewardCount);
    if (auto it = doc.find("IsReceived"); it != doc.end() && it->is_boolean()) {
        out.IsReceived = it->get<bool>();
    }
    return true;
}

// [Dates and selection]

engine::DateTime DailyChallengesDataManager::NowDate() {
    return engine::Clock::Now();
}

int DailyChallengesDataManager::FirstDayOfWeek() {
    return ui::CultureFormats::FirstDayOfWeek();
}

int DailyChallengesDataManager::SelectedDay() {
    return S().selectedDay;
}
int DailyChallengesDataManager::SelectedMonth() {
    return S().selectedMonth;
}
int DailyChallengesDataManager::SelectedYear() {
    return S().selectedYear;
}

// Kept in memory only and not checked against the calendar. Reset leaves the selection as it is.
void DailyChallengesDataManager::SelectDay(int year, int month, int day) {
    S().selectedYear = year;
    S().selectedMonth = month;
    S().selectedDay = day;
}

// [Life cycle and pictures]

void DailyChallengesDataManager::Init() {
    S().provider = std::make_shared<DCLevelDataProvider>();
    S().provider->Init();
}

// Pointers obtained from GetMonthInfo or LevelDataProvider must not be used after this. The next
// GetMonthInfo reads Saves again.
void DailyChallengesDataManager::Reset() {
    S().provider.reset();
    S().months.clear();
}

DCLevelDataProvider* DailyChallengesDataManager::LevelDataProvider() {
    return S().provider.get();
}

void DailyChallengesDataManager::GetLevelData(int year, int month, int day,
                                              std::function<void(DcLevelData)> complete) {
    if (!S().provider) {
        engine::Log::Error("[DailyChallengesDataManager::GetLevelData] no level-data provider before Init");
        // Answers at once with a default DcLevelData, so a caller waiting for the callback is not
        // left hanging.
        if (complete) {
            complete(DcLevelData{});
        }
        return;
    }
    S().provider->GetLevelData(year, month, day, std::move(complete));
}

int DailyChallengesDataManager::GetBaseLevelSavedLinkedIndex(int year, int month, int day) {
    return S().provider ? S().provider->GetSavedLinkedIndex(year, month, day) : -1;
}

// [Month records]

MonthInfo* DailyChallengesDataManager::GetMonthInfo(int year, int month) {
    if (!IsMonth(month)) {
        return nullptr;
    }
    const std::string key = engine::Format("{0}_{1}", year, month);
    if (auto it = S().months.find(key); it != S().months.end()) {
        return it->second.get();
    }
    const std::string text = Saves::GetString(engine::Format(kMonthDataKey, year, month), "");
    std::unique_ptr<MonthInfo> info = text.empty() ? nullptr : MonthInfo::FromJson(text, year, month);
    if (!info) {
        if (!text.empty()) {
            engine::Log::Warning(engine::Format("[DailyChallengesDataManager::GetMonthInfo] month {0}_{1}: "
                                                "unreadable record replaced by a fresh month",
                                                year, month));
        }
        info = std::make_unique<MonthInfo>();
        info->Init(year, month);
    }
    // Taken before the move, after which `info` is empty.
    MonthInfo* month_ = info.get();
    S().months.emplace(key, std::move(info));
    // Comes before storing so that the saved Active flags match today's date.
    month_->CalculateActive();
    StoreMonth(*month_);
    return month_;
}

void DailyChallengesDataManager::StoreMonth(const MonthInfo& info) {
    Saves::SetString(engine::Format(kMonthDataKey, info.Year, info.Month), info.ToJson());
    Saves::Save();
}

// Never leaves `all` at 0, which PlayRoutine depends on when it divides by it.
void DailyChallengesDataManager::GetCompletedDaysInMonth(int year, int month, int& completed, int& all) {
    MonthInfo* info = GetMonthInfo(year, month);
    completed = info ? info->CompletedDaysCount() : 0;
    all = info ? static_cast<int>(info->DaysInfoList.size()) : 0;
    if (all <= 0) {
        all = 31; // a month that does not exist still has a denominator
    }
}

// Returns a copy, so changing it does not change the record. A date that does not exist comes back
// with its own numbers, progress 0 and both flags false.
DailyChallengesDataManager::DayInfo DailyChallengesDataManager::GetDayInfo(int year, int month, int day) {
    DayInfo out{year, month, day, false, 0, false};
    MonthInfo* info = GetMonthInfo(year, month);
    if (const MonthInfo::DayInfo* entry = info ? info->GetDayInfo(day) : nullptr) {
        out.Active = entry->Active;
        out.Progress = entry->Progress;
        out.AdShowed = entry->AdShowed;
    }
    return out;
}

void DailyChallengesDataManager::SaveDay(int year, int month, int day, float progress) {
    MonthInfo* info = GetMonthInfo(year, month);
    MonthInfo::DayInfo* entry = info ? info->GetDayInfo(day) : nullptr;
    if (!entry) {
        engine::Log::Error(
            engine::Format("[DailyChallengesDataManager::SaveDay] no day {0}_{1}_{2}", year, month, day));
        return;
    }
    // Read before the overwrite to tell a first completion from a repeated save: 0.4 to 1 counts a
    // level, 1 to 1 does not.
    const float old = entry->Progress;
    entry->Progress = progress;
    info->CalculateActive();
    StoreMonth(*info);
    if (progress == kCompleted && old != kCompleted) {
        GlobalGameData::IncrementCompletedLevelsCount();
        // Needs the new progress already in the cached record, because the number of finished days
        // is taken from there.
        CalculateReward(year, month);
    }
}

// [Chests]

void DailyChallengesDataManager::CalculateReward(int year, int month) {
    int completed = 0;
    int all = 0;
    GetCompletedDaysInMonth(year, month, completed, all);
    const std::vector<int> thresholds = GlobalGameData::DC_ChestDaysCounts();
    for (size_t i = 0; i < thresholds.size(); ++i) {
        // Equality is enough because this runs after each newly finished day, so the count passes
        // through the thresholds one by one. If they were 5, 10 and 20, the tenth finished day
        // would give chest 1 and the eleventh none.
        if (thresholds[i] != completed) {
            continue;
        }
        const std::string key = engine::Format(kRewardDataKey, year, month, static_cast<int>(i));
        if (!Saves::GetString(key, "").empty()) {
            return; // a chest is earned once
        }
        const std::vector<GameConfig::DCChestRewardData> rewards = GlobalGameData::DC_ChestRewards();
        // The count starts at 0, not -1, so a chest without a configured reward is still recorded
        // as earned.
        RewardData data{year, month, static_cast<int>(i), kHintReward, 0, false};
        if (i < rewards.size()) {
            data.RewardType = rewards[i].reward_type;
            data.RewardCount = rewards[i].reward_count;
        } else {
            engine::Log::Error(
                "[DailyChallengesDataManager::CalculateReward] no reward configured for chest " +
                engine::ToText(static_cast<int>(i)));
        }
        Saves::SetString(key, data.ToJson());
        Saves::Save();
        return;
    }
}

// Grants nothing: chests that earlier days already reach are written as received, so they cannot
// be claimed afterwards.
void DailyChallengesDataManager::CheckColdStart() {
    if (Saves::GetInt(kColdStartKey, 0) != 0) {
        return;
    }
    const engine::DateTime now = NowDate();
    const std::vector<int> thresholds = GlobalGameData::DC_ChestDaysCounts();
    const std::vector<GameConfig::DCChestRewardData> rewards = GlobalGameData::DC_ChestRewards();
    for (engine::DateTime date = GlobalGameData::DailyChallenges_StartDate(); date <= now;
         date = date.AddMonths(1)) {
        int completed = 0;
        int all = 0;
        GetCompletedDaysInMonth(date.Year(), date.Month(), completed, all);
        // Stops at the first threshold not reached, so the list has to be ascending. With
        // thresholds 5, 10 and 20 and 12 finished days, chests 0 and 1 are written.
        for (size_t i = 0; i < thresholds.size() && completed >= thresholds[i]; ++i) {
            RewardData data{date.Year(), date.Month(), static_cast<int>(i), kHintReward, 0, true};
            if (i < rewards.size()) {
                data.RewardType = rewards[i].reward_type;
                data.RewardCount = rewards[i].reward_count;
            }
            Saves::SetString(engine::Format(kRewardDataKey, date.Year(), date.Month(), static_cast<int>(i)),
                             data.ToJson());
        }
    }
    // Set after the loop, so a pass that was cut short runs again at the next start and writes to
    // the same keys.
    Saves::SetInt(kColdStartKey, 1);
    Saves::Save();
}

DailyChallengesDataManager::RewardData DailyChallengesDataManager::GetRewardData(int year, int month,
                                                                                 int index) {
    // The count of -1 is what tells callers that the chest is not earned; it stays when there is
    // no record.
    RewardData data{year, month, index, kHintReward, -1, false};
    const std::string text = Saves::GetString(engine::Format(kRewardDataKey, year, month, index), "");
    if (!text.empty() && !RewardData::FromJson(text, data)) {
        engine::Log::Error("[DailyChallengesDataManager::GetRewardData] unreadable chest record");
        data = RewardData{year, month, index, kHintReward, -1, false};
    }
    return data;
}

void DailyChallengesDataManager::ReceiveReward(RewardData data, bool needDouble) {
    data.IsReceived = true;
    if (data.RewardType == kHintReward) {
        // Only the amount granted is doubled. A chest of 2 gives 4 hints, while its stored
        // RewardCount remains 2.
        const int amount = needDouble ? data.RewardCount * 2 : data.RewardCount;
        GlobalGameData::IncreaseBoosterHint(amount);
        using services::GameEventsAnalyticsManager;
        GameEventsAnalyticsManager::SendEvent__booster_action(BoosterActionTypes::get,
                                                              needDouble ? BoosterActionReasonTypes::ads
                                                                         : BoosterActionReasonTypes::free,
                                                              amount, BoosterActionNameTypes::hint);
    }
    // Reached for other reward types too, which are marked received without a grant. `data` is a
    // copy, so the caller's object still shows the old IsReceived.
    Saves::SetString(engine::Format(kRewardDataKey, data.Year, data.Month, data.ChestIndx), data.ToJson());
    Saves::Save();
}

// [Past days for an advertisement]

bool DailyChallengesDataManager::IsDayEnterForAd(int year, int month, int day) {
    if (!GlobalGameData::IsDailyChallengesOldLevelsForAdEnabled() || SameDate(NowDate(), year, month, day)) {
        return false;
    }
    const DayInfo info = GetDayInfo(year, month, day);
    return info.Progress == 0 && !info.AdShowed;
}

void DailyChallengesDataManager::CheckEnterForAdShow(int year, int month, int day,
                                                     ads::IAdPreloader* adPreloader,
                                                     std::function<void(bool)> complete) {
    if (!IsDayEnterForAd(year, month, day)) {
        // Without an advertisement the answer comes before this call returns.
        if (complete) {
            complete(true);
        }
        return;
    }
    DailyFlowServices::Current().TryWatchRewardAd(
        true, adPreloader, ads::PlacementId::old_dc_level,
        [year, month, day, complete = std::move(complete)](bool watched) {
            if (watched) {
                // Looked up again by date instead of capturing a pointer, since a Reset while the
                // advertisement runs would free the record.
                MonthInfo* info = GetMonthInfo(year, month);
                if (MonthInfo::DayInfo* entry = info ? info->GetDayInfo(day) : nullptr) {
                    // Stored before `complete` runs, so the day already counts as paid for when
                    // the caller goes on. Leaving the game after the advertisement does not cost a
                    // second one.
                    entry->AdShowed = true;
                    info->CalculateActive();
                    StoreMonth(*info);
                }
            }
            if (complete) {
                complete(watched);
            }
        });
}

IDailyChallengesProgress& DailyChallengesDataManager::Progress() {
    struct Forward final : IDailyChallengesProgress {
        void SaveDay(int year, int month, int day, float progress) override {
            // The class name is required: a bare SaveDay would call this override again without
            // end.
            DailyChallengesDataManager::SaveDay(year, month, day, progress);
        }
    };
    static Forward forward;
    return forward;
}

} // namespace quillmoor::modules::dc
