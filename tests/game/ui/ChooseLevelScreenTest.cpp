// The level library on the main scene's UI root: its sections and rows of two cards, where it lands for a
// returning player, the coming-soon states of the sections by the levels types set, the back key, the routing
// of card clicks and the one-time card animations; the cards themselves: the status they are drawn in, the
// preview they ask for and the percent they show; and the two level-complete screens that lead back to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiRootFixture.h"
#include "ads/contracts/ILevelUnlockOffers.h"
#include "content/LevelStatusManager.h"
#include "content/LevelsTypesSet.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/state/IConfigsManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ChooseLevelScreenV2.h"
#include "ui/LevelPreviewCards.h"
#include "ui/NextLevelScreens.h"
#include "ui/SectionTabs.h"
#include "ui/toolkit/ButtonWidgets.h"
#include "ui/toolkit/CarouselScrollView.h"

using namespace quillmoor::ui;
using quillmoor::content::LevelStatusManager;
using Status = ChooseLevelScreenLevelPreviewStatuses;

namespace {

LevelDiffPtr Regular(int lvl, std::string scene = {}) {
    auto d = std::make_shared<LevelDiff>();
    d->lvl = lvl;
    d->scene = scene.empty() ? "name_level_" + std::to_string(lvl) : scene;
    return d;
}

LevelDiffPtr Other(int lvl, const char* type, int lvlorig, std::string scene) {
    auto d = std::make_shared<LevelDiff>();
    d->lvl = lvl;
    d->typeName = type;
    d->lvlorig = lvlorig;
    d->scene = std::move(scene);
    return d;
}

// A catalogue with a regular list of 30 levels (a rare level standing in it at index 4) and scene names per
// section.
class LibraryConfigs final : public IConfigsManager {
public:
    ::GameConfig config;
    std::vector<LevelDiffPtr> regular;
    bool NeedUpdateCohort() override { return false; }
    const std::vector<LevelDiffPtr>& RegularLevelsDiffs() const override { return regular; }
    ::GameConfig* GameConfig() override { return &config; }
    void InitConfigs() override {}
    void InitLevels() override {}
    LevelDiffPtr GetLevelDiffConfig(LevelTypes type, int level) override {
        return type == LevelTypes::Regular ? Regular(level) : nullptr;
    }
    std::string GetSceneNameByLevel(LevelTypes type, int lvl) override {
        return type == LevelTypes::Regular ? "name_level_" + std::to_string(lvl)
                                           : "name_level_" + std::to_string(100 + lvl);
    }
    int GetLevelBySceneName(const std::string&, LevelTypes) override { return 0; }
};

// Regular 30 levels; Rare 5 levels from 5 completed; Vip 4 from 0; Fantasy not active; Mistery without a tab.
const char* kLevelsTypes = R"({"LevelsTypes": [
  {"id": 0, "typename": "Regular", "locakey": "levels_tab_regular", "maxlevels": 30, "unlock_on_level": 0, "active": 1},
  {"id": 1, "typename": "Rare", "locakey": "levels_tab_rare", "maxlevels": 5, "unlock_on_level": 5, "active": 1},
  {"id": 2, "typename": "Vip", "locakey": "levels_tab_vip", "maxlevels": 4, "unlock_on_level": 0, "active": 1},
  {"id": 3, "typename": "Fantasy", "locakey": "levels_tab_fantasy", "maxlevels": 6, "unlock_on_level": 0, "active": 0},
  {"id": 4, "typename": "Mistery", "locakey": "levels_tab_mistery", "maxlevels": 6, "unlock_on_level": 0,
   "active": 1, "disabled": 1}]})";

class ChooseLevelScreenTest : public uiroottest::UiRootTest {
protected:
    void SetUp() override {
        WriteResource("platforms/android/levelstypes/levels_types.json", kLevelsTypes);
        quillmoor::content::LevelsTypesSet::ResetForTests();
        m_configs.config.MaxLoopLevel = 30;
        m_configs.config.CompletedLevelPlayOptionsActive = 0;
        m_configs.config.IsGoButtonToAllAtLibraryActive = 1;
        // Regular levels 1 to 30 with the rare level 3 standing between levels 4 and 5 (at index 4).
        for (int i = 1; i <= 30; ++i) {
            if (i == 5) {
                m_configs.regular.push_back(Other(5, "rare", 3, "name_level_rare_012"));
            }
            m_configs.regular.push_back(Regular(i));
        }
        GlobalGameData::SetConfigManager(&m_configs);
        LevelStatusManager::Reset();
        ChooseLevelScreenV2::s_quitApplication = [this] { ++m_quits; };
    }
    void TearDown() override {
        ChooseLevelScreenV2::s_quitApplication = nullptr;
        GlobalGameData::SetConfigManager(nullptr);
        quillmoor::content::LevelsTypesSet::ResetForTests();
    }

    // Regular levels 1..completed completed, the next one Active; the achieved level follows.
    void Progress(int completed) {
        for (int i = 1; i <= completed; ++i) {
            LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, i, Status::Completed);
        }
        LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, completed + 1, Status::Active);
        GlobalGameData::SetAchievedLevel(completed + 1);
    }

    ChooseLevelScreenV2* Library() const { return UIManager::ChooseLevelScreen(); }

    // Shows the library for the achieved level and waits until it has filled.
    void ShowLibrary() {
        m_picks.clear();
        bool ready = false;
        UIManager::ShowChooseLevelScreen(
            GlobalGameData::AchievedLevel(), [&ready] { ready = true; },
            [this](int level, LevelTypes type, LevelTypes section,
                   ChooseLevelScreenLevelPreviewClickAction action, std::shared_ptr<engine::Sprite>) {
                m_picks.push_back({level, type, section, action});
            });
        ASSERT_TRUE(StepFramesUntil([&ready] { return ready; }, 60));
    }
    void SelectTab(LevelTypes type) {
        ToggleBtn* tab = Library()->m_LevelSectionsPanel->TabOf(type);
        ASSERT_NE(tab, nullptr);
        tab->SetToggleOn();
        ASSERT_TRUE(StepFramesUntil([this] { return !Library()->IsFilling(); }, 60));
    }
    // The rows present, by row index: each card's level (0 for a hidden card), or -1 for an empty row.
    std::map<int, std::pair<int, int>> Rows() const {
        std::map<int, std::pair<int, int>> out;
        for (const auto& h : Library()->UsedBlocks()) {
            ChooseLevelScreen_LevelPreviewsBlock* b = h.Get();
            auto level = [](ChooseLevelScreenLevelPreview* c) {
                return c->GetGameObject()->ActiveSelf() ? c->CurrentLevel() : 0;
            };
            if (b->emptyTextGO->ActiveSelf()) {
                out[b->CurrentIndex()] = {-1, -1};
            } else {
                out[b->CurrentIndex()] = {level(b->previewLeft.Get()), level(b->previewRight.Get())};
            }
        }
        return out;
    }
    std::string ComingSoonText() const {
        return Library()->m_comingSoonRare->ActiveSelf() ? Library()->m_comingSoonText->GetText() : "";
    }

    struct Pick {
        int level;
        LevelTypes type;
        LevelTypes section;
        ChooseLevelScreenLevelPreviewClickAction action;
    };
    LibraryConfigs m_configs;
    std::vector<Pick> m_picks;
    int m_quits = 0;
};

TEST_F(ChooseLevelScreenTest, AReturningPlayerLandsOnTheRowOfTheCurrentLevel) {
    Progress(13); // level 14 to play: index 14, row 7
    ShowLibrary();
    ChooseLevelScreenV2* library = Library();
    auto* list = library->scrollView.Get();
    EXPECT_EQ(list->ItemsCount(), 17); // level 30 at index 30: CeilToInt(31 * 0.5) + 1
    // Only the rows the view needs plus one spare exist, whatever the list's length.
    EXPECT_LE(list->RowCount(), 5);
    ASSERT_NE(library->FindCard(14, LevelTypes::Regular), nullptr);
    EXPECT_EQ(library->FindCard(14, LevelTypes::Regular)->GetStatus(), Status::Active);
    // The row above the current one is at the top: the list moved by six rows of 600 and gaps of 24.
    const float offset = list->contentRT->AnchoredPosition().y;
    EXPECT_NEAR(offset, 6 * 624, 1);
}

TEST_F(ChooseLevelScreenTest, SectionsShowRowsOrTheirComingSoonStateByTheLevelsTypesSet) {
    Progress(2);
    ShowLibrary();
    SelectTab(LevelTypes::Rare); // 2 of 5 regular levels completed
    EXPECT_EQ(ComingSoonText(), "Complete 3 more levels to unlock");
    EXPECT_TRUE(Rows().empty());
    SelectTab(LevelTypes::Fantasy); // not active
    EXPECT_EQ(ComingSoonText(), "Coming soon!");
    EXPECT_TRUE(Rows().empty());
    // Mistery is disabled: no tab.
    EXPECT_EQ(Library()->m_LevelSectionsPanel->TabOf(LevelTypes::Mistery), nullptr);

    // Five completed: the rare section opens; its odd last level stands alone on the left, then an empty row.
    UIManager::HideChooseLevelScreen();
    Progress(5);
    ShowLibrary();
    EXPECT_EQ(Library()->CurrentSection(), LevelTypes::Fantasy); // the section survives the hide
    SelectTab(LevelTypes::Rare);
    EXPECT_EQ(ComingSoonText(), "");
    const std::map<int, std::pair<int, int>> expected = {
        {0, {1, 2}}, {1, {3, 4}}, {2, {5, 0}}, {3, {-1, -1}}};
    EXPECT_EQ(Rows(), expected);
}

TEST_F(ChooseLevelScreenTest, TheBackKeyQuitsInTheRegularSectionAndReturnsToItFromAnother) {
    Progress(6);
    ShowLibrary();
    SelectTab(LevelTypes::Vip);
    PressBack();
    EXPECT_EQ(m_quits, 0);
    StepFramesUntil([this] { return !Library()->IsFilling(); }, 60);
    EXPECT_EQ(Library()->CurrentSection(), LevelTypes::Regular);
    PressBack();
    EXPECT_EQ(m_quits, 1);
}

TEST_F(ChooseLevelScreenTest, CardClicksAreRoutedByTypeAndStatus) {
    Progress(3); // level 4 Active, then the rare record (rare section not open), 5 and 6 Locked
    ShowLibrary();
    ChooseLevelScreenV2* library = Library();

    // A completed regular card asks to view it, through a tap on the real pointer path (the mouse as the
    // first touch); an active card reports Play; a locked one with advertisement unlocks off reports nothing.
    ASSERT_TRUE(Tap(library->FindCard(2, LevelTypes::Regular)));
    ASSERT_EQ(m_picks.size(), 1u);
    EXPECT_EQ(m_picks[0].level, 2);
    EXPECT_EQ(m_picks[0].type, LevelTypes::Regular);
    EXPECT_EQ(m_picks[0].section, LevelTypes::Regular);
    EXPECT_EQ(m_picks[0].action, ChooseLevelScreenLevelPreviewClickAction::View);
    library->FindCard(4, LevelTypes::Regular)->OnClick();
    ASSERT_EQ(m_picks.size(), 2u);
    EXPECT_EQ(m_picks[1].action, ChooseLevelScreenLevelPreviewClickAction::Play);
    library->FindCard(6, LevelTypes::Regular)->OnClick();
    EXPECT_EQ(m_picks.size(), 2u);

    // The rare card in the regular list before its section opens switches to the Rare tab.
    library->FindCard(3, LevelTypes::Rare)->OnClick();
    EXPECT_EQ(library->CurrentSection(), LevelTypes::Rare);
    EXPECT_EQ(m_picks.size(), 2u);

    // A locked vip card starts at once and is stored Active.
    SelectTab(LevelTypes::Vip);
    ASSERT_NE(library->FindCard(1, LevelTypes::Vip), nullptr);
    library->FindCard(1, LevelTypes::Vip)->OnClick();
    ASSERT_EQ(m_picks.size(), 3u);
    EXPECT_EQ(m_picks[2].type, LevelTypes::Vip);
    EXPECT_EQ(m_picks[2].section, LevelTypes::Vip);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Vip, 1), Status::Active);
}

TEST_F(ChooseLevelScreenTest, TheNextCardIsDrawnLockedUntilItsOneTimeUnlockAnimationHasPlayed) {
    Progress(1); // level 2 Active, its animation not shown yet; level 1 Completed, not shown either
    ShowLibrary();
    ChooseLevelScreenLevelPreview* two = Library()->FindCard(2, LevelTypes::Regular);
    ChooseLevelScreenLevelPreview* one = Library()->FindCard(1, LevelTypes::Regular);
    EXPECT_EQ(two->DrawnStatus(), Status::Locked);
    EXPECT_EQ(two->GetStatus(), Status::Active);
    EXPECT_EQ(one->DrawnStatus(), Status::Active);
    UIManager::StartChooseLevelScreen();
    EXPECT_EQ(Saves::GetInt("savedata_preview_active_anim_showed_2", 0), 1); // stored at the start
    EXPECT_EQ(Saves::GetInt("savedata_preview_complete_anim_showed_1", 0), 1);
    ASSERT_TRUE(StepFramesUntil([this] { return !Library()->IsAnimating(); }, 600));
    EXPECT_EQ(two->DrawnStatus(), Status::Active);
    EXPECT_EQ(one->DrawnStatus(), Status::Completed);

    // The next show draws both in their real status at once.
    UIManager::HideChooseLevelScreen();
    ShowLibrary();
    EXPECT_EQ(Library()->FindCard(2, LevelTypes::Regular)->DrawnStatus(), Status::Active);
    EXPECT_FALSE(Library()->FindCard(2, LevelTypes::Regular)->NeedStartActiveAnim());
}

// [Cards]

TEST(LevelCardHelpersTest, PreviewNumbersPathsAndPercents) {
    EXPECT_EQ(previews::RegularPreviewNumber("name_level_007"), "7");
    EXPECT_EQ(previews::RegularPreviewNumber("name_level_"), "");
    EXPECT_EQ(previews::RegularPreviewNumber("name_level_1/../x"), "");
    EXPECT_EQ(previews::RegularPath("7", true), "images/previews/7_active");
    EXPECT_EQ(previews::AdditionalPath("12", LevelTypes::Rare, true), "images/previews/12_rare_active");
    EXPECT_EQ(previews::AdditionalPath("12", LevelTypes::Vip, false), "images/previews/12_vip_hidden");
    // A number that could leave the previews folder never reaches a path.
    for (const char* bad : {"", "..", "1/2", "a b", "3\\x"}) {
        EXPECT_EQ(previews::AdditionalPath(bad, LevelTypes::Rare, true), "") << bad;
    }
    const std::pair<float, int> percents[] = {{0.125f, 12}, {0.375f, 38}, {0.5f, 50}, {1.0f, 100}};
    for (auto [p, shown] : percents) {
        EXPECT_EQ(previews::ProgressPercent(p), shown) << p;
    }
    EXPECT_EQ(
        ChooseLevelScreen_LevelsPreviewData(Status::Locked, LevelTypes::Rare, 3, "12_x_y", false).SceneNum,
        "x");
    EXPECT_EQ(ChooseLevelScreen_LevelsPreviewData(Status::Locked, LevelTypes::Rare, 3, "12", false).SceneNum,
              "12");
}

TEST_F(ChooseLevelScreenTest, ACardDrawsItsStatusAndAsksForItsPreview) {
    Progress(1);
    ShowLibrary();
    ChooseLevelScreenLevelPreview* card = Library()->FindCard(1, LevelTypes::Regular);
    ASSERT_NE(card, nullptr);
    struct Case {
        LevelDiffPtr diff;
        Status status;
        int shownKeys; // 1: the one-time animation keys are stored
        Status drawn;
        const char* mainPath;
        const char* overlayPath;
    };
    Saves::SetInt("savedata_preview_active_anim_showed_8", 1);
    Saves::SetInt("savedata_preview_complete_anim_showed_8", 1);
    const Case cases[] = {
        {Regular(8, "name_level_007"), Status::Locked, 1, Status::Locked, "images/previews/7_hidden", ""},
        {Regular(8, "name_level_007"), Status::Active, 1, Status::Active, "images/previews/7_active",
         "images/previews/7_hidden"},
        {Regular(8, "name_level_007"), Status::Completed, 1, Status::Completed, "images/previews/7_active",
         ""},
        {Regular(9), Status::Active, 0, Status::Locked, "images/previews/9_hidden", ""},
        {Regular(9), Status::Completed, 0, Status::Active, "images/previews/9_active",
         "images/previews/9_hidden"},
        {Regular(1), Status::Active, 0, Status::Active, "images/previews/1_active",
         "images/previews/1_hidden"},
        {Other(5, "rare", 12, "name_level_012"), Status::Locked, 0, Status::Locked,
         "images/previews/12_rare_hidden", ""},
        // A scene name without its number: no picture, and the card is still there.
        {Regular(10, "name_level_"), Status::Locked, 0, Status::Locked, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff->scene + " " + ToString(c.status));
        card->InitRegular(c.diff, c.status, false);
        EXPECT_EQ(card->DrawnStatus(), c.drawn);
        EXPECT_EQ(card->GetStatus(), c.status);
        EXPECT_EQ(card->MainRequest() ? card->MainRequest()->Path : "", c.mainPath);
        EXPECT_EQ(card->OverlayRequest() ? card->OverlayRequest()->Path : "", c.overlayPath);
        EXPECT_TRUE(card->GetGameObject()->ActiveSelf());
    }
    // Progress of a pending picture shows on the card; a request given up is never answered.
    card->InitRegular(Regular(8), Status::Locked, false);
    quillmoor::content::TextureLoadRequestPtr req = card->MainRequest();
    req->LoadProgress(0.375f);
    EXPECT_EQ(card->ShownPercent(), 38);
    card->InitRegular(Regular(9), Status::Locked, false);
    EXPECT_FALSE(req->IsActive);
}

// [Level complete]

// Unlock offers whose advertisement is watched or not, as the test says.
class ScriptedOffers final : public quillmoor::ads::ILevelUnlockOffers {
public:
    bool watched = false;
    int ads = 0;
    void ShowUnlockRegular(int, std::shared_ptr<engine::Sprite>, std::function<void()> closed) override {
        closed();
    }
    void ShowUnlockRare(int, std::shared_ptr<engine::Sprite>, std::function<void()> closed) override {
        closed();
    }
    void TryWatchUnlockAd(LevelTypes, quillmoor::ads::IAdPreloader*,
                          std::function<void(bool)> complete) override {
        ++ads;
        complete(watched);
    }
};

class LevelCompleteScreensTest : public ChooseLevelScreenTest {
protected:
    void SetUp() override {
        ChooseLevelScreenTest::SetUp();
        quillmoor::ads::ILevelUnlockOffers::Install(&m_offers);
        UIManager::ActivateGameMode(true);
    }
    void TearDown() override {
        quillmoor::ads::ILevelUnlockOffers::Install(nullptr);
        ChooseLevelScreenTest::TearDown();
    }
    NextLevelScreen* First() const { return m_root->GetComponentInChildren<NextLevelScreen>(); }
    NextLevelScreenV2* Second() const { return m_root->GetComponentInChildren<NextLevelScreenV2>(); }
    void Show(bool without, bool dqCompleted) {
        m_answers.clear();
        UIManager::ShowNextLevelState(
            without, dqCompleted,
            [this](NextLevelScreenResult r, quillmoor::modules::dq::IDQPanelChangeValuesAnimateStarter* s) {
                m_answers.push_back(r);
                m_starter = s;
            });
    }
    static bool Live(const engine::Handle<engine::Button>& b) {
        return b && b->GetGameObject()->ActiveInHierarchy() && b->Interactable();
    }
    ScriptedOffers m_offers;
    std::vector<NextLevelScreenResult> m_answers;
    quillmoor::modules::dq::IDQPanelChangeValuesAnimateStarter* m_starter = nullptr;
};

TEST_F(LevelCompleteScreensTest, TheVersionFollowsTheSwitchAndWhetherTheSectionHasANextLevel) {
    struct Case {
        bool v2On;
        LevelTypes section;
        LevelTypes type;
        int achieved;
        bool rareAllCompleted;
        bool second;
    };
    const Case cases[] = {
        {false, LevelTypes::Regular, LevelTypes::Regular, 5, false, false},
        {true, LevelTypes::Regular, LevelTypes::Regular, 30, false, true},  // achieved = MaxLoopLevel
        {true, LevelTypes::Regular, LevelTypes::Regular, 31, false, false}, // past it
        {true, LevelTypes::Rare, LevelTypes::Rare, 5, false, true},         // a rare level still locked
        {true, LevelTypes::Rare, LevelTypes::Rare, 5, true, false},
        {true, LevelTypes::Fantasy, LevelTypes::Fantasy, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.section)) + " " + std::to_string(c.achieved));
        m_configs.config.NextLevelScreenV2_Active = c.v2On ? 1 : 0;
        GlobalGameData::SelectedSectionType = c.section;
        GlobalGameData::SelectedLevelType = c.type;
        GlobalGameData::SetAchievedLevel(c.achieved);
        for (int i = 1; i <= 20; ++i) {
            LevelStatusManager::SetNewStatusForLevel(LevelTypes::Rare, i,
                                                     c.rareAllCompleted ? Status::Completed : Status::Locked);
        }
        EXPECT_EQ(UIManager::NextLevelScreenV2Applies(), c.second);
    }
}

TEST_F(LevelCompleteScreensTest, WithoutDailyQuestsTheFirstFormAnswersHomeToItsContinueAndIgnoresTheBackKey) {
    for (bool without : {true, false}) {
        SCOPED_TRACE(without);
        Show(without, false);
        NextLevelScreen* screen = First();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Live(screen->btn)); // never live here: the Continue button ends the level
        ASSERT_TRUE(StepFramesUntil([screen] { return Live(screen->m_ContinueBtn); }, 120));
        EXPECT_FALSE(screen->QuestPanelShown());
        PressBack();
        EXPECT_TRUE(m_answers.empty());
        ASSERT_NE(First(), nullptr);
        ASSERT_TRUE(Tap(screen->m_ContinueBtn.Get()));
        ASSERT_EQ(m_answers, std::vector<NextLevelScreenResult>{NextLevelScreenResult::Home});
        EXPECT_EQ(m_starter, screen);
        ASSERT_TRUE(StepFramesUntil([this] { return First() == nullptr; }, 120)); // gone after its hide
    }
}

TEST_F(LevelCompleteScreensTest, InQuestModeContinueComesFirstAndTheMainButtonWaitsForThePanelAnimation) {
    m_configs.config.DailyQuestsActive = 1;
    Show(false, true); // today's quests already done: the text instead of the panel
    NextLevelScreen* screen = First();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_ContinueBtn->Interactable()); // at once in quest mode, while it comes in
    EXPECT_TRUE(screen->m_DailyQuestCompletedText->ActiveSelf());
    EXPECT_FALSE(screen->QuestPanelShown());
    screen->OnContinueClick();
    ASSERT_EQ(m_answers, std::vector<NextLevelScreenResult>{NextLevelScreenResult::ContinueClick});
    StepSeconds(1);
    EXPECT_FALSE(Live(screen->btn));
    m_starter->StartDQPanelChangeAnimation();
    ASSERT_TRUE(StepFramesUntil([screen] { return Live(screen->btn); }, 120));
    screen->OnClick();
    EXPECT_EQ(m_answers.back(), NextLevelScreenResult::Home);
}

TEST_F(LevelCompleteScreensTest, TheSecondFormOffersTheNextRegularLevelAndNextSelectsIt) {
    m_configs.config.NextLevelScreenV2_Active = 1;
    Progress(3); // achieved 4; the record before it is regular
    GlobalGameData::SelectedSectionType = LevelTypes::Regular;
    Show(false, false);
    NextLevelScreenV2* popup = Second();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SettedLevel(), 4);
    EXPECT_FALSE(popup->ButtonsLive());
    ASSERT_TRUE(StepFramesUntil([popup] { return popup->ButtonsLive(); }, 120));
    PressBack(); // ignored
    EXPECT_TRUE(m_answers.empty());
    popup->OnNextClick();
    ASSERT_EQ(m_answers, std::vector<NextLevelScreenResult>{NextLevelScreenResult::Next});
    EXPECT_EQ(m_starter, nullptr);
    EXPECT_EQ(GlobalGameData::SelectedLevel(), 4);
    EXPECT_EQ(GlobalGameData::SelectedLevelType, LevelTypes::Regular);
    ASSERT_TRUE(StepFramesUntil([this] { return Second() == nullptr; }, 120));

    // An achieved level the list does not hold (its index reads 0) offers the list's head; never record -1.
    m_configs.config.MaxLoopLevel = 200;
    GlobalGameData::SetAchievedLevel(99);
    Show(false, false);
    ASSERT_NE(Second(), nullptr);
    EXPECT_EQ(Second()->SettedLevel(), 1);
    Second()->OnHomeClick();
    EXPECT_EQ(m_answers.back(), NextLevelScreenResult::Home);
}

TEST_F(LevelCompleteScreensTest, ALockedRareLevelBeforeTheAchievedOneIsOfferedAndOpenedByAnAdvertisement) {
    m_configs.config.NextLevelScreenV2_Active = 1;
    m_configs.config.NextLevelScreenV2_IncludeAdditionalLevels = 1;
    Progress(4); // achieved 5 at index 5; the record before it (index 4) is rare 3, locked
    GlobalGameData::SelectedSectionType = LevelTypes::Regular;
    Show(false, false);
    NextLevelScreenV2* popup = Second();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SettedLevel(), 3);
    EXPECT_TRUE(popup->m_AdIcon->ActiveSelf());
    ASSERT_TRUE(StepFramesUntil([popup] { return popup->ButtonsLive(); }, 120));

    popup->OnNextClick(); // the advertisement fails: the level stays locked and the buttons come back
    ASSERT_TRUE(StepFramesUntil([popup] { return popup->ButtonsLive(); }, 10));
    EXPECT_TRUE(m_answers.empty());
    EXPECT_EQ(m_offers.ads, 1);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Rare, 3), Status::Locked);

    m_offers.watched = true;
    popup->OnNextClick();
    ASSERT_TRUE(StepFramesUntil([this] { return !m_answers.empty(); }, 10));
    EXPECT_EQ(m_answers, std::vector<NextLevelScreenResult>{NextLevelScreenResult::Next});
    EXPECT_EQ(GlobalGameData::SelectedLevelType, LevelTypes::Rare);
    EXPECT_EQ(GlobalGameData::SelectedLevel(), 3);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Rare, 3), Status::Active);
}

} // namespace
