/*
 * Counts achievement progress, pays out stage rewards and remembers what the player has been
 * shown. Two running totals per kind are saved, progress and rewarded, and the model is built from
 * them and the configuration on first use; later writes go to the save first and then to the
 * model. Game code calls the triggers: those for hints, mistakes and puzzle pieces only store
 * facts about a level, and the level-total triggers then count the level and use those facts up,
 * so they have to come last. Taking a reward raises the rewarded total to the progress total,
 * which opens the stage for counting again.
 */
#include "features/achievements/AchievesManager.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::modules::achieves {

namespace {

using services::GameEventsAnalyticsManager;

// The model and the facts of the level in play. RunLevelEvaluators clears hintsUseCnt,
// puzzlesFound and withoutMistakes after a level, but hintsUsed holds until a hint trigger or a
// reset changes it. `fired` survives resets and is emptied only by ClearFiredForTests.
struct State {
    std::unique_ptr<AchievementsModel> model;
    bool hintsUsed = false;
    int hintsUseCnt = 0;
    int puzzlesFound = 0;
    bool withoutMistakes = false;
    std::vector<std::string> fired;
};

// Built on the first call, so code that runs during static initialization also finds it
// constructed.
State& S() {
    static State state;
    return state;
}

// The triggers call this before they check whether achievements are active, so the record also
// holds calls that counted nothing.
void Fire(const char* name) {
    S().fired.emplace_back(name);
}

bool Active() {
    return GlobalGameData::AchievementsActive();
}

// The kind's name is part of the save key, so changing what ToString returns for a kind would cut
// it off from its stored progress.
std::string ProgressKey(AchieveTypes type) {
    return engine::Format(AchievesManager::kProgressKey, ToString(type));
}

std::string RewardedKey(AchieveTypes type) {
    return engine::Format(AchievesManager::kRewardedKey, ToString(type));
}

// Whole local days from `from`'s date to `to`'s date (negative when `to` is the earlier date).
int64_t DaysBetween(const engine::DateTime& from, const engine::DateTime& to) {
    // The time of day is dropped before subtracting, so 23:50 to 00:10 the next day is 1 day
    // although only 20 minutes pass.
    return (to.Date().Ticks() - from.Date().Ticks()) / engine::kTicksPerDay;
}

bool SameDate(const engine::DateTime& a, const engine::DateTime& b) {
    return DaysBetween(a, b) == 0;
}

// False also for a kind without a record, so callers go on to methods that ignore such a kind
// themselves.
bool StageFull(AchieveTypes type) {
    const AchievementsData* data = AchievesManager::Find(type);
    return data != nullptr && data->IsCompletedStage();
}

// Digits only: a sign, a space or empty text fails and leaves `out` as it was. At most 9 digits
// are taken, since 999999999 still fits an int and a tenth digit might not. "42" becomes 4, then 4
// * 10 + 2.
bool ParseNonNegative(std::string_view text, int& out) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    out = 0;
    for (char c : text) {
        out = out * 10 + (c - '0');
    }
    return true;
}

} // namespace

// [Model]

AchievementsModel* AchievesManager::AchievesModel() {
    // Built once and then kept. When the configuration does not load nothing is stored, so a later
    // call tries again, and callers have to handle null.
    if (!S().model) {
        std::shared_ptr<const AchievesConfig> config = AchievesConfig::GetConfig();
        if (!config) {
            return nullptr;
        }
        std::map<AchieveTypes, int> progress;
        std::map<AchieveTypes, int> rewarded;
        // Reads the totals of the whole enum range, whether or not the configuration lists the
        // kind.
        for (int i = 0; i < kAchieveTypesCount; ++i) {
            const auto type = static_cast<AchieveTypes>(i);
            progress[type] = GetSaveDataProgress(type);
            rewarded[type] = GetSaveDataRewarded(type);
        }
        auto model = std::make_unique<AchievementsModel>();
        model->Init(*config, progress, rewarded);
        // Stored only after Init, so S().model does not point to a half-filled model.
        S().model = std::move(model);
    }
    return S().model.get();
}

AchievementsData* AchievesManager::Find(AchieveTypes type) {
    AchievementsModel* model = AchievesModel();
    return model ? model->Find(type) : nullptr;
}

int AchievesManager::GetSaveDataProgress(AchieveTypes type) {
    return Saves::GetInt(ProgressKey(type), 0);
}

int AchievesManager::GetSaveDataRewarded(AchieveTypes type) {
    return Saves::GetInt(RewardedKey(type), 0);
}

// When the kind's progress was last saved. Missing or unreadable text counts as this time
// yesterday, so the day checks see a new day but not a missed one: a first retention check gets a
// difference of 1 and simply counts.
engine::DateTime AchievesManager::GetSaveDataTime(AchieveTypes type) {
    const std::string text = Saves::GetString(ProgressKey(type) + kTimeSuffix, "");
    int64_t ticks = 0;
    if (!text.empty() && GlobalGameData::ParseTicks(text, ticks)) {
        return engine::DateTime(ticks, engine::DateTimeKind::Local);
    }
    if (!text.empty()) {
        engine::Log::Warning("[AchievesManager::GetSaveDataTime] stored time \"" + text + "\" of " +
                             ToString(type) + " is not a tick count; reading it as a day ago");
    }
    return engine::Clock::Now().AddDays(-1);
}

// Stores the time next to the value on each write, even when the value is unchanged. The day
// checks rely on it: a reset to the stage start also marks the kind as touched today.
void AchievesManager::SaveData(const std::string& key, int val) {
    Saves::SetInt(key, val);
    Saves::SetString(key + kTimeSuffix, engine::ToText(engine::Clock::Now().Ticks()));
    Saves::Save();
}

// [Counting]

void AchievesManager::IncrementSaveDataVal(AchieveTypes type, int addVal) {
    AchievementsData* data = Find(type);
    if (data == nullptr) {
        return; // a kind the configuration does not list is not counted
    }
    const int progress = GetSaveDataProgress(type);
    const int rewarded = GetSaveDataRewarded(type);
    const int end = data->GetCurrentStageAbsoluteEndValue();
    if (progress == end) {
        return; // a full stage takes no more counts until its reward is taken
    }
    // Counts past the end of the stage are dropped, not carried over: with the end at 10 and
    // progress at 8, adding 5 saves 10.
    const int next = std::min(end, progress + addVal);
    SaveData(ProgressKey(type), next);
    data->UpdateCompletedCount(next, rewarded);
}

// Puts the current stage back to its start and keeps earlier stages: if the stage starts at 5 and
// progress is 9, 5 is saved. A full stage is left alone, so a reward that is waiting is not lost.
void AchievesManager::ResetStage(AchieveTypes type) {
    AchievementsData* data = Find(type);
    if (data == nullptr || data->IsCompletedStage()) {
        return;
    }
    const int start = data->GetCurrentStageAbsoluteStartValue();
    SaveData(ProgressKey(type), start);
    // The start is passed as the rewarded total too, because a stage is entered only once the
    // counts before it have been rewarded.
    data->UpdateCompletedCount(start, start);
}

// Marks everything counted so far as rewarded. The time is stored under the rewarded key, so
// taking a reward does not move the progress time that the day checks read.
void AchievesManager::SaveDataSetReward(AchieveTypes type) {
    const int progress = GetSaveDataProgress(type);
    SaveData(RewardedKey(type), progress);
    if (AchievementsData* data = Find(type)) {
        data->UpdateCompletedCount(progress, progress);
    }
}

void AchievesManager::TriggerAnyLevelsToday() {
    OnTriggerAnyLevelsTodayEvent.Raise();
    // A full stage waits for its reward even when the day changes, so it is neither reset nor
    // counted.
    if (StageFull(AchieveTypes::Any_Levels_Today)) {
        return;
    }
    // A whole local date, so the same day of another month is another day.
    if (!SameDate(engine::Clock::Now(), GetSaveDataTime(AchieveTypes::Any_Levels_Today))) {
        ResetStage(AchieveTypes::Any_Levels_Today);
    }
    // On a new day the reset has just put the stage back to its start, so three levels yesterday
    // and one today give 1, not 4.
    IncrementSaveDataVal(AchieveTypes::Any_Levels_Today);
}

// Counts one finished level for the kinds that depend on how it was played. The stored facts are
// cleared whether or not they counted, so nothing carries over into the next level.
void AchievesManager::RunLevelEvaluators(bool rare) {
    State& s = S();
    TriggerAnyLevelsToday();
    if (s.withoutMistakes) {
        IncrementSaveDataVal(AchieveTypes::Any_Levels_Without_Mistakes);
    }
    s.withoutMistakes = false;
    // A rare level without hints counts twice, here and for Levels_Without_Hints below.
    if (rare && !s.hintsUsed) {
        IncrementSaveDataVal(AchieveTypes::Rare_Levels_Without_Hints);
    }
    if (!s.hintsUsed) {
        IncrementSaveDataVal(AchieveTypes::Levels_Without_Hints);
    } else {
        IncrementSaveDataVal(AchieveTypes::Levels_With_Hints);
    }
    // Counts only when the hints used in the level match the stage's maximum exactly, and then
    // adds them all at once. With a maximum of 3, using 3 hints adds 3, while 2 or 4 add nothing.
    if (const AchievementsData* n = Find(AchieveTypes::Use_N_Hints_In_One_Level);
        n != nullptr && s.hintsUseCnt > 0 && s.hintsUseCnt == n->CurrentStageValMax()) {
        IncrementSaveDataVal(AchieveTypes::Use_N_Hints_In_One_Level, s.hintsUseCnt);
    }
    s.hintsUseCnt = 0;
    if (s.puzzlesFound > 0) {
        IncrementSaveDataVal(AchieveTypes::Puzzle_Pieces, s.puzzlesFound);
    }
    s.puzzlesFound = 0;
}

// [Triggers]

void AchievesManager::TriggerRegularLevelsTotal() {
    // The level-total triggers share this order: record, raise the event, then count if
    // achievements are active. Listeners therefore run even with achievements off, and they see
    // the totals from before this level.
    Fire("TriggerRegularLevelsTotal");
    OnTriggerRegularLevelsTotalEvent.Raise();
    if (Active()) {
        IncrementSaveDataVal(AchieveTypes::Regular_Levels_Total);
        RunLevelEvaluators(false);
    }
}

void AchievesManager::TriggerRareLevelsTotal() {
    Fire("TriggerRareLevelsTotal");
    OnTriggerRareLevelsTotalEvent.Raise();
    // Reads the hint flag as the last hint trigger left it, so that trigger has to come before
    // this one.
    if (!S().hintsUsed) {
        OnTriggerRareLevelsWithoutHintsEvent.Raise();
    }
    if (Active()) {
        IncrementSaveDataVal(AchieveTypes::Rare_Levels_Total);
        RunLevelEvaluators(true);
    }
}

void AchievesManager::TriggerVipLevelsTotal() {
    Fire("TriggerVipLevelsTotal");
    OnTriggerVipLevelsTotalEvent.Raise();
    if (Active()) {
        IncrementSaveDataVal(AchieveTypes::Vip_Levels_Total);
        RunLevelEvaluators(false);
    }
}

void AchievesManager::TriggerDCLevelsTotal() {
    Fire("TriggerDCLevelsTotal");
    OnTriggerDCLevelsTotalEvent.Raise();
    if (Active()) {
        IncrementSaveDataVal(AchieveTypes::DC_Levels_Total);
        RunLevelEvaluators(false);
    }
}

void AchievesManager::TriggerDCGoldCups() {
    Fire("TriggerDCGoldCups");
    OnTriggerDCGoldCupsEvent.Raise();
    if (Active()) {
        IncrementSaveDataVal(AchieveTypes::DC_Gold_Cups);
    }
}

// Only stores the number; the pieces are counted by the next level-total trigger. A second call
// before that replaces the first: 2 and then 3 counts 3.
void AchievesManager::TriggerPuzzlePieces(int foundPieces) {
    Fire("TriggerPuzzlePieces");
    OnTriggerPuzzlePiecesEvent.Raise(foundPieces);
    if (Active()) {
        S().puzzlesFound = foundPieces;
    }
}

void AchievesManager::TriggerAnyLevelsWithoutMistakes() {
    Fire("TriggerAnyLevelsWithoutMistakes");
    OnTriggerAnyLevelsWithoutMistakesEvent.Raise();
    if (Active()) {
        S().withoutMistakes = true;
    }
}

// Holds the level's hint total until RunLevelEvaluators compares it with the stage. The call
// passes the whole total, since a later value overwrites an earlier one.
void AchievesManager::TriggerUseNHintsInOneLevel(int usedHints) {
    Fire("TriggerUseNHintsInOneLevel");
    OnTriggerUseNHintsInOneLevelEvent.Raise(usedHints);
    if (Active()) {
        S().hintsUseCnt = usedHints;
    }
}

void AchievesManager::TriggerLevelsWithHints() {
    Fire("TriggerLevelsWithHints");
    OnTriggerLevelsWithHintsEvent.Raise();
    // Set even when achievements are off, because the rare-level event reads it without checking
    // for that.
    S().hintsUsed = true;
}

void AchievesManager::TriggerLevelsWithoutHints() {
    Fire("TriggerLevelsWithoutHints");
    OnTriggerLevelsWithoutHintsEvent.Raise();
    S().hintsUsed = false;
}

// Run to count a day of play. It first clears a daily count left from an earlier date, then
// extends or restarts the run of days.
void AchievesManager::TriggerCheckRetention() {
    Fire("TriggerCheckRetention");
    if (!Active()) {
        return;
    }
    const engine::DateTime now = engine::Clock::Now();
    if (!SameDate(now, GetSaveDataTime(AchieveTypes::Any_Levels_Today)) &&
        !StageFull(AchieveTypes::Any_Levels_Today)) {
        // This also stores today's time, so the first level finished later today only adds 1 and
        // does not reset again.
        ResetStage(AchieveTypes::Any_Levels_Today);
    }
    const AchievementsData* retention = Find(AchieveTypes::Retention);
    if (retention == nullptr || retention->IsCompletedStage()) {
        return; // it waits for its reward
    }
    // Whole local dates: a gap of more than one calendar day is a missed day, across months and years too.
    const engine::DateTime last = GetSaveDataTime(AchieveTypes::Retention);
    // From Monday to Tuesday is 1 and the run goes on; from Monday to Wednesday is 2, so the stage
    // restarts and today becomes its first day.
    const int64_t days = DaysBetween(last, now);
    if (days > 1) {
        ResetStage(AchieveTypes::Retention);
        IncrementSaveDataVal(AchieveTypes::Retention);
        return;
    }
    // The value is checked as well as the date: a stage that still stands at 0 has no day counted
    // yet, so today may count even if progress was saved today.
    if (retention->CurrentStageVal() != 0 && days <= 0) {
        return; // already counted today (or the clock went back)
    }
    IncrementSaveDataVal(AchieveTypes::Retention);
}

// Drops the model, the level facts and the listeners of the trigger events. Listeners of
// OnGetRewardEvent and OnCompletedAchievesShowedEvent stay, and so do the saved totals, from which
// the next use builds a new model.
void AchievesManager::Reset() {
    Fire("Reset");
    ResetForTests();
    for (engine::Event<>* e :
         {&OnTriggerRegularLevelsTotalEvent, &OnTriggerAnyLevelsTodayEvent, &OnTriggerRareLevelsTotalEvent,
          &OnTriggerVipLevelsTotalEvent, &OnTriggerDCLevelsTotalEvent, &OnTriggerLevelsWithoutHintsEvent,
          &OnTriggerRareLevelsWithoutHintsEvent, &OnTriggerLevelsWithHintsEvent, &OnTriggerDCGoldCupsEvent,
          &OnTriggerAnyLevelsWithoutMistakesEvent}) {
        e->Clear();
    }
    OnTriggerUseNHintsInOneLevelEvent.Clear();
    OnTriggerPuzzlePiecesEvent.Clear();
}

// Destroying the model ends the life of its records, so pointers obtained from it earlier must not
// be used after this.
void AchievesManager::ResetForTests() {
    State& s = S();
    s.model.reset();
    s.hintsUsed = false;
    s.hintsUseCnt = 0;
    s.puzzlesFound = 0;
    s.withoutMistakes = false;
}

// [Rewards]

void AchievesManager::GetReward(AchieveTypes achieveType, bool needDouble) {
    AchievementsData* data = Find(achieveType);
    if (data == nullptr) {
        return;
    }
    // Hints and stage number are read before SaveDataSetReward, which updates the record they come
    // from. A reward of 3 hints pays 6 when doubled, and is then reported with the reason `ads`.
    const int hints = data->CurrentStageRewardHint() * (needDouble ? 2 : 1);
    GlobalGameData::IncreaseBoosterHint(hints);
    GameEventsAnalyticsManager::SendEvent__booster_action(
        BoosterActionTypes::get, needDouble ? BoosterActionReasonTypes::ads : BoosterActionReasonTypes::free,
        hints, BoosterActionNameTypes::hint);
    const int stage = data->CurrentStage();
    SaveDataSetReward(achieveType);
    GameEventsAnalyticsManager::SendEvent__achievement_receive(achieveType, data->StagesTotal, stage,
                                                               GetCompletedStages(), hints);
    // Raised last, so listeners such as the menu badge count the rewards still waiting without
    // this one.
    OnGetRewardEvent.Raise(achieveType);
}

// Counts kinds, not stages, so a kind adds at most 1.
int AchievesManager::AchievesNeedRewardedCounter() {
    AchievementsModel* model = AchievesModel();
    if (model == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(model->Achieves.begin(), model->Achieves.end(),
                                          [](const AchievementsData& d) { return d.NeedReward(); }));
}

// The total over the model's kinds, for the top panel and the reward event sent to analytics. It
// is 0 when achievements are off or the configuration is missing.
int AchievesManager::GetCompletedStages() {
    AchievementsModel* model = Active() ? AchievesModel() : nullptr;
    if (model == nullptr) {
        return 0;
    }
    int sum = 0;
    for (const AchievementsData& d : model->Achieves) {
        sum += d.CompletedStages();
    }
    return sum;
}

// In model order. The pointers lead into the model's own list and hold only until the model is
// reset.
std::vector<const AchievementsData*> AchievesManager::GetCompletedAchieves() {
    std::vector<const AchievementsData*> out;
    AchievementsModel* model = Active() ? AchievesModel() : nullptr;
    if (model != nullptr) {
        for (const AchievementsData& d : model->Achieves) {
            if (d.IsCompletedStage()) {
                out.push_back(&d);
            }
        }
    }
    return out;
}

// [Shown completions]

std::optional<AchievesManager::SaveDataShowedCompletedAchieves>
AchievesManager::GetShowedCompletedAchieves() {
    // No value means achievements are off, which makes SetShowedCompletedAchieves write nothing.
    // Missing or unreadable text gives an empty list instead, so completions count as not yet
    // shown.
    if (!Active()) {
        return std::nullopt;
    }
    SaveDataShowedCompletedAchieves list;
    const std::string text = Saves::GetString(kShowedKey, "");
    if (text.empty()) {
        return list;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto items = doc.is_object() ? doc.find("AchievesList") : doc.end();
    if (!doc.is_object() || items == doc.end() || !items->is_array()) {
        engine::Log::Warning("[AchievesManager::GetShowedCompletedAchieves] stored list does not parse");
        return list;
    }
    // A malformed item is skipped and the rest of the list is kept.
    for (const nlohmann::json& item : *items) {
        if (!item.is_object()) {
            continue;
        }
        auto type = item.find("AchieveType");
        auto stage = item.find("Stage");
        if (type != item.end() && type->is_number_integer() && stage != item.end() &&
            stage->is_number_integer()) {
            list.AchievesList.push_back({type->get<int>(), stage->get<int>()});
        }
    }
    return list;
}

void AchievesManager::SetShowedCompletedAchieves(const std::vector<AchieveTypes>& achieves) {
    std::optional<SaveDataShowedCompletedAchieves> list = GetShowedCompletedAchieves();
    if (!list) {
        return;
    }
    for (AchieveTypes type : achieves) {
        const AchievementsData* data = Find(type);
        if (data == nullptr) {
            continue;
        }
        // Adds the stages completed so far, earlier ones included, and the current one only when
        // it is full. At stage 3 that is 1 and 2, or 1, 2 and 3 once it is full. Pairs already
        // listed are not added twice.
        for (int i = 1; i <= data->CurrentStage(); ++i) {
            if (i == data->CurrentStage() && !data->IsCompletedStage()) {
                continue;
            }
            const SaveDataShowedCompletedAchieves::Achieve pair{static_cast<int>(type), i};
            if (std::find(list->AchievesList.begin(), list->AchievesList.end(), pair) ==
                list->AchievesList.end()) {
                list->AchievesList.push_back(pair);
            }
        }
    }
    nlohmann::json items = nlohmann::json::array();
    for (const auto& a : list->AchievesList) {
        // The nested braces make a JSON object, because each inner pair starts with a string; this
        // has to match the keys that GetShowedCompletedAchieves looks up.
        items.push_back({{"AchieveType", a.AchieveType}, {"Stage", a.Stage}});
    }
    Saves::SetString(kShowedKey, nlohmann::json{{"AchievesList", items}}.dump());
    Saves::Save();
    OnCompletedAchievesShowedEvent.Raise();
}

// Kinds whose current stage is full and not yet listed as shown. The stage is part of the
// comparison, so a kind shown at stage 2 is returned again when stage 3 is full.
std::vector<AchieveTypes> AchievesManager::getNotShowedCompletedAchieves() {
    std::vector<AchieveTypes> out;
    std::optional<SaveDataShowedCompletedAchieves> shown = GetShowedCompletedAchieves();
    AchievementsModel* model = AchievesModel();
    if (!shown || model == nullptr) {
        return out;
    }
    for (const AchievementsData& d : model->Achieves) {
        const SaveDataShowedCompletedAchieves::Achieve pair{static_cast<int>(d.AchieveType),
                                                            d.CurrentStage()};
        if (d.IsCompletedStage() && std::find(shown->AchievesList.begin(), shown->AchievesList.end(), pair) ==
                                        shown->AchievesList.end()) {
            out.push_back(d.AchieveType);
        }
    }
    return out;
}

// [Row snapshots]

std::optional<AchievesManager::RowSnapshot> AchievesManager::GetRowSnapshot(AchieveTypes type) {
    // Reads the text that FormatRowSnapshot writes: "1_3_10_2" is 1 completed stage, value 3 of 10
    // and a reward of 2. Anything malformed is logged and treated as no snapshot.
    const std::string text = Saves::GetString(engine::Format(kScreenSnapshotKey, ToString(type)), "");
    if (text.empty()) {
        return std::nullopt;
    }
    std::array<int, 4> parts{};
    size_t start = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The last part takes the rest of the text, so a fifth field fails as a non-digit. A
        // missing separator gives npos, which is tested before the length is computed from it.
        const size_t end = i + 1 < parts.size() ? text.find('_', start) : text.size();
        if (end == std::string::npos ||
            !ParseNonNegative(std::string_view(text).substr(start, end - start), parts[i])) {
            engine::Log::Warning("[AchievesManager::GetRowSnapshot] stored snapshot \"" + text +
                                 "\" is not valid");
            return std::nullopt;
        }
        start = end + 1;
    }
    RowSnapshot snap{parts[0], parts[1], parts[2], parts[3]};
    // Well-formed numbers can still be impossible, such as 6 completed stages or 12 of 10.
    if (snap.completedStages > kMaxStages || snap.value > snap.size) {
        engine::Log::Warning("[AchievesManager::GetRowSnapshot] stored snapshot \"" + text +
                             "\" is not valid");
        return std::nullopt;
    }
    return snap;
}

// The current stage counts as completed only when it is full. Stage 2 at 3 of 10 with a reward of
// 2 gives "1_3_10_2"; at 10 of 10 it gives "2_10_10_2".
std::string AchievesManager::FormatRowSnapshot(const AchievementsData& d) {
    const int completed = d.IsCompletedStage() ? d.CurrentStage() : d.CurrentStage() - 1;
    return engine::Format("{0}_{1}_{2}_{3}", completed, d.CurrentStageVal(), d.CurrentStageValMax(),
                          d.CurrentStageRewardHint());
}

// [Test record]

const std::vector<std::string>& AchievesManager::Fired() {
    return S().fired;
}

int AchievesManager::FiredCount(std::string_view name) {
    return static_cast<int>(std::count(S().fired.begin(), S().fired.end(), name));
}

// Kept apart from ResetForTests, so a test can reset the counting and still read which triggers
// ran.
void AchievesManager::ClearFiredForTests() {
    S().fired.clear();
}

} // namespace quillmoor::modules::achieves
