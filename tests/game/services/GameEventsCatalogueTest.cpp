/*
 * Runs analytics event builders from two tables and compares each event's name and serialised
 * parameters with literal text, so a changed key, value, key order or omission fails. One table
 * holds events that must reach the backend, the other holds events that are recorded but dropped
 * before it. Both loops work on the static state behind M: a recording backend is attached first,
 * then each case empties the record, runs its lambda and reads the single entry back. A new event
 * belongs in the table that matches its delivery.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ServicesFixture.h"

using quillmoor::ads::AdShowResTypes;
using quillmoor::ads::AdTypes;
using quillmoor::ads::PlacementId;
using quillmoor::gameplay::TopWrongItem;
using servicestest::RecordingBackend;
using servicestest::ServicesTest;

namespace {

using M = quillmoor::services::GameEventsAnalyticsManager;

// The builder call is held as a lambda, so making the table sends nothing; the test runs it once
// the manager exists and the record is empty. The first string labels the row in failure messages.
struct BuilderCase {
    const char* what;
    std::function<void()> call;
    // These pointers refer to string literals, so a copied row stays valid. Filling them from a
    // temporary std::string would leave them dangling.
    const char* name;
    // Compared as text with dump(), which writes no spaces and keeps insertion order, so the keys
    // must stand here in the order the builder adds them. Normalised text is lower case with
    // underscores for spaces: "Mali G" becomes "mali_g", while the dots of "com.other.Game" stay.
    const char* params; // as the builder made them, normalised
};

// The first number is the layer: {"Red Cup", 1, 3} is expected as layer1_top_wrong_try and
// {"Lamp", 3, 1} as layer3_top_wrong_try. The second numbers are 3 and 1, so reading the wrong
// field would swap the two keys.
const std::vector<TopWrongItem> kWrong{{"Red Cup", 1, 3}, {"Lamp", 3, 1}};

// Each row must record exactly one event, because the loop asserts a single entry and reads index
// 0. An event that is not delivered would fail the backend assertion here.
std::vector<BuilderCase> SentCases() {
    return {
        {"tech data", [] { M::SendEvent__tech_data(2048, "Mali G", "ARM", 8, 2000, "1080x1920", "420"); },
         "tech_data",
         R"({"ram":2048,"gpu_name":"mali_g","cpu_name":"arm","cpu_cores":8,"cpu_freq":2000,"resolution":"1080x1920","density":"420"})"},
        {"ads started with network and creative",
         [] {
             // The connection flag is the last argument but is written before the network and the
             // creative, since those two optional keys come after the fixed ones.
             M::SendEvent__video_ads_started(AdTypes::Interstitial, PlacementId::game_next_level,
                                             VideoAdsStartedResult::start, "Net A", "cr1", false);
         },
         "video_ads_started",
         R"({"ad_type":"interstitial","placement":"game_next_level","result":"start","connection":false,"networkname":"net_a","creative_id":"cr1"})"},
        {"watch: ClickAndWatch reported as a click, empty network left out",
         [] {
             // The two empty strings leave no key at all rather than an empty value, so the object
             // ends at "connection".
             M::SendEvent__video_ads_watch(AdTypes::Rewarded, PlacementId::Hint, 7, "Scene_7", 12,
                                           LevelTypes::Rare, AdShowResTypes::ClickAndWatch, "", "", true);
         },
         "video_ads_watch",
         R"({"ad_type":"rewarded","placement":"hint","level_number":7,"level_name":"scene_7","level_count":12,"level_type":"rare","result":"clicked","connection":true})"},
        {"rate us", [] { M::SendEvent__rate_us(12, 5, true); }, "rate_us",
         R"({"show_reason":"level_12_finished","rate_result":5,"native":true})"},
        {"level start",
         [] {
             // The first LevelTypes argument becomes level_type and the second level_type_section.
             // Vip and Regular differ here, so swapping them fails this row; the level_finish row
             // passes Regular for both and would not notice.
             M::SendEvent__level_start(3, 4, "Scene_3", true, LevelTypes::Vip, LevelTypes::Regular,
                                       UnlockLevelTypes::rewarded);
         },
         "level_start",
         R"({"level_number":3,"level_count":4,"level_name":"scene_3","level_replay":true,"level_type":"vip","level_type_section":"regular","level_unlock":"rewarded"})"},
        {"level finish with wrong tries on layers 1 and 3",
         [] {
             // The wrong tries are passed in the middle of the call but written last, after
             // level_unlock. Each item makes one key from its layer number, and a layer without an
             // item, here 2, gets no key.
             M::SendEvent__level_finish(3, LevelFinishResultTypes::win, 95, 1, "Scene_3", 4, kWrong,
                                        LevelTypes::Regular, LevelTypes::Regular, false, 2,
                                        UnlockLevelTypes::none);
         },
         "level_finish",
         R"({"level_number":3,"result":"win","time":95,"hints_find":1,"level_name":"scene_3","level_count":4,"level_replay":false,"level_type":"regular","level_type_section":"regular","hintoffer_show_count":2,"level_unlock":"none","layer1_top_wrong_try":"red_cup","layer3_top_wrong_try":"lamp"})"},
        {"dc screen",
         [] { M::SendEvent__daily_challenges_screen_enter(DailyChallengesScreenEnterTypes::banner); },
         "daily_challenges_screen_enter", R"({"enter_type":"banner"})"},
        {"dc start, onboarding 0 is sent",
         [] { M::SendEvent__daily_challenges_level_start("Day 3", true, 3, 5, 2026, 0, 40); },
         "daily_challenges_level_start",
         R"({"level_name":"day_3","today_level":true,"day":3,"month":5,"year":2026,"progress":40,"onboarding_config_level_number":0})"},
        {"dc finish, negative onboarding left out, wrong tries after hint offers",
         [] {
             // After the result come progress 50, day 3, month 5, year 2026 and the onboarding
             // number -1. A negative onboarding number drops its key, while the 0 in the start row
             // is a real value and is sent, so a plain non-zero test in the builder would break
             // that row.
             M::SendEvent__daily_challenges_level_finish("Day 3", 60, 0, LevelFinishResultTypes::exit, 50, 3,
                                                         5, 2026, -1, false, 1, kWrong);
         },
         "daily_challenges_level_finish",
         R"({"level_name":"day_3","result":"exit","time":60,"hints_find":0,"progress":50,"day":3,"month":5,"year":2026,"today_level":false,"hintoffer_show_count":1,"layer1_top_wrong_try":"red_cup","layer3_top_wrong_try":"lamp"})"},
        {"dc tutorial", [] { M::SendEvent__daily_challenges_tutorial_show(2, PopupShowStatus::close); },
         "daily_challenges_tutorial_show", R"({"stage":2,"status":"close"})"},
        {"dc reward", [] { M::SendEvent__dc_reward_receive(2026, 5, 7, "Hints", 2); }, "dc_reward_receive",
         R"({"year":2026,"month":5,"days_completed":7,"reward_type":"hints","reward_count":2})"},
        {"dq start", [] { M::SendEvent__daily_quests_level_start("Secret", -1, 4); },
         "daily_quests_level_start", R"({"level_name":"secret","sort_layers":4})"},
        {"dq finish",
         [] {
             // The onboarding number 2 is the second argument but the last key. The empty list
             // adds no layer keys, whereas a hint offer count of 0 is still written.
             M::SendEvent__daily_quests_level_finish("Secret", 2, 33, 1, LevelFinishResultTypes::win, 0, {});
         },
         "daily_quests_level_finish",
         R"({"level_name":"secret","result":"win","time":33,"hints_find":1,"hintoffer_show_count":0,"onboarding_config_level_number":2})"},
        {"dq receive", [] { M::SendEvent__dailyquest_receive("Puzzle_Pieces", 2); }, "dailyquest_receive",
         R"({"quest_type":"puzzle_pieces","quests_completed":2})"},
        {"achievements screen",
         [] { M::SendEvent__achievements_screen_enter(AchievementsScreenEnterTypes::bottom_menu); },
         "achievements_screen_enter", R"({"enter_type":"bottom_menu"})"},
        {"achievement receive",
         [] {
             // The four numbers 5, 2, 7 and 3 are written in the order they are passed, and they
             // all differ, so exchanging two of them in the builder shows up.
             M::SendEvent__achievement_receive(quillmoor::modules::achieves::AchieveTypes::DC_Gold_Cups, 5, 2,
                                               7, 3);
         },
         "achievement_receive",
         R"({"achievent_type":"dc_gold_cups","stages_count":5,"stage_completed":2,"stage_completed_overall":7,"reward_hints_count":3})"},
        {"cross promotion with a two-digit reward",
         [] {
             // Reward name and count are joined into one value with the count padded to two
             // digits: "Hint" and 3 give "hint_03".
             M::SendEvent__cross_promotion(CrossPromotionStatus::get_reward,
                                           CrossPromotionPlacement::NextLevelLogic,
                                           CrossPromotionShowReason::open_tab, "com.other.Game", "Hint", 3);
         },
         "cross_promotion",
         R"({"status":"get_reward","placement":"nextlevellogic","show_reason":"open_tab","game_id":"com.other.game","reward":"hint_03"})"},
        {"cross promotion without game or reward",
         [] {
             // A count of 0 drops the reward key even though the name "Hint" is given, so the
             // count decides and not the name. The empty game id drops game_id in the same way.
             M::SendEvent__cross_promotion(CrossPromotionStatus::show, CrossPromotionPlacement::settings,
                                           CrossPromotionShowReason::rotation, "", "Hint", 0);
         },
         "cross_promotion", R"({"status":"show","placement":"settings","show_reason":"rotation"})"},
        {"booster",
         [] {
             M::SendEvent__booster_action(BoosterActionTypes::get, BoosterActionReasonTypes::ads, 2,
                                          BoosterActionNameTypes::hint);
         },
         "booster_action", R"({"action":"get","reason":"ads","value":2,"booster_name":"hint"})"},
        {"remove ads popup", [] { M::SendEvent__remove_ads_popup_show(2, PopupShowStatus::autoshow); },
         "removeads_show", R"({"ads_watched":2,"status":"autoshow"})"},
        {"game started with script and region",
         [] { M::SendEvent__game_started("pt", "BR", "Latn", "pt_br"); }, "game_started",
         R"({"device_lang":"pt_latn_br","selected_lang":"pt_br"})"},
        {"game started with the language alone", [] { M::SendEvent__game_started("en", "", "", "en_en"); },
         "game_started", R"({"device_lang":"en","selected_lang":"en_en"})"},
        {"popup", [] { M::SendEvent__popup_show(PopupShowTypes::hints3_ad, PopupShowStatus::go); },
         "popup_show", R"({"type":"hints3_ad","status":"go"})"},
        {"check internet", [] { M::SendEvent__check_internet_popup(8, false); }, "check_internet_popup",
         R"({"level_number":8,"connection":false})"},
        {"exit level popup",
         [] {
             // Enumerators are expected in lower case with no separator added between words: Skip
             // gives "skip", and NextLevelLogic in the cross promotion row gives "nextlevellogic".
             M::SendEvent__exit_level_popup(ExitLevelPopupTypes::skip_ads_timer, 9, "Scene 9",
                                            LevelTypes::Fantasy, ExitLevelPopupStatuses::Skip);
         },
         "exit_level_popup",
         R"({"type":"skip_ads_timer","level_number":9,"level_name":"scene_9","level_type":"fantasy","status":"skip"})"},
        {"settings", [] { M::SendEvent__settings(SettingsTypes::theme, SettingsStatus::on); }, "settings",
         R"({"type":"theme","status":"on"})"},
        {"level progress", [] { M::SendEvent__level_progress(6, 40, 12, 5, LevelTypes::Mistery); },
         "level_progress",
         R"({"level_number":6,"time":40,"level_sprites":12,"sprites_found":5,"level_type":"mistery"})"},
        {"level progress of a challenge day",
         [] { M::SendEvent__level_progress_dc(2026, 5, 3, 40, 12, 5, LevelTypes::DailyChallenges); },
         "level_progress",
         R"({"year":2026,"month":5,"day":3,"time":40,"level_sprites":12,"sprites_found":5,"level_type":"dailychallenges"})"},
        {"unlock popup",
         [] { M::SendEvent__unlock_level_popup_show(14, "Scene", PopupShowStatus::show, LevelTypes::Rare); },
         "unlock_level_popup_show",
         R"({"level_number":14,"level_name":"scene","status":"show","level_type":"rare"})"},
    };
}

// These events are recorded with complete parameters although they go no further. The tutorial row
// joins its step number and name, so 2 and Hint give "02_hint", with the number padded to two
// digits; the last argument is the level.
std::vector<BuilderCase> DroppedCases() {
    return {
        {"tutorial", [] { M::SendEvent__tutorial(TutorialStepTypes::Hint, 2, 1); }, "tutorial",
         R"({"step_name":"02_hint","level":1})"},
        {"level lose", [] { M::SendEvent__level_lose_popup(4, LevelLoseReasonTypes::bomb); },
         "level_lose_popup", R"({"level":4,"reason":"bomb"})"},
        {"level state", [] { M::SendEvent__level_state(LevelStates::pause); }, "level_state",
         R"({"status":"pause"})"},
        {"cohort", [] { M::SendEvent__ab_group_main(ABGroupActionTypes::Remove, "Group_A:B"); },
         "ab_group_main", R"({"action":"remove","ab_group_main_name":"group_a:b"})"},
    };
}

class CatalogueTest : public ServicesTest {};

} // namespace

TEST_F(CatalogueTest, EverySentBuilderNamesItsParametersInOrderAndReachesTheBackend) {
    RecordingBackend backend;
    MakeManager(backend);
    // The loop keeps the returned vector alive until it ends, so the reference c stays valid for
    // the whole body.
    for (const BuilderCase& c : SentCases()) {
        // Empties the record so that the size check counts this case alone. The backend attached
        // above must survive the reset, since the same case is expected to arrive there.
        M::ResetForTests();
        // The backend's list belongs to the local double and not to the manager's record, so it
        // needs its own clearing.
        backend.events.clear();
        c.call();
        // A wrong size ends the test here, because the next lines read index 0. Mismatched text
        // uses EXPECT instead, so the remaining rows still run.
        ASSERT_EQ(M::Recorded().size(), 1u) << c.what;
        EXPECT_EQ(M::Recorded()[0].name, c.name) << c.what;
        EXPECT_EQ(M::Recorded()[0].parameters.dump(), c.params) << c.what;
        ASSERT_EQ(backend.events.size(), 1u) << c.what;
        // Comparing against the same text shows that nothing is added, renamed or reordered
        // between the record and the backend.
        EXPECT_EQ(backend.events[0].params.dump(), c.params) << c.what;
    }
}

TEST_F(CatalogueTest, BuildersOfDroppedEventsBuildThemButNoneReachesABackend) {
    RecordingBackend backend;
    MakeManager(backend);
    // The backend's list is not cleared in this loop on purpose of the last check: its being empty
    // at the end covers these rows as well.
    for (const BuilderCase& c : DroppedCases()) {
        M::ResetForTests();
        c.call();
        ASSERT_EQ(M::Recorded().size(), 1u) << c.what;
        EXPECT_EQ(M::Recorded()[0].name, c.name) << c.what;
        EXPECT_EQ(M::Recorded()[0].parameters.dump(), c.params) << c.what;
    }
    // The last dropped row is still recorded, so it has to go before the next event can be read at
    // index 0.
    M::ResetForTests();
    M::SendEvent_user_props_debug();
    ASSERT_EQ(M::CountOf("user_props_debug"), 1);
    const auto props = M::Recorded()[0].parameters;
    // Checks that the keys are present and leaves their values and order open, unlike the literal
    // texts in the tables.
    for (const char* key :
         {"currentlevel", "adsviewscount", "hintcount", "screenratio", "musicon", "soundson", "version"}) {
        EXPECT_TRUE(props.contains(key)) << key << " in " << props.dump();
    }
    // The builders without a body and the dropped ones never reach the backend.
    M::SendEvent__game_start_level();
    M::SendEvent__game_complete_level();
    M::SendEvent__game_fail_level();
    M::SendEvent__session(59.5f, 3);
    M::SendEvent__bi_install("123-456");
    // The one entry is still user_props_debug, so the five calls before this line recorded
    // nothing.
    EXPECT_EQ(M::Recorded().size(), 1u);
    EXPECT_TRUE(backend.events.empty());
}

TEST_F(CatalogueTest, AdTypesAreSentInLowerCaseAndUnknownOnesAsNothing) {
    EXPECT_EQ(M::AdTypeToString(AdTypes::Rewarded), "rewarded");
    EXPECT_EQ(M::AdTypeToString(AdTypes::Interstitial), "interstitial");
    EXPECT_EQ(M::AdTypeToString(AdTypes::Banner), "banner");
    // The cast makes a value with no matching string, which must come back as empty text and not
    // as a number or a failure.
    EXPECT_EQ(M::AdTypeToString(static_cast<AdTypes>(9)), "");
}
