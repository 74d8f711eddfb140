/*
 * Checks the getters of GlobalGameData that turn raw configuration numbers into switches,
 * enumerations, dates and limits. Each test writes fields of one configuration record owned by the
 * fixture, then reads them back through the static getters, which look at that record on every
 * call. Some answers also depend on saved values, the achieved level, the cohort group or the test
 * clock, and these have to be set before the getter is called.
 */
#include <limits>

#include "GameDataFixture.h"
#include "core/state/CohortAssignment.h"

using namespace gamedatatest;
using PG = GameConfig::ParamGroupTypes;

namespace {

class RemoteTunablesTest : public GameDataTest {
protected:
    // Hands over the address of the fixture's own record holder, so later writes through Cfg()
    // reach the getters without another call.
    RemoteTunablesTest() { GlobalGameData::SetConfigManager(&m_configs); }
    GameConfig& Cfg() { return m_configs.config; }
    // Writes the date straight into the saves as its tick count in decimal text, which lets a test
    // choose the install moment freely.
    void SetInstallDate(engine::DateTime utc) {
        Saves::SetString("savedata_install_date", engine::ToText(static_cast<long long>(utc.Ticks())));
    }

    FakeConfigs m_configs;
};

TEST_F(RemoteTunablesTest, SwitchesAreOnOnlyAtExactlyOneExceptTheTwoNonZeroOnes) {
    struct Case {
        int value;
        bool exactOne;
        bool nonZero;
    };
    // 2 and -1 are the telling rows: they separate a test for exactly 1 from a test for anything
    // but 0, which agree on 0 and 1.
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, false, true}, {-1, false, true}};
    for (const Case& c : cases) {
        Cfg().DLC_Active = c.value;
        Cfg().CrossPromo_Active = c.value;
        Cfg().DailyQuestsBaseConfigsActive = c.value;
        Cfg().ItemDynamicShift_Active = c.value;
        Cfg().VibroActive = c.value;
        Cfg().IsStartInterstitialIntervalAtStartSession = c.value;
        Cfg().IsPlayTimeConnectedToIntervalInterstitial = c.value;
        EXPECT_EQ(GlobalGameData::DLC_Active(), c.exactOne) << c.value;
        EXPECT_EQ(GlobalGameData::CrossPromo_Active(), c.exactOne) << c.value;
        EXPECT_EQ(GlobalGameData::IsDailyQuestsBaseConfigsActive(), c.exactOne) << c.value;
        EXPECT_EQ(GlobalGameData::ItemDynamicShift_Active(), c.exactOne) << c.value;
        EXPECT_EQ(GlobalGameData::VibroActive(), c.exactOne) << c.value;
        EXPECT_EQ(GlobalGameData::IsStartInterstitialIntervalAtStartSession(), c.nonZero) << c.value;
        EXPECT_EQ(GlobalGameData::IsPlayTimeConnectedToIntervalInterstitial(), c.nonZero) << c.value;
    }
}

TEST_F(RemoteTunablesTest, GroupedGettersFollowTheSelectedGroupOnly) {
    Cfg().SavesDisabled = 0;
    Cfg().SavesDisabled_C = 1;
    Cfg().HintForInAppOrAdsLogic = 0;
    Cfg().HintForInAppOrAdsLogic_C = 4;
    Cfg().LevelsConfig_C = 1;
    // Both keys are saved before InitializeCohort, which takes the cohort and the group from them.
    // With SavesDisabled_group selected, SavesDisabled reads its _C value 1, while the hint logic
    // keeps its base value 0 although its _C value is 4.
    Saves::SetInt(CohortAssignment::kCohortTypeKey, 1);
    Saves::SetInt(CohortAssignment::kSelectedGroupKey, static_cast<int>(PG::SavesDisabled_group));
    GlobalGameData::InitializeCohort(false);
    EXPECT_TRUE(GlobalGameData::SavesDisabled(LevelTypes::Regular));
    EXPECT_EQ(GlobalGameData::HintForInAppOrAdsLogic(), quillmoor::ads::HintForInAppOrAdsLogicTypes::Standard)
        << "not the selected group";
    // LevelsConfig_C is 1, yet the answer is false because another group is selected.
    EXPECT_FALSE(GlobalGameData::LevelsConfigCohortEnabled());

    // Changed after the cohort was set up and still seen: the group choice is kept, but the value
    // is read anew.
    Cfg().SavesDisabled_C = 2;
    EXPECT_FALSE(GlobalGameData::SavesDisabled(LevelTypes::Regular)) << "only 1 counts";
}

TEST_F(RemoteTunablesTest, TemporaryInterstitialParamsApplyUntilInstallPlusLiveHours) {
    // Each pair gets two different numbers, so a getter that reads the wrong half, or the field of
    // a neighbour, gives itself away.
    auto& ip = Cfg().InterstitialsParams;
    ip.TemporaryParams_Active = 1;
    ip.TemporaryParams_LiveHours = 48;
    ip.ADStartShowOnLevel_PauseResumeRestart = 4;
    ip.Temporary_ADStartShowOnLevel_PauseResumeRestart = 8;
    ip.ADStartShowOnLevel_GameNextLevel = 3;
    ip.Temporary_ADStartShowOnLevel_GameNextLevel = 7;
    ip.ADStartShowOnLevel_GameRestart = 2;
    ip.Temporary_ADStartShowOnLevel_GameRestart = 6;
    ip.ADStartShowOnLevel_StartLevelStart = 5;
    ip.Temporary_ADStartShowOnLevel_StartLevelStart = 9;
    ip.AdShowInterval_Interstitial = 60;
    ip.Temporary_AdShowInterval_Interstitial = 120;
    ip.BannerAdsShowAtLevel = 1;
    ip.Temporary_BannerAdsShowAtLevel = 5;
    ip.InterstitialsStartShowAfterInstall_Hours = 0;
    ip.Temporary_InterstitialsStartShowAfterInstall_Hours = 12;
    engine::DateTime install = Utc(2026, 3, 1, 9);
    SetInstallDate(install);
    // Level 3 lies between the two banner levels: it has reached the ordinary 1 but not the
    // temporary 5, so the banner shows only outside the temporary period.
    GlobalGameData::SetAchievedLevel(3);

    struct Case {
        double hoursAfterInstall;
        bool temporary;
    };
    // The end is exclusive: at 47.9 hours the temporary values still apply, and at exactly 48.0
    // the ordinary ones are back.
    for (Case c : {Case{0.5, true}, Case{47.9, true}, Case{48.0, false}, Case{300.0, false}}) {
        m_clock->Set(install.AddHours(c.hoursAfterInstall));
        EXPECT_EQ(GlobalGameData::IntersPrmsNeedGetTemporaryValues(), c.temporary) << c.hoursAfterInstall;
        EXPECT_EQ(GlobalGameData::ADStartShowOnLevel_PauseResumeRestart(), c.temporary ? 8 : 4);
        EXPECT_EQ(GlobalGameData::ADStartShowOnLevel_GameNextLevel(), c.temporary ? 7 : 3);
        EXPECT_EQ(GlobalGameData::ADStartShowOnLevel_GameRestart(), c.temporary ? 6 : 2);
        EXPECT_EQ(GlobalGameData::ADStartShowOnLevel_StartLevelStart(), c.temporary ? 9 : 5);
        EXPECT_EQ(GlobalGameData::AdShowIntervalInterstitial(), c.temporary ? 120 : 60);
        EXPECT_EQ(GlobalGameData::CanShowBanner(), !c.temporary) << "level 3 against 5 or 1";
        EXPECT_EQ(GlobalGameData::InterstitialsStartShowAfterInstall_Hours(), c.temporary ? 12 : 0);
    }

    // With zero hours the period ends at the install moment itself, so 0.1 hours later it is
    // already over.
    ip.TemporaryParams_LiveHours = 0;
    m_clock->Set(install.AddHours(0.1));
    EXPECT_FALSE(GlobalGameData::IntersPrmsNeedGetTemporaryValues());
    ip.TemporaryParams_LiveHours = 48;
    // The hours are valid again here, so the false answer comes from the switch alone, which has
    // to be exactly 1.
    ip.TemporaryParams_Active = 2;
    EXPECT_FALSE(GlobalGameData::IntersPrmsNeedGetTemporaryValues());

    // A period longer than any date can hold simply never ends.
    ip.TemporaryParams_Active = 1;
    // The largest int is about 245,000 years in hours. Adding that to the install date would leave
    // the range of dates, so the getter has to cope with it without failing or wrapping into the
    // past.
    ip.TemporaryParams_LiveHours = std::numeric_limits<int>::max();
    m_clock->Set(install.AddDays(3650));
    EXPECT_TRUE(GlobalGameData::IntersPrmsNeedGetTemporaryValues());
}

TEST_F(RemoteTunablesTest, CanShowBannerAtLevelOneWhenItStartsAtZero) {
    // Nothing has been saved, so the achieved level is its default of 1, and 1 is at or above 0.
    Cfg().InterstitialsParams.BannerAdsShowAtLevel = 0;
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 1);
    EXPECT_TRUE(GlobalGameData::CanShowBanner());
}

TEST_F(RemoteTunablesTest, InGameInterstitialCountTakesTheFirstModeReachingTheItemCount) {
    Cfg().InGameInterstitial_Count_levelSprites_max_mode0 = 10;
    Cfg().InGameInterstitial_Count_levelSprites_max_mode1 = 20;
    Cfg().InGameInterstitial_Count_levelSprites_max_mode2 = 30;
    Cfg().InGameInterstitial_Count_levelSprites_max_mode3 = 40;
    Cfg().InGameInterstitial_Count_levelSprites_max_mode4 = 50;
    Cfg().InGameInterstitial_Count_ads_cnt_mode0 = 100;
    Cfg().InGameInterstitial_Count_ads_cnt_mode1 = 101;
    Cfg().InGameInterstitial_Count_ads_cnt_mode2 = 102;
    Cfg().InGameInterstitial_Count_ads_cnt_mode3 = 103;
    Cfg().InGameInterstitial_Count_ads_cnt_mode4 = 104;
    // The limits are tried in rising order and are inclusive. 25 passes over 10 and 20 and stops
    // at 30, giving 102; 20 fits the second limit exactly, giving 101; 51 is above the last limit
    // of 50 and gets 0.
    EXPECT_EQ(GlobalGameData::GetInGameInterstitialAdsCount(25), 102);
    EXPECT_EQ(GlobalGameData::GetInGameInterstitialAdsCount(20), 101);
    EXPECT_EQ(GlobalGameData::GetInGameInterstitialAdsCount(1), 100);
    EXPECT_EQ(GlobalGameData::GetInGameInterstitialAdsCount(51), 0);
}

TEST_F(RemoteTunablesTest, SavesDisabledByLevelType) {
    FakeLevelSource source;
    source.sets[LevelTypes::Rare] = {1, 20, 0, 1};
    source.sets[LevelTypes::Vip] = {2, 20, 1, 1};
    // The source is a local handed over by address, so it has to outlive the getter calls below.
    LevelSettingsSource::SetCurrent(&source);
    Cfg().SavesDisabled = 1;
    EXPECT_TRUE(GlobalGameData::SavesDisabled(LevelTypes::Regular));
    // From here the configured number says that saves are enabled, so each true answer below comes
    // from the level type or its section settings.
    Cfg().SavesDisabled = 0;
    EXPECT_FALSE(GlobalGameData::SavesDisabled(LevelTypes::Regular));
    EXPECT_TRUE(GlobalGameData::SavesDisabled(LevelTypes::Rare));
    EXPECT_FALSE(GlobalGameData::SavesDisabled(LevelTypes::Vip));
    EXPECT_TRUE(GlobalGameData::SavesDisabled(LevelTypes::Fantasy)) << "no section settings";
    EXPECT_TRUE(GlobalGameData::SavesDisabled(LevelTypes::DailyQuests));
    // Like Fantasy and DailyQuests this type has no entry in the source, yet it answers false, so
    // a missing entry does not settle the answer by itself.
    EXPECT_FALSE(GlobalGameData::SavesDisabled(LevelTypes::DailyChallenges));
}

TEST_F(RemoteTunablesTest, DailyChallengesStartDateReadsYearAndMonth) {
    struct Case {
        const char* text;
        engine::DateTime expected;
        bool warned;
    };
    // The text is split at underscores, and parts after the second are ignored, as in
    // "2025_11_extra". A missing month, month 13 or a year that is no number falls back to 1
    // January 2022 with a warning; empty text gives the same date silently.
    const Case cases[] = {
        {"", engine::DateTime::FromParts(2022, 1, 1), false},
        {"2026_3", engine::DateTime::FromParts(2026, 3, 1), false},
        {"2025_11_extra", engine::DateTime::FromParts(2025, 11, 1), false},
        {"2026", engine::DateTime::FromParts(2022, 1, 1), true},
        {"2026_13", engine::DateTime::FromParts(2022, 1, 1), true},
        {"soon_3", engine::DateTime::FromParts(2022, 1, 1), true},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the warning of one row from counting for the next.
        testsupport::LogCapture log;
        Cfg().DailyChallenges_StartDate = c.text;
        EXPECT_EQ(GlobalGameData::DailyChallenges_StartDate(), c.expected) << c.text;
        EXPECT_EQ(log.Contains("[GlobalGameData::DailyChallenges_StartDate]"), c.warned) << c.text;
    }
}

TEST_F(RemoteTunablesTest, GettersReadTheLiveRecordAtEveryCall) {
    Cfg().MaxLoopLevel = 120;
    Cfg().ItemsMatchMinDist = 0.8f;
    Cfg().DefaultTheme = 1;
    Cfg().RateUsPopupLogic = 1;
    Cfg().DC_ChestDaysCounts = {2, 4};
    EXPECT_EQ(GlobalGameData::MaxLoopLevel(), 120);
    EXPECT_FLOAT_EQ(GlobalGameData::ItemsMatchMinDist(), 0.8f);
    EXPECT_EQ(GlobalGameData::DefaultTheme(), ThemeTypes::Dark);
    EXPECT_EQ(GlobalGameData::RateUsPopupLogicType(), quillmoor::ui::RateGameScreenLogicTypes::Ver2);
    EXPECT_EQ(GlobalGameData::DC_ChestDaysCounts(), (std::vector<int>{2, 4}));
    // Written after the first read, so a getter that cached 120 would fail here.
    Cfg().MaxLoopLevel = 121;
    EXPECT_EQ(GlobalGameData::MaxLoopLevel(), 121);

    Cfg().LockGameIfNoInternetFeature.Active = 1;
    // Writes through the returned reference. If the getter returned a copy, the record would keep
    // the 1 set just above.
    GlobalGameData::LockGameIfNoInternetFeature().Active = 0;
    EXPECT_EQ(Cfg().LockGameIfNoInternetFeature.Active, 0) << "the live record's own nested record";
}

// The getters of enumerated values answer the enumeration the configured number stands for.
TEST_F(RemoteTunablesTest, EnumeratedGettersAnswerTheirEnumerations) {
    using quillmoor::ads::HintForInAppOrAdsLogicTypes;
    using quillmoor::gameplay::StartLevelBackAndSketchesAnimationTypes;
    using quillmoor::gameplay::StartLevelBorderAnimationTypes;
    using quillmoor::ui::RateGameScreenLogicTypes;
    struct Case {
        int configured;
        HintForInAppOrAdsLogicTypes hint;
        RateGameScreenLogicTypes rate;
        StartLevelBackAndSketchesAnimationTypes reveal;
        StartLevelBorderAnimationTypes border;
    };
    // In the last row two enumerations are given 3 through a cast: their getters are expected to
    // pass the number on unchanged and not replace it with a default.
    const Case cases[] = {
        {0, HintForInAppOrAdsLogicTypes::Standard, RateGameScreenLogicTypes::Default,
         StartLevelBackAndSketchesAnimationTypes::Default, StartLevelBorderAnimationTypes::Default},
        {1, HintForInAppOrAdsLogicTypes::HintForInApp, RateGameScreenLogicTypes::Ver2,
         StartLevelBackAndSketchesAnimationTypes::Back_And_Sketches_ShowWithAnim_SameTime,
         StartLevelBorderAnimationTypes::ShowWithAlpha},
        {3, HintForInAppOrAdsLogicTypes::HintForInApp_AdsLimited, static_cast<RateGameScreenLogicTypes>(3),
         StartLevelBackAndSketchesAnimationTypes::Back_And_Sketches_BothShowImmediate,
         static_cast<StartLevelBorderAnimationTypes>(3)},
    };
    for (const Case& c : cases) {
        // The expectations in this loop print no row of their own, so the trace adds the
        // configured number to a failure.
        SCOPED_TRACE(c.configured);
        Cfg().HintForInAppOrAdsLogic = c.configured;
        Cfg().RateUsPopupLogic = c.configured;
        Cfg().StartLevelBackAndSketchesAnimationType = c.configured;
        Cfg().StartLevelBorderAnimationType = c.configured;
        EXPECT_EQ(GlobalGameData::HintForInAppOrAdsLogic(), c.hint);
        EXPECT_EQ(GlobalGameData::RateUsPopupLogicType(), c.rate);
        EXPECT_EQ(GlobalGameData::StartLevelBackAndSketchesAnimationType(), c.reveal);
        EXPECT_EQ(GlobalGameData::StartLevelBorderAnimationType(), c.border);
    }
    Cfg().HintForInAppOrAdsLogic = 4;
    EXPECT_EQ(GlobalGameData::HintForInAppOrAdsLogic(), HintForInAppOrAdsLogicTypes::Standard_AdsX3);
}

} // namespace
