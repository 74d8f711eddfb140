#pragma once
// The process-wide game state: the achieved and selected level with its type, section and scene, the
// settings, the hint count, the in-gameplay and pause flags, per-process counters, the install date and the
// user's cohort, plus the getter of every remote-tunable value. Setters of persisted values write their key
// through Saves, save at once and then raise their change event synchronously. Main thread only.
//
// Index: [Levels and selection] [Hints] [Settings] [Flags, counters and dates] [Persistence and life cycle]
//        [Cohort] [Remote-tunable values]
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/contracts/HintForInAppOrAdsLogicTypes.h"
#include "ads/contracts/IntervalInterstitialsByPlayTimeData.h"
#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "core/state/CohortTypes.h"
#include "core/state/GameConfig.h"
#include "core/state/ThemeTypes.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "gameplay/contracts/StartLevelBackAndSketchesAnimationTypes.h"
#include "gameplay/contracts/StartLevelBorderAnimationTypes.h"
#include "ui/contracts/RateGameScreenLogicTypes.h"

class IConfigsManager;

class GlobalGameData {
public:
    using PlayTimeSchedule =
        quillmoor::scripts::features::IntervalInterstitialByPlayTime::IntervalInterstitialsByPlayTimeData;

    // [Plain state]
    static inline float ItemDragDuration = 0.05f;      // seconds a dragged item takes to follow the finger
    static inline float ItemsListDragDuration = 0.04f; // the same for the item strip
    static inline int LevelsPerSessionFinished = 0;    // levels won in this process
    static inline int PlayedLevelsCountForSession = 0; // levels started in this process
    static inline bool Pause = false;
    static inline bool RestoreGameMode = false; // a level was in play when the game last saved
    static inline bool Initialized = false;
    static inline LevelTypes SelectedLevelType = LevelTypes::Regular; // set before SelectedLevel
    static inline LevelTypes SelectedSectionType = LevelTypes::Regular;
    static inline std::string SelectedSceneName;
    static inline int SelectedDCYear = 0;
    static inline int SelectedDCMonth = 0;
    static inline int SelectedDCDay = 0;

    // [Change events] Handlers run synchronously inside the setter, after the value is stored and saved.
    static inline engine::Event<int> OnLevelChangedEvent;            // the new achieved level
    static inline engine::Event<int> OnBoosterHintCountChangedEvent; // the new hint count
    static inline engine::Event<> OnSettingsChangedEvent;            // music, sounds or vibration set
    static inline engine::Event<ThemeTypes> OnThemeUpdatedEvent;
    static inline engine::Event<bool> OnInGamePlayNowChangedEvent; // the new in-gameplay flag
    static inline engine::Event<int> OnTimerUpdateEvent;           // the new timer, never negative

    // [Ranges] What the setters keep the achieved level and the hint count within, and what a cloud restore
    // accepts for them: far beyond what play reaches, so that a step up never overflows.
    static constexpr int kMaxAchievedLevel = 1'000'000;
    static constexpr int kMaxBoosterHintCount = 1'000'000;
    // 31 December 9999, the last tick a date can hold.
    static constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;
    // A stored time: decimal digits of a tick count from 0 to kMaxDateTicks; false for anything else.
    static bool ParseTicks(std::string_view text, int64_t& ticks);

    // [Levels and selection]
    static int AchievedLevel();
    // On a change: stores the value (0 or less becomes 1, at most kMaxAchievedLevel), writes it, saves,
    // raises OnLevelChangedEvent.
    static void SetAchievedLevel(int level);
    static void LevelIncrease();
    static int SelectedLevel();
    // Always: stores the value (0 or less becomes 1) and loads LevelDifficulty for the selected type.
    static void SetSelectedLevel(int level);
    static LevelDiffPtr LevelDifficulty();
    // The entry at `index` of the Regular level list; null outside the list.
    static LevelDiffPtr GetRegularLevelDiff(int index);
    // Index of the first Regular record of level `lvl` in that list; 0 when there is none.
    static int GetRegularLevelDiffIndex(int lvl);
    // Rare and Vip only: the first level from 1 to the type's level count whose status is Active or Locked
    // (a level without a status is Locked); -1 when there is none or for any other type.
    static int GetAdditionalLockedLevel(LevelTypes levelType);
    static int GetLevelBySceneName(const std::string& sceneName, LevelTypes levelType);
    static std::string GetSceneNameByLevel(int lvl, LevelTypes levelType);
    // Regular levels the level status store holds as Completed.
    static int CompletedRegularLevelsCount();

    // [Hints]
    static int BoosterHintCount();
    // Kept within 0 to kMaxBoosterHintCount; on a change: stores, writes, saves, raises
    // OnBoosterHintCountChangedEvent.
    static void SetBoosterHintCount(int count);
    static void DecreaseBoosterHint();
    static void IncreaseBoosterHint();
    static void IncreaseBoosterHint(int addVal);

    // [Settings] Read from Saves on first use and kept.
    static ThemeTypes CurrentTheme();
    static void SetCurrentTheme(ThemeTypes theme); // on a change
    static bool MusicEnabled();
    static void SetMusicEnabled(bool enabled); // every call writes, saves and raises
    static bool SoundsEnabled();
    static void SetSoundsEnabled(bool enabled); // every call
    static bool VibrationEnabled();
    static void SetVibrationEnabled(bool enabled); // every call

    // [Flags, counters and dates]
    static bool IsInGamePlayNow();
    static void SetIsInGamePlayNow(bool value); // on a change
    static int Timer();
    static void SetTimer(int seconds); // on a change; never negative
    static int SessionsCount();
    static int CompletedLevelsCount();
    static void IncrementCompletedLevelsCount();
    static int PlayedLevelsCount();
    static void IncrementPlayedLevelsCount();
    // The stored install date (UTC); the current time when none is stored or it is not a valid tick count.
    static engine::DateTime GetInstallDate();
    // Whether this process is the first run after installation; once true, true for the whole process.
    static bool IsInstallSession();
    static const std::optional<PlayTimeSchedule>& IntervalInterstitialsByPlayTimeData();
    static void SetIntervalInterstitialsByPlayTimeData(std::optional<PlayTimeSchedule> data);

    // [Persistence and life cycle]
    static void SetConfigManager(IConfigsManager* configManager);
    static IConfigsManager* ConfigManager();
    // Runs twice per launch: during start-up and when the main loop starts.
    static void Initialize();
    static void GetSavedData();
    static void CreateIntervalInterstitialByPlayTime();
    static void SaveDataDefaults();
    static void SaveData();
    static void SaveDataFinishScreen();
    static void DebugSetNewLevel(int newLevel);

    // [Cohort]
    static void InitializeCohort(bool versionChanged);
    static void CheckAvailableCohortGroups();
    static std::string AvailableCohortGroupString();
    static CohortTypes CurrentCohortType();

    // [Remote-tunable values] Read from the configuration manager's record at every call (the default
    // configuration while there is no manager). Switches are true exactly when the value is 1.
    static bool IntersPrmsNeedGetTemporaryValues();
    static int ADStartShowOnLevel_PauseResumeRestart();
    static int ADStartShowOnLevel_GameNextLevel();
    static int ADStartShowOnLevel_GameRestart();
    static int ADStartShowOnLevel_StartLevelStart();
    static int AdShowIntervalInterstitial();
    static bool CanShowBanner();
    static int InterstitialsStartShowAfterInstall_Hours();

    static int AdShowIntervalInterstitialByRewarded();
    static int RatePopupShowAfterWinCntForSession();
    static int RatePopupShowInFirstSession();
    static int TutorLevel1_StupidPlayerInterval();
    static bool LevelsConfigCohortEnabled();
    static quillmoor::ads::HintForInAppOrAdsLogicTypes HintForInAppOrAdsLogic();
    static bool SavesDisabled(LevelTypes levelType);

    static int MaxLoopLevel();
    static ThemeTypes DefaultTheme();
    static int CursorAddY();
    static float ItemsMatchMinDist();
    static float ItemsMatchMaxSpeed();
    static quillmoor::ui::RateGameScreenLogicTypes RateUsPopupLogicType();
    static int NoAdsInGameBtn_StartOnLevel();
    static int InGameInterstitial_StartOnLevel();
    static int InGameInterstitial_SecsInterval();
    static int InGameInterstitial_Count_ads_cnt_mode0();
    static int InGameInterstitial_Count_ads_cnt_mode1();
    static int InGameInterstitial_Count_ads_cnt_mode2();
    static int InGameInterstitial_Count_ads_cnt_mode3();
    static int InGameInterstitial_Count_ads_cnt_mode4();
    static int InGameInterstitial_Count_levelSprites_max_mode0();
    static int InGameInterstitial_Count_levelSprites_max_mode1();
    static int InGameInterstitial_Count_levelSprites_max_mode2();
    static int InGameInterstitial_Count_levelSprites_max_mode3();
    static int InGameInterstitial_Count_levelSprites_max_mode4();
    static int DLC_ScenesBeginLoadAtLevel();
    static int DLC_PreviewsBeginLoadAtLevel();
    static int DLC_ScenesToCache();
    static int DLC_PreviewsToCache();
    static int RemoveAdspopup_StartAutoShowOnLevel();
    static int RemoveAdspopup_AutoShowLevelCountForSession();
    static int RemoveAdsPopup_RewardWatchCount();
    static int RemoveAdsPopup_RewardWatchTimerSecs();
    static int HintForInApp_Autoshow_StartOnLevel();
    static int GamePlayHintOffer_StartOnLevel();
    static int GamePlayHintOffer_StupidSecs();
    static int GamePlayHintOffer_ProgressSecs();
    static int StartLevelStartSkippingAdsCount();
    static int LimitedBoostersForAdsDaily_BoosterHint();
    static quillmoor::gameplay::StartLevelBackAndSketchesAnimationTypes
    StartLevelBackAndSketchesAnimationType();
    static quillmoor::gameplay::StartLevelBorderAnimationTypes StartLevelBorderAnimationType();
    static int ExitLevelPopupTimerSecs();
    static int ExitLevelPopupSuccessMovesToEnable();
    static float ShowPreloaderBeforeInterstitial_DurationSecs();
    static int CrossPromo_PauseScreenBtn_ShowOnLevel();
    static int CrossPromo_NextLevelLogic_StartOnLevel();
    static std::vector<int> DC_ChestDaysCounts();
    static std::vector<GameConfig::DCChestRewardData> DC_ChestRewards();
    static int FaceBookAdRevenueBufferCount();
    static int VibroSuccessMSec();
    static int BannerRefreshIntervalSecs();
    static float ItemDynamicShift_YMultiplier();
    static float ItemDynamicShift_XMultiplier();
    // The first day of the configured start month; 1 January 2022 when none (or an unreadable one) is set.
    static engine::DateTime DailyChallenges_StartDate();
    // The live record's nested record itself: its `Active` may be switched off by the offline-lock logic.
    static GameConfig::LockGameIfNoInternetFeatureClass& LockGameIfNoInternetFeature();
    // Interstitials for a level of `itemsCntOnStart` items: the count of the first mode whose largest item
    // count reaches it; 0 when none does.
    static int GetInGameInterstitialAdsCount(int itemsCntOnStart);

    static bool HideSketchesForFoundedItems();
    static bool VibroActive();
    static bool SoundsAndMusicActive();
    static bool NoAdsBtnInOptions();
    static bool CompletedLevelPlayOptionsActive();
    static bool NoAdsInGameBtn_Active();
    static bool InGameInterstitial_Enabled();
    static bool DLC_Active();
    static bool RemoveAdsPopup_Active();
    static bool HintForInApp_Autoshow();
    static bool GamePlayHintOffer_Active();
    static bool ExitLevelPopupEnabled();
    static bool Ads_AdaptiveBannerActive();
    static bool ShowPreloaderBeforeInterstitial();
    static bool NextLevelScreenV2_Active();
    static bool NextLevelScreenV2_IncludeAdditionalLevels();
    static bool UseNewBundlesStreamingAssetsPath();
    static bool CrossPromo_Active();
    static bool CrossPromo_PauseScreenBtn_Active();
    static bool CrossPromo_SettingsBanner_Active();
    static bool CrossPromo_RewardMode_Active();
    static bool CrossPromo_NextLevelLogic_Active();
    static bool IsDailyChallengesBaseConfigsActive();
    static bool IsDailyChallengesOldLevelsForAdEnabled();
    static bool IsDailyQuestsBaseConfigsActive();
    static bool IsGoButtonToAllAtLibraryActive();
    static bool AchievementsActive();
    static bool DailyChallenges_Active();
    static bool DailyQuestsActive();
    static bool UnlockRegularLevelsByAds_Active();
    static bool UnlockRareLevelsByAds_Active();
    static bool AllowEnterLevelOnUnlockAnimation();
    static bool IsQuitAtFirstTutorialLevelLocked();
    static bool Interstitial_GameNextLevel_ShowBeforeNextBtn();
    static bool ItemDynamicShift_Active();
    // Any non-zero value counts as on for these two.
    static bool IsStartInterstitialIntervalAtStartSession();
    static bool IsPlayTimeConnectedToIntervalInterstitial();

    // Back to the values of a fresh process, events without handlers.
    static void ResetForTests();

private:
    static GameConfig& Config();
};
