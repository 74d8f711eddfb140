/*
 * Reads the game's settings from a bundled JSON resource into typed fields and decides which
 * variant of a setting applies to the user's cohort and selected parameter group. LoadConfig hands
 * the text to CreateFromJSON, which sends a reader through the VisitConfig walk; FieldNames sends
 * a name collector through the same walk, so the two always agree on the keys. The selected group
 * is static and the cohort comes from GlobalGameData, so both apply to every configuration object,
 * and a change shows at the next getter call without reloading.
 */
#include "core/state/GameConfig.h"

#include <cmath>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/state/CohortTypes.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace {

constexpr const char* kConfigResourcePath = "platforms/android/GameConfig";
constexpr const char* kWrongFormatLine = "[LevelsData::CreateFromJSON] Wrong json format!!!";

// Filled by the first successful DefaultConfig call. It is separate from the object
// LoadDefaultConfig gives its caller, so a change made to one is not seen in the other.
std::unique_ptr<GameConfig> s_defConfig;
// One group at a time is selected for the whole process. Until SetParamsGroupForCohort is called,
// no parameter group is under test.
GameConfig::ParamGroupTypes s_selectedGroupForCohort = GameConfig::ParamGroupTypes::not_in_cohort_group;

using Json = nlohmann::json;
using PG = GameConfig::ParamGroupTypes;

// [Field walk] One list of every field, in document order, shared by the reader and the name list.

template <class V> void Grouped(V& v, const char* name, int& a, int& b, int& c, int& d) {
    // Visits four keys built from one name: "TutorEnabled" gives TutorEnabled, TutorEnabled_B,
    // TutorEnabled_C and TutorEnabled_D. The four references have the same type, so the compiler
    // accepts them in a wrong order; callers must pass plain, B, C, D.
    std::string n(name);
    v.Int(n, a);
    v.Int(n + "_B", b);
    v.Int(n + "_C", c);
    v.Int(n + "_D", d);
}

// Visited key by key and not through Grouped, because this record has no D variant. GetHintCount
// follows the same shape and gives cohort D the plain count.
template <class V> void VisitStartParams(GameConfig::StartParams& p, V& v) {
    v.Int("hintCount", p.hintCount);
    v.Int("hintCount_B", p.hintCount_B);
    v.Int("hintCount_C", p.hintCount_C);
}

// Every setting here has four variants, and all of them are tested together under
// ADStartShowOnLevelParams_group. A setting added here also needs its B field in HasAnyVariantB,
// or a document that varies only that setting would not offer the group.
template <class V> void VisitInterstitials(GameConfig::InterstitialsPrms& p, V& v) {
    Grouped(v, "ADStartShowOnLevel_PauseResumeRestart", p.ADStartShowOnLevel_PauseResumeRestart,
            p.ADStartShowOnLevel_PauseResumeRestart_B, p.ADStartShowOnLevel_PauseResumeRestart_C,
            p.ADStartShowOnLevel_PauseResumeRestart_D);
    Grouped(v, "ADStartShowOnLevel_GameNextLevel", p.ADStartShowOnLevel_GameNextLevel,
            p.ADStartShowOnLevel_GameNextLevel_B, p.ADStartShowOnLevel_GameNextLevel_C,
            p.ADStartShowOnLevel_GameNextLevel_D);
    Grouped(v, "ADStartShowOnLevel_GameRestart", p.ADStartShowOnLevel_GameRestart,
            p.ADStartShowOnLevel_GameRestart_B, p.ADStartShowOnLevel_GameRestart_C,
            p.ADStartShowOnLevel_GameRestart_D);
    Grouped(v, "ADStartShowOnLevel_StartLevelStart", p.ADStartShowOnLevel_StartLevelStart,
            p.ADStartShowOnLevel_StartLevelStart_B, p.ADStartShowOnLevel_StartLevelStart_C,
            p.ADStartShowOnLevel_StartLevelStart_D);
    Grouped(v, "AdShowInterval_Interstitial", p.AdShowInterval_Interstitial, p.AdShowInterval_Interstitial_B,
            p.AdShowInterval_Interstitial_C, p.AdShowInterval_Interstitial_D);
    Grouped(v, "BannerAdsShowAtLevel", p.BannerAdsShowAtLevel, p.BannerAdsShowAtLevel_B,
            p.BannerAdsShowAtLevel_C, p.BannerAdsShowAtLevel_D);
    Grouped(v, "InterstitialsStartShowAfterInstall_Hours", p.InterstitialsStartShowAfterInstall_Hours,
            p.InterstitialsStartShowAfterInstall_Hours_B, p.InterstitialsStartShowAfterInstall_Hours_C,
            p.InterstitialsStartShowAfterInstall_Hours_D);
    // The Temporary_ settings mirror the seven above them. The getters choose between the two sets
    // by their useTemporary argument and do not look at TemporaryParams_Active themselves, so the
    // caller decides when the temporary set is in force.
    Grouped(v, "Temporary_ADStartShowOnLevel_PauseResumeRestart",
            p.Temporary_ADStartShowOnLevel_PauseResumeRestart,
            p.Temporary_ADStartShowOnLevel_PauseResumeRestart_B,
            p.Temporary_ADStartShowOnLevel_PauseResumeRestart_C,
            p.Temporary_ADStartShowOnLevel_PauseResumeRestart_D);
    Grouped(v, "Temporary_ADStartShowOnLevel_GameNextLevel", p.Temporary_ADStartShowOnLevel_GameNextLevel,
            p.Temporary_ADStartShowOnLevel_GameNextLevel_B, p.Temporary_ADStartShowOnLevel_GameNextLevel_C,
            p.Temporary_ADStartShowOnLevel_GameNextLevel_D);
    Grouped(v, "Temporary_ADStartShowOnLevel_GameRestart", p.Temporary_ADStartShowOnLevel_GameRestart,
            p.Temporary_ADStartShowOnLevel_GameRestart_B, p.Temporary_ADStartShowOnLevel_GameRestart_C,
            p.Temporary_ADStartShowOnLevel_GameRestart_D);
    Grouped(v, "Temporary_ADStartShowOnLevel_StartLevelStart", p.Temporary_ADStartShowOnLevel_StartLevelStart,
            p.Temporary_ADStartShowOnLevel_StartLevelStart_B,
            p.Temporary_ADStartShowOnLevel_StartLevelStart_C,
            p.Temporary_ADStartShowOnLevel_StartLevelStart_D);
    Grouped(v, "Temporary_AdShowInterval_Interstitial", p.Temporary_AdShowInterval_Interstitial,
            p.Temporary_AdShowInterval_Interstitial_B, p.Temporary_AdShowInterval_Interstitial_C,
            p.Temporary_AdShowInterval_Interstitial_D);
    Grouped(v, "Temporary_BannerAdsShowAtLevel", p.Temporary_BannerAdsShowAtLevel,
            p.Temporary_BannerAdsShowAtLevel_B, p.Temporary_BannerAdsShowAtLevel_C,
            p.Temporary_BannerAdsShowAtLevel_D);
    Grouped(v, "Temporary_InterstitialsStartShowAfterInstall_Hours",
            p.Temporary_InterstitialsStartShowAfterInstall_Hours,
            p.Temporary_InterstitialsStartShowAfterInstall_Hours_B,
            p.Temporary_InterstitialsStartShowAfterInstall_Hours_C,
            p.Temporary_InterstitialsStartShowAfterInstall_Hours_D);
    Grouped(v, "TemporaryParams_Active", p.TemporaryParams_Active, p.TemporaryParams_Active_B,
            p.TemporaryParams_Active_C, p.TemporaryParams_Active_D);
    Grouped(v, "TemporaryParams_LiveHours", p.TemporaryParams_LiveHours, p.TemporaryParams_LiveHours_B,
            p.TemporaryParams_LiveHours_C, p.TemporaryParams_LiveHours_D);
}

template <class V> void VisitLock(GameConfig::LockGameIfNoInternetFeatureClass& p, V& v) {
    v.Int("Active", p.Active);
    v.Int("StartAfterSeconds", p.StartAfterSeconds);
    v.Int("AvailableLevelsCountPerSession", p.AvailableLevelsCountPerSession);
}

// A visitor must offer Int, Float, String, IntList, RewardList and Nested. A new field needs its
// line here to be both read from the document and listed by FieldNames; without it the field
// silently keeps its default. The order of the lines is the order of the names in FieldNames but
// has no effect on reading, since the reader looks keys up by name.
template <class V> void VisitConfig(GameConfig& c, V& v) {
    Grouped(v, "RatePopupShowLevel", c.RatePopupShowLevel, c.RatePopupShowLevel_B, c.RatePopupShowLevel_C,
            c.RatePopupShowLevel_D);
    Grouped(v, "RatePopupShowInFirstSession", c.RatePopupShowInFirstSession, c.RatePopupShowInFirstSession_B,
            c.RatePopupShowInFirstSession_C, c.RatePopupShowInFirstSession_D);
    Grouped(v, "RatePopupShowAfterWinCntForSession", c.RatePopupShowAfterWinCntForSession,
            c.RatePopupShowAfterWinCntForSession_B, c.RatePopupShowAfterWinCntForSession_C,
            c.RatePopupShowAfterWinCntForSession_D);
    Grouped(v, "AdShowIntervalInterstitialByRewarded", c.AdShowIntervalInterstitialByRewarded,
            c.AdShowIntervalInterstitialByRewarded_B, c.AdShowIntervalInterstitialByRewarded_C,
            c.AdShowIntervalInterstitialByRewarded_D);
    Grouped(v, "TutorEnabled", c.TutorEnabled, c.TutorEnabled_B, c.TutorEnabled_C, c.TutorEnabled_D);
    Grouped(v, "LevelsConfig", c.LevelsConfig, c.LevelsConfig_B, c.LevelsConfig_C, c.LevelsConfig_D);
    Grouped(v, "GDPRPopupShowOnFinishLevel1", c.GDPRPopupShowOnFinishLevel1, c.GDPRPopupShowOnFinishLevel1_B,
            c.GDPRPopupShowOnFinishLevel1_C, c.GDPRPopupShowOnFinishLevel1_D);
    Grouped(v, "ATTContextScreenEnabled", c.ATTContextScreenEnabled, c.ATTContextScreenEnabled_B,
            c.ATTContextScreenEnabled_C, c.ATTContextScreenEnabled_D);
    Grouped(v, "TutorLevel1_StupidPlayerInterval", c.TutorLevel1_StupidPlayerInterval,
            c.TutorLevel1_StupidPlayerInterval_B, c.TutorLevel1_StupidPlayerInterval_C,
            c.TutorLevel1_StupidPlayerInterval_D);
    Grouped(v, "SavesDisabled", c.SavesDisabled, c.SavesDisabled_B, c.SavesDisabled_C, c.SavesDisabled_D);
    Grouped(v, "HintForInAppOrAdsLogic", c.HintForInAppOrAdsLogic, c.HintForInAppOrAdsLogic_B,
            c.HintForInAppOrAdsLogic_C, c.HintForInAppOrAdsLogic_D);
    // From here to the nested records the settings have one value each and do not depend on the
    // cohort.
    v.Int("CohortAllTypes_UsersPercentage", c.CohortAllTypes_UsersPercentage);
    v.Int("CohortMainParamsCount", c.CohortMainParamsCount);
    v.Int("DefaultTheme", c.DefaultTheme);
    v.Int("VibroSuccessMSec", c.VibroSuccessMSec);
    v.Int("ConfigVersion", c.ConfigVersion);
    v.Int("MaxLoopLevel", c.MaxLoopLevel);
    v.Int("SoundsAndMusicActive", c.SoundsAndMusicActive);
    v.Int("NoAdsBtnInOptions", c.NoAdsBtnInOptions);
    v.Int("CursorAddY", c.CursorAddY);
    v.Float("ItemsMatchMinDist", c.ItemsMatchMinDist);
    v.Float("ItemsMatchMaxSpeed", c.ItemsMatchMaxSpeed);
    v.Int("HideSketchesForFoundedItems", c.HideSketchesForFoundedItems);
    v.Int("VibroActive", c.VibroActive);
    v.Int("RateUsPopupLogic", c.RateUsPopupLogic);
    v.Int("CompletedLevelPlayOptionsActive", c.CompletedLevelPlayOptionsActive);
    v.Int("NoAdsInGameBtn_Active", c.NoAdsInGameBtn_Active);
    v.Int("NoAdsInGameBtn_StartOnLevel", c.NoAdsInGameBtn_StartOnLevel);
    v.Int("InGameInterstitial_Enabled", c.InGameInterstitial_Enabled);
    v.Int("InGameInterstitial_StartOnLevel", c.InGameInterstitial_StartOnLevel);
    v.Int("InGameInterstitial_SecsInterval", c.InGameInterstitial_SecsInterval);
    v.Int("InGameInterstitial_Count_ads_cnt_mode0", c.InGameInterstitial_Count_ads_cnt_mode0);
    v.Int("InGameInterstitial_Count_ads_cnt_mode1", c.InGameInterstitial_Count_ads_cnt_mode1);
    v.Int("InGameInterstitial_Count_ads_cnt_mode2", c.InGameInterstitial_Count_ads_cnt_mode2);
    v.Int("InGameInterstitial_Count_ads_cnt_mode3", c.InGameInterstitial_Count_ads_cnt_mode3);
    v.Int("InGameInterstitial_Count_ads_cnt_mode4", c.InGameInterstitial_Count_ads_cnt_mode4);
    v.Int("InGameInterstitial_Count_levelSprites_max_mode0",
          c.InGameInterstitial_Count_levelSprites_max_mode0);
    v.Int("InGameInterstitial_Count_levelSprites_max_mode1",
          c.InGameInterstitial_Count_levelSprites_max_mode1);
    v.Int("InGameInterstitial_Count_levelSprites_max_mode2",
          c.InGameInterstitial_Count_levelSprites_max_mode2);
    v.Int("InGameInterstitial_Count_levelSprites_max_mode3",
          c.InGameInterstitial_Count_levelSprites_max_mode3);
    v.Int("InGameInterstitial_Count_levelSprites_max_mode4",
          c.InGameInterstitial_Count_levelSprites_max_mode4);
    v.Int("DLC_Active", c.DLC_Active);
    v.Int("DLC_ScenesBeginLoadAtLevel", c.DLC_ScenesBeginLoadAtLevel);
    v.Int("DLC_PreviewsBeginLoadAtLevel", c.DLC_PreviewsBeginLoadAtLevel);
    v.Int("DLC_ScenesToCache", c.DLC_ScenesToCache);
    v.Int("DLC_PreviewsToCache", c.DLC_PreviewsToCache);
    v.Int("RemoveAdsPopup_Active", c.RemoveAdsPopup_Active);
    // Keys are matched by exact spelling, and this one and the next have "popup" in lower case
    // while their neighbours have "Popup". Changing the string without changing the document would
    // leave the default in place.
    v.Int("RemoveAdspopup_StartAutoShowOnLevel", c.RemoveAdspopup_StartAutoShowOnLevel);
    v.Int("RemoveAdspopup_AutoShowLevelCountForSession", c.RemoveAdspopup_AutoShowLevelCountForSession);
    v.Int("RemoveAdsPopup_RewardWatchCount", c.RemoveAdsPopup_RewardWatchCount);
    v.Int("RemoveAdsPopup_RewardWatchTimerSecs", c.RemoveAdsPopup_RewardWatchTimerSecs);
    v.Int("HintForInApp_Autoshow", c.HintForInApp_Autoshow);
    v.Int("HintForInApp_Autoshow_StartOnLevel", c.HintForInApp_Autoshow_StartOnLevel);
    v.Int("LimitedBoostersForAdsDaily_BoosterHint", c.LimitedBoostersForAdsDaily_BoosterHint);
    v.Int("GamePlayHintOffer_Active", c.GamePlayHintOffer_Active);
    v.Int("GamePlayHintOffer_StartOnLevel", c.GamePlayHintOffer_StartOnLevel);
    v.Int("GamePlayHintOffer_StupidSecs", c.GamePlayHintOffer_StupidSecs);
    v.Int("GamePlayHintOffer_ProgressSecs", c.GamePlayHintOffer_ProgressSecs);
    v.Int("StartLevelStartSkippingAdsCount", c.StartLevelStartSkippingAdsCount);
    v.Int("IsStartInterstitialIntervalAtStartSession", c.IsStartInterstitialIntervalAtStartSession);
    v.Int("IsPlayTimeConnectedToIntervalInterstitial", c.IsPlayTimeConnectedToIntervalInterstitial);
    v.Int("AdShowIntervalInterstitial_PT_1", c.AdShowIntervalInterstitial_PT_1);
    v.Int("AdShowIntervalInterstitial_CD_1", c.AdShowIntervalInterstitial_CD_1);
    v.Int("AdShowIntervalInterstitial_PT_2", c.AdShowIntervalInterstitial_PT_2);
    v.Int("AdShowIntervalInterstitial_CD_2", c.AdShowIntervalInterstitial_CD_2);
    v.Int("AdShowIntervalInterstitial_PT_3", c.AdShowIntervalInterstitial_PT_3);
    v.Int("AdShowIntervalInterstitial_CD_3", c.AdShowIntervalInterstitial_CD_3);
    v.Int("AdShowIntervalInterstitial_CD_MAX", c.AdShowIntervalInterstitial_CD_MAX);
    v.Int("StartLevelBackAndSketchesAnimationType", c.StartLevelBackAndSketchesAnimationType);
    v.Int("StartLevelBorderAnimationType", c.StartLevelBorderAnimationType);
    v.Int("ExitLevelPopupEnabled", c.ExitLevelPopupEnabled);
    v.Int("ExitLevelPopupTimerSecs", c.ExitLevelPopupTimerSecs);
    v.Int("ExitLevelPopupSuccessMovesToEnable", c.ExitLevelPopupSuccessMovesToEnable);
    v.Int("Ads_AdaptiveBannerActive", c.Ads_AdaptiveBannerActive);
    v.Int("ShowPreloaderBeforeInterstitial", c.ShowPreloaderBeforeInterstitial);
    v.Float("ShowPreloaderBeforeInterstitial_DurationSecs", c.ShowPreloaderBeforeInterstitial_DurationSecs);
    v.Int("Interstitial_GameNextLevel_ShowBeforeNextBtn", c.Interstitial_GameNextLevel_ShowBeforeNextBtn);
    v.Int("NextLevelScreenV2_Active", c.NextLevelScreenV2_Active);
    v.Int("NextLevelScreenV2_IncludeAdditionalLevels", c.NextLevelScreenV2_IncludeAdditionalLevels);
    v.Int("UseNewBundlesStreamingAssetsPath", c.UseNewBundlesStreamingAssetsPath);
    v.Int("CrossPromo_Active", c.CrossPromo_Active);
    v.Int("CrossPromo_PauseScreenBtn_Active", c.CrossPromo_PauseScreenBtn_Active);
    v.Int("CrossPromo_PauseScreenBtn_ShowOnLevel", c.CrossPromo_PauseScreenBtn_ShowOnLevel);
    v.Int("CrossPromo_SettingsBanner_Active", c.CrossPromo_SettingsBanner_Active);
    v.Int("CrossPromo_RewardMode_Active", c.CrossPromo_RewardMode_Active);
    v.Int("CrossPromo_NextLevelLogic_Active", c.CrossPromo_NextLevelLogic_Active);
    v.Int("CrossPromo_NextLevelLogic_StartOnLevel", c.CrossPromo_NextLevelLogic_StartOnLevel);
    v.Int("DailyChallenges_Active", c.DailyChallenges_Active);
    v.String("DailyChallenges_StartDate", c.DailyChallenges_StartDate);
    v.IntList("DC_ChestDaysCounts", c.DC_ChestDaysCounts);
    v.Int("IsGoButtonToAllAtLibraryActive", c.IsGoButtonToAllAtLibraryActive);
    v.RewardList("DC_ChestRewards", c.DC_ChestRewards);
    v.Int("DailyChallengesBaseConfigsActive", c.DailyChallengesBaseConfigsActive);
    v.Int("DailyChallengesOldLevelsForAdEnabled", c.DailyChallengesOldLevelsForAdEnabled);
    v.Int("DailyQuestsBaseConfigsActive", c.DailyQuestsBaseConfigsActive);
    v.Int("AchievementsActive", c.AchievementsActive);
    v.Int("GDPRShowForAll", c.GDPRShowForAll);
    v.Int("UnlockRegularLevelsByAds_Active", c.UnlockRegularLevelsByAds_Active);
    v.Int("UnlockRareLevelsByAds_Active", c.UnlockRareLevelsByAds_Active);
    v.Int("DailyQuestsActive", c.DailyQuestsActive);
    v.Int("BannerRefreshIntervalSecs", c.BannerRefreshIntervalSecs);
    v.Int("ItemDynamicShift_Active", c.ItemDynamicShift_Active);
    v.Float("ItemDynamicShift_YMultiplier", c.ItemDynamicShift_YMultiplier);
    v.Float("ItemDynamicShift_XMultiplier", c.ItemDynamicShift_XMultiplier);
    v.Int("FaceBookAdRevenueBufferCount", c.FaceBookAdRevenueBufferCount);
    v.Int("AllowEnterLevelOnUnlockAnimation", c.AllowEnterLevelOnUnlockAnimation);
    v.Int("IsQuitAtFirstTutorialLevelLocked", c.IsQuitAtFirstTutorialLevelLocked);
    // The nested records come through callbacks, so each visitor can set up its own context before
    // the inner fields are visited and restore it afterwards: the reader moves to the inner
    // object, the collector extends its prefix.
    v.Nested("ParamsOnStart", [&] { VisitStartParams(c.ParamsOnStart, v); });
    v.Nested("InterstitialsParams", [&] { VisitInterstitials(c.InterstitialsParams, v); });
    v.Nested("LockGameIfNoInternetFeature", [&] { VisitLock(c.LockGameIfNoInternetFeature, v); });
}

// [Reader] Absent keys keep their defaults; a value of the wrong kind is logged and keeps the default, so
// one mistyped value never costs the whole document.
class JsonReader {
public:
    // Keeps pointers into the parsed document, so the document must outlive the reader. The root
    // goes on the stack first and each later push is matched by a pop, which keeps back() valid in
    // Find.
    explicit JsonReader(const Json& root) { m_stack.push_back(&root); }

    void Int(const std::string& name, int& out) {
        const Json* j = Find(name);
        if (!j) {
            return;
        }
        // ToInt writes to out only when it succeeds, so a refused value leaves the field's default
        // untouched.
        if (!ToInt(*j, out)) {
            Ignored(name, "an integer");
        }
    }
    void Float(const std::string& name, float& out) {
        const Json* j = Find(name);
        if (!j) {
            return;
        }
        // Whole numbers are accepted too: 2 is read as 2.0. A number written as text, such as
        // "2.0", is refused.
        if (j->is_number()) {
            out = j->get<float>();
        } else {
            Ignored(name, "a number");
        }
    }
    void String(const std::string& name, std::string& out) {
        const Json* j = Find(name);
        if (!j) {
            return;
        }
        if (j->is_string()) {
            out = j->get<std::string>();
        } else {
            Ignored(name, "a text");
        }
    }
    // An array replaces the default list as a whole and is not merged with it, so an empty array
    // gives an empty list. Elements that are no integers are dropped: [3, "x", 7] becomes {3, 7},
    // which moves 7 from the third place to the second.
    void IntList(const std::string& name, std::vector<int>& out) {
        const Json* j = Find(name);
        if (!j) {
            return;
        }
        if (!j->is_array()) {
            Ignored(name, "an array");
            return;
        }
        // Collected apart from out, so that the defaults do not mix with the values read.
        std::vector<int> list;
        for (const Json& e : *j) {
            int v = 0;
            if (ToInt(e, v)) {
                list.push_back(v);
            } else {
                Ignored(name + "[]", "an integer");
            }
        }
        out = std::move(list);
    }
    // Works like IntList, with an object for each element. An element that is not an object is
    // skipped, but an object lacking a key still adds an entry, with the default of
    // DCChestRewardData for that key.
    void RewardList(const std::string& name, std::vector<GameConfig::DCChestRewardData>& out) {
        const Json* j = Find(name);
        if (!j) {
            return;
        }
        if (!j->is_array()) {
            Ignored(name, "an array");
            return;
        }
        std::vector<GameConfig::DCChestRewardData> list;
        for (const Json& e : *j) {
            if (!e.is_object()) {
                Ignored(name + "[]", "an object");
                continue;
            }
            GameConfig::DCChestRewardData d;
            // With the element on top of the stack, the two Int calls look their keys up in it and
            // not in the surrounding document. The pop must come before the next element or any
            // later field is read.
            m_stack.push_back(&e);
            Int("reward_type", d.reward_type);
            Int("reward_count", d.reward_count);
            m_stack.pop_back();
            list.push_back(d);
        }
        out = std::move(list);
    }
    // Makes the inner object the place where Find looks while visit runs, then goes back to the
    // outer one.
    void Nested(const std::string& name, const std::function<void()>& visit) {
        const Json* j = Find(name);
        if (j && !j->is_object()) {
            Ignored(name, "an object");
            // A value of the wrong kind is treated as absent from here on. That gives one warning
            // for the record and none for its fields, because Find returns null for each of them.
            j = nullptr;
        }
        m_stack.push_back(j); // absent: the nested record keeps its defaults
        visit();
        m_stack.pop_back();
    }

private:
    // Looks only in the innermost object, never in the outer ones, so "Active" inside
    // LockGameIfNoInternetFeature cannot pick up a key of the same name at the root.
    const Json* Find(const std::string& name) const {
        const Json* cur = m_stack.back();
        if (!cur) {
            return nullptr;
        }
        auto it = cur->find(name);
        // An explicit null counts as an absent key: the default stays and no warning is logged.
        if (it == cur->end() || it->is_null()) {
            return nullptr;
        }
        return &*it;
    }
    // Accepts numbers that fit an int after dropping any fraction. Booleans and texts are refused,
    // so an on/off setting has to be written as 1 or 0; true would be logged and ignored.
    static bool ToInt(const Json& j, int& out) {
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            // An unsigned value above INT64_MAX does not fit v and must be caught by its own type.
            // 18446744073709551615 would otherwise appear in v as -1 and pass the range check
            // below.
            if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
                return false;
            }
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                return false;
            }
            out = static_cast<int>(v);
            return true;
        }
        // Covers integers written with a decimal point, such as 5.0.
        if (j.is_number_float()) {
            double d = j.get<double>();
            // The range is checked before the cast, because casting a double outside the range of
            // int is undefined behaviour in C++. The finite check also stops NaN, for which both
            // comparisons would be false.
            if (!std::isfinite(d) || d < std::numeric_limits<int>::min() ||
                d > std::numeric_limits<int>::max()) {
                return false;
            }
            // The cast cuts toward zero and does not round: 2.9 becomes 2 and -2.9 becomes -2.
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }
    // The name is logged without its enclosing record, so a bad LockGameIfNoInternetFeature.Active
    // is reported as just "Active".
    static void Ignored(const std::string& name, const char* expected) {
        engine::Log::Warning(
            engine::Format("[GameConfig::CreateFromJSON] {0} is not {1}; the default stays", name, expected));
    }

    // The innermost object is last. A null entry stands for a nested record that is absent or of
    // the wrong kind.
    std::vector<const Json*> m_stack;
};

// Goes through the same walk as JsonReader but only notes the names. The field references are
// ignored, so the object being walked is left unchanged.
class NameCollector {
public:
    std::vector<std::string> names;

    void Int(const std::string& name, int&) { Add(name); }
    void Float(const std::string& name, float&) { Add(name); }
    void String(const std::string& name, std::string&) { Add(name); }
    void IntList(const std::string& name, std::vector<int>&) { Add(name); }
    void RewardList(const std::string& name, std::vector<GameConfig::DCChestRewardData>&) { Add(name); }
    // Inner names get a dotted path: hintCount inside ParamsOnStart is listed as
    // "ParamsOnStart.hintCount". The record itself adds no name of its own. The earlier prefix is
    // put back afterwards, so the fields that follow are not listed under this record.
    void Nested(const std::string& name, const std::function<void()>& visit) {
        std::string saved = m_prefix;
        m_prefix += name + ".";
        visit();
        m_prefix = saved;
    }

private:
    void Add(const std::string& name) { names.push_back(m_prefix + name); }
    std::string m_prefix;
};

} // namespace

// [GameConfig]

std::unique_ptr<GameConfig> GameConfig::LoadConfig() {
    // A missing resource and an empty one both become an empty text here and lead to the same null
    // result.
    std::string text = engine::Resources::LoadText(kConfigResourcePath).value_or("");
    // Line breaks between JSON tokens have no meaning and cannot stand raw inside a valid JSON
    // string, so removing them does not change the values of a valid document. A text made only of
    // line feeds becomes empty and is caught below.
    std::erase(text, '\n');
    engine::Log::Info("got GameConfig.json:" + text);
    if (text.empty()) {
        return nullptr;
    }
    return CreateFromJSON(text);
}

// Each call reads the resource again and hands over a new object that the caller owns, or null
// when nothing could be read. DefaultConfig is the one that keeps its result.
std::unique_ptr<GameConfig> GameConfig::LoadDefaultConfig() {
    return LoadConfig();
}

// Loads on first use and then returns the same object. A failed load stores nothing, so this call
// returns null and the next one tries again. The pointer is still owned here; callers must not
// delete it, and ResetForTests invalidates it.
GameConfig* GameConfig::DefaultConfig() {
    if (!s_defConfig) {
        s_defConfig = LoadConfig();
    }
    return s_defConfig.get();
}

// Gives null only when the text is not JSON or its top level is not an object. An empty object {}
// is accepted and gives a configuration made of defaults alone.
std::unique_ptr<GameConfig> GameConfig::CreateFromJSON(std::string_view text) {
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // which the next check handles.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error(kWrongFormatLine);
        return nullptr;
    }
    auto config = std::make_unique<GameConfig>();
    JsonReader reader(doc);
    VisitConfig(*config, reader);
    return config;
}

std::vector<std::string> GameConfig::FieldNames() {
    // The walk needs an object to take references from; its values play no part in the result. A
    // list such as DC_ChestRewards adds only its own name, not those of its elements' fields.
    GameConfig scratch;
    NameCollector collector;
    VisitConfig(scratch, collector);
    return collector.names;
}

void GameConfig::SetParamsGroupForCohort(ParamGroupTypes group) {
    s_selectedGroupForCohort = group;
}

GameConfig::ParamGroupTypes GameConfig::SelectedGroupForCohort() {
    return s_selectedGroupForCohort;
}

// The number is the enum value, so B, C and D are 0, 1 and 2, and A is 100. Zero is therefore a
// real cohort and must not be taken for "none".
int GameConfig::CurrentCohortNumber() {
    return static_cast<int>(GlobalGameData::CurrentCohortType());
}

// -1 in a variant means "not set" and falls back to the plain value. With a = 5, a chosen variant
// of -1 gives 5, while a chosen 0 stays 0 because it is a real setting. Only -1 is treated this
// way; any other negative number is returned as it is.
int GameConfig::GetInt(ParamGroupTypes group, int a, int b, int c, int d) {
    int v = GetValue<int>(group, a, b, c, d);
    return v == -1 ? a : v;
}

// Lists the groups this configuration offers for a cohort draw. Only the B value decides: a group
// with values for C or D but a negative B is left out. The hint group comes first, then the
// interstitial group, then the table in its written order, so the same document always gives the
// same list.
std::vector<GameConfig::ParamGroupTypes> GameConfig::GetAvailableParamGroups() const {
    std::vector<ParamGroupTypes> groups;
    if (ParamsOnStart.hintCount_B >= 0) {
        groups.push_back(PG::ParamsOnStart_group);
    }
    if (InterstitialsParams.HasAnyVariantB()) {
        groups.push_back(PG::ADStartShowOnLevelParams_group);
    }
    const std::pair<PG, int> rest[] = {
        {PG::RatePopupShowLevel_group, RatePopupShowLevel_B},
        {PG::RatePopupShowInFirstSession_group, RatePopupShowInFirstSession_B},
        {PG::TutorEnabled_group, TutorEnabled_B},
        {PG::LevelsConfig_group, LevelsConfig_B},
        {PG::GDPRPopupShowOnFinishLevel1_group, GDPRPopupShowOnFinishLevel1_B},
        {PG::AdShowIntervalInterstitialByRewarded_group, AdShowIntervalInterstitialByRewarded_B},
        {PG::ATTContextScreenEnabled_group, ATTContextScreenEnabled_B},
        {PG::TutorLevel1_StupidPlayerInterval_group, TutorLevel1_StupidPlayerInterval_B},
        {PG::SavesDisabled_group, SavesDisabled_B},
        {PG::RatePopupShowAfterWinCntForSession_group, RatePopupShowAfterWinCntForSession_B},
        {PG::HintForInAppOrAdsLogic_group, HintForInAppOrAdsLogic_B},
    };
    for (auto& [group, b] : rest) {
        // Zero counts as set: SavesDisabled_B = 0 offers the group, SavesDisabled_B = -1 does not.
        if (b >= 0) {
            groups.push_back(group);
        }
    }
    // The result is never empty, so a caller can pick an element without checking the size first.
    if (groups.empty()) {
        groups.push_back(PG::not_in_cohort_group);
    }
    return groups;
}

int GameConfig::GetRatePopupShowInFirstSession() const {
    return GetInt(PG::RatePopupShowInFirstSession_group, RatePopupShowInFirstSession,
                  RatePopupShowInFirstSession_B, RatePopupShowInFirstSession_C,
                  RatePopupShowInFirstSession_D);
}

// Only 1 means on. Any other result, 2 included, reads as false.
bool GameConfig::GetLevelsConfig() const {
    return GetInt(PG::LevelsConfig_group, LevelsConfig, LevelsConfig_B, LevelsConfig_C, LevelsConfig_D) == 1;
}

int GameConfig::GetAdShowIntervalInterstitialByRewarded() const {
    return GetInt(PG::AdShowIntervalInterstitialByRewarded_group, AdShowIntervalInterstitialByRewarded,
                  AdShowIntervalInterstitialByRewarded_B, AdShowIntervalInterstitialByRewarded_C,
                  AdShowIntervalInterstitialByRewarded_D);
}

int GameConfig::GetTutorLevel1_StupidPlayerInterval() const {
    return GetInt(PG::TutorLevel1_StupidPlayerInterval_group, TutorLevel1_StupidPlayerInterval,
                  TutorLevel1_StupidPlayerInterval_B, TutorLevel1_StupidPlayerInterval_C,
                  TutorLevel1_StupidPlayerInterval_D);
}

// The fallback to the plain value happens before the comparison: with SavesDisabled = 1, a chosen
// variant of -1 still gives true, while a chosen 0 gives false.
bool GameConfig::GetSavesDisabled() const {
    return GetInt(PG::SavesDisabled_group, SavesDisabled, SavesDisabled_B, SavesDisabled_C,
                  SavesDisabled_D) == 1;
}

int GameConfig::GetRatePopupShowAfterWinCntForSession() const {
    return GetInt(PG::RatePopupShowAfterWinCntForSession_group, RatePopupShowAfterWinCntForSession,
                  RatePopupShowAfterWinCntForSession_B, RatePopupShowAfterWinCntForSession_C,
                  RatePopupShowAfterWinCntForSession_D);
}

int GameConfig::GetHintForInAppOrAdsLogic() const {
    return GetInt(PG::HintForInAppOrAdsLogic_group, HintForInAppOrAdsLogic, HintForInAppOrAdsLogic_B,
                  HintForInAppOrAdsLogic_C, HintForInAppOrAdsLogic_D);
}

// Clears only the statics of this class. The cohort itself is held elsewhere and keeps its value.
void GameConfig::ResetForTests() {
    s_defConfig.reset();
    s_selectedGroupForCohort = PG::not_in_cohort_group;
}

// [StartParams]

int GameConfig::StartParams::GetHintCount() const {
    // Variants count only while this group is the selected one; otherwise every cohort gets the
    // plain count.
    if (SelectedGroupForCohort() != PG::ParamsOnStart_group) {
        return hintCount;
    }
    // Starting from the plain count covers the cohorts without a case: A, D and the unnamed values
    // from 3 up. With hintCount 3, hintCount_B 5 and hintCount_C -1, cohort B gets 5, cohort C
    // falls back to 3 at the return, and D gets 3 as well.
    int v = hintCount;
    switch (static_cast<CohortTypes>(CurrentCohortNumber())) {
    case CohortTypes::C:
        v = hintCount_C;
        break;
    case CohortTypes::B:
        v = hintCount_B;
        break;
    default:
        break;
    }
    return v == -1 ? hintCount : v;
}

// [InterstitialsPrms]

namespace {
// Ties all interstitial getters to one group, so their variants switch together and never one
// setting at a time.
int Group2(int a, int b, int c, int d) {
    return GameConfig::GetInt(PG::ADStartShowOnLevelParams_group, a, b, c, d);
}
} // namespace

// Builds the three variant names from the plain one, so a getter cannot mix the variants of two
// settings. It works only inside a member of the record, where those names are fields, and is
// undefined again after the last getter.
#define QM_GROUP2(field) Group2(field, field##_B, field##_C, field##_D)

// The temporary value goes through the same cohort choice as the plain one. If its chosen variant
// is -1, it falls back to the plain temporary value and not to the permanent setting. The six
// getters after this one follow the same pattern.
int GameConfig::InterstitialsPrms::GetADStartShowOnLevel_PauseResumeRestart(bool useTemporary) const {
    return useTemporary ? GetTemporaryADStartShowOnLevel_PauseResumeRestart()
                        : QM_GROUP2(ADStartShowOnLevel_PauseResumeRestart);
}
int GameConfig::InterstitialsPrms::GetADStartShowOnLevel_GameNextLevel(bool useTemporary) const {
    return useTemporary ? GetTemporaryADStartShowOnLevel_GameNextLevel()
                        : QM_GROUP2(ADStartShowOnLevel_GameNextLevel);
}
int GameConfig::InterstitialsPrms::GetADStartShowOnLevel_StartLevelStart(bool useTemporary) const {
    return useTemporary ? GetTemporaryADStartShowOnLevel_StartLevelStart()
                        : QM_GROUP2(ADStartShowOnLevel_StartLevelStart);
}
int GameConfig::InterstitialsPrms::GetADStartShowOnLevel_GameRestart(bool useTemporary) const {
    return useTemporary ? GetTemporaryADStartShowOnLevel_GameRestart()
                        : QM_GROUP2(ADStartShowOnLevel_GameRestart);
}
int GameConfig::InterstitialsPrms::GetAdShowInterval_Interstitial(bool useTemporary) const {
    return useTemporary ? GetTemporaryAdShowInterval_Interstitial() : QM_GROUP2(AdShowInterval_Interstitial);
}
int GameConfig::InterstitialsPrms::GetBannerAdsShowAtLevel(bool useTemporary) const {
    return useTemporary ? GetTemporaryBannerAdsShowAtLevel() : QM_GROUP2(BannerAdsShowAtLevel);
}
int GameConfig::InterstitialsPrms::GetInterstitialsStartShowAfterInstall_Hours(bool useTemporary) const {
    return useTemporary ? GetTemporaryInterstitialsStartShowAfterInstall_Hours()
                        : QM_GROUP2(InterstitialsStartShowAfterInstall_Hours);
}
int GameConfig::InterstitialsPrms::GetTemporaryADStartShowOnLevel_PauseResumeRestart() const {
    return QM_GROUP2(Temporary_ADStartShowOnLevel_PauseResumeRestart);
}
int GameConfig::InterstitialsPrms::GetTemporaryADStartShowOnLevel_GameNextLevel() const {
    return QM_GROUP2(Temporary_ADStartShowOnLevel_GameNextLevel);
}
int GameConfig::InterstitialsPrms::GetTemporaryADStartShowOnLevel_StartLevelStart() const {
    return QM_GROUP2(Temporary_ADStartShowOnLevel_StartLevelStart);
}
int GameConfig::InterstitialsPrms::GetTemporaryADStartShowOnLevel_GameRestart() const {
    return QM_GROUP2(Temporary_ADStartShowOnLevel_GameRestart);
}
int GameConfig::InterstitialsPrms::GetTemporaryAdShowInterval_Interstitial() const {
    return QM_GROUP2(Temporary_AdShowInterval_Interstitial);
}
int GameConfig::InterstitialsPrms::GetTemporaryBannerAdsShowAtLevel() const {
    return QM_GROUP2(Temporary_BannerAdsShowAtLevel);
}
int GameConfig::InterstitialsPrms::GetTemporaryInterstitialsStartShowAfterInstall_Hours() const {
    return QM_GROUP2(Temporary_InterstitialsStartShowAfterInstall_Hours);
}
// Gives the number as configured and does not turn it into a yes or no; its meaning is left to the
// caller.
int GameConfig::InterstitialsPrms::GetTemporaryParams_Active() const {
    return QM_GROUP2(TemporaryParams_Active);
}
int GameConfig::InterstitialsPrms::GetTemporaryParams_LiveHours() const {
    return QM_GROUP2(TemporaryParams_LiveHours);
}

#undef QM_GROUP2

// Tells GetAvailableParamGroups whether the interstitial group is worth offering. One B value of 0
// or more among the sixteen is enough, and the temporary settings count as much as the permanent
// ones. BannerAdsShowAtLevel_B and AdShowInterval_Interstitial_B are part of this check, so
// setting either offers ADStartShowOnLevelParams_group and not a group of its own.
bool GameConfig::InterstitialsPrms::HasAnyVariantB() const {
    const int variants[] = {ADStartShowOnLevel_PauseResumeRestart_B,
                            ADStartShowOnLevel_GameNextLevel_B,
                            ADStartShowOnLevel_GameRestart_B,
                            ADStartShowOnLevel_StartLevelStart_B,
                            AdShowInterval_Interstitial_B,
                            BannerAdsShowAtLevel_B,
                            InterstitialsStartShowAfterInstall_Hours_B,
                            Temporary_ADStartShowOnLevel_PauseResumeRestart_B,
                            Temporary_ADStartShowOnLevel_GameNextLevel_B,
                            Temporary_ADStartShowOnLevel_GameRestart_B,
                            Temporary_ADStartShowOnLevel_StartLevelStart_B,
                            Temporary_AdShowInterval_Interstitial_B,
                            Temporary_BannerAdsShowAtLevel_B,
                            Temporary_InterstitialsStartShowAfterInstall_Hours_B,
                            TemporaryParams_Active_B,
                            TemporaryParams_LiveHours_B};
    for (int v : variants) {
        if (v >= 0) {
            return true;
        }
    }
    return false;
}

// The texts repeat the enumerator names exactly. There is no default case, so a compiler that
// checks switches over enums can point out a new group that has no name here.
std::string ToString(GameConfig::ParamGroupTypes group) {
    switch (group) {
    case PG::not_in_cohort_group:
        return "not_in_cohort_group";
    case PG::ParamsOnStart_group:
        return "ParamsOnStart_group";
    case PG::ADStartShowOnLevelParams_group:
        return "ADStartShowOnLevelParams_group";
    case PG::RatePopupShowLevel_group:
        return "RatePopupShowLevel_group";
    case PG::RatePopupShowInFirstSession_group:
        return "RatePopupShowInFirstSession_group";
    case PG::AdShowIntervalInterstitial_group:
        return "AdShowIntervalInterstitial_group";
    case PG::BannerAdsShowAtLevel_group:
        return "BannerAdsShowAtLevel_group";
    case PG::TutorEnabled_group:
        return "TutorEnabled_group";
    case PG::LevelsConfig_group:
        return "LevelsConfig_group";
    case PG::GDPRPopupShowOnFinishLevel1_group:
        return "GDPRPopupShowOnFinishLevel1_group";
    case PG::AdShowIntervalInterstitialByRewarded_group:
        return "AdShowIntervalInterstitialByRewarded_group";
    case PG::ATTContextScreenEnabled_group:
        return "ATTContextScreenEnabled_group";
    case PG::TutorLevel1_StupidPlayerInterval_group:
        return "TutorLevel1_StupidPlayerInterval_group";
    case PG::SavesDisabled_group:
        return "SavesDisabled_group";
    case PG::RatePopupShowAfterWinCntForSession_group:
        return "RatePopupShowAfterWinCntForSession_group";
    case PG::HintForInAppOrAdsLogic_group:
        return "HintForInAppOrAdsLogic_group";
    }
    // Reached only by a number that matches no enumerator; it is written in decimal, so the result
    // is never empty.
    return std::to_string(static_cast<int>(group));
}
