/*
 * Turns achievement events into per-day counters and derives the state of today's quests from
 * them. Init copies the day's quest set into one shared state object and subscribes the handlers;
 * each handler passes its kind and an amount to SetCounter, which saves the new total and lets
 * CheckQuests compare the quests before and after. Quest progress is not stored separately:
 * GetQuestsData rebuilds it from the saved counters at each call. The secret level opens from that
 * same data, and its play flow comes back here for the level data and to record the win.
 */
#include "features/dq/DailyQuestsManager.h"

#include <algorithm>
#include <utility>

#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "features/achievements/AchievesManager.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dq/DailyQuestsGameController.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::dq {

namespace {

using achieves::AchievesManager;
using achieves::AchieveTypes;

struct State {
    std::optional<DailyQuestsConfig::DailyQuestData> curDayQuestData;
    std::shared_ptr<DQLevelDataProvider> provider;
    std::vector<DailyQuestsManager::QuestData> startQuestData;
    gameplay::IDailyGamePlayController* gamePlayController = nullptr;
    // Each closure keeps a reference to its event, so the events must outlive this list.
    std::vector<std::function<void()>> unsubscribe; // one per subscribed handler
};

// Built at first use, so it does not depend on the order in which globals are set up.
State& S() {
    static State state;
    return state;
}

engine::DateTime Now() {
    return engine::Clock::Now();
}

bool SameDay(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// The local time of the kind's last counter write; two days ago when there is none.
engine::DateTime LastWrite(AchieveTypes kind) {
    const std::string text =
        Saves::GetString(engine::Format(DailyQuestsManager::kLastDateKey, ToString(kind)), "");
    int64_t ticks = 0;
    if (!text.empty() && GlobalGameData::ParseTicks(text, ticks)) {
        return engine::DateTime(ticks, engine::DateTimeKind::Local);
    }
    // Two days back can never be the same day as now, so a counter with a missing or unreadable
    // date counts as stale and reads as 0.
    return Now().AddDays(-2);
}

// The argument types are deduced from both the event and the handler, so a handler with a
// different signature does not compile.
template <class... Args> void Subscribe(engine::Event<Args...>& event, void (*handler)(Args...)) {
    const engine::EventHandlerId id = event.Add([handler](Args... args) { handler(args...); });
    S().unsubscribe.push_back([&event, id] { event.Remove(id); });
}

} // namespace

// [Set-up]

void DailyQuestsManager::Init(gameplay::IDailyGamePlayController* gamePlayController) {
    S().provider = std::make_shared<DQLevelDataProvider>();
    S().provider->Init();
    S().gamePlayController = gamePlayController;
    DailyQuestsGameController::s_gamePlayController = gamePlayController;
    S().curDayQuestData.reset();
    if (const DailyQuestsConfig::DailyQuestData* set = DailyQuestsConfig::GetQuest(Now().Day())) {
        // Copied, so the set stays usable even if the cached configuration is dropped.
        S().curDayQuestData = *set;
    } else {
        engine::Log::Warning("[DailyQuestsManager::Init] no quest set for day " +
                             engine::ToText(Now().Day()));
    }
    // Needs the set chosen above; taken earlier, the snapshot would be empty or show the previous
    // set.
    S().startQuestData = GetQuestsData();
    AddAchievesListeners();
}

void DailyQuestsManager::AddAchievesListeners() {
    // Old handlers go first, so a repeated Init does not leave two on one event and count a
    // trigger twice.
    for (const std::function<void()>& remove : S().unsubscribe) {
        remove();
    }
    S().unsubscribe.clear();
    Subscribe(AchievesManager::OnTriggerRegularLevelsTotalEvent, &OnTriggerRegularLevelsTotal);
    Subscribe(AchievesManager::OnTriggerRareLevelsTotalEvent, &OnTriggerRareLevelsTotal);
    Subscribe(AchievesManager::OnTriggerVipLevelsTotalEvent, &OnTriggerVipLevelsTotal);
    Subscribe(AchievesManager::OnTriggerLevelsWithoutHintsEvent, &OnTriggerLevelsWithoutHints);
    Subscribe(AchievesManager::OnTriggerRareLevelsWithoutHintsEvent, &OnTriggerRareLevelsWithoutHints);
    Subscribe(AchievesManager::OnTriggerUseNHintsInOneLevelEvent, &OnTriggerUseNHintsInOneLevel);
    Subscribe(AchievesManager::OnTriggerLevelsWithHintsEvent, &OnTriggerLevelsWithHints);
    Subscribe(AchievesManager::OnTriggerAnyLevelsTodayEvent, &OnTriggerAnyLevelsToday);
    Subscribe(AchievesManager::OnTriggerPuzzlePiecesEvent, &OnTriggerPuzzlePieces);
    Subscribe(AchievesManager::OnTriggerDCLevelsTotalEvent, &OnTriggerDCLevelsTotal);
    Subscribe(AchievesManager::OnTriggerDCGoldCupsEvent, &OnTriggerDCGoldCups);
    Subscribe(AchievesManager::OnTriggerAnyLevelsWithoutMistakesEvent, &OnTriggerAnyLevelsWithoutMistakes);
}

// [Quests]

std::vector<DailyQuestsManager::QuestData> DailyQuestsManager::GetQuestsData() {
    std::vector<QuestData> quests;
    if (!S().curDayQuestData) {
        return quests;
    }
    for (int i = 0; i < kQuestsPerDay; ++i) {
        QuestData quest;
        quest.AchieveType = S().curDayQuestData->GetTriggerAchieveType(i);
        quest.MaxCount = S().curDayQuestData->GetTriggerCounter(i);
        // The cap is what makes Done work by equality: with a target of 50 and a counter of 60,
        // CurCount is 50 and the quest stays done. A target of 0 is done from the start. Quests of
        // the same kind share one counter.
        quest.CurCount = std::min(quest.MaxCount, GetCounter(quest.AchieveType));
        quest.AchiveName = LocalizationManager::GetLoca(
            engine::Format("key_achievements_name_{0}", static_cast<int>(quest.AchieveType)));
        quests.push_back(std::move(quest));
    }
    return quests;
}

const std::vector<DailyQuestsManager::QuestData>& DailyQuestsManager::GetStartQuestsData() {
    return S().startQuestData;
}

bool DailyQuestsManager::HasQuests() {
    return S().curDayQuestData.has_value();
}

int DailyQuestsManager::GetCounter(AchieveTypes kind) {
    // A stale counter is only ignored here; its key stays in the saves until the next SetCounter
    // for that kind.
    if (!SameDay(LastWrite(kind), Now())) {
        return 0;
    }
    return Saves::GetInt(engine::Format(kCounterKey, ToString(kind)), 0);
}

// Adds addCnt to today's total rather than replacing it. With a target of 3 and 2 saved today,
// adding 1 gives quests of 2 before and 3 after, so CheckQuests reports that quest. The next
// addition saves 4, but both readings are capped at 3 and nothing is sent again.
void DailyQuestsManager::SetCounter(AchieveTypes kind, int addCnt) {
    const std::string counterKey = engine::Format(kCounterKey, ToString(kind));
    int base = 0;
    if (SameDay(LastWrite(kind), Now())) {
        base = Saves::GetInt(counterKey, 0);
    } else {
        Saves::DeleteKey(counterKey);
        Saves::Save();
    }
    // Must be read before the new value is written, or both lists would be equal and no completion
    // would be noticed. On a new day the stored date is still the old one, so this kind reads as 0
    // here.
    const std::vector<QuestData> lastData = GetQuestsData();
    Saves::SetInt(counterKey, base + addCnt);
    // The date is what makes the counter valid; without it the value just written would read as 0.
    Saves::SetString(engine::Format(kLastDateKey, ToString(kind)), engine::ToText(Now().Ticks()));
    Saves::Save();
    CheckQuests(lastData, GetQuestsData());
}

// Pairs the lists by position, so both must come from the same quest set.
void DailyQuestsManager::CheckQuests(const std::vector<QuestData>& lastData,
                                     const std::vector<QuestData>& newData) {
    int completed = 0;
    std::vector<std::string> justDone;
    for (size_t i = 0; i < newData.size(); ++i) {
        if (!newData[i].Done()) {
            continue;
        }
        ++completed;
        // Done alone would also match quests finished earlier; the rise in CurCount singles out
        // those that this change completed.
        if (i < lastData.size() && lastData[i].CurCount < newData[i].CurCount) {
            justDone.push_back(ToString(newData[i].AchieveType));
        }
    }
    // Sent after the count is complete, so all events of one change carry the same total. If one
    // quest was done before and this change completes the other two, both events carry 3.
    for (const std::string& type : justDone) {
        services::GameEventsAnalyticsManager::SendEvent__dailyquest_receive(type, completed);
    }
}

// [Secret level]

bool DailyQuestsManager::IsDayLevelCompleted(int year, int month, int day) {
    return Saves::GetInt(engine::Format(kCompletedDayKey, year, month, day), 0) == 1;
}

// Call it once per win: the mark for the day stays 1 however often it is set, but the
// completed-levels count rises with each call.
void DailyQuestsManager::SetDayLevelCompleted(int year, int month, int day) {
    Saves::SetInt(engine::Format(kCompletedDayKey, year, month, day), 1);
    Saves::Save();
    GlobalGameData::IncrementCompletedLevelsCount();
}

bool DailyQuestsManager::IsSecretLevelOpen() {
    const std::vector<QuestData> quests = GetQuestsData();
    const engine::DateTime now = Now();
    // The empty check is needed because all_of is true for an empty list, which would open the
    // level on a day without quests.
    return !quests.empty() &&
           std::all_of(quests.begin(), quests.end(), [](const QuestData& q) { return q.Done(); }) &&
           !IsDayLevelCompleted(now.Year(), now.Month(), now.Day());
}

// Fixes the date at the start, so a level played across midnight is still recorded for the day it
// began. Whether the level is open is not checked here; callers ask IsSecretLevelOpen first.
void DailyQuestsManager::Play(std::function<void()> complete) {
    const engine::DateTime now = Now();
    DailyQuestsGameController::StartPlay(now.Year(), now.Month(), now.Day(), std::move(complete));
}

void DailyQuestsManager::GetLevelData(int year, int month, int day,
                                      std::function<void(DqLevelData)> complete) {
    // Without a provider the callback still gets an answer, during this call, so a waiting play
    // flow is not left hanging; it treats the empty data as no level found.
    if (!S().provider) {
        engine::Log::Error("[DailyQuestsManager::GetLevelData] no level-data provider before Init");
        if (complete) {
            complete(DqLevelData{});
        }
        return;
    }
    S().provider->GetLevelData(year, month, day, std::move(complete));
}

int DailyQuestsManager::GetBaseLevelSavedLinkedIndex(int year, int month, int day) {
    // With no provider the answer is -1.
    return S().provider ? S().provider->GetSavedLinkedIndex(year, month, day) : -1;
}

gameplay::IDailyGamePlayController* DailyQuestsManager::GamePlayController() {
    return S().gamePlayController;
}

// The adapter holds no state and lives until the program ends, so the reference may be kept, also
// across Init and ResetForTests.
IDailyQuestsPlay& DailyQuestsManager::PlayContract() {
    struct Forward final : IDailyQuestsPlay {
        void Play(std::function<void()> complete) override { DailyQuestsManager::Play(std::move(complete)); }
    };
    static Forward forward;
    return forward;
}

// Joins both daily features behind one interface: the month's figures and the challenge index come
// from the challenge data, the quest index from this manager.
IDailyLevelsFinishInfo& DailyQuestsManager::FinishInfo() {
    struct Forward final : IDailyLevelsFinishInfo {
        void GetCompletedDaysInMonth(int year, int month, int& completed, int& all) override {
            dc::DailyChallengesDataManager::GetCompletedDaysInMonth(year, month, completed, all);
        }
        int GetChallengeBaseLevelSavedLinkedIndex(int year, int month, int day) override {
            return dc::DailyChallengesDataManager::GetBaseLevelSavedLinkedIndex(year, month, day);
        }
        int GetQuestBaseLevelSavedLinkedIndex(int year, int month, int day) override {
            return DailyQuestsManager::GetBaseLevelSavedLinkedIndex(year, month, day);
        }
    };
    static Forward forward;
    return forward;
}

void DailyQuestsManager::ResetForTests() {
    // Unsubscribing comes before the state is replaced, because the closures hold the only record
    // of the handler ids. Saved counters and completed days are not touched.
    for (const std::function<void()>& remove : S().unsubscribe) {
        remove();
    }
    S() = State();
    DailyQuestsConfig::ResetForTests();
}

// [Trigger handlers]

void DailyQuestsManager::OnTriggerRegularLevelsTotal() {
    // The handlers add to their kind whether or not today's set asks for it; those without a
    // parameter add 1 per event.
    SetCounter(AchieveTypes::Regular_Levels_Total, 1);
}
void DailyQuestsManager::OnTriggerRareLevelsTotal() {
    SetCounter(AchieveTypes::Rare_Levels_Total, 1);
}
void DailyQuestsManager::OnTriggerVipLevelsTotal() {
    SetCounter(AchieveTypes::Vip_Levels_Total, 1);
}
void DailyQuestsManager::OnTriggerLevelsWithoutHints() {
    SetCounter(AchieveTypes::Levels_Without_Hints, 1);
}
void DailyQuestsManager::OnTriggerRareLevelsWithoutHints() {
    SetCounter(AchieveTypes::Rare_Levels_Without_Hints, 1);
}
void DailyQuestsManager::OnTriggerUseNHintsInOneLevel(int count) {
    SetCounter(AchieveTypes::Use_N_Hints_In_One_Level, count);
}
void DailyQuestsManager::OnTriggerLevelsWithHints() {
    SetCounter(AchieveTypes::Levels_With_Hints, 1);
}
void DailyQuestsManager::OnTriggerAnyLevelsToday() {
    SetCounter(AchieveTypes::Any_Levels_Today, 1);
}
// Adds the amount the event reports. For a target of 50, events of 30 and 25 save 55, which shows
// as 50 and completes the quest on the second event.
void DailyQuestsManager::OnTriggerPuzzlePieces(int count) {
    SetCounter(AchieveTypes::Puzzle_Pieces, count);
}
void DailyQuestsManager::OnTriggerDCLevelsTotal() {
    SetCounter(AchieveTypes::DC_Levels_Total, 1);
}
void DailyQuestsManager::OnTriggerDCGoldCups() {
    SetCounter(AchieveTypes::DC_Gold_Cups, 1);
}
void DailyQuestsManager::OnTriggerAnyLevelsWithoutMistakes() {
    SetCounter(AchieveTypes::Any_Levels_Without_Mistakes, 1);
}

} // namespace quillmoor::modules::dq
