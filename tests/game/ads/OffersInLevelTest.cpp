// The offers in a level on the real play screen: the level session's own controller and HUD, the wiring's
// forwarding to the offers and the UI root for their popups, with advertisements the test scripts. With no
// hints left the hint button opens the single-hint popup and a watched ad gives a hint and the follow-up
// popup; idle without hints the level screen's panel slides in once per level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../gameplay/GameplayFixture.h"
#include "OffersFixture.h"
#include "ads/HintForAdPopups.h"
#include "ads/HintForInAppOrAdsManager.h"
#include "ads/OfferAds.h"
#include "ads/PlayerStupidPanel.h"
#include "content/contracts/IDLCLoader.h"
#include "core/input/EscapeManager.h"
#include "core/loca/LocalizationManager.h"
#include "core/util/ServiceLocator.h"
#include "engine/base/Clock.h"
#include "engine/content/Bundle.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlaySaveManager.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/contracts/IGamePlaySaveData.h"
#include "ui/UIManager.h"
#include "ui/toolkit/BaseScreen.h"

using namespace quillmoor::ads;
using quillmoor::gameplay::FinishResults;
using quillmoor::gameplay::GamePlayController;

namespace {

// Sets up a whole play screen in its constructor. Static state left by earlier tests is reset
// first, then the services and the fake ads are put in place, and only then are the prefabs
// instantiated, so their components can find all of it from the start.
class OffersInLevelTest : public gameplaytest::GameplayTest {
protected:
    OffersInLevelTest() {
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        HintForInAppOrAdsManager::ResetForTests();
        // The locator gets the address of a member, so the destructor clears the services before
        // m_scenes goes away.
        ServiceLocator::RegisterService<quillmoor::content::IDLCLoader>(&m_scenes);
        quillmoor::gameplay::IGamePlaySaveData::Install(
            &quillmoor::gameplay::GamePlaySaveManager::Contract());
        OfferAds::Install(&m_ads);
        engine::GameObject::Create("EscapeManager")->AddComponent<EscapeManager>();
        auto* main = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        main->SetMain(true);
        main->SetOrthographicSize(9.6f);
        m_root = engine::Templates::Instantiate("prefabs/UIRoot");
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        engine::GameObject* play = engine::Templates::Instantiate("prefabs/Gameplay/GamePlay");
        EXPECT_NE(play, nullptr) << engine::Templates::LastError();
        // A failed EXPECT does not stop the constructor, so a missing prefab leaves this null;
        // that is why each test asserts the controller first.
        m_controller = play ? play->GetComponent<GamePlayController>() : nullptr;
        Step();
    }
    ~OffersInLevelTest() override {
        // Comes first because closing a popup runs its pending answer, which may still need the
        // ads, the services and the UI manager that are taken down below.
        offerstest::CloseAllPopups();
        engine::Random::Seed(
            0x51ee7c0ffeeULL); // the level drew from the shared dice: later tests meet them fresh
        OfferAds::Install(nullptr);
        HintForInAppOrAdsManager::ResetForTests();
        ServiceLocator::ClearForTests();
        quillmoor::ui::BaseScreen::ResetForTests();
        quillmoor::ui::UIManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
    }

    // Counts 60 steps to the second. Adding a half before the cast rounds to the nearest step, so
    // 4.5 s gives 270 and a product just under a whole number does not lose a step.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

    // Returns once the level is being played. A failed ASSERT in here leaves this helper only and
    // marks the test as failed; the caller's next line still runs.
    void Play(int lvl, const std::string& scene) {
        // The level is named twice, in the global selection and in the description handed to the
        // controller; the two have to agree on number and scene.
        GlobalGameData::SelectedLevelType = LevelTypes::Regular;
        GlobalGameData::SetSelectedLevel(lvl);
        GlobalGameData::SelectedSceneName = scene;
        auto diff = std::make_shared<LevelDiff>();
        diff->lvl = lvl;
        diff->scene = scene;
        diff->sprites = 8;
        bool loaded = false;
        m_controller->InitForGame(false, LevelTypes::Regular, LevelTypes::Regular, diff, nullptr,
                                  [&loaded](bool ok) { loaded = ok; });
        // StepUntil gives a negative number when the condition is not met within the limit. The
        // packaged scene arrives inside the load call, so 30 is enough here, while the start below
        // gets up to 600.
        ASSERT_GE(StepUntil([&] { return loaded; }, 30), 0);
        GlobalGameData::SetIsInGamePlayNow(true);
        // The finish callback is empty because these tests leave the level while it is still
        // running.
        m_controller->StartGame([](FinishResults) {});
        ASSERT_GE(StepUntil([&] { return m_controller->Playing(); }, 600), 0);
    }

    offerstest::PackagedScenes m_scenes;
    offerstest::FakeOfferAds m_ads;
    engine::GameObject* m_root = nullptr;
    GamePlayController* m_controller = nullptr;
};

} // namespace

TEST_F(OffersInLevelTest, WithNoHintsLeftTheHintButtonOpensTheSingleHintPopupThenTheFollowUp) {
    ASSERT_NE(m_controller, nullptr);
    Config().HintForInAppOrAdsLogic = 2;
    GlobalGameData::SetAchievedLevel(2);
    // No hints left is the condition for the offer: with a hint in stock the button would have one
    // to spend.
    GlobalGameData::SetBoosterHintCount(0);
    Play(2, "name_level_2");
    m_controller->HUD()->OnHintBtnClickedEvent.Raise();
    StepSeconds(0.6);
    HintForAdPopupController* single = HintForAdPopupController::Current();
    ASSERT_NE(single, nullptr) << "the single-hint popup";
    EXPECT_TRUE(GlobalGameData::Pause) << "the level waits under it";
    // The fake ad answers Watched inside the press, so the hint is checked on the next line with
    // no frame between. Any delay in giving it would fail the test.
    single->View()->AdBtn()->Press();
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 1) << "+1 hint for the watched ad";
    // 48 steps for the first popup to close and the follow-up to open; the two checks below ask
    // for both.
    StepSeconds(0.8);
    EXPECT_EQ(HintForAdPopupController::Current(), nullptr);
    EXPECT_NE(Hint3ForAdPopupController::Current(), nullptr) << "then the follow-up popup";
}

TEST_F(OffersInLevelTest, IdleWithoutHintsThePanelSlidesInOncePerLevel) {
    ASSERT_NE(m_controller, nullptr);
    Config().GamePlayHintOffer_Active = 1;
    Config().GamePlayHintOffer_StartOnLevel = 1;
    // The idle limit is 5 s and the bar then drains for 3 s. After 4.5 s the panel is still
    // hidden, at 5.5 s it has come in, and at 10.5 s the drain is over and it has gone again.
    Config().GamePlayHintOffer_StupidSecs = 5;
    Config().GamePlayHintOffer_ProgressSecs = 3;
    GlobalGameData::SetAchievedLevel(3);
    GlobalGameData::SetBoosterHintCount(0);
    Play(2, "name_level_2");
    ASSERT_NE(PlayerStupidPanel::Instance(), nullptr) << "the level screen hosts the panel";
    StepSeconds(4.5);
    EXPECT_EQ(PlayerStupidPanel::Instance()->ShowState(), PlayerStupidPanel::ShowStates::Hided);
    StepSeconds(1);
    EXPECT_EQ(PlayerStupidPanel::Instance()->ShowState(), PlayerStupidPanel::ShowStates::Showed);
    StepSeconds(5);
    EXPECT_EQ(PlayerStupidPanel::Instance()->ShowState(), PlayerStupidPanel::ShowStates::Hided)
        << "drained away";
    // Another 20 s without input is four times the idle limit, so a panel that could return within
    // the same level would have raised the count to 2.
    StepSeconds(20);
    EXPECT_EQ(PlayerStupidPanel::Instance()->CheckCnt(), 1) << "once per level";
}
