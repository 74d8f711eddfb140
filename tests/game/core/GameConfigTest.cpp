/*
 * Checks how the configuration record is read from JSON, how a cohort picks among a parameter's
 * variants, and what the getters answer when the document is missing or broken. The cohort tests
 * store a group and a cohort and initialize from them before asking for a value. The others parse
 * text directly, or write the resource file and load it through GameConfig or a configuration
 * manager. Captured log lines separate an absent document from a malformed one, as both leave the
 * caller without its values.
 */
#include <nlohmann/json.hpp>

#include "GameDataFixture.h"
#include "core/state/CohortAssignment.h"
#include "engine/io/Resources.h"

using namespace gamedatatest;
using PG = GameConfig::ParamGroupTypes;

namespace {

class GameConfigTest : public GameDataTest {
protected:
    // The stored cohort as a previous launch left it, taken up without a re-roll.
    static void UseCohort(int group, int cohort) {
        // Both keys have to be in the store before InitializeCohort(false) runs, since the call
        // takes the cohort from them.
        Saves::SetInt(CohortAssignment::kSelectedGroupKey, group);
        Saves::SetInt(CohortAssignment::kCohortTypeKey, cohort);
        GlobalGameData::InitializeCohort(false);
    }
};

TEST_F(GameConfigTest, CohortVariantSelectionTable) {
    struct Case {
        const char* what;
        PG selectedGroup;
        int cohort;
        int b, c, d;
        int expectedInt;   // GetInt
        int expectedValue; // GetValue: no -1 fallback
    };
    // The plain value and the usual variants are all different, so a result shows where it came
    // from.
    const int a = 10;
    // Within the selected group, cohorts 0, 1 and 2 take B, C and D, while 100 and the unnamed 3
    // take the plain value. An unset variant is -1: for cohort 0 with B at -1, GetInt falls back
    // to 10 but GetValue hands out the -1. Zero counts as set, so B of 0 gives 0 from both.
    const Case cases[] = {
        {"group not selected", PG::LevelsConfig_group, 0, 20, 30, 40, a, a},
        {"cohort B", PG::SavesDisabled_group, 0, 20, 30, 40, 20, 20},
        {"cohort C", PG::SavesDisabled_group, 1, 20, 30, 40, 30, 30},
        {"cohort D", PG::SavesDisabled_group, 2, 20, 30, 40, 40, 40},
        {"cohort A", PG::SavesDisabled_group, 100, 20, 30, 40, a, a},
        {"unnamed cohort 3", PG::SavesDisabled_group, 3, 20, 30, 40, a, a},
        {"B left at -1", PG::SavesDisabled_group, 0, -1, 30, 40, a, -1},
        {"D left at -1", PG::SavesDisabled_group, 2, 20, 30, -1, a, -1},
        {"B of 0 is a value", PG::SavesDisabled_group, 0, 0, 30, 40, 0, 0},
    };
    for (const Case& c : cases) {
        UseCohort(static_cast<int>(c.selectedGroup), c.cohort);
        EXPECT_EQ(GameConfig::GetInt(PG::SavesDisabled_group, a, c.b, c.c, c.d), c.expectedInt) << c.what;
        EXPECT_EQ(GameConfig::GetValue<int>(PG::SavesDisabled_group, a, c.b, c.c, c.d), c.expectedValue)
            << c.what;
    }
}

TEST_F(GameConfigTest, StartHintCountHasNoDVariant) {
    GameConfig::StartParams p;
    p.hintCount = 3;
    p.hintCount_B = 5;
    p.hintCount_C = 1;
    struct Case {
        const char* what;
        PG group;
        int cohort;
        int expected;
    };
    // Cohort 2 would be D, which this parameter lacks, so it gets the plain 3 like cohort A. The
    // counts 3, 5 and 1 differ so that a mix-up shows.
    const Case cases[] = {
        {"other group selected", PG::SavesDisabled_group, 0, 3},
        {"B", PG::ParamsOnStart_group, 0, 5},
        {"C", PG::ParamsOnStart_group, 1, 1},
        {"D takes the plain count", PG::ParamsOnStart_group, 2, 3},
        {"A", PG::ParamsOnStart_group, 100, 3},
    };
    for (const Case& c : cases) {
        UseCohort(static_cast<int>(c.group), c.cohort);
        EXPECT_EQ(p.GetHintCount(), c.expected) << c.what;
    }
    p.hintCount_C = -1;
    UseCohort(static_cast<int>(PG::ParamsOnStart_group), 1);
    EXPECT_EQ(p.GetHintCount(), 3) << "-1 falls back";
}

TEST_F(GameConfigTest, AvailableGroupsLookAtBVariantsOnly) {
    struct Case {
        const char* doc;
        std::vector<PG> expected;
    };
    // A B variant counts as soon as the document sets it, even to 0, whereas C or D alone do not
    // make a group available. With no group found the list is not empty but holds
    // not_in_cohort_group. The last row names its keys in another order than the expected groups,
    // so the result follows an order of its own and not the document's.
    const Case cases[] = {
        {R"({})", {PG::not_in_cohort_group}},
        {R"({"RatePopupShowLevel_B": 0})", {PG::RatePopupShowLevel_group}},
        {R"({"InterstitialsParams": {"Temporary_BannerAdsShowAtLevel_B": 5}})",
         {PG::ADStartShowOnLevelParams_group}},
        {R"({"ParamsOnStart": {"hintCount_C": 3}, "SavesDisabled_C": 1, "LevelsConfig_D": 1})",
         {PG::not_in_cohort_group}},
        {R"({"HintForInAppOrAdsLogic_B": 2, "SavesDisabled_B": 0, "ParamsOnStart": {"hintCount_B": 1},
             "InterstitialsParams": {"TemporaryParams_LiveHours_B": 12}, "TutorEnabled_B": 1})",
         {PG::ParamsOnStart_group, PG::ADStartShowOnLevelParams_group, PG::TutorEnabled_group,
          PG::SavesDisabled_group, PG::HintForInAppOrAdsLogic_group}},
    };
    for (const Case& c : cases) {
        auto config = GameConfig::CreateFromJSON(c.doc);
        ASSERT_TRUE(config) << c.doc;
        EXPECT_EQ(config->GetAvailableParamGroups(), c.expected) << c.doc;
    }
}

TEST_F(GameConfigTest, MalformedDocumentLogsAndGettersAnswerDefaults) {
    // The first text is cut off in mid-object; the second is valid JSON but an array at the top,
    // where an object is needed. Both must count as the wrong format.
    for (const char* doc : {"{ \"MaxLoopLevel\": 120, ", "[1, 2, 3]"}) {
        // Without a fresh start the second document would meet the static state left by the first.
        NewProcess();
        WriteConfig(doc);
        // The capture has to begin before the manager loads, or it would miss the messages counted
        // below.
        testsupport::LogCapture log;
        StartConfigsManager();
        EXPECT_EQ(log.Count("[LevelsData::CreateFromJSON] Wrong json format!!!"), 1) << doc;
        EXPECT_TRUE(log.Contains(std::string("got GameConfig.json:") + doc)) << doc;

        // A failed load must still answer with usable defaults, several of which are not zero,
        // such as the interval of 90 and the chest days 1 to 4.
        EXPECT_EQ(GlobalGameData::MaxLoopLevel(), 0);
        EXPECT_EQ(GlobalGameData::AdShowIntervalInterstitialByRewarded(), 90);
        EXPECT_EQ(GlobalGameData::RatePopupShowInFirstSession(), 1);
        EXPECT_EQ(GlobalGameData::ADStartShowOnLevel_PauseResumeRestart(), 3);
        EXPECT_EQ(GlobalGameData::ADStartShowOnLevel_GameNextLevel(), 2);
        EXPECT_EQ(GlobalGameData::DC_ChestDaysCounts(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_FALSE(GlobalGameData::DLC_Active());
        EXPECT_EQ(GlobalGameData::DailyChallenges_StartDate(), engine::DateTime::FromParts(2022, 1, 1));
        // Asking again does not re-read the document.
        EXPECT_EQ(log.Count("got GameConfig.json:"), 1);
    }
}

TEST_F(GameConfigTest, MissingKeysKeepDefaultsAndMistypedValuesAreLogged) {
    testsupport::LogCapture log;
    // One document mixes good values, wrong types, a partly filled nested object and an unknown
    // key, to show that a bad field does not spoil the ones beside it.
    auto config = GameConfig::CreateFromJSON(R"({"MaxLoopLevel": 120, "ItemsMatchMinDist": "far",
        "CursorAddY": 2.9, "DC_ChestRewards": [{"reward_type": 0, "reward_count": 4}],
        "InterstitialsParams": {"BannerAdsShowAtLevel": 7}, "LockGameIfNoInternetFeature": 5,
        "Unknown": {"x": 1}})");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->MaxLoopLevel, 120);
    EXPECT_EQ(config->ItemsMatchMinDist, 0.0f);
    EXPECT_TRUE(log.Contains("ItemsMatchMinDist is not a number"));
    // The fraction is cut off, not rounded: 2.9 becomes 2, where rounding would give 3.
    EXPECT_EQ(config->CursorAddY, 2);
    // A nested object changes just the keys it names; its other fields keep their defaults, here 2
    // and -1.
    EXPECT_EQ(config->InterstitialsParams.BannerAdsShowAtLevel, 7);
    EXPECT_EQ(config->InterstitialsParams.ADStartShowOnLevel_GameNextLevel, 2);
    EXPECT_EQ(config->InterstitialsParams.BannerAdsShowAtLevel_B, -1);
    // A plain number where a nested object belongs leaves that object at its defaults.
    EXPECT_EQ(config->LockGameIfNoInternetFeature.StartAfterSeconds, 0);
    EXPECT_EQ(config->DC_ChestDaysCounts, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(config->DC_ChestRewards.size(), 1u);
    EXPECT_EQ(config->DC_ChestRewards[0].reward_count, 4);
    EXPECT_EQ(config->RatePopupShowLevel, 2);
    EXPECT_EQ(config->AdShowIntervalInterstitialByRewarded, 90);
}

TEST_F(GameConfigTest, LoadRemovesLineFeedsAndEmptyTextIsNoRecord) {
    WriteConfig("{\n\"MaxLoopLevel\":\n 42\n}\n");
    testsupport::LogCapture log;
    auto config = GameConfig::LoadConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->MaxLoopLevel, 42);
    // Line feeds are dropped without a space in their place; the space before 42 was in the text
    // already.
    EXPECT_TRUE(log.Contains("got GameConfig.json:{\"MaxLoopLevel\": 42}"));

    // Text of line feeds alone is empty once they are removed. That gives no record and, unlike a
    // broken document, no format error.
    WriteConfig("\n\n");
    EXPECT_FALSE(GameConfig::LoadConfig());
    EXPECT_FALSE(log.Contains("Wrong json format"));
}

TEST_F(GameConfigTest, DefaultConfigIsKeptOnceLoadedAndRetriedWhileMissing) {
    // A null answer must not be remembered, or the document written next would not be found.
    EXPECT_EQ(GameConfig::DefaultConfig(), nullptr);
    WriteConfig(R"({"MaxLoopLevel": 77})");
    GameConfig* first = GameConfig::DefaultConfig();
    ASSERT_NE(first, nullptr);
    // Once loaded, the record is kept: the same pointer comes back and the value stays 77 although
    // the file now says 78.
    WriteConfig(R"({"MaxLoopLevel": 78})");
    EXPECT_EQ(GameConfig::DefaultConfig(), first);
    EXPECT_EQ(GlobalGameData::MaxLoopLevel(), 77) << "no configuration manager: the default configuration";
}

// The shipped document names every field of the record (no typo silently leaves a default) and gives at
// least one group cohort variants, so cohorts really roll.
TEST_F(GameConfigTest, ShippedDocumentNamesEveryFieldAndRollsCohorts) {
    // This test reads the real resources, so the root is pointed away from the files the other
    // tests write.
    engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
    auto text = engine::Resources::LoadText("platforms/android/GameConfig");
    ASSERT_TRUE(text);
    // The ordered parser keeps the document's key order, which matters because the list is
    // compared with FieldNames() element by element.
    auto doc = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Nested objects are flattened by one level into "outer.inner" names. Arrays, such as the
        // chest rewards, count as a single key.
        if (it->is_object()) {
            for (auto inner = it->begin(); inner != it->end(); ++inner) {
                keys.push_back(it.key() + "." + inner.key());
            }
        } else {
            keys.push_back(it.key());
        }
    }
    EXPECT_EQ(keys, GameConfig::FieldNames());

    testsupport::LogCapture log;
    auto config = GameConfig::LoadConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(log.Count("[GameConfig::CreateFromJSON]"), 0);
    EXPECT_GE(config->CohortAllTypes_UsersPercentage, 1);
    EXPECT_GE(config->CohortMainParamsCount, 2);
    auto groups = config->GetAvailableParamGroups();
    EXPECT_NE(groups, std::vector<PG>{PG::not_in_cohort_group});
    EXPECT_GT(config->MaxLoopLevel, 0);
    // The two lists must match in length, so that a chest has both a day count and a reward.
    EXPECT_EQ(config->DC_ChestRewards.size(), config->DC_ChestDaysCounts.size());
}

} // namespace
