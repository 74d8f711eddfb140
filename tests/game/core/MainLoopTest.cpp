// The main loop from menu to level to next level on the main scene's UI root, with a gameplay stand-in that
// ends each level by itself: the first start plays level 1 at once, the level-complete popup's Next goes
// straight to the next level and Home to the library, where the next card plays its unlock animation and a
// tap starts its level; the win's accounting (status, achieved level, the rate-us counter); the content
// gate's Close keeping the library; a level left; a finished level only viewed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../ui/UiRootFixture.h"
#include "content/LevelStatusManager.h"
#include "content/LevelsTypesSet.h"
#include "content/contracts/IDLCLoader.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/state/IConfigsManager.h"
#include "core/util/ServiceLocator.h"
#include "core/wiring/MainController.h"
#include "core/wiring/MainLoopGamePlay.h"
#include "ui/ChooseLevelScreenV2.h"
#include "ui/LevelPreviewCards.h"
#include "ui/NextLevelScreens.h"
#include "ui/RateScreen.h"

using namespace quillmoor::ui;
using quillmoor::content::LevelStatusManager;
using quillmoor::gameplay::FinishResults;
using Status = ChooseLevelScreenLevelPreviewStatuses;

namespace {

class LoopConfigs final : public IConfigsManager {
public:
    ::GameConfig config;
    std::vector<LevelDiffPtr> regular;
    bool NeedUpdateCohort() override { return false; }
    const std::vector<LevelDiffPtr>& RegularLevelsDiffs() const override { return regular; }
    ::GameConfig* GameConfig() override { return &config; }
    void InitConfigs() override {}
    void InitLevels() override {}
    LevelDiffPtr GetLevelDiffConfig(LevelTypes type, int level) override {
        if (type != LevelTypes::Regular || level < 1 || level > static_cast<int>(regular.size())) {
            return nullptr;
        }
        return regular[level - 1];
    }
    std::string GetSceneNameByLevel(LevelTypes, int lvl) override {
        return "name_level_" + std::to_string(lvl);
    }
    int GetLevelBySceneName(const std::string&, LevelTypes) override { return 0; }
};

// The downloader as the loop sees it: previews answer at once, the gate answers as the test says.
class FakeLoader final : public quillmoor::content::IDLCLoader {
public:
    std::vector<std::string> previews;
    std::vector<NeedLoadLevelScreenOkClickType> gateAnswers; // taken in turn; Ok when empty
    int gates = 0;
    void LoadScene(LevelTypes, LevelDiffPtr,
                   std::function<void(std::shared_ptr<engine::BundleAsset>)> c) override {
        c(nullptr);
    }
    void CheckNeedLoadSceneLogic(int, LevelTypes,
                                 std::function<void(NeedLoadLevelScreenOkClickType)> c) override {
        ++gates;
        NeedLoadLevelScreenOkClickType answer = NeedLoadLevelScreenOkClickType::Ok;
        if (!gateAnswers.empty()) {
            answer = gateAnswers.front();
            gateAnswers.erase(gateAnswers.begin());
        }
        c(answer);
    }
    void TryLoadPreviewHiddenImage(int, LevelTypes, quillmoor::content::TextureLoadRequestPtr r) override {
        previews.push_back(r->Path);
        r->CompleteCallback(nullptr);
    }
};

const char* kLevelsTypes = R"({"LevelsTypes": [
  {"id": 0, "typename": "Regular", "locakey": "levels_tab_regular", "maxlevels": 30, "unlock_on_level": 0, "active": 1},
  {"id": 1, "typename": "Rare", "locakey": "levels_tab_rare", "maxlevels": 6, "unlock_on_level": 10, "active": 1}]})";

class MainLoopTest : public uiroottest::UiRootTest {
protected:
    void SetUp() override {
        WriteResource("platforms/android/levelstypes/levels_types.json", kLevelsTypes);
        quillmoor::content::LevelsTypesSet::ResetForTests();
        m_configs.config.MaxLoopLevel = 30;
        m_configs.config.NextLevelScreenV2_Active = 1;
        m_configs.config.IsQuitAtFirstTutorialLevelLocked = 1;
        m_configs.config.RatePopupShowAfterWinCntForSession = 2;
        m_configs.config.CompletedLevelPlayOptionsActive = 0;
        for (int i = 1; i <= 30; ++i) {
            auto d = std::make_shared<LevelDiff>();
            d->lvl = i;
            d->scene = "name_level_" + std::to_string(i);
            m_configs.regular.push_back(d);
        }
        GlobalGameData::SetConfigManager(&m_configs);
        LevelStatusManager::Reset();
    }
    void TearDown() override {
        GlobalGameData::SetConfigManager(nullptr);
        quillmoor::content::LevelsTypesSet::ResetForTests();
    }
    MainController* Start(double winAfter, FinishResults result = FinishResults::Success) {
        engine::GameObject* go = engine::GameObject::Create("MainController");
        m_player = go->AddComponent<StandInMainLoopGamePlay>();
        m_player->winAfterSeconds = winAfter;
        m_player->result = result;
        m_main = go->AddComponent<MainController>();
        m_main->m_levelPlayer = m_player;
        m_main->m_dlcLoader = &m_loader;
        return m_main;
    }
    NextLevelScreenV2* Popup() const { return m_root->GetComponentInChildren<NextLevelScreenV2>(); }
    NextLevelScreen* Screen() const { return m_root->GetComponentInChildren<NextLevelScreen>(); }
    bool Until(const std::function<bool()>& done, double seconds = 10) {
        return StepFramesUntil(done, static_cast<int>(seconds * 60));
    }
    ChooseLevelScreenLevelPreview* Card(int level) const {
        return UIManager::ChooseLevelScreen()->FindCard(level, LevelTypes::Regular);
    }

    LoopConfigs m_configs;
    FakeLoader m_loader;
    StandInMainLoopGamePlay* m_player = nullptr;
    MainController* m_main = nullptr;
};

TEST_F(MainLoopTest, FromTheFirstLevelToTheNextByNextThenHomeToTheLibraryWhoseNextCardStartsLevelThree) {
    Start(0.5);
    bool libraryBeforeLevel1 = false;
    ASSERT_TRUE(Until([&] {
        libraryBeforeLevel1 |= UIManager::IsChooseLevelScreenShown();
        return m_player->started == 1;
    }));
    EXPECT_FALSE(libraryBeforeLevel1) << "the first level starts without the library";
    EXPECT_EQ(m_loader.previews, (std::vector<std::string>{"images/previews/1_hidden"}));
    EXPECT_EQ(m_loader.gates, 0) << "the first level's content ships with the game";

    // Won: recorded, then after 3 s the second form of the level-complete popup.
    ASSERT_TRUE(Until([this] { return Popup() != nullptr; }));
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 1), Status::Completed);
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 2);
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 2), Status::Active);
    EXPECT_EQ(m_main->WinCountForRateGameShow(), 1);
    ASSERT_TRUE(Until([this] { return Popup()->ButtonsLive(); }));
    EXPECT_EQ(Popup()->SettedLevel(), 2);
    Popup()->OnNextClick();

    // Next: level 2 through the content gate, without the library.
    bool libraryBetween = false;
    ASSERT_TRUE(Until([&] {
        libraryBetween |= UIManager::IsChooseLevelScreenShown();
        return m_player->started == 2;
    }));
    EXPECT_FALSE(libraryBetween);
    EXPECT_EQ(m_loader.gates, 1);
    EXPECT_EQ(m_main->GameLoopsCount(), 1);

    // Won again: the second win of the session offers the rate-us popup (closed by the back key) and starts
    // the count again; the level-complete popup follows it.
    ASSERT_TRUE(Until([this] { return m_root->GetComponentInChildren<RateScreen>() != nullptr; }));
    StepSeconds(1);
    PressBack();
    ASSERT_TRUE(Until([this] { return Popup() != nullptr && Popup()->ButtonsLive(); }));
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 3);
    EXPECT_EQ(m_main->WinCountForRateGameShow(), 0);
    Popup()->OnHomeClick();

    // Home: the library, on the next card, which plays its one-time unlock animation once started.
    ASSERT_TRUE(Until([this] { return m_main->WaitingForSelection(); }));
    ASSERT_NE(Card(3), nullptr);
    EXPECT_TRUE(Card(3)->NeedStartActiveAnim());
    EXPECT_EQ(Saves::GetInt("savedata_preview_active_anim_showed_3", 0), 1);
    ASSERT_TRUE(Until([] { return !UIManager::ChooseLevelScreen()->IsAnimating(); }));
    EXPECT_EQ(Card(3)->DrawnStatus(), Status::Active);
    EXPECT_EQ(m_main->GameLoopsCount(), 2);

    Card(3)->OnClick();
    ASSERT_TRUE(Until([this] { return m_player->started == 3; }));
    EXPECT_FALSE(UIManager::IsChooseLevelScreenShown());
    EXPECT_EQ(GlobalGameData::SelectedLevel(), 3);
}

TEST_F(MainLoopTest, AClosedContentGateKeepsTheLibraryALevelLeftReturnsToItAndAViewEndsOnTheFirstForm) {
    for (int i = 1; i <= 4; ++i) {
        LevelStatusManager::SetNewStatusForLevel(LevelTypes::Regular, i, Status::Completed);
    }
    GlobalGameData::SetAchievedLevel(5); // a returning player: no first start
    m_configs.config.NextLevelScreenV2_Active = 0;
    m_loader.gateAnswers = {NeedLoadLevelScreenOkClickType::Close};
    Start(0.5, FinishResults::Exit);
    ASSERT_TRUE(Until([this] { return m_main->WaitingForSelection(); }));
    EXPECT_EQ(m_player->started, 0);

    Card(5)->OnClick(); // the gate answers Close: the library stays and waits for the next pick
    ASSERT_TRUE(Until([this] { return m_main->WaitingForSelection() && m_loader.gates == 1; }));
    EXPECT_TRUE(UIManager::IsChooseLevelScreenShown());
    Card(5)->OnClick();
    ASSERT_TRUE(Until([this] { return m_player->started == 1; }));

    // Left: covered, unloaded, and the library again; nothing recorded.
    ASSERT_TRUE(Until([this] { return m_main->WaitingForSelection(); }));
    EXPECT_EQ(LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, 5), Status::Active);
    EXPECT_EQ(GlobalGameData::AchievedLevel(), 5);
    EXPECT_EQ(m_main->GameLoopsCount(), 1);

    // A completed card views its picture: no game starts, and after 3 s the first form without quests.
    Card(2)->OnClick();
    ASSERT_TRUE(Until([this] { return Screen() != nullptr; }));
    EXPECT_EQ(m_player->started, 1);
    EXPECT_TRUE(Screen()->WithoutQuestPanel());
    ASSERT_TRUE(Until([this] { return Screen()->m_ContinueBtn->Interactable(); }));
    Screen()->OnContinueClick();
    ASSERT_TRUE(Until([this] { return m_main->WaitingForSelection(); }));
    EXPECT_EQ(m_main->GameLoopsCount(), 2);
}

} // namespace
