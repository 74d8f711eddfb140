/*
 * Keeps the process-wide game state (levels, hint count, theme, sound settings, timer,
 * interstitial schedule) in file-level variables and answers questions about the configuration
 * through static methods. Config() chooses the record afresh at each call, so configured values
 * follow whatever record is live at that moment. Player state is loaded from Saves, changed in
 * memory, written back by the setters that persist it, and announced through events. Initialize
 * ties this together: install date, version comparison, cohort, then saved progress and level
 * records. Until it has run, the hint count is the marker -1 and the achieved level is a
 * placeholder 1. The variables carry no lock, so callers must stay on one thread.
 */
#include "core/state/GlobalGameData.h"

#include <algorithm>
#include <climits>
#include <map>

#include <nlohmann/json.hpp>

#include "content/contracts/ILevelStatusStore.h"
#include "content/contracts/LevelSettingsSource.h"
#include "core/saves/Saves.h"
#include "core/state/AppVersion.h"
#include "core/state/CohortAssignment.h"
#include "core/state/IConfigsManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "features/contracts/IDailyChallengesProgress.h"
#include "gameplay/contracts/IGamePlaySaveData.h"
#include "services/contracts/AppCoreEvents.h"

namespace {

// Level records pick their cohort variant from this state. Installed before main, so no record is ever read
// with the plain values by mistake once a cohort applies.
LevelDiff::Variant LevelRecordVariant() {
    // Two conditions must hold before a variant is picked: the levels-config switch is on, and the
    // user has cohort type B, C or D. A user in cohort B with the switch off still reads the plain
    // records.
    if (!GlobalGameData::LevelsConfigCohortEnabled()) {
        return LevelDiff::Variant::Plain;
    }
    switch (GlobalGameData::CurrentCohortType()) {
    case CohortTypes::B:
        return LevelDiff::Variant::B;
    case CohortTypes::C:
        return LevelDiff::Variant::C;
    case CohortTypes::D:
        return LevelDiff::Variant::D;
    default:
        return LevelDiff::Variant::Plain;
    }
}

// Exists for its constructor's side effect: building the one static object registers the selector,
// and nothing refers to that object by name afterwards. Removing it as unused would leave this
// file's selector unregistered.
struct LevelRecordVariantInstaller {
    LevelRecordVariantInstaller() { LevelDiff::SetVariantSelector(&LevelRecordVariant); }
} s_levelRecordVariantInstaller;

using PG = GameConfig::ParamGroupTypes;
using quillmoor::scripts::features::IntervalInterstitialByPlayTime::IntervalInterstitialByPlayTimeData;

// [Stored keys] Spelled as the stored data has them.
constexpr const char* kLevelKey = "qnuillmoor_briskloom_level";
// Changing the spelling of a key, even by one letter, cuts the game off from values already stored
// on devices: GetSavedData would find no level and start the player at 1.
constexpr const char* kGameStateKey = "qnuillmoor_briskloom_game_state";
constexpr const char* kBoosterHintKey = "quillmoor_briskloom_booster_hint";
constexpr const char* kAppVerKey = "quillmoor_briskloom_app_ver";
constexpr const char* kConfigVerKey = "quillmoor_briskloom_ver";
constexpr const char* kInstallDateKey = "savedata_install_date";
constexpr const char* kSessionsCounterKey = "quillmoor_sessions_counter";
constexpr const char* kThemeKey = "SAVEDATA_THEME";
constexpr const char* kMusicKey = "quillmoor_music_on";
constexpr const char* kSoundsKey = "quillmoor_sounds_on";
constexpr const char* kVibroKey = "quillmoor_vibro_on";
constexpr const char* kCompletedLevelsKey = "savedata_completed_levels_count";
constexpr const char* kPlayedLevelsKey = "savedata_played_levels_count";
// The {0} is filled with the level number by engine::Format, so each level has its own pair of
// animation flags.
constexpr const char* kPreviewActiveAnimKey = "savedata_preview_active_anim_showed_{0}";
constexpr const char* kPreviewCompleteAnimKey = "savedata_preview_complete_anim_showed_{0}";
// Cleared by the debug jump to a level, so that the next load grants the start hints again.
constexpr const char* kDebugClearedKeys[] = {
    "quillmoor_briskloom_stars",          "quillmoor_briskloom_curgame_scenename",
    "quillmoor_briskloom_curgame_mode",   "quillmoor_briskloom_curgame_diff",
    "quillmoor_briskloom_curgame_layout", kBoosterHintKey};

// The stored application version of a device that never ran the game.
constexpr const char* kNoAppVersion = "0.0";
// The year and month DailyChallenges_StartDate falls back to when the configured text is empty or
// unusable.
constexpr int kDailyChallengesDefaultYear = 2022;
constexpr int kDailyChallengesDefaultMonth = 1;

// A placeholder until GetSavedData puts the stored level in. Saving before that would write 1 over
// the player's real progress.
int s_achievedLevel = 1;
int s_selectedLevel = 0;
// Belongs to the level type and number at the time of the last SetSelectedLevel call; null when
// there was no configs manager to ask.
LevelDiffPtr s_levelDifficulty;
// -1 means not loaded yet. SetBoosterHintCount clamps to 0 or more, so a real count can't be
// mistaken for the marker.
int s_boosterHintCount = -1;
bool s_sIsInGamePlayNow = false;
ThemeTypes s_currentTheme = ThemeTypes::None;
// For the three settings below, -1 means not read from Saves yet, 0 is off and 1 is on. The first
// getter call replaces the marker.
int s_musicEnabled = -1;
int s_soundsEnabled = -1;
int s_vibrationEnabled = -1;
int s_timer = 0;
// A borrowed pointer: nothing here deletes it, so the manager must outlive its use here or be
// detached with SetConfigManager(nullptr).
IConfigsManager* s_configManager = nullptr;
bool s_isInstallSession = false;
std::optional<GlobalGameData::PlayTimeSchedule> s_intervalData;

// Produces the plain decimal text that ParseTicks accepts, so an install date written here can be
// read back by GetInstallDate.
std::string NowTicksText() {
    return engine::ToText(static_cast<long long>(engine::Clock::UtcNow().Ticks()));
}

// A count that a step up must never carry past the largest int.
int StepUp(int count) {
    return count < INT_MAX ? count + 1 : count;
}

// Anything but 1 is off, so 2 and -1 both turn a switch off. The two settings that count any
// non-zero value as on don't go through this helper.
bool IsOn(int value) {
    return value == 1;
}

// [Level statuses] The level status store owns these; until it exists they are read from its stored form:
// "savedata_levels_status_{type}" holds {"Levels": [{"LevelNum": n, "Status": s}, ...]}, where the first
// entry of a level counts and a level without one is Locked. Statuses as
// ChooseLevelScreenLevelPreviewStatuses.
constexpr const char* kLevelsStatusKey = "savedata_levels_status_{0}";
constexpr int kStatusActive = 1;
constexpr int kStatusLocked = 2;

// Builds a map from level number to status. With entries {3, 1} and then {3, 2}, the result holds
// 3 -> 1. Missing or unreadable text gives an empty map, and a level absent from the map is
// treated as Locked by GetAdditionalLockedLevel.
std::map<int, int> StoredLevelStatuses(LevelTypes type) {
    std::map<int, int> statuses;
    const std::string text = Saves::GetString(engine::Format(kLevelsStatusKey, static_cast<int>(type)), "");
    if (text.empty()) {
        return statuses;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an object and so takes the warning path below instead of throwing.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto levels = doc.is_object() ? doc.find("Levels") : doc.end();
    if (!doc.is_object() || levels == doc.end() || !levels->is_array()) {
        engine::Log::Warning("[GlobalGameData] the stored statuses of " + ToString(type) +
                             " levels are unreadable; every level counts as Locked");
        return statuses;
    }
    for (const nlohmann::json& entry : *levels) {
        // The iterators are only looked up on objects; a bare number or string in the array gets
        // end() here and is skipped by the test below, without losing the entries after it.
        auto num = entry.is_object() ? entry.find("LevelNum") : entry.end();
        auto status = entry.is_object() ? entry.find("Status") : entry.end();
        if (!entry.is_object() || num == entry.end() || status == entry.end() || !num->is_number_integer() ||
            !status->is_number_integer()) {
            continue;
        }
        const int64_t n = num->get<int64_t>();
        const int64_t st = status->get<int64_t>();
        // Checked while still 64 bits wide, because narrowing first could turn an out-of-range
        // number into a valid-looking level or status.
        if (n >= INT_MIN && n <= INT_MAX && st >= INT_MIN && st <= INT_MAX) {
            statuses.emplace(static_cast<int>(n), static_cast<int>(st)); // the first entry of a level counts
        }
    }
    return statuses;
}

} // namespace

// Stored tick counts are read without trusting them: anything but decimal digits of a representable date is
// refused.
bool GlobalGameData::ParseTicks(std::string_view text, int64_t& ticks) {
    // Testing the characters first refuses signs, spaces and trailing text: "-5", "+5" and "12a"
    // all fail. Since no negative number can get past this, only the upper bound needs checking
    // afterwards.
    const bool digitsOnly =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    int64_t parsed = 0;
    if (!digitsOnly || !engine::ParseInt64(text, parsed) || parsed > kMaxDateTicks) {
        return false;
    }
    // Written only on success; on a false return the caller's variable keeps its earlier value.
    ticks = parsed;
    return true;
}

// Tries the manager's live record, then the default document, then a record of built-in defaults,
// so callers always get a usable reference and need no null check. The answer can change between
// calls when a manager is attached or its record appears, so ask again instead of keeping the
// reference for long.
GameConfig& GlobalGameData::Config() {
    if (s_configManager) {
        if (GameConfig* live = s_configManager->GameConfig()) {
            return *live;
        }
    }
    if (GameConfig* def = GameConfig::DefaultConfig()) {
        return *def;
    }
    static GameConfig standBy; // no document at all: the record's own defaults
    return standBy;
}

// [Levels and selection]

int GlobalGameData::AchievedLevel() {
    return s_achievedLevel;
}

void GlobalGameData::SetAchievedLevel(int level) {
    if (level == s_achievedLevel) {
        return;
    }
    // Levels start at 1, so 0 and negative numbers become 1, and anything above kMaxAchievedLevel
    // stops there.
    s_achievedLevel = std::clamp(level, 1, kMaxAchievedLevel);
    Saves::SetInt(kLevelKey, s_achievedLevel);
    Saves::Save();
    // Raised after the level is stored, so a handler that reads either AchievedLevel() or the
    // saved value finds the new one.
    OnLevelChangedEvent.Raise(s_achievedLevel);
}

void GlobalGameData::LevelIncrease() {
    // The level-changed event is raised inside this call, before the status below is set. A
    // handler of that event can therefore still find the new level in its earlier status.
    SetAchievedLevel(s_achievedLevel + 1);
    // A level that is already completed (the debug jump, a restored save) stays completed: reaching it again
    // must not downgrade what lies ahead.
    if (ILevelStatusStore* store = ILevelStatusStore::Current()) {
        if (store->GetStatusForLevel(LevelTypes::Regular, s_achievedLevel) !=
            ILevelStatusStore::Status::Completed) {
            store->SetNewStatusForLevel(LevelTypes::Regular, s_achievedLevel,
                                        ILevelStatusStore::Status::Active);
        }
    }
}

int GlobalGameData::SelectedLevel() {
    return s_selectedLevel;
}

// Set SelectedLevelType before calling this: the difficulty record is looked up with that type.
// Changing the type afterwards leaves the old record in place until the next call. There is no
// early return for an unchanged level, so selecting the same number again refreshes the record.
void GlobalGameData::SetSelectedLevel(int level) {
    s_selectedLevel = level <= 0 ? 1 : level;
    s_levelDifficulty =
        s_configManager ? s_configManager->GetLevelDiffConfig(SelectedLevelType, s_selectedLevel) : nullptr;
}

LevelDiffPtr GlobalGameData::LevelDifficulty() {
    return s_levelDifficulty;
}

// The index is a zero-based position in the manager's list, not a level number;
// GetRegularLevelDiffIndex converts the one to the other. A negative index, one past the end, or a
// missing manager gives null.
LevelDiffPtr GlobalGameData::GetRegularLevelDiff(int index) {
    if (!s_configManager) {
        return nullptr;
    }
    const std::vector<LevelDiffPtr>& list = s_configManager->RegularLevelsDiffs();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<size_t>(index)];
}

// Returns the position of the first Regular record with this level number. The result 0 stands
// both for a match in first place and for no match, so an unknown level leads callers to the first
// record.
int GlobalGameData::GetRegularLevelDiffIndex(int lvl) {
    if (!s_configManager) {
        return 0;
    }
    const std::vector<LevelDiffPtr>& list = s_configManager->RegularLevelsDiffs();
    for (size_t i = 0; i < list.size(); ++i) {
        // List entries may be null, so the pointer is tested before the record is read.
        if (list[i] && list[i]->GetLvlType() == LevelTypes::Regular && list[i]->lvl == lvl) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// Finds the lowest Rare or Vip level still Active or Locked, reading the stored text rather than
// the status store. With maxlevels 5, level 1 stored with another status and level 2 absent, level
// 2 counts as Locked and is returned. The result is -1 for other types, for a type without a set,
// and when no level in the set qualifies.
int GlobalGameData::GetAdditionalLockedLevel(LevelTypes levelType) {
    if (levelType != LevelTypes::Rare && levelType != LevelTypes::Vip) {
        return -1;
    }
    const std::optional<LevelTypeSetInfo> set = LevelSettingsSource::Current().GetLevelSets(levelType);
    const int count = set ? set->maxlevels : 0;
    const std::map<int, int> statuses = StoredLevelStatuses(levelType);
    // Walks the level numbers rather than the map, because levels without a stored entry must be
    // found too.
    for (int level = 1; level <= count; ++level) {
        auto it = statuses.find(level);
        const int status = it == statuses.end() ? kStatusLocked : it->second;
        if (status == kStatusActive || status == kStatusLocked) {
            return level;
        }
    }
    return -1;
}

int GlobalGameData::GetLevelBySceneName(const std::string& sceneName, LevelTypes levelType) {
    return s_configManager ? s_configManager->GetLevelBySceneName(sceneName, levelType) : 0;
}

std::string GlobalGameData::GetSceneNameByLevel(int lvl, LevelTypes levelType) {
    return s_configManager ? s_configManager->GetSceneNameByLevel(levelType, lvl) : std::string();
}

int GlobalGameData::CompletedRegularLevelsCount() {
    ILevelStatusStore* store = ILevelStatusStore::Current();
    return store ? store->CompletedRegularLevelsCount() : 0;
}

// [Hints]

int GlobalGameData::BoosterHintCount() {
    return s_boosterHintCount;
}

void GlobalGameData::SetBoosterHintCount(int count) {
    // Clamped before the comparison, so a request for -5 while the count is already 0 changes
    // nothing and raises no event.
    count = std::clamp(count, 0, kMaxBoosterHintCount);
    if (count == s_boosterHintCount) {
        return;
    }
    s_boosterHintCount = count;
    Saves::SetInt(kBoosterHintKey, s_boosterHintCount);
    Saves::Save();
    OnBoosterHintCountChangedEvent.Raise(s_boosterHintCount);
}

void GlobalGameData::DecreaseBoosterHint() {
    // This also guards the unloaded state: from the marker -1, the setter would clamp -2 to 0 and
    // store 0 over the player's saved hints.
    if (s_boosterHintCount > 0) {
        SetBoosterHintCount(s_boosterHintCount - 1);
    }
    AppCoreEvents::Current().BoosterAction(BoosterActionTypes::use, BoosterActionReasonTypes::use, 1,
                                           BoosterActionNameTypes::hint);
}

void GlobalGameData::IncreaseBoosterHint() {
    SetBoosterHintCount(s_boosterHintCount + 1);
}

// The sum starts from the count in memory, so GetSavedData must have run first; from the marker
// -1, adding 3 would store 2 and lose the saved hints. A negative addVal lowers the count, and the
// setter stops it at 0.
void GlobalGameData::IncreaseBoosterHint(int addVal) {
    // Summed wide: the setter's range check comes after the sum.
    const int64_t sum = static_cast<int64_t>(s_boosterHintCount) + addVal;
    // Narrowed to the int range before the cast, so a very large addVal ends up as the maximum
    // hint count instead of wrapping to a negative number.
    SetBoosterHintCount(static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)));
}

// [Settings]

ThemeTypes GlobalGameData::CurrentTheme() {
    // Loaded on the first call and then kept. The configured default is used when no theme is
    // stored, but it isn't written back, so a player who never chose a theme follows a changed
    // default on the next start.
    if (s_currentTheme == ThemeTypes::None) {
        s_currentTheme = static_cast<ThemeTypes>(Saves::GetInt(kThemeKey, static_cast<int>(DefaultTheme())));
    }
    return s_currentTheme;
}

void GlobalGameData::SetCurrentTheme(ThemeTypes theme) {
    // Compares through the getter, not the variable, so a theme that hasn't been loaded yet is
    // read from Saves before deciding whether anything changed.
    if (theme == CurrentTheme()) {
        return;
    }
    s_currentTheme = theme;
    Saves::SetInt(kThemeKey, static_cast<int>(theme));
    Saves::Save();
    OnThemeUpdatedEvent.Raise(theme);
}

bool GlobalGameData::MusicEnabled() {
    if (s_musicEnabled == -1) {
        // Music is on for a player who never touched the setting. The sounds getter works the same
        // way.
        s_musicEnabled = Saves::GetInt(kMusicKey, 1);
    }
    return s_musicEnabled == 1;
}

// Stores and raises the event even when the value is unchanged; the sounds and vibration setters
// do the same. A handler that calls back into one of these setters would trigger the event again.
void GlobalGameData::SetMusicEnabled(bool enabled) {
    s_musicEnabled = enabled ? 1 : 0;
    Saves::SetInt(kMusicKey, s_musicEnabled);
    Saves::Save();
    OnSettingsChangedEvent.Raise();
}

bool GlobalGameData::SoundsEnabled() {
    if (s_soundsEnabled == -1) {
        s_soundsEnabled = Saves::GetInt(kSoundsKey, 1);
    }
    return s_soundsEnabled == 1;
}

void GlobalGameData::SetSoundsEnabled(bool enabled) {
    s_soundsEnabled = enabled ? 1 : 0;
    Saves::SetInt(kSoundsKey, s_soundsEnabled);
    Saves::Save();
    OnSettingsChangedEvent.Raise();
}

bool GlobalGameData::VibrationEnabled() {
    if (s_vibrationEnabled == -1) {
        // Without a stored choice, vibration follows the VibroActive switch of the record that is
        // live at this first read. Later configuration changes don't touch the value kept for this
        // process.
        s_vibrationEnabled = Saves::GetInt(kVibroKey, VibroActive() ? 1 : 0);
    }
    return s_vibrationEnabled == 1;
}

void GlobalGameData::SetVibrationEnabled(bool enabled) {
    s_vibrationEnabled = enabled ? 1 : 0;
    Saves::SetInt(kVibroKey, s_vibrationEnabled);
    Saves::Save();
    OnSettingsChangedEvent.Raise();
}

// [Flags, counters and dates]

bool GlobalGameData::IsInGamePlayNow() {
    return s_sIsInGamePlayNow;
}

void GlobalGameData::SetIsInGamePlayNow(bool value) {
    if (value == s_sIsInGamePlayNow) {
        return;
    }
    s_sIsInGamePlayNow = value;
    // Raised only on a real change, so entering play twice in a row notifies subscribers once.
    OnInGamePlayNowChangedEvent.Raise(value);
}

int GlobalGameData::Timer() {
    return s_timer;
}

void GlobalGameData::SetTimer(int seconds) {
    if (seconds == s_timer) {
        return;
    }
    // A negative time is kept and announced as 0, so subscribers never receive a value below zero.
    s_timer = std::max(seconds, 0);
    OnTimerUpdateEvent.Raise(s_timer);
}

int GlobalGameData::SessionsCount() {
    return Saves::GetInt(kSessionsCounterKey, 0);
}

int GlobalGameData::CompletedLevelsCount() {
    return Saves::GetInt(kCompletedLevelsKey, 0);
}

void GlobalGameData::IncrementCompletedLevelsCount() {
    Saves::SetInt(kCompletedLevelsKey, StepUp(CompletedLevelsCount()));
    Saves::Save();
}

int GlobalGameData::PlayedLevelsCount() {
    return Saves::GetInt(kPlayedLevelsKey, 0);
}

void GlobalGameData::IncrementPlayedLevelsCount() {
    // The session count lives in memory only and starts over with each process, while the total
    // below is stored. Both stop at the largest int instead of wrapping to a negative count.
    PlayedLevelsCountForSession = StepUp(PlayedLevelsCountForSession);
    Saves::SetInt(kPlayedLevelsKey, StepUp(PlayedLevelsCount()));
    Saves::Save();
}

engine::DateTime GlobalGameData::GetInstallDate() {
    // With no stored date the current time stands in, so the time since installation comes out
    // near zero. Nothing is written here; Initialize is what stores or repairs the date.
    std::string text = Saves::GetString(kInstallDateKey, NowTicksText());
    int64_t ticks = 0;
    if (!ParseTicks(text, ticks)) {
        engine::Log::Warning("[GlobalGameData::GetInstallDate] stored install date \"" + text +
                             "\" is not a tick count; using the current time");
        return engine::Clock::UtcNow();
    }
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

// Ask before Initialize stores the current application version, because that removes the evidence
// of a first run. Once the answer is true it is kept for the rest of the process; a false answer
// is looked up again at each call.
bool GlobalGameData::IsInstallSession() {
    if (!s_isInstallSession) {
        s_isInstallSession = Saves::GetString(kAppVerKey, kNoAppVersion) == kNoAppVersion;
    }
    return s_isInstallSession;
}

const std::optional<GlobalGameData::PlayTimeSchedule>& GlobalGameData::IntervalInterstitialsByPlayTimeData() {
    return s_intervalData;
}

void GlobalGameData::SetIntervalInterstitialsByPlayTimeData(std::optional<PlayTimeSchedule> data) {
    // Passing an empty optional removes the schedule; CreateIntervalInterstitialByPlayTime fills
    // it from the configuration.
    s_intervalData = std::move(data);
}

// [Persistence and life cycle]

void GlobalGameData::SetConfigManager(IConfigsManager* configManager) {
    s_configManager = configManager;
}

IConfigsManager* GlobalGameData::ConfigManager() {
    return s_configManager;
}

void GlobalGameData::Initialize() {
    // Assigned directly rather than through the setters, so resetting to the start values neither
    // writes to Saves nor raises events.
    s_achievedLevel = 1;
    s_selectedLevel = 1;
    SelectedLevelType = LevelTypes::Regular;
    SelectedSectionType = LevelTypes::Regular;

    if (!Saves::HasKey(kInstallDateKey)) {
        Saves::SetString(kInstallDateKey, NowTicksText());
        Saves::Save();
    } else {
        // The stored text is checked once per start, so the damaged value is replaced here rather
        // than met again by each GetInstallDate call.
        int64_t ticks = 0;
        std::string stored = Saves::GetString(kInstallDateKey, "");
        if (!ParseTicks(stored, ticks)) {
            // A damaged date would make every later read fall back to "now"; the best repair left is today.
            engine::Log::Warning("[GlobalGameData::Initialize] stored install date \"" + stored +
                                 "\" is not a tick count; replaced by the current time");
            Saves::SetString(kInstallDateKey, NowTicksText());
            Saves::Save();
        }
    }

    // Both stored versions must be read before they are overwritten further down, or the
    // comparison would always find them equal. A device with nothing stored reads "0.0" and 0.
    std::string storedAppVersion = Saves::GetString(kAppVerKey, kNoAppVersion);
    int storedConfigVersion = Saves::GetInt(kConfigVerKey, 0);
    int configVersion = Config().ConfigVersion;
    bool versionsChanged = storedAppVersion != kAppVersion || storedConfigVersion != configVersion;
    // The re-roll request is only consumed when the versions alone do not decide, so it survives for the
    // next initialisation otherwise.
    bool reRoll = versionsChanged || (s_configManager && s_configManager->NeedUpdateCohort());
    // The cohort must be settled before progress is loaded: the starting hint count read by
    // GetSavedData has cohort variants, and the level records pick theirs by cohort as well.
    InitializeCohort(reRoll);

    Saves::SetString(kAppVerKey, kAppVersion);
    // Writes the version that was compared above, not a second reading of Config(). If the live
    // record changed in between, the next start still sees a difference and re-rolls.
    Saves::SetInt(kConfigVerKey, configVersion);
    Saves::Save();

    CreateIntervalInterstitialByPlayTime();
    GetSavedData();
    if (s_configManager) {
        // Runs after the saved level and the cohort are in place, so level setup can rely on both.
        s_configManager->InitLevels();
    }
    // Set last, so code that waits for this flag finds the level, the hints and the interstitial
    // schedule already loaded.
    Initialized = true;
}

void GlobalGameData::GetSavedData() {
    if (Saves::HasKey(kLevelKey)) {
        int gameState = Saves::GetInt(kGameStateKey, 0);
        int level = Saves::GetInt(kLevelKey, 0);
        // A stored 0 or a negative level becomes 1. When Initialize has just set 1, the setter
        // sees no change and leaves the stored text alone.
        SetAchievedLevel(level < 2 ? 1 : level);
        if (level <= 0) {
            engine::Log::Info(engine::Format("[GlobalGameData::getSavedData] saved level:{0}!!!", level));
        } else if (gameState == 1) {
            // A stored state of 1 means SaveData last ran during play, so the interrupted game
            // should be offered again. This needs a valid level; with 0 or less stored, the branch
            // above is taken and the flag isn't raised.
            RestoreGameMode = true;
        }
    } else {
        // After Initialize this is no change, so the level key stays absent until one of the save
        // methods writes it. Level 1 is therefore made Active explicitly below, not as a side
        // effect of this call.
        SetAchievedLevel(1);
        if (ILevelStatusStore* store = ILevelStatusStore::Current()) {
            store->SetNewStatusForLevel(LevelTypes::Regular, 1, ILevelStatusStore::Status::Active);
        }
    }
    // Read even after a damaged level: leaving the count unloaded would let the next save store "not loaded"
    // and cost the player the hints on the following start.
    int hints = Saves::GetInt(kBoosterHintKey, -1);
    // Assigned directly, so loading raises no hint event and a fresh starting grant isn't stored
    // until the next save. A missing key reads as -1 and gives the configured starting count,
    // while a stored 0 stays 0.
    s_boosterHintCount = hints == -1 ? Config().ParamsOnStart.GetHintCount() : hints;
}

// Copies three PT/CD pairs in order, plus CD_MAX, out of the current record. The schedule is a
// snapshot: unlike the getters below, it doesn't follow a later change of configuration until this
// is called again.
void GlobalGameData::CreateIntervalInterstitialByPlayTime() {
    const GameConfig& c = Config();
    std::vector<IntervalInterstitialByPlayTimeData> steps{
        {c.AdShowIntervalInterstitial_PT_1, c.AdShowIntervalInterstitial_CD_1},
        {c.AdShowIntervalInterstitial_PT_2, c.AdShowIntervalInterstitial_CD_2},
        {c.AdShowIntervalInterstitial_PT_3, c.AdShowIntervalInterstitial_CD_3},
    };
    s_intervalData.emplace(c.AdShowIntervalInterstitial_CD_MAX, std::move(steps));
}

// Writes the level and the hint count but leaves the play state as stored, and doesn't call
// Saves::Save itself, unlike SaveData.
void GlobalGameData::SaveDataDefaults() {
    engine::Log::Info("[SaveDataDefaults]");
    Saves::SetInt(kLevelKey, s_achievedLevel);
    Saves::SetInt(kBoosterHintKey, s_boosterHintCount);
}

// Call only after GetSavedData: it writes the values in memory over the stored ones, including the
// placeholder level and the hint marker if nothing was loaded yet.
void GlobalGameData::SaveData() {
    engine::Log::Info("[SaveData]");
    // This value decides the next start: saved during play it is 1, and GetSavedData then raises
    // RestoreGameMode.
    Saves::SetInt(kGameStateKey, s_sIsInGamePlayNow ? 1 : 0);
    Saves::SetInt(kLevelKey, s_achievedLevel);
    Saves::SetInt(kBoosterHintKey, s_boosterHintCount);
    Saves::Save();
}

void GlobalGameData::SaveDataFinishScreen() {
    if (auto* saved = quillmoor::gameplay::IGamePlaySaveData::Current()) {
        // The level has been finished, so its saved position goes first, for every level type;
        // otherwise the finished game could be resumed. The type, number and scene name must still
        // be those of the level just played.
        saved->RemoveSaveData(SelectedLevelType, s_selectedLevel, SelectedSceneName);
    }
    if (SelectedLevelType == LevelTypes::DailyChallenges) {
        if (IDailyChallengesProgress* progress = IDailyChallengesProgress::Current()) {
            progress->SaveDay(SelectedDCYear, SelectedDCMonth, SelectedDCDay, 1.0f);
        } else {
            engine::Log::Error(
                "[GlobalGameData::SaveDataFinishScreen] no daily-challenge progress to record the day in");
        }
        // A daily challenge isn't part of Regular progress, so the stored play state and hint
        // count are left as they are.
        return;
    }
    // Only the player's furthest Regular level clears the play state. With level 12 achieved,
    // replaying level 5 writes nothing here. The test needs the achieved level as it was during
    // play: once LevelIncrease has moved it from 12 to 13, a selected level of 12 no longer
    // matches.
    if (s_selectedLevel == s_achievedLevel && SelectedLevelType == LevelTypes::Regular) {
        Saves::SetInt(kGameStateKey, 0);
        Saves::SetInt(kBoosterHintKey, s_boosterHintCount);
        Saves::Save();
    }
}

void GlobalGameData::DebugSetNewLevel(int newLevel) {
    SetAchievedLevel(newLevel);
    // Stored as if the game had been left during play, so the next load of a valid level raises
    // RestoreGameMode.
    Saves::SetInt(kGameStateKey, 1);
    // Written again because SetAchievedLevel returns without storing anything when the player is
    // already at that level.
    Saves::SetInt(kLevelKey, newLevel);
    for (const char* key : kDebugClearedKeys) {
        Saves::DeleteKey(key);
    }
    ILevelStatusStore* store = ILevelStatusStore::Current();
    // Jumping to level 4 marks levels 1 to 3 Completed and flags both of their preview animations
    // as shown. Level 4 then becomes Active with only its active animation flagged, so its
    // completion animation is still to come. For a jump to level 1 the loop doesn't run.
    for (int n = 1; n < newLevel; ++n) {
        if (store) {
            store->SetNewStatusForLevel(LevelTypes::Regular, n, ILevelStatusStore::Status::Completed);
        }
        Saves::SetInt(engine::Format(kPreviewActiveAnimKey, n), 1);
        Saves::SetInt(engine::Format(kPreviewCompleteAnimKey, n), 1);
    }
    if (store) {
        store->SetNewStatusForLevel(LevelTypes::Regular, newLevel, ILevelStatusStore::Status::Active);
    }
    Saves::SetInt(engine::Format(kPreviewActiveAnimKey, newLevel), 1);
    // One save after the loop covers the whole jump, instead of one write per level passed.
    Saves::Save();
}

// [Cohort]

void GlobalGameData::InitializeCohort(bool versionChanged) {
    // The flag is true for more than a version change: Initialize also passes true when the
    // configs manager asked for a re-roll.
    CohortAssignment::InitializeCohort(versionChanged, Config());
}

void GlobalGameData::CheckAvailableCohortGroups() {
    CohortAssignment::CheckAvailableCohortGroups();
}

std::string GlobalGameData::AvailableCohortGroupString() {
    return CohortAssignment::AvailableCohortGroupString();
}

CohortTypes GlobalGameData::CurrentCohortType() {
    return CohortAssignment::CurrentCohortType();
}

// [Remote-tunable values]

bool GlobalGameData::IntersPrmsNeedGetTemporaryValues() {
    const GameConfig::InterstitialsPrms& p = Config().InterstitialsParams;
    if (p.GetTemporaryParams_Active() != 1) {
        return false;
    }
    // Compared as elapsed hours: adding a long configured period to the install date could leave the range of
    // a date.
    double hoursSinceInstall = (engine::Clock::UtcNow() - GetInstallDate()).TotalHours();
    return hoursSinceInstall < p.GetTemporaryParams_LiveHours();
}

// This getter and the interstitial ones after it work out the temporary period again at each call,
// so values switch over when the period runs out, even in the middle of a session.
int GlobalGameData::ADStartShowOnLevel_PauseResumeRestart() {
    return Config().InterstitialsParams.GetADStartShowOnLevel_PauseResumeRestart(
        IntersPrmsNeedGetTemporaryValues());
}
int GlobalGameData::ADStartShowOnLevel_GameNextLevel() {
    return Config().InterstitialsParams.GetADStartShowOnLevel_GameNextLevel(
        IntersPrmsNeedGetTemporaryValues());
}
int GlobalGameData::ADStartShowOnLevel_GameRestart() {
    return Config().InterstitialsParams.GetADStartShowOnLevel_GameRestart(IntersPrmsNeedGetTemporaryValues());
}
int GlobalGameData::ADStartShowOnLevel_StartLevelStart() {
    return Config().InterstitialsParams.GetADStartShowOnLevel_StartLevelStart(
        IntersPrmsNeedGetTemporaryValues());
}
int GlobalGameData::AdShowIntervalInterstitial() {
    return Config().InterstitialsParams.GetAdShowInterval_Interstitial(IntersPrmsNeedGetTemporaryValues());
}
bool GlobalGameData::CanShowBanner() {
    // Judged by the furthest level reached, not the one being played, so replaying level 1 doesn't
    // hide a banner already earned. The limit is inclusive: with 5 configured, banners start once
    // level 5 is reached.
    return s_achievedLevel >=
           Config().InterstitialsParams.GetBannerAdsShowAtLevel(IntersPrmsNeedGetTemporaryValues());
}
int GlobalGameData::InterstitialsStartShowAfterInstall_Hours() {
    return Config().InterstitialsParams.GetInterstitialsStartShowAfterInstall_Hours(
        IntersPrmsNeedGetTemporaryValues());
}

int GlobalGameData::AdShowIntervalInterstitialByRewarded() {
    return Config().GetAdShowIntervalInterstitialByRewarded();
}
int GlobalGameData::RatePopupShowAfterWinCntForSession() {
    return Config().GetRatePopupShowAfterWinCntForSession();
}
int GlobalGameData::RatePopupShowInFirstSession() {
    return Config().GetRatePopupShowInFirstSession();
}
int GlobalGameData::TutorLevel1_StupidPlayerInterval() {
    return Config().GetTutorLevel1_StupidPlayerInterval();
}
bool GlobalGameData::LevelsConfigCohortEnabled() {
    return Config().GetLevelsConfig();
}
quillmoor::ads::HintForInAppOrAdsLogicTypes GlobalGameData::HintForInAppOrAdsLogic() {
    // The configured number is cast without a range check, so a switch over the result needs a
    // default case. The same holds for the other enum getters here.
    return static_cast<quillmoor::ads::HintForInAppOrAdsLogicTypes>(Config().GetHintForInAppOrAdsLogic());
}

bool GlobalGameData::SavesDisabled(LevelTypes levelType) {
    // True means progress inside a level isn't kept. Daily challenges always keep it and daily
    // quests never do, whatever the configuration says. Regular levels follow the configuration,
    // and other types follow saves_active in their own settings, where any non-zero value keeps
    // progress.
    switch (levelType) {
    case LevelTypes::DailyChallenges:
        return false;
    case LevelTypes::DailyQuests:
        return true;
    case LevelTypes::Regular:
        return Config().GetSavesDisabled();
    default: {
        // A type without section settings counts like one whose settings leave saved progress off.
        std::optional<LevelTypeSetInfo> sets = LevelSettingsSource::Current().GetLevelSets(levelType);
        return !sets || sets->saves_active == 0;
    }
    }
}

int GlobalGameData::MaxLoopLevel() {
    return Config().MaxLoopLevel;
}
ThemeTypes GlobalGameData::DefaultTheme() {
    // CurrentTheme falls back to this when the player has no stored theme.
    return static_cast<ThemeTypes>(Config().DefaultTheme);
}
int GlobalGameData::CursorAddY() {
    return Config().CursorAddY;
}
float GlobalGameData::ItemsMatchMinDist() {
    return Config().ItemsMatchMinDist;
}
float GlobalGameData::ItemsMatchMaxSpeed() {
    return Config().ItemsMatchMaxSpeed;
}
quillmoor::ui::RateGameScreenLogicTypes GlobalGameData::RateUsPopupLogicType() {
    return static_cast<quillmoor::ui::RateGameScreenLogicTypes>(Config().RateUsPopupLogic);
}
int GlobalGameData::NoAdsInGameBtn_StartOnLevel() {
    return Config().NoAdsInGameBtn_StartOnLevel;
}
int GlobalGameData::InGameInterstitial_StartOnLevel() {
    return Config().InGameInterstitial_StartOnLevel;
}
int GlobalGameData::InGameInterstitial_SecsInterval() {
    return Config().InGameInterstitial_SecsInterval;
}
int GlobalGameData::InGameInterstitial_Count_ads_cnt_mode0() {
    return Config().InGameInterstitial_Count_ads_cnt_mode0;
}
int GlobalGameData::InGameInterstitial_Count_ads_cnt_mode1() {
    return Config().InGameInterstitial_Count_ads_cnt_mode1;
}
int GlobalGameData::InGameInterstitial_Count_ads_cnt_mode2() {
    return Config().InGameInterstitial_Count_ads_cnt_mode2;
}
int GlobalGameData::InGameInterstitial_Count_ads_cnt_mode3() {
    return Config().InGameInterstitial_Count_ads_cnt_mode3;
}
int GlobalGameData::InGameInterstitial_Count_ads_cnt_mode4() {
    return Config().InGameInterstitial_Count_ads_cnt_mode4;
}
int GlobalGameData::InGameInterstitial_Count_levelSprites_max_mode0() {
    return Config().InGameInterstitial_Count_levelSprites_max_mode0;
}
int GlobalGameData::InGameInterstitial_Count_levelSprites_max_mode1() {
    return Config().InGameInterstitial_Count_levelSprites_max_mode1;
}
int GlobalGameData::InGameInterstitial_Count_levelSprites_max_mode2() {
    return Config().InGameInterstitial_Count_levelSprites_max_mode2;
}
int GlobalGameData::InGameInterstitial_Count_levelSprites_max_mode3() {
    return Config().InGameInterstitial_Count_levelSprites_max_mode3;
}
int GlobalGameData::InGameInterstitial_Count_levelSprites_max_mode4() {
    return Config().InGameInterstitial_Count_levelSprites_max_mode4;
}
int GlobalGameData::DLC_ScenesBeginLoadAtLevel() {
    return Config().DLC_ScenesBeginLoadAtLevel;
}
int GlobalGameData::DLC_PreviewsBeginLoadAtLevel() {
    return Config().DLC_PreviewsBeginLoadAtLevel;
}
int GlobalGameData::DLC_ScenesToCache() {
    return Config().DLC_ScenesToCache;
}
int GlobalGameData::DLC_PreviewsToCache() {
    return Config().DLC_PreviewsToCache;
}
int GlobalGameData::RemoveAdspopup_StartAutoShowOnLevel() {
    return Config().RemoveAdspopup_StartAutoShowOnLevel;
}
int GlobalGameData::RemoveAdspopup_AutoShowLevelCountForSession() {
    return Config().RemoveAdspopup_AutoShowLevelCountForSession;
}
int GlobalGameData::RemoveAdsPopup_RewardWatchCount() {
    return Config().RemoveAdsPopup_RewardWatchCount;
}
int GlobalGameData::RemoveAdsPopup_RewardWatchTimerSecs() {
    return Config().RemoveAdsPopup_RewardWatchTimerSecs;
}
int GlobalGameData::HintForInApp_Autoshow_StartOnLevel() {
    return Config().HintForInApp_Autoshow_StartOnLevel;
}
int GlobalGameData::GamePlayHintOffer_StartOnLevel() {
    return Config().GamePlayHintOffer_StartOnLevel;
}
int GlobalGameData::GamePlayHintOffer_StupidSecs() {
    return Config().GamePlayHintOffer_StupidSecs;
}
int GlobalGameData::GamePlayHintOffer_ProgressSecs() {
    return Config().GamePlayHintOffer_ProgressSecs;
}
int GlobalGameData::StartLevelStartSkippingAdsCount() {
    return Config().StartLevelStartSkippingAdsCount;
}
int GlobalGameData::LimitedBoostersForAdsDaily_BoosterHint() {
    return Config().LimitedBoostersForAdsDaily_BoosterHint;
}
quillmoor::gameplay::StartLevelBackAndSketchesAnimationTypes
GlobalGameData::StartLevelBackAndSketchesAnimationType() {
    return static_cast<quillmoor::gameplay::StartLevelBackAndSketchesAnimationTypes>(
        Config().StartLevelBackAndSketchesAnimationType);
}
quillmoor::gameplay::StartLevelBorderAnimationTypes GlobalGameData::StartLevelBorderAnimationType() {
    return static_cast<quillmoor::gameplay::StartLevelBorderAnimationTypes>(
        Config().StartLevelBorderAnimationType);
}
int GlobalGameData::ExitLevelPopupTimerSecs() {
    return Config().ExitLevelPopupTimerSecs;
}
int GlobalGameData::ExitLevelPopupSuccessMovesToEnable() {
    return Config().ExitLevelPopupSuccessMovesToEnable;
}
float GlobalGameData::ShowPreloaderBeforeInterstitial_DurationSecs() {
    return Config().ShowPreloaderBeforeInterstitial_DurationSecs;
}
int GlobalGameData::CrossPromo_PauseScreenBtn_ShowOnLevel() {
    return Config().CrossPromo_PauseScreenBtn_ShowOnLevel;
}
int GlobalGameData::CrossPromo_NextLevelLogic_StartOnLevel() {
    return Config().CrossPromo_NextLevelLogic_StartOnLevel;
}
// Returns a copy, as does DC_ChestRewards, so callers may change or keep the list without touching
// the configuration. The cost is an allocation per call, so fetch it once before a loop.
std::vector<int> GlobalGameData::DC_ChestDaysCounts() {
    return Config().DC_ChestDaysCounts;
}
std::vector<GameConfig::DCChestRewardData> GlobalGameData::DC_ChestRewards() {
    return Config().DC_ChestRewards;
}
int GlobalGameData::FaceBookAdRevenueBufferCount() {
    return Config().FaceBookAdRevenueBufferCount;
}
int GlobalGameData::VibroSuccessMSec() {
    return Config().VibroSuccessMSec;
}
int GlobalGameData::BannerRefreshIntervalSecs() {
    return Config().BannerRefreshIntervalSecs;
}
float GlobalGameData::ItemDynamicShift_YMultiplier() {
    return Config().ItemDynamicShift_YMultiplier;
}
float GlobalGameData::ItemDynamicShift_XMultiplier() {
    return Config().ItemDynamicShift_XMultiplier;
}

engine::DateTime GlobalGameData::DailyChallenges_StartDate() {
    const std::string& text = Config().DailyChallenges_StartDate;
    engine::DateTime fallback =
        engine::DateTime::FromParts(kDailyChallengesDefaultYear, kDailyChallengesDefaultMonth, 1);
    // An empty text is a normal setting and falls back quietly; the warning below is for text that
    // is present but unusable.
    if (text.empty()) {
        return fallback;
    }
    std::vector<std::string> parts = engine::Split(text, '_');
    int year = 0;
    int month = 0;
    // "2023_4" gives 1 April 2023. Parts after the second are ignored, so "2023_4_9" gives the
    // same date, while "2023" alone or month 13 falls back. The range tests come before FromParts,
    // so it's only given a real year and month.
    if (parts.size() < 2 || !engine::ParseInt(parts[0], year) || !engine::ParseInt(parts[1], month) ||
        year < 1 || year > 9999 || month < 1 || month > 12) {
        engine::Log::Warning("[GlobalGameData::DailyChallenges_StartDate] \"" + text +
                             "\" is not a year and month; using January 2022");
        return fallback;
    }
    return engine::DateTime::FromParts(year, month, 1);
}

// Hands out a reference into the current record, not a copy: writing through it changes the
// configuration for other readers, and it's only good while that record exists.
GameConfig::LockGameIfNoInternetFeatureClass& GlobalGameData::LockGameIfNoInternetFeature() {
    return Config().LockGameIfNoInternetFeature;
}

// Chooses the number of in-level ads by the level's item count at the start. With limits 10, 20,
// 30 and ad counts 1, 2, 3 in the first modes, 15 items pass over 10, match 20 and give 2 ads;
// exactly 20 items give 2 as well. A level with more items than each limit gets 0.
int GlobalGameData::GetInGameInterstitialAdsCount(int itemsCntOnStart) {
    const GameConfig& c = Config();
    const std::pair<int, int> modes[] = {
        {c.InGameInterstitial_Count_levelSprites_max_mode0, c.InGameInterstitial_Count_ads_cnt_mode0},
        {c.InGameInterstitial_Count_levelSprites_max_mode1, c.InGameInterstitial_Count_ads_cnt_mode1},
        {c.InGameInterstitial_Count_levelSprites_max_mode2, c.InGameInterstitial_Count_ads_cnt_mode2},
        {c.InGameInterstitial_Count_levelSprites_max_mode3, c.InGameInterstitial_Count_ads_cnt_mode3},
        {c.InGameInterstitial_Count_levelSprites_max_mode4, c.InGameInterstitial_Count_ads_cnt_mode4},
    };
    // The first limit that fits wins, so the configured limits must rise from mode0 to mode4. A
    // smaller limit after a larger one can never be chosen.
    for (const auto& [maxItems, ads] : modes) {
        if (maxItems >= itemsCntOnStart) {
            return ads;
        }
    }
    return 0;
}

bool GlobalGameData::HideSketchesForFoundedItems() {
    return IsOn(Config().HideSketchesForFoundedItems);
}
// The configured switch, not the player's choice: it only supplies the starting value of
// VibrationEnabled.
bool GlobalGameData::VibroActive() {
    return IsOn(Config().VibroActive);
}
bool GlobalGameData::SoundsAndMusicActive() {
    return IsOn(Config().SoundsAndMusicActive);
}
bool GlobalGameData::NoAdsBtnInOptions() {
    return IsOn(Config().NoAdsBtnInOptions);
}
bool GlobalGameData::CompletedLevelPlayOptionsActive() {
    return IsOn(Config().CompletedLevelPlayOptionsActive);
}
bool GlobalGameData::NoAdsInGameBtn_Active() {
    return IsOn(Config().NoAdsInGameBtn_Active);
}
bool GlobalGameData::InGameInterstitial_Enabled() {
    return IsOn(Config().InGameInterstitial_Enabled);
}
bool GlobalGameData::DLC_Active() {
    return IsOn(Config().DLC_Active);
}
bool GlobalGameData::RemoveAdsPopup_Active() {
    return IsOn(Config().RemoveAdsPopup_Active);
}
bool GlobalGameData::HintForInApp_Autoshow() {
    return IsOn(Config().HintForInApp_Autoshow);
}
bool GlobalGameData::GamePlayHintOffer_Active() {
    return IsOn(Config().GamePlayHintOffer_Active);
}
bool GlobalGameData::ExitLevelPopupEnabled() {
    return IsOn(Config().ExitLevelPopupEnabled);
}
bool GlobalGameData::Ads_AdaptiveBannerActive() {
    return IsOn(Config().Ads_AdaptiveBannerActive);
}
bool GlobalGameData::ShowPreloaderBeforeInterstitial() {
    return IsOn(Config().ShowPreloaderBeforeInterstitial);
}
bool GlobalGameData::NextLevelScreenV2_Active() {
    return IsOn(Config().NextLevelScreenV2_Active);
}
bool GlobalGameData::NextLevelScreenV2_IncludeAdditionalLevels() {
    return IsOn(Config().NextLevelScreenV2_IncludeAdditionalLevels);
}
bool GlobalGameData::UseNewBundlesStreamingAssetsPath() {
    return IsOn(Config().UseNewBundlesStreamingAssetsPath);
}
bool GlobalGameData::CrossPromo_Active() {
    return IsOn(Config().CrossPromo_Active);
}
bool GlobalGameData::CrossPromo_PauseScreenBtn_Active() {
    return IsOn(Config().CrossPromo_PauseScreenBtn_Active);
}
bool GlobalGameData::CrossPromo_SettingsBanner_Active() {
    return IsOn(Config().CrossPromo_SettingsBanner_Active);
}
bool GlobalGameData::CrossPromo_RewardMode_Active() {
    return IsOn(Config().CrossPromo_RewardMode_Active);
}
bool GlobalGameData::CrossPromo_NextLevelLogic_Active() {
    return IsOn(Config().CrossPromo_NextLevelLogic_Active);
}
bool GlobalGameData::IsDailyChallengesBaseConfigsActive() {
    return IsOn(Config().DailyChallengesBaseConfigsActive);
}
bool GlobalGameData::IsDailyChallengesOldLevelsForAdEnabled() {
    return IsOn(Config().DailyChallengesOldLevelsForAdEnabled);
}
bool GlobalGameData::IsDailyQuestsBaseConfigsActive() {
    return IsOn(Config().DailyQuestsBaseConfigsActive);
}
bool GlobalGameData::IsGoButtonToAllAtLibraryActive() {
    return IsOn(Config().IsGoButtonToAllAtLibraryActive);
}
bool GlobalGameData::AchievementsActive() {
    return IsOn(Config().AchievementsActive);
}
bool GlobalGameData::DailyChallenges_Active() {
    return IsOn(Config().DailyChallenges_Active);
}
bool GlobalGameData::DailyQuestsActive() {
    return IsOn(Config().DailyQuestsActive);
}
bool GlobalGameData::UnlockRegularLevelsByAds_Active() {
    return IsOn(Config().UnlockRegularLevelsByAds_Active);
}
bool GlobalGameData::UnlockRareLevelsByAds_Active() {
    return IsOn(Config().UnlockRareLevelsByAds_Active);
}
bool GlobalGameData::AllowEnterLevelOnUnlockAnimation() {
    return IsOn(Config().AllowEnterLevelOnUnlockAnimation);
}
bool GlobalGameData::IsQuitAtFirstTutorialLevelLocked() {
    return IsOn(Config().IsQuitAtFirstTutorialLevelLocked);
}
bool GlobalGameData::Interstitial_GameNextLevel_ShowBeforeNextBtn() {
    return IsOn(Config().Interstitial_GameNextLevel_ShowBeforeNextBtn);
}
bool GlobalGameData::ItemDynamicShift_Active() {
    return IsOn(Config().ItemDynamicShift_Active);
}
bool GlobalGameData::IsStartInterstitialIntervalAtStartSession() {
    // Tested against 0 on purpose: passing this through IsOn would turn a configured 2 from on to
    // off. The next getter follows the same rule.
    return Config().IsStartInterstitialIntervalAtStartSession != 0;
}
bool GlobalGameData::IsPlayTimeConnectedToIntervalInterstitial() {
    return Config().IsPlayTimeConnectedToIntervalInterstitial != 0;
}

// Puts the state in memory back to that of a process that hasn't run Initialize. Values in Saves
// are not erased here. A new static variable or event needs a line here too, or its value leaks
// from one test into the next.
void GlobalGameData::ResetForTests() {
    ItemDragDuration = 0.05f;
    ItemsListDragDuration = 0.04f;
    LevelsPerSessionFinished = 0;
    PlayedLevelsCountForSession = 0;
    Pause = false;
    RestoreGameMode = false;
    Initialized = false;
    SelectedLevelType = LevelTypes::Regular;
    SelectedSectionType = LevelTypes::Regular;
    SelectedSceneName.clear();
    SelectedDCYear = SelectedDCMonth = SelectedDCDay = 0;
    // Dropping the subscribers keeps handlers from an earlier test from being called by a later
    // one.
    OnLevelChangedEvent.Clear();
    OnBoosterHintCountChangedEvent.Clear();
    OnSettingsChangedEvent.Clear();
    OnThemeUpdatedEvent.Clear();
    OnInGamePlayNowChangedEvent.Clear();
    OnTimerUpdateEvent.Clear();
    s_achievedLevel = 1;
    s_selectedLevel = 0;
    s_levelDifficulty.reset();
    s_boosterHintCount = -1;
    s_sIsInGamePlayNow = false;
    s_currentTheme = ThemeTypes::None;
    // Back to the not-loaded marker rather than to off, so the next getter call reads Saves again.
    s_musicEnabled = s_soundsEnabled = s_vibrationEnabled = -1;
    s_timer = 0;
    s_configManager = nullptr;
    s_isInstallSession = false;
    s_intervalData.reset();
    CohortAssignment::ResetForTests();
    if (ILevelStatusStore* store = ILevelStatusStore::Current()) {
        store->Reset(); // its cache belongs to the stored state a fresh process reads again
    }
}
