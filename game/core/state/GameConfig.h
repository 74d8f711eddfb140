#pragma once
// The game configuration record, parsed from the text resource "platforms/android/GameConfig". Every value
// the publisher tunes without a code change lives here. Integer switches are on only when exactly 1.
//
// A grouped parameter is four fields: the plain one and its cohort variants _B, _C, _D. A variant applies
// only when its parameter's group is the user's selected group and the user is in that cohort; -1 in a
// variant means the plain value. The rest of the game reads these values through GlobalGameData's getters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameConfig {
public:
    // The cohort parameter groups; the numbers are stored on the device and the names sent to analytics.
    enum class ParamGroupTypes : int {
        not_in_cohort_group = 0,
        ParamsOnStart_group = 1,
        ADStartShowOnLevelParams_group = 2,
        RatePopupShowLevel_group = 3,
        RatePopupShowInFirstSession_group = 4,
        AdShowIntervalInterstitial_group = 5, // no parameters; never available
        BannerAdsShowAtLevel_group = 6,       // no parameters; never available
        TutorEnabled_group = 7,
        LevelsConfig_group = 8,
        GDPRPopupShowOnFinishLevel1_group = 9,
        AdShowIntervalInterstitialByRewarded_group = 10,
        ATTContextScreenEnabled_group = 11,
        TutorLevel1_StupidPlayerInterval_group = 12,
        SavesDisabled_group = 13,
        RatePopupShowAfterWinCntForSession_group = 14,
        HintForInAppOrAdsLogic_group = 15
    };

    // Group 1. There is no D variant: cohort D takes `hintCount`.
    struct StartParams {
        int hintCount = 0;
        int hintCount_B = -1;
        int hintCount_C = -1;
        int GetHintCount() const;
    };

    // Interstitial pacing, every field in group 2. The Temporary_ fields replace the plain ones while the
    // temporary period after installation runs.
    struct InterstitialsPrms {
        int ADStartShowOnLevel_PauseResumeRestart = 3, ADStartShowOnLevel_PauseResumeRestart_B = -1,
            ADStartShowOnLevel_PauseResumeRestart_C = -1, ADStartShowOnLevel_PauseResumeRestart_D = -1;
        int ADStartShowOnLevel_GameNextLevel = 2, ADStartShowOnLevel_GameNextLevel_B = -1,
            ADStartShowOnLevel_GameNextLevel_C = -1, ADStartShowOnLevel_GameNextLevel_D = -1;
        int ADStartShowOnLevel_GameRestart = 2, ADStartShowOnLevel_GameRestart_B = -1,
            ADStartShowOnLevel_GameRestart_C = -1, ADStartShowOnLevel_GameRestart_D = -1;
        int ADStartShowOnLevel_StartLevelStart = 3, ADStartShowOnLevel_StartLevelStart_B = -1,
            ADStartShowOnLevel_StartLevelStart_C = -1, ADStartShowOnLevel_StartLevelStart_D = -1;
        int AdShowInterval_Interstitial = 0, AdShowInterval_Interstitial_B = -1,
            AdShowInterval_Interstitial_C = -1, AdShowInterval_Interstitial_D = -1;
        int BannerAdsShowAtLevel = 0, BannerAdsShowAtLevel_B = -1, BannerAdsShowAtLevel_C = -1,
            BannerAdsShowAtLevel_D = -1;
        int InterstitialsStartShowAfterInstall_Hours = 0, InterstitialsStartShowAfterInstall_Hours_B = -1,
            InterstitialsStartShowAfterInstall_Hours_C = -1, InterstitialsStartShowAfterInstall_Hours_D = -1;
        int Temporary_ADStartShowOnLevel_PauseResumeRestart = 3,
            Temporary_ADStartShowOnLevel_PauseResumeRestart_B = -1,
            Temporary_ADStartShowOnLevel_PauseResumeRestart_C = -1,
            Temporary_ADStartShowOnLevel_PauseResumeRestart_D = -1;
        int Temporary_ADStartShowOnLevel_GameNextLevel = 2, Temporary_ADStartShowOnLevel_GameNextLevel_B = -1,
            Temporary_ADStartShowOnLevel_GameNextLevel_C = -1,
            Temporary_ADStartShowOnLevel_GameNextLevel_D = -1;
        int Temporary_ADStartShowOnLevel_GameRestart = 2, Temporary_ADStartShowOnLevel_GameRestart_B = -1,
            Temporary_ADStartShowOnLevel_GameRestart_C = -1, Temporary_ADStartShowOnLevel_GameRestart_D = -1;
        int Temporary_ADStartShowOnLevel_StartLevelStart = 3,
            Temporary_ADStartShowOnLevel_StartLevelStart_B = -1,
            Temporary_ADStartShowOnLevel_StartLevelStart_C = -1,
            Temporary_ADStartShowOnLevel_StartLevelStart_D = -1;
        int Temporary_AdShowInterval_Interstitial = 0, Temporary_AdShowInterval_Interstitial_B = -1,
            Temporary_AdShowInterval_Interstitial_C = -1, Temporary_AdShowInterval_Interstitial_D = -1;
        int Temporary_BannerAdsShowAtLevel = 0, Temporary_BannerAdsShowAtLevel_B = -1,
            Temporary_BannerAdsShowAtLevel_C = -1, Temporary_BannerAdsShowAtLevel_D = -1;
        int Temporary_InterstitialsStartShowAfterInstall_Hours = 0,
            Temporary_InterstitialsStartShowAfterInstall_Hours_B = -1,
            Temporary_InterstitialsStartShowAfterInstall_Hours_C = -1,
            Temporary_InterstitialsStartShowAfterInstall_Hours_D = -1;
        int TemporaryParams_Active = 0, TemporaryParams_Active_B = -1, TemporaryParams_Active_C = -1,
            TemporaryParams_Active_D = -1;
        int TemporaryParams_LiveHours = 0, TemporaryParams_LiveHours_B = -1, TemporaryParams_LiveHours_C = -1,
            TemporaryParams_LiveHours_D = -1;

        int GetADStartShowOnLevel_PauseResumeRestart(bool useTemporary) const;
        int GetADStartShowOnLevel_GameNextLevel(bool useTemporary) const;
        int GetADStartShowOnLevel_StartLevelStart(bool useTemporary) const;
        int GetADStartShowOnLevel_GameRestart(bool useTemporary) const;
        int GetAdShowInterval_Interstitial(bool useTemporary) const;
        int GetBannerAdsShowAtLevel(bool useTemporary) const;
        int GetInterstitialsStartShowAfterInstall_Hours(bool useTemporary) const;
        int GetTemporaryADStartShowOnLevel_PauseResumeRestart() const;
        int GetTemporaryADStartShowOnLevel_GameNextLevel() const;
        int GetTemporaryADStartShowOnLevel_StartLevelStart() const;
        int GetTemporaryADStartShowOnLevel_GameRestart() const;
        int GetTemporaryAdShowInterval_Interstitial() const;
        int GetTemporaryBannerAdsShowAtLevel() const;
        int GetTemporaryInterstitialsStartShowAfterInstall_Hours() const;
        int GetTemporaryParams_Active() const;
        int GetTemporaryParams_LiveHours() const;
        // Whether any _B field is set (0 or more): the group is then available for cohorts.
        bool HasAnyVariantB() const;
    };

    // The offline lock.
    struct LockGameIfNoInternetFeatureClass {
        int Active = 0;
        int StartAfterSeconds = 0;              // after the installation date
        int AvailableLevelsCountPerSession = 0; // levels won in this process before the lock may apply
    };

    // One daily-challenge chest.
    struct DCChestRewardData {
        int reward_type = 0; // BoosterTypes: 0 = hint
        int reward_count = 0;
    };

    // [Fields, in document order]
    int RatePopupShowLevel = 2, RatePopupShowLevel_B = -1, RatePopupShowLevel_C = -1,
        RatePopupShowLevel_D = -1;
    int RatePopupShowInFirstSession = 1, RatePopupShowInFirstSession_B = -1,
        RatePopupShowInFirstSession_C = -1, RatePopupShowInFirstSession_D = -1;
    int RatePopupShowAfterWinCntForSession = 0, RatePopupShowAfterWinCntForSession_B = -1,
        RatePopupShowAfterWinCntForSession_C = -1, RatePopupShowAfterWinCntForSession_D = -1;
    int AdShowIntervalInterstitialByRewarded = 90, AdShowIntervalInterstitialByRewarded_B = -1,
        AdShowIntervalInterstitialByRewarded_C = -1, AdShowIntervalInterstitialByRewarded_D = -1;
    int TutorEnabled = 0, TutorEnabled_B = -1, TutorEnabled_C = -1, TutorEnabled_D = -1;
    int LevelsConfig = 0, LevelsConfig_B = -1, LevelsConfig_C = -1, LevelsConfig_D = -1;
    int GDPRPopupShowOnFinishLevel1 = 0, GDPRPopupShowOnFinishLevel1_B = -1,
        GDPRPopupShowOnFinishLevel1_C = -1, GDPRPopupShowOnFinishLevel1_D = -1;
    int ATTContextScreenEnabled = 0, ATTContextScreenEnabled_B = -1, ATTContextScreenEnabled_C = -1,
        ATTContextScreenEnabled_D = -1;
    int TutorLevel1_StupidPlayerInterval = 0, TutorLevel1_StupidPlayerInterval_B = -1,
        TutorLevel1_StupidPlayerInterval_C = -1, TutorLevel1_StupidPlayerInterval_D = -1;
    int SavesDisabled = 0, SavesDisabled_B = -1, SavesDisabled_C = -1, SavesDisabled_D = -1;
    int HintForInAppOrAdsLogic = 0, HintForInAppOrAdsLogic_B = -1, HintForInAppOrAdsLogic_C = -1,
        HintForInAppOrAdsLogic_D = -1;
    int CohortAllTypes_UsersPercentage = 0; // 1..100: share of users given a cohort type and a group
    int CohortMainParamsCount = 0;          // cohort types drawn from: 0 .. count-1
    int DefaultTheme = 0;
    int VibroSuccessMSec = 0;
    int ConfigVersion = 0; // a change re-rolls the cohort
    int MaxLoopLevel = 0;  // distinct Regular levels; higher numbers wrap
    int SoundsAndMusicActive = 0;
    int NoAdsBtnInOptions = 0;
    int CursorAddY = 0;
    float ItemsMatchMinDist = 0;
    float ItemsMatchMaxSpeed = 0;
    int HideSketchesForFoundedItems = 0;
    int VibroActive = 0;
    int RateUsPopupLogic = 0;
    int CompletedLevelPlayOptionsActive = 0;
    int NoAdsInGameBtn_Active = 0;
    int NoAdsInGameBtn_StartOnLevel = 0;
    int InGameInterstitial_Enabled = 0;
    int InGameInterstitial_StartOnLevel = 0;
    int InGameInterstitial_SecsInterval = 0;
    int InGameInterstitial_Count_ads_cnt_mode0 = 0;
    int InGameInterstitial_Count_ads_cnt_mode1 = 0;
    int InGameInterstitial_Count_ads_cnt_mode2 = 0;
    int InGameInterstitial_Count_ads_cnt_mode3 = 0;
    int InGameInterstitial_Count_ads_cnt_mode4 = 0;
    int InGameInterstitial_Count_levelSprites_max_mode0 = 0;
    int InGameInterstitial_Count_levelSprites_max_mode1 = 0;
    int InGameInterstitial_Count_levelSprites_max_mode2 = 0;
    int InGameInterstitial_Count_levelSprites_max_mode3 = 0;
    int InGameInterstitial_Count_levelSprites_max_mode4 = 0;
    int DLC_Active = 0;
    int DLC_ScenesBeginLoadAtLevel = 0;
    int DLC_PreviewsBeginLoadAtLevel = 0;
    int DLC_ScenesToCache = 0;
    int DLC_PreviewsToCache = 0;
    int RemoveAdsPopup_Active = 0;
    int RemoveAdspopup_StartAutoShowOnLevel = 0;
    int RemoveAdspopup_AutoShowLevelCountForSession = 0;
    int RemoveAdsPopup_RewardWatchCount = 0;
    int RemoveAdsPopup_RewardWatchTimerSecs = 0;
    int HintForInApp_Autoshow = 0;
    int HintForInApp_Autoshow_StartOnLevel = 0;
    int LimitedBoostersForAdsDaily_BoosterHint = 0;
    int GamePlayHintOffer_Active = 0;
    int GamePlayHintOffer_StartOnLevel = 0;
    int GamePlayHintOffer_StupidSecs = 0;
    int GamePlayHintOffer_ProgressSecs = 0;
    int StartLevelStartSkippingAdsCount = 0;
    int IsStartInterstitialIntervalAtStartSession = 0; // non-zero counts as on
    int IsPlayTimeConnectedToIntervalInterstitial = 0; // non-zero counts as on
    int AdShowIntervalInterstitial_PT_1 = 0;
    int AdShowIntervalInterstitial_CD_1 = 0;
    int AdShowIntervalInterstitial_PT_2 = 0;
    int AdShowIntervalInterstitial_CD_2 = 0;
    int AdShowIntervalInterstitial_PT_3 = 0;
    int AdShowIntervalInterstitial_CD_3 = 0;
    int AdShowIntervalInterstitial_CD_MAX = 0;
    int StartLevelBackAndSketchesAnimationType = 0;
    int StartLevelBorderAnimationType = 0;
    int ExitLevelPopupEnabled = 0;
    int ExitLevelPopupTimerSecs = 0;
    int ExitLevelPopupSuccessMovesToEnable = 0;
    int Ads_AdaptiveBannerActive = 0;
    int ShowPreloaderBeforeInterstitial = 0;
    float ShowPreloaderBeforeInterstitial_DurationSecs = 0;
    int Interstitial_GameNextLevel_ShowBeforeNextBtn = 0;
    int NextLevelScreenV2_Active = 0;
    int NextLevelScreenV2_IncludeAdditionalLevels = 0;
    int UseNewBundlesStreamingAssetsPath = 0;
    int CrossPromo_Active = 0;
    int CrossPromo_PauseScreenBtn_Active = 0;
    int CrossPromo_PauseScreenBtn_ShowOnLevel = 0;
    int CrossPromo_SettingsBanner_Active = 0;
    int CrossPromo_RewardMode_Active = 0;
    int CrossPromo_NextLevelLogic_Active = 0;
    int CrossPromo_NextLevelLogic_StartOnLevel = 0;
    int DailyChallenges_Active = 0;
    std::string DailyChallenges_StartDate; // "yyyy_m"; empty: January 2022
    std::vector<int> DC_ChestDaysCounts{1, 2, 3, 4};
    int IsGoButtonToAllAtLibraryActive = 0;
    std::vector<DCChestRewardData> DC_ChestRewards;
    int DailyChallengesBaseConfigsActive = 0;
    int DailyChallengesOldLevelsForAdEnabled = 0;
    int DailyQuestsBaseConfigsActive = 0;
    int AchievementsActive = 0;
    int GDPRShowForAll = 0;
    int UnlockRegularLevelsByAds_Active = 0;
    int UnlockRareLevelsByAds_Active = 0;
    int DailyQuestsActive = 0;
    int BannerRefreshIntervalSecs = 0;
    int ItemDynamicShift_Active = 0;
    float ItemDynamicShift_YMultiplier = 0;
    float ItemDynamicShift_XMultiplier = 0;
    int FaceBookAdRevenueBufferCount = 0;
    int AllowEnterLevelOnUnlockAnimation = 0;
    int IsQuitAtFirstTutorialLevelLocked = 0;
    StartParams ParamsOnStart;
    InterstitialsPrms InterstitialsParams;
    LockGameIfNoInternetFeatureClass LockGameIfNoInternetFeature;

    // [Loading]
    // Reads and parses the resource; a fresh record at every call, null when the text is empty or malformed.
    static std::unique_ptr<GameConfig> LoadConfig();
    static std::unique_ptr<GameConfig> LoadDefaultConfig();
    // The record loaded on first use and kept; a load that yields none is tried again at the next use.
    static GameConfig* DefaultConfig();
    // Null (with the error line) when the text is not a JSON object of this shape.
    static std::unique_ptr<GameConfig> CreateFromJSON(std::string_view text);
    // Every document key this record reads, nested ones as "Parent.field", in document order.
    static std::vector<std::string> FieldNames();

    // [Cohort selection]
    static void SetParamsGroupForCohort(ParamGroupTypes group);
    static ParamGroupTypes SelectedGroupForCohort();
    // The variant of the user's cohort when `group` is the selected group, else `a`.
    template <class T> static T GetValue(ParamGroupTypes group, T a, T b, T c, T d) {
        if (group != SelectedGroupForCohort()) {
            return a;
        }
        switch (CurrentCohortNumber()) {
        case 0:
            return b;
        case 1:
            return c;
        case 2:
            return d;
        default:
            return a;
        }
    }
    // GetValue, with a chosen -1 turned into `a`.
    static int GetInt(ParamGroupTypes group, int a, int b, int c, int d);

    // The groups this document gives cohort variants (a _B value of 0 or more), in group order; never
    // empty: not_in_cohort_group when none qualifies.
    std::vector<ParamGroupTypes> GetAvailableParamGroups() const;

    int GetRatePopupShowInFirstSession() const;
    bool GetLevelsConfig() const;
    int GetAdShowIntervalInterstitialByRewarded() const;
    int GetTutorLevel1_StupidPlayerInterval() const;
    bool GetSavesDisabled() const;
    int GetRatePopupShowAfterWinCntForSession() const;
    int GetHintForInAppOrAdsLogic() const;

    // Forgets the default record and the selected group.
    static void ResetForTests();

private:
    static int CurrentCohortNumber();
};

// The member name ("SavesDisabled_group"), or the decimal number for a value without one.
std::string ToString(GameConfig::ParamGroupTypes group);
