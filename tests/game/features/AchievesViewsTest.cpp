// The achievements screen, its reward flow and the menu badge on their shipped view templates: the opening's
// row order and replay, the snapshots taken at closing, collecting a stage's reward, the flow ending early,
// the badge; and the replay plans the animator builds from the stored snapshots.
#include <gtest/gtest.h>

#include "AchievesFixture.h"
#include "core/input/EscapeManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/util/CoroutinerInstance.h"
#include "core/wiring/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/achievements/AchievesAnimations.h"
#include "features/achievements/AchievesRewardFlow.h"
#include "features/achievements/AchievesScreen.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

using namespace achievestest;
using ach::AchievesScreen;
using ach::AchievesScreen_element;
using ach::AchievesScreenGetRewardController;
using ach::AchievesScreenNewAchievesAnimator;
using ach::AnimationDataAchieve;

namespace {

// Each test gets its own resource folder, a backend that draws nothing, and freshly reset UI,
// localization and escape-key statics. The views are built from the real templates, so most checks
// read the text and visibility a player would see. Opening, replay and reward run over frames, so
// tests step the engine until a condition holds.
class AchievesViewsTest : public AchievesTest {
protected:
    static constexpr engine::IntSize kScreen{1080, 1920};

    // The order matters. Resources are copied and component types registered before any template
    // is instantiated, and the template cache is emptied so nothing parsed for an earlier test is
    // reused. The UI statics are reset before UIRoot is built, because Spawn hangs its views below
    // a container it gets from UIManager.
    AchievesViewsTest() : m_backend(kScreen) {
        CopyResources({"shaders", "Materials", "fonts", "prefabs", "loca", "ui", "ExitLevelScreen"});
        RegisterGameComponents();
        engine::Templates::ClearCache();
        engine::Graphics::Current().Install(m_backend, nullptr, kScreen);
        LocalizationManager::ResetForTests();
        // The expected strings in the tests are English, so the locale is pinned instead of being
        // taken from the machine.
        LocalizationManager::SetLocaleOverride("en_US");
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        EscapeManager::SetDontReact(false);
        m_root = engine::Templates::Instantiate("prefabs/UIRoot");
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        // Stages (3, 5) paying (2, 4) for the kinds shown here.
        UseConfig({{AchieveTypes::Regular_Levels_Total, {3, 5}, {2, 4}},
                   {AchieveTypes::Puzzle_Pieces, {50, 100}, {1, 2}},
                   {AchieveTypes::Retention, {2}, {1}},
                   {AchieveTypes::DC_Gold_Cups, {21, 12}, {3, 5}}});
        Step();
    }
    // Coroutines are dropped first, so none resumes on an object that is going away. m_runtime
    // belongs to the base class, which is destroyed after m_backend; resetting it here tears it
    // down while the backend still exists. The statics are cleared last so the next test starts
    // without them.
    ~AchievesViewsTest() override {
        CoroutinerInstance::ClearAll();
        m_runtime.reset();
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        EscapeManager::SetDontReact(false);
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    // Instantiates a template below the popup container and returns its T. The view stays with the
    // object tree, so callers must not delete the pointer. A failed load is reported by EXPECT,
    // which does not stop the test; callers get null and have to check it before use.
    template <class T> T* Spawn(const char* path) {
        engine::GameObject* view = engine::Templates::Instantiate(
            path, quillmoor::ui::UIManager::DynamicPopupsContainer()->GetGameObject(), {});
        EXPECT_NE(view, nullptr) << engine::Templates::LastError();
        return view ? view->GetComponent<T>() : nullptr;
    }
    // Opens the screen and waits out the replay, which ends when the blocker goes. A null screen
    // keeps the condition false for all 300 frames, so that failure is reported here too. A test
    // that looks at the state during the opening has to call Spawn itself.
    AchievesScreen* OpenScreen() {
        auto* screen = Spawn<AchievesScreen>(AchievesScreen::kViewPath);
        EXPECT_TRUE(StepFramesUntil([screen] { return screen && !screen->BlockerShown(); }, 300));
        return screen;
    }
    // The achievement types in the order the screen holds its records, which lets a test compare
    // the whole order in one check.
    static std::vector<AchieveTypes> Order(const AchievesScreen& screen) {
        std::vector<AchieveTypes> out;
        for (const ach::AchievementsData* d : screen.RowRecords()) {
            out.push_back(d->AchieveType);
        }
        return out;
    }
    // An empty handle gives "?", so a missing text shows up as a failed comparison and not as a
    // crash.
    static std::string TextOf(const engine::Handle<engine::Text>& t) { return t.Get() ? t->GetText() : "?"; }
    static bool Shown(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    // Finds the row by its type, so tests do not depend on its position. The result is null when
    // no row matches, and it is good only until the screen closes, since closing empties the row
    // list.
    static AchievesScreen_element* Row(AchievesScreen& screen, AchieveTypes type) {
        for (const auto& r : screen.Rows()) {
            if (r.Get() && r->AchieveType() == type) {
                return r.Get();
            }
        }
        return nullptr;
    }
    // The reward flow of a row, Get pressed once the chest takes the choice.
    bool CollectWithGet(AchievesScreen_element& row) {
        // Some tests call this with the flow already open, so this can be a second press on the
        // row. The hint counts they check afterwards show that it does not pay the stage again.
        row.m_GetRewardBtn->Press();
        EXPECT_TRUE(AchievesScreenGetRewardController::IsRunning());
        return StepFramesUntil(
            [] {
                ach::AchievesRewardView* v = AchievesScreenGetRewardController::CurrentView();
                // The popup appears some frames after the press, and its button is shown later
                // still, so both are looked up again on each check. The button may be pressed
                // several times before the flow ends.
                if (v && v->GetRewardBtn() && v->GetRewardBtn()->GetGameObject()->ActiveInHierarchy()) {
                    v->GetRewardBtn()->Press();
                }
                return !AchievesScreenGetRewardController::IsRunning();
            },
            600);
    }

    engine::NullBackend m_backend;
    engine::GameObject* m_root = nullptr;
};

} // namespace

// Checks only the plan, without a screen. The progress in the store is a running total over all
// stages: with 8 completed and 3 already rewarded, the current stage stands at 8 - 3 = 5 of 5. A
// snapshot that matches the current stage gives one step starting at its value. Without one, the
// plan starts at 0 of stage 1 and the second step carries the current 5 of 5.
TEST_F(AchievesViewsTest, ReplayPlansStartWhereTheScreenWasLastSeen) {
    struct Case {
        const char* what;
        int completed, rewarded;               // of Regular_Levels_Total, stages (3, 5)
        // The numbers are the stage index, the value seen, the stage size and its reward:
        // "1_2_5_4" is index 1, 2 of 5, paying 4.
        const char* snapshot;                  // "" for none
        std::vector<std::array<int, 3>> steps; // StageNum, CurValue, MaxValue
    };
    const Case cases[] = {
        {"seen at 1 of stage 1, now full", 3, 0, "0_1_3_2", {{0, 1, 3}}},
        {"never seen, stage 2 now full", 8, 3, "", {{0, 0, 3}, {1, 5, 5}}},
        {"seen at 2 of stage 2, now full", 8, 3, "1_2_5_4", {{1, 2, 5}}},
        {"a broken snapshot reads as none", 3, 0, "1_x_5_4", {{0, 0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_store->SetInt("savedata_v2_Regular_Levels_Total", c.completed);
        m_store->SetInt("savedata_rewarded_Regular_Levels_Total", c.rewarded);
        m_store->SetString("savedata_achievescreen_v3_Regular_Levels_Total", c.snapshot);
        // The manager is reset after the store is written, so it works from this case's values and
        // not from those of the case before.
        AchievesManager::ResetForTests();
        const AnimationDataAchieve plan =
            AchievesScreenNewAchievesAnimator::InitAnimData(AchieveTypes::Regular_Levels_Total);
        // ASSERT and not EXPECT, because the loop below indexes AnimStages by the expected size.
        ASSERT_EQ(plan.AnimStages.size(), c.steps.size());
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(plan.AnimStages[i].StageNum, c.steps[i][0]) << i;
            EXPECT_EQ(plan.AnimStages[i].CurValue, c.steps[i][1]) << i;
            EXPECT_EQ(plan.AnimStages[i].MaxValue, c.steps[i][2]) << i;
        }
    }
}

// One achievement is prepared for each position in the list: a newly filled stage, a full stage
// already shown, one in progress and one finished. The test then follows the screen through its
// opening, closing and second opening.
TEST_F(AchievesViewsTest, TheOpeningReplaysNewStagesFirstAndClosingStoresWhatWasSeen) {
    m_store->SetInt("savedata_v2_Puzzle_Pieces", 20); // in progress
    m_store->SetInt("savedata_v2_Retention", 2),
        m_store->SetInt("savedata_rewarded_Retention", 2); // finished
    m_store->SetInt("savedata_v2_DC_Gold_Cups", 21);       // full, already shown
    // Completions in this list count as already shown. That leaves the Regular_Levels_Total stage,
    // filled by the wins below, as the new one to replay.
    m_store->SetString("savedata_showed_completed_achieves_v2",
                       R"({"AchievesList":[{"AchieveType":11,"Stage":1},{"AchieveType":7,"Stage":1}]})");
    for (int i = 0; i < 3; ++i) {
        WinRegular(0, 0); // fills stage 1 of Regular_Levels_Total: a new completion
    }
    auto* badge = Spawn<ach::AchieveMenuIcon>(ach::AchieveMenuIcon::kViewPath);
    Step();
    ASSERT_NE(badge, nullptr);
    // Two rewards are waiting, for Regular_Levels_Total and DC_Gold_Cups. Retention has its full 2
    // but is rewarded up to 2 as well, so it does not count.
    EXPECT_EQ(badge->Shown(), 2);
    EXPECT_TRUE(Shown(badge->m_CounterGO.Get()));
    EXPECT_EQ(TextOf(badge->m_CounterText), "2");

    // Spawn is used here and not OpenScreen, because the checks below need the state before the
    // replay has run.
    auto* screen = Spawn<AchievesScreen>(AchievesScreen::kViewPath);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->BlockerShown()) << "the list cannot be touched while the opening plays";
    EXPECT_EQ(Order(*screen),
              (std::vector<AchieveTypes>{AchieveTypes::Regular_Levels_Total, AchieveTypes::DC_Gold_Cups,
                                         AchieveTypes::Puzzle_Pieces, AchieveTypes::Retention}));
    AchievesScreen_element* regular = Row(*screen, AchieveTypes::Regular_Levels_Total);
    ASSERT_NE(regular, nullptr);
    // No snapshot is stored for this type, so the replay begins at 0 although the real progress is
    // already 3.
    EXPECT_EQ(TextOf(regular->m_CounterTextProgress), "0/3") << "first as it was last seen";
    EXPECT_FALSE(Shown(regular->m_GetRewardBtn->GetGameObject()));
    ASSERT_TRUE(StepFramesUntil([screen] { return !screen->BlockerShown(); }, 300));
    EXPECT_EQ(TextOf(regular->m_CounterTextProgress), "3/3");
    EXPECT_TRUE(Shown(regular->m_GetRewardBtn->GetGameObject())) << "then filled, with the collect button";
    EXPECT_EQ(TextOf(regular->m_DescrText), "New levels completed: 3");
    EXPECT_EQ(TextOf(Row(*screen, AchieveTypes::DC_Gold_Cups)->m_DescrText), "Win 21 gold cup");
    EXPECT_TRUE(Shown(Row(*screen, AchieveTypes::Retention)->m_CheckMark.Get()));
    EXPECT_FALSE(Shown(Row(*screen, AchieveTypes::Retention)->m_RewardPanel.Get()));
    // The total counts stages, not achievements: 2 + 2 + 1 + 2 = 7 for the four configured types.
    EXPECT_EQ(TextOf(screen->MainProgressPanel()->m_RightCounterText), "/7");

    // Deactivating the object is what closes the screen: it stores the snapshots and drops the
    // rows. The pointer in regular must not be used after this line.
    screen->GetGameObject()->SetActive(false);
    // The first number is 1 now that the stage is full, while the rest still describes that stage:
    // 3 of 3, paying 2. Puzzle_Pieces is at 20 of 50 in its first stage, so its first number stays
    // 0.
    EXPECT_EQ(m_store->GetString("savedata_achievescreen_v3_Regular_Levels_Total"), "1_3_3_2");
    EXPECT_EQ(m_store->GetString("savedata_achievescreen_v3_Puzzle_Pieces"), "0_20_50_1");
    EXPECT_TRUE(screen->Rows().empty());
    screen->GetGameObject()->SetActive(true);
    EXPECT_TRUE(screen->CompletedAtOpening().empty()) << "shown once";
    EXPECT_FALSE(screen->BlockerShown()) << "nothing to replay: the blocker goes at once";
    // The rows were built anew, so the order is read again. Regular_Levels_Total keeps its place
    // without being new, since its reward is still waiting.
    EXPECT_EQ(Order(*screen),
              (std::vector<AchieveTypes>{AchieveTypes::Regular_Levels_Total, AchieveTypes::DC_Gold_Cups,
                                         AchieveTypes::Puzzle_Pieces, AchieveTypes::Retention}));
}

// Follows one reward from the press on the row to the refreshed row, badge and total. Three wins
// fill the first stage of 3, which pays 2.
TEST_F(AchievesViewsTest, CollectingPaysTheStageFliesTheHintsAndGivesTheBackKeyBack) {
    for (int i = 0; i < 3; ++i) {
        WinRegular();
    }
    GlobalGameData::SetBoosterHintCount(4);
    auto* badge = Spawn<ach::AchieveMenuIcon>(ach::AchieveMenuIcon::kViewPath);
    AchievesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    AchievesScreen_element* row = Row(*screen, AchieveTypes::Regular_Levels_Total);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(badge->Shown(), 1);

    row->m_GetRewardBtn->Press();
    EXPECT_TRUE(EscapeManager::DontReact()) << "the back key is held while the flow runs";
    ASSERT_TRUE(
        StepFramesUntil([] { return AchievesScreenGetRewardController::CurrentView() != nullptr; }, 300));
    ach::AchievesRewardView* view = AchievesScreenGetRewardController::CurrentView();
    // The popup can exist before its reward is filled in, so the test waits for the amount before
    // it reads the texts.
    ASSERT_TRUE(StepFramesUntil([view] { return view->RewardCount() == 2; }, 300));
    EXPECT_EQ(TextOf(view->m_RewardCounterText), "x2");
    EXPECT_EQ(TextOf(view->m_HintsCounterText), "4");
    ASSERT_TRUE(CollectWithGet(*row));

    // 4 + 2 = 6, although CollectWithGet pressed the row's button again during the running flow.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 6);
    EXPECT_EQ(badge->Shown(), 0) << "the badge follows the reward";
    EXPECT_FALSE(Shown(badge->m_CounterGO.Get()));
    EXPECT_FALSE(EscapeManager::DontReact());
    EXPECT_FALSE(screen->BlockerShown());
    EXPECT_EQ(AchievesScreenGetRewardController::CurrentView(), nullptr) << "the popup is gone";
    // The 3 wins are used up by the rewarded stage, so the next one, of size 5 and paying 4,
    // starts at 3 - 3 = 0.
    EXPECT_EQ(TextOf(row->m_CounterTextProgress), "0/5") << "the next stage from 0";
    EXPECT_EQ(TextOf(row->m_RewardCounterText), "+4");
    EXPECT_FALSE(Shown(row->m_GetRewardBtn->GetGameObject()));
    // One of the configured stages is now collected. The shown value may take some frames to reach
    // 1, hence the wait.
    EXPECT_TRUE(StepFramesUntil([screen] { return screen->MainProgressPanel()->ShownValue() == 1; }, 200));
    for (const auto& e : quillmoor::services::GameEventsAnalyticsManager::Recorded()) {
        if (e.name == "booster_action") {
            EXPECT_EQ(e.parameters["reason"], "free");
        }
    }
}

// The reward must be paid only when the player takes it. Ending the flow before that has to
// release the back key, the blocker and the popup, and leave the stage collectable.
TEST_F(AchievesViewsTest, AFlowCutShortByTheScreenClosingGivesEverythingBackAndPaysNothing) {
    for (int i = 0; i < 3; ++i) {
        WinRegular();
    }
    GlobalGameData::SetBoosterHintCount(4);
    AchievesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    Row(*screen, AchieveTypes::Regular_Levels_Total)->m_GetRewardBtn->Press();
    ASSERT_TRUE(
        StepFramesUntil([] { return AchievesScreenGetRewardController::CurrentView() != nullptr; }, 300));
    EXPECT_TRUE(EscapeManager::DontReact());

    screen->GetGameObject()->SetActive(false); // the player switched tabs meanwhile
    // The flow notices the closing while frames run, so it is given up to 60 of them to end before
    // its effects are checked.
    ASSERT_TRUE(StepFramesUntil([] { return !AchievesScreenGetRewardController::IsRunning(); }, 60));
    Step(2);
    EXPECT_FALSE(EscapeManager::DontReact());
    EXPECT_FALSE(screen->BlockerShown());
    EXPECT_EQ(AchievesScreenGetRewardController::CurrentView(), nullptr);
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 4);
    // The stage still asks for its reward, so the player can collect it at the next visit.
    EXPECT_TRUE(AchievesManager::Find(AchieveTypes::Regular_Levels_Total)->NeedReward());
}

// A failed attempt at doubling must not cost the player the normal reward. Both buttons are locked
// during the attempt and open again when it fails.
TEST_F(AchievesViewsTest, ADoubleWithoutAnAdLeavesBothChoicesOpenAndPaysNothingYet) {
    for (int i = 0; i < 3; ++i) {
        WinRegular();
    }
    GlobalGameData::SetBoosterHintCount(4);
    AchievesScreen* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    AchievesScreen_element* row = Row(*screen, AchieveTypes::Regular_Levels_Total);
    row->m_GetRewardBtn->Press();
    ASSERT_TRUE(
        StepFramesUntil([] { return AchievesScreenGetRewardController::CurrentView() != nullptr; }, 300));
    ach::AchievesRewardView* view = AchievesScreenGetRewardController::CurrentView();
    ASSERT_TRUE(StepFramesUntil([view] { return view->RewardCount() == 2; }, 300));
    Step(60);                   // the chest is open
    view->DoubleBtn()->Press(); // no advertisement loads here: after its checks the attempt answers false
    EXPECT_FALSE(view->GetRewardBtn()->IsInteractable()) << "both choices wait for the attempt";
    // The attempt takes its time before it gives up, so this limit is longer than the others.
    ASSERT_TRUE(StepFramesUntil([view] { return view->GetRewardBtn()->IsInteractable(); }, 900));
    EXPECT_TRUE(view->GetRewardBtn()->IsInteractable());
    EXPECT_TRUE(view->DoubleBtn()->IsInteractable());
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 4);
    EXPECT_EQ(view->RewardCount(), 2);
    ASSERT_TRUE(CollectWithGet(*row)) << "the normal reward can still be taken";
    // 4 + 2 = 6: the failed doubling left neither an extra 2 nor a doubled amount behind.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 6);
}

// The row is spawned without the screen and filled through Init directly, so any size can be tried
// without changing the configuration.
TEST_F(AchievesViewsTest, GoldCupWordsFollowThePluralClassAndAnEmptyStageDrawsNoBrokenBar) {
    auto* row = Spawn<AchievesScreen_element>(AchievesScreen::kRowViewPath);
    ASSERT_NE(row, nullptr);
    struct Case {
        int size;
        const char* text;
    };
    // 21 takes the singular form while 12 and 3 take the plural, so the choice is not simply "one
    // or more than one". The same row is initialised three times, which also shows that Init
    // replaces the earlier text.
    for (const Case& c :
         {Case{21, "Win 21 gold cup"}, Case{12, "Win 12 gold cups"}, Case{3, "Win 3 gold cups"}}) {
        row->Init(AchieveTypes::DC_Gold_Cups, 0, 2, 0, c.size, 3, false, "key_achieve_descr_11", {});
        EXPECT_EQ(TextOf(row->m_DescrText), c.text);
    }
    EXPECT_FLOAT_EQ(AchievesScreen_element::Fraction(0, 0), 0.0f);
    // A size of 0 acts as 1, so nothing is divided by zero: 0 / 1 = 0 and 2 / 1 = 2. The result is
    // not capped at 1.
    EXPECT_FLOAT_EQ(AchievesScreen_element::Fraction(2, 0), 2.0f);
    EXPECT_FLOAT_EQ(AchievesScreen_element::Fraction(2, 4), 0.5f);
}

TEST_F(AchievesViewsTest, WithAchievementsOffTheMenuBadgeHidesItself) {
    // The switch is set before the badge is spawned, because the badge decides at its start
    // whether to show itself.
    m_configs.config.AchievementsActive = 0;
    auto* badge = Spawn<ach::AchieveMenuIcon>(ach::AchieveMenuIcon::kViewPath);
    ASSERT_NE(badge, nullptr);
    // ActiveSelf reads the badge's own flag, so a hidden parent could not make this pass.
    EXPECT_FALSE(badge->GetGameObject()->ActiveSelf());
}
