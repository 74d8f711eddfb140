// The gameplay controller in the main scene's play screen, with a packaged level, frame-stepped: wrong tries
// per item and layer from the strip's release events, hints by count and offer logic, leaving and resuming a
// level, focus loss, and the finish that no back key and no focus loss can interrupt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "ads/contracts/IGameplayAds.h"
#include "content/contracts/IDLCLoader.h"
#include "core/saves/Saves.h"
#include "core/util/ServiceLocator.h"
#include "engine/content/Bundle.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "gameplay/BoosterHintBtn.h"
#include "gameplay/GameFrameUI.h"
#include "gameplay/GamePlayController.h"
#include "gameplay/GamePlaySaveManager.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/ITutorInGameItem.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"
#include "gameplay/TutorialManager.h"
#include "services/GameEventData.h"

namespace {

using namespace quillmoor::gameplay;
using quillmoor::ads::HintForInAppOrAdsLogicTypes;
using quillmoor::ads::IAdPreloader;
using quillmoor::ads::PlacementId;

// Serves the packaged scene bundles.
class PackagedLoader final : public quillmoor::content::IDLCLoader {
public:
    // The bundle is opened synchronously and the callback runs before this returns. A bundle that
    // cannot be opened, or one without a template, yields a null asset instead of an error, and
    // the failed-load test relies on that path.
    void LoadScene(LevelTypes, LevelDiffPtr levelDiff,
                   std::function<void(std::shared_ptr<engine::BundleAsset>)> complete) override {
        std::string error;
        auto bundle = engine::Bundle::OpenSync(gameplaytest::ScenePath(levelDiff->GetSceneName()), &error);
        std::shared_ptr<engine::BundleAsset> asset;
        if (bundle) {
            for (const engine::BundleAssetInfo& info : bundle->Assets()) {
                if (info.kind == engine::BundleAssetKind::Template) {
                    // The first template in the bundle is taken as the scene, and the rest are not
                    // looked at.
                    asset = bundle->LoadAssetSync(info.name, &error);
                    break;
                }
            }
        }
        complete(asset);
    }
    void CheckNeedLoadSceneLogic(
        int, LevelTypes,
        std::function<void(quillmoor::ui::NeedLoadLevelScreenOkClickType)> complete) override {
        // The answer is Ok at once for any level, so a load is never held up by a question to the
        // player.
        if (complete) {
            complete(quillmoor::ui::NeedLoadLevelScreenOkClickType::Ok);
        }
    }
    void TryLoadPreviewHiddenImage(int, LevelTypes, quillmoor::content::TextureLoadRequestPtr) override {}
};

// Records what a level session asks of the ads; the exit popup answers `exitAnswer`.
class RecordingAds final : public quillmoor::ads::IGameplayAds {
public:
    // Entries stay in call order and tests compare the whole list, so an extra request fails as
    // surely as a missing one. Tests that reuse a session clear it first.
    std::vector<std::string> calls;
    bool exitAnswer = true;
    // No test here changes this, so a rewarded ad always ends unwatched and earns no hint.
    bool adWatched = false;

    bool NowShow() override { return false; }
    void TryWatchRewardAd(IAdPreloader*, PlacementId placement, std::function<void(bool)> complete) override {
        calls.push_back(placement == PlacementId::Hint ? "rewarded:hint" : "rewarded:other");
        complete(adWatched);
    }
    void StopWatch() override {}
    void HintOffersOnNewLevelStarted() override {}
    // The automatic offers pass straight on to their continuation, while the requested offers
    // below are only recorded and their callback is dropped.
    void HintOffersAutoShowPopups(IAdPreloader*, std::function<void()> complete) override { complete(); }
    void HintOffersShowPopups(IAdPreloader*, bool, std::function<void()>) override {
        calls.push_back("offers");
    }
    void StupidPanelOnNewLevelStarted(std::function<void()>) override {}
    void StupidPanelOnSuccessMove(std::function<void()>) override {}
    void StupidPanelOnLevelEnded() override {}
    void ShowExitLevelPopup(std::shared_ptr<engine::Sprite>, bool native,
                            std::function<void(bool)> complete) override {
        calls.push_back(native ? "exit:native" : "exit:popup");
        complete(exitAnswer);
    }
    bool IsLevelUnlockedByAd(LevelTypes, int) override { return false; }
};

class GamePlayControllerFlowTest : public gameplaytest::GameplayTest {
protected:
    GamePlayControllerFlowTest() {
        // The loader, the ads and the save contract are registered, and the main camera exists,
        // before the play prefab is instantiated, so its components can find them from the start.
        ServiceLocator::RegisterService<quillmoor::content::IDLCLoader>(&m_loader);
        quillmoor::ads::IGameplayAds::Install(&m_ads);
        IGamePlaySaveData::Install(&GamePlaySaveManager::Contract());
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        auto* main = cam->AddComponent<engine::Camera>();
        main->SetMain(true);
        main->SetOrthographicSize(9.6f);
        engine::GameObject* play = engine::Templates::Instantiate("prefabs/Gameplay/GamePlay");
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed instantiation is
        // only reported here and the null check below keeps the constructor from dereferencing it.
        EXPECT_NE(play, nullptr) << engine::Templates::LastError();
        m_controller = play ? play->GetComponent<GamePlayController>() : nullptr;
        Step(1);
    }
    ~GamePlayControllerFlowTest() override {
        // The loader and the ads are members of this fixture. Their registrations have to go
        // before the members are destroyed, or the next user would reach a dangling pointer.
        quillmoor::ads::IGameplayAds::Install(nullptr);
        ServiceLocator::ClearForTests();
    }

    static LevelDiffPtr Level(int lvl, const std::string& scene) {
        auto diff = std::make_shared<LevelDiff>();
        diff->lvl = lvl;
        // The scene name is what the loader above turns into a bundle path, so it decides whether
        // the load can succeed.
        diff->scene = scene;
        diff->sprites = 8;
        return diff;
    }

    // Loads and starts a Regular level and steps until play begins (hints on).
    void Play(int lvl, const std::string& scene, bool restore = false) {
        // The level is named twice, here in the global state and below in the descriptor. Both
        // must agree, because finishing a level works on the global selection when it removes the
        // saved record.
        GlobalGameData::SelectedLevelType = LevelTypes::Regular;
        GlobalGameData::SetSelectedLevel(lvl);
        GlobalGameData::SelectedSceneName = scene;
        bool loaded = false;
        m_controller->InitForGame(restore, LevelTypes::Regular, LevelTypes::Regular, Level(lvl, scene),
                                  nullptr, [&loaded](bool ok) { loaded = ok; });
        // StepUntil gives a negative value when the condition is not met within the frame limit. A
        // load reported as failed leaves the flag false and ends here too. An ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_GE(StepUntil([&] { return loaded; }, 30), 0);
        GlobalGameData::SetIsInGamePlayNow(true);
        // Every report is appended, not overwritten, so a test can tell one end of the level from
        // two.
        m_controller->StartGame([this](FinishResults r) { m_results.push_back(r); });
        ASSERT_GE(StepUntil([&] { return m_controller->Playing(); }, 600), 0);
    }

    ItemsListPanelUI* Strip() const { return m_controller->HUD()->ItemsListPanelUI_Instance(); }

    // A match as the strip reports it, then the find animation.
    void Find(const std::string& name) {
        Strip()->OnDragItemMatchEvent.Raise(name);
        // 90 frames are 1.5 s, longer than the 1.25 s after which a found item's reveal ends.
        Step(90);
    }

    // The names are copied, so a caller can loop over them while each find takes its element off
    // the strip.
    std::vector<std::string> StripNames() const {
        std::vector<std::string> names;
        for (ItemsListPanelUIElement* e : Strip()->Elements()) {
            names.push_back(e->ItemName());
        }
        return names;
    }

    PackagedLoader m_loader;
    RecordingAds m_ads;
    GamePlayController* m_controller = nullptr;
    std::vector<FinishResults> m_results;
};

TEST_F(GamePlayControllerFlowTest, AReleaseCountsAWrongTryForThatItemAndLayer) {
    GlobalGameData::SetAchievedLevel(2);
    Play(2, "name_level_2");
    const std::vector<ItemsListPanelUIElement*> elements = Strip()->Elements();
    ASSERT_GE(elements.size(), 2u);
    // The releases are first, second, first. That makes two records in order of the first miss,
    // with counts 2 and 1, and not three records.
    Strip()->OnItemReleaseEvent.Raise(elements[0]);
    Strip()->OnItemReleaseEvent.Raise(elements[1]);
    Strip()->OnItemReleaseEvent.Raise(elements[0]);
    const std::vector<TopWrongItem>& tries = m_controller->WrongTries();
    ASSERT_EQ(tries.size(), 2u);
    EXPECT_EQ(tries[0].ItemName, elements[0]->ItemName());
    EXPECT_EQ(tries[0].Count, 2);
    EXPECT_EQ(tries[0].Layer, m_controller->Scene()->CurrentLayer());
    EXPECT_EQ(tries[1].Count, 1);
    // Both misses belong to the same layer, so only the item with two misses is left in the top
    // list.
    ASSERT_EQ(m_controller->GetTopWrongItems().size(), 1u);
    EXPECT_EQ(m_controller->GetTopWrongItems()[0].ItemName, elements[0]->ItemName());
}

TEST_F(GamePlayControllerFlowTest, AHintSpendsAStoredHintOrAsksTheAdOrTheOffersByLogic) {
    struct Case {
        int hints;
        HintForInAppOrAdsLogicTypes logic;
        int hintsAfter;
        bool handShown;
        std::vector<std::string> asked;
    } cases[] = {
        {2, HintForInAppOrAdsLogicTypes::HintForInApp_Ads_AdsX3, 1, true, {}},
        {1, HintForInAppOrAdsLogicTypes::Standard, 0, true, {}},
        {0, HintForInAppOrAdsLogicTypes::Standard, 0, false, {"rewarded:hint"}},
        {0, HintForInAppOrAdsLogicTypes::HintForInApp_Ads_AdsX3, 0, false, {"offers"}},
    };
    GlobalGameData::SetAchievedLevel(2);
    Play(2, "name_level_2");
    // All rows run in one started level. Each must leave no hint running and no lock on the
    // button, or the next row's click would meet the state of the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hints);
        SCOPED_TRACE(static_cast<int>(c.logic));
        // The logic is changed between clicks without reloading the level, so it has to be read
        // when the hint is asked for. It matters only in the rows with no stored hint: the first
        // two spend one and ask nothing, whatever the logic.
        Config().HintForInAppOrAdsLogic = static_cast<int>(c.logic);
        GlobalGameData::SetBoosterHintCount(c.hints);
        m_ads.calls.clear();
        m_controller->HUD()->OnHintBtnClickedEvent.Raise();
        Step(3);
        // The stored hint is already spent while the hand is showing, before the player has
        // touched anything.
        EXPECT_EQ(GlobalGameData::BoosterHintCount(), c.hintsAfter);
        EXPECT_EQ(m_ads.calls, c.asked);
        TutorialManager* tutor = TutorialManager::Instance();
        ASSERT_NE(tutor, nullptr);
        EXPECT_EQ(tutor->RunActive(), c.handShown);
        if (c.handShown) {
            EXPECT_TRUE(m_controller->HintRunning());
            // The hand goes at the player's first touch on the strip; the hint is then used.
            const int before = m_controller->HintsUsed();
            Strip()->OnActionStartedEvent().Raise();
            Step(2);
            EXPECT_FALSE(tutor->RunActive());
            EXPECT_EQ(m_controller->HintsUsed(), before + 1);
        }
        // This also holds in the rows without a hand, so neither an unwatched ad nor the offers
        // may leave the button locked.
        EXPECT_FALSE(m_controller->HintRunning());
        EXPECT_EQ(m_controller->HUD()->HintBtn()->LockCounter(), 0);
    }
}

TEST_F(GamePlayControllerFlowTest, LeavingAfterSomeFindsSavesTheLevelAndReenteringResumesIt) {
    GlobalGameData::SetAchievedLevel(2);
    // This record shares the stored document with level 2, and the last check of the test needs it
    // to survive level 2's saving and removal.
    GamePlaySaveManager::SaveData(LevelTypes::Regular, 5, "name_level_5", 0.5f, 0, 3, {"a"}); // another level
    Play(2, "name_level_2");
    // The total is read before anything is found, because it is the base for the saved progress,
    // the strip's size and the counter's text.
    const int all = m_controller->Scene()->AllItemsCount();
    const std::vector<std::string> names = StripNames();
    ASSERT_GE(names.size(), 3u);
    Find(names[0]);
    Find(names[1]);
    m_ads.exitAnswer = true;
    m_controller->HUD()->OnBackBtnClickedEvent.Raise(); // 2 found: the exit popup first
    Step(1);
    // Leaving must report exactly one Exit, after the popup has answered yes.
    ASSERT_EQ(m_results, std::vector<FinishResults>{FinishResults::Exit});
    EXPECT_EQ(m_ads.calls, std::vector<std::string>{"exit:popup"});

    auto record = GamePlaySaveManager::LoadData(LevelTypes::Regular, 2, "name_level_2");
    ASSERT_TRUE(record.has_value());
    // The saved names keep the order of the finds. Progress is the share of all items: with 8
    // items, two finds would give 0.25.
    EXPECT_EQ(record->SavedFoundItemsList(), (std::vector<std::string>{names[0], names[1]}));
    EXPECT_NEAR(record->Progress, 2.0f / static_cast<float>(all), 1e-5f);

    bool unloaded = false;
    m_controller->UnloadUnUsed([&] { unloaded = true; });
    ASSERT_GE(StepUntil([&] { return unloaded; }, 60), 0);
    // The old Exit must go, or the wait for a non-empty list at the end would succeed before the
    // resumed level is finished.
    m_results.clear();
    Play(2, "name_level_2", true);
    EXPECT_TRUE(m_controller->NeedRestore());
    // Items found before leaving do not come back to the strip, yet the counter still includes
    // them, so with 8 items it would read 2/8 over six elements.
    EXPECT_EQ(static_cast<int>(Strip()->Elements().size()), all - 2);
    auto* counter = m_controller->HUD()->itemsCounterUI;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->ShownText(), "2/" + std::to_string(all));

    for (const std::string& name : StripNames()) {
        Find(name);
    }
    ASSERT_GE(StepUntil([&] { return !m_results.empty(); }, 600), 0);
    EXPECT_EQ(m_results.back(), FinishResults::Success);
    // Winning removes the record of this level only; the other level's record stays in the same
    // document.
    EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 2, "name_level_2"));
    EXPECT_TRUE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 5, "name_level_5"));
}

TEST_F(GamePlayControllerFlowTest, FocusLossBeforeAnyFindKeepsNoSaveAndAfterTheLastItemNothingInterrupts) {
    GlobalGameData::SetAchievedLevel(2);
    Play(2, "name_level_2");
    Rt().NotifyFocus(false);
    Step(1);
    Rt().NotifyFocus(true);
    EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 2, "name_level_2"));
    const std::string lateKey =
        quillmoor::services::GameEventData::LateEventKey(GameEventsNames::level_finish);
    // With nothing found there is no progress to save, but the focus loss still stores the finish
    // event.
    EXPECT_TRUE(m_store->HasKey(lateKey)) << "the level's finish is kept for the next start";
    // The key has to be gone before the finish starts, so that the last check can show that the
    // second focus loss did not write it again.
    m_store->DeleteKey(lateKey); // as once sent

    const std::vector<std::string> names = StripNames();
    // The last name is left out on purpose, so that the finish can be started separately below.
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        Find(names[i]);
    }
    // The event is raised directly instead of through Find, whose 90 frames would run on into the
    // finish. The checks below need the moment right after the last match.
    Strip()->OnDragItemMatchEvent.Raise(names.back()); // the last one: the finish begins
    EXPECT_TRUE(m_controller->LastItemFound());
    EXPECT_FALSE(m_controller->CheckCanQuit());
    m_ads.calls.clear();
    // Both back events and a focus loss are tried during the finish. None may open a popup, save
    // the level or add an Exit to the results.
    m_controller->HUD()->OnNativeBackBtnClickedEvent.Raise();
    m_controller->HUD()->OnBackBtnClickedEvent.Raise();
    Rt().NotifyFocus(false);
    Step(1);
    Rt().NotifyFocus(true);
    EXPECT_TRUE(m_ads.calls.empty());
    EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 2, "name_level_2"));
    ASSERT_GE(StepUntil([&] { return !m_results.empty(); }, 600), 0);
    // The whole list is compared, so an Exit before the Success or a second Success would fail.
    EXPECT_EQ(m_results, std::vector<FinishResults>{FinishResults::Success});
    EXPECT_EQ(m_controller->HUD()->State(), GamePlayStates::Finish);
    // The focus loss during the finish stored no copy.
    EXPECT_FALSE(m_store->HasKey(lateKey));
}

TEST_F(GamePlayControllerFlowTest, OnTheFirstLevelTheHandLoopsAfterTheIdleIntervalAndATouchHidesIt) {
    GlobalGameData::SetAchievedLevel(1);
    Play(1, "name_level_1");
    TutorialManager* tutor = TutorialManager::Instance();
    ASSERT_NE(tutor, nullptr);
    ASSERT_TRUE(tutor->RunActive());
    ASSERT_NE(tutor->Arrow(), nullptr);
    EXPECT_FALSE(tutor->Arrow()->GetGameObject()->ActiveSelf()) << "nothing before the idle interval";
    const int interval = GlobalGameData::TutorLevel1_StupidPlayerInterval();
    // The interval is in seconds and a step is a sixtieth of one. With an interval of 5, for
    // example, this steps (5 + 1.5) * 60 = 390 frames, which leaves the hand 1.5 s to appear.
    Step(static_cast<int>((interval + 1.5) * 60));
    TutorArrow* arrow = tutor->Arrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(arrow->IsAnimating());
    Step(4 * 60); // it keeps looping
    EXPECT_TRUE(arrow->IsAnimating());

    Strip()->OnActionStartedEvent().Raise();
    // No frame is stepped after the touch, so the hand must hide within the event. A touch during
    // a hint ends the whole run, while here the run stays active.
    EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(tutor->RunActive()) << "the first level's run goes on after the touch";
    // The run ends with the level.
    for (const std::string& name : StripNames()) {
        Find(name);
    }
    ASSERT_GE(StepUntil([&] { return !m_results.empty(); }, 600), 0);
    // Finishing the level is what ends this run, so the tutorial does not outlive the level it
    // belongs to.
    EXPECT_FALSE(tutor->RunActive());
}

TEST_F(GamePlayControllerFlowTest, LaterLevelsHaveNoTutorial) {
    // The achieved level is what differs from the test above. The manager still exists on later
    // levels, but has no run active.
    GlobalGameData::SetAchievedLevel(2);
    Play(2, "name_level_2");
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    EXPECT_FALSE(TutorialManager::Instance()->RunActive());
}

TEST_F(GamePlayControllerFlowTest, EveryRevealVariantEndsWithThePictureShownAndTheFrameFadedIn) {
    struct Case {
        int variant;
        int border;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {9, 0}, {-1, 1}};
    GlobalGameData::SetAchievedLevel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        SCOPED_TRACE(c.border);
        // Both settings are written before Play, because the reveal runs while the level starts.
        Config().StartLevelBackAndSketchesAnimationType = c.variant;
        Config().StartLevelBorderAnimationType = c.border;
        Play(2, "name_level_2");
        // Playing may begin while the frame is still fading in, so 150 frames (2.5 s) pass before
        // its alpha is checked.
        Step(150); // any frame fade ends
        SpriteRendererDissolveFxModified* curtain = m_controller->HUD()->preStartDissolveSprite;
        ASSERT_NE(curtain, nullptr);
        EXPECT_FALSE(curtain->GetGameObject()->ActiveSelf()) << "the curtain is gone";
        EXPECT_TRUE(m_controller->Scene()->CanInput());
        EXPECT_NEAR(m_controller->HUD()->gameFramePlay->ImageAlpha(), 1.0f, 1e-3f) << "the frame shows";
        bool unloaded = false;
        // The level is quit and unloaded in every pass, so the next variant starts from a
        // controller without a scene.
        m_controller->QuitGame(true);
        m_controller->UnloadUnUsed([&] { unloaded = true; });
        ASSERT_GE(StepUntil([&] { return unloaded; }, 60), 0);
    }
}

TEST_F(GamePlayControllerFlowTest, ASceneThatCannotBeLoadedCallsBackWithAFailure) {
    // The flag starts as true, so a false afterwards can only have come from the callback.
    bool called = false, loaded = true;
    m_controller->InitForGame(false, LevelTypes::Regular, LevelTypes::Regular, Level(3, "name_level_404"),
                              nullptr, [&](bool ok) {
                                  called = true;
                                  loaded = ok;
                              });
    ASSERT_GE(StepUntil([&] { return called; }, 30), 0);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(m_controller->HasLevel());
    // Starting without a level must do nothing harmful: after ten frames play has still not begun.
    m_controller->StartGame([this](FinishResults r) { m_results.push_back(r); });
    Step(10);
    EXPECT_FALSE(m_controller->Playing());
    bool unloaded = false;
    m_controller->UnloadUnUsed([&] { unloaded = true; });
    ASSERT_GE(StepUntil([&] { return unloaded; }, 60), 0) << "an unload without a scene still calls back";
}

TEST_F(GamePlayControllerFlowTest, AHintIsSpentOnlyWhenTheActiveItemHasAStripElement) {
    GlobalGameData::SetAchievedLevel(2);
    Play(2, "name_level_2");
    GlobalGameData::SetBoosterHintCount(2);
    ITutorInGameItem* active = m_controller->GetActiveItem();
    ASSERT_NE(active, nullptr);
    // Restoring with this name takes its element off the strip as if it were found, while the
    // scene still offers the item as the active one. The hint then has no element to point the
    // hand at.
    Strip()->RestoreData({active->ItemName()}); // its element leaves the strip, the item stays unfound
    ASSERT_EQ(Strip()->GetItemByName(active->ItemName()), nullptr);
    m_controller->HUD()->OnHintBtnClickedEvent.Raise();
    Step(3);
    // The click costs nothing here: the count stays at 2, no run starts and the button is not left
    // locked.
    EXPECT_EQ(GlobalGameData::BoosterHintCount(), 2);
    EXPECT_FALSE(TutorialManager::Instance()->RunActive());
    EXPECT_EQ(m_controller->HUD()->HintBtn()->LockCounter(), 0);
}

TEST_F(GamePlayControllerFlowTest, TheSecondsCounterStandsStillWhilePaused) {
    GlobalGameData::SetAchievedLevel(2);
    Play(2, "name_level_2");
    const int start = m_controller->SecondsInGame();
    // Two frames beyond three seconds keep the check clear of the exact second boundary.
    Step(3 * 60 + 2);
    EXPECT_EQ(m_controller->SecondsInGame(), start + 3);
    GlobalGameData::Pause = true;
    Step(5 * 60);
    // A running counter would have reached start + 8 after these 300 frames. One extra second is
    // allowed for a tick already under way when the pause begins.
    EXPECT_LE(m_controller->SecondsInGame(), start + 4);
    GlobalGameData::Pause = false;
    Step(2 * 60 + 2);
    // The 3 seconds before the pause and the 2 after it give at least start + 5, so the counter
    // goes on from where it stood.
    EXPECT_GE(m_controller->SecondsInGame(), start + 5);
}

TEST_F(GamePlayControllerFlowTest,
       AFinishedPictureIsShownWithoutPlayAndTheDailyQuestStateWaitsForNothingWhenOff) {
    GlobalGameData::SetAchievedLevel(3);
    // Two flags are needed because the callback reports a failure too: one says that it came, the
    // other what it said.
    bool ready = false, loaded = false;
    m_controller->InitForFinishPreview(LevelTypes::Regular, LevelTypes::Regular, Level(2, "name_level_2"),
                                       [&](bool ok) {
                                           ready = true;
                                           loaded = ok;
                                       });
    ASSERT_GE(StepUntil([&] { return ready; }, 30), 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(m_controller->HUD()->State(), GamePlayStates::FinishPreview);
    EXPECT_NE(m_controller->HUD()->ShineAnimation(), nullptr);
    m_controller->StartGameEndAnimOnly([this](FinishResults r) { m_results.push_back(r); });
    Step(4 * 60);
    // Four seconds pass without a result, since with no play there is no success or exit to
    // report.
    EXPECT_TRUE(m_results.empty()) << "the picture alone never reports an end";
    Config().DailyQuestsActive = 0;
    bool shown = false;
    m_controller->ShowDQNextState([&] { shown = true; });
    // With daily quests off the callback must run inside the call, as no frame is stepped before
    // this check.
    EXPECT_TRUE(shown);
    bool exited = false;
    m_controller->ExitSceneAnim(0.5f, [&] { exited = true; });
    // The exit is asked to take 0.5 s, or 30 frames, and the limit of 120 only bounds the wait.
    ASSERT_GE(StepUntil([&] { return exited; }, 120), 0);
    EXPECT_EQ(m_controller->HUD()->State(), GamePlayStates::ChooseLevel);
    // The shine belongs to the finished picture and must be gone once the state is back at
    // choosing a level.
    EXPECT_EQ(m_controller->HUD()->ShineAnimation(), nullptr);
}

TEST_F(GamePlayControllerFlowTest, ARestoredRecordThatNamesEveryItemIsDiscardedAndTheLevelStartsNew) {
    GlobalGameData::SetAchievedLevel(2);
    Play(2, "name_level_2");
    // The level is played once just to learn its real item names, because the record below must
    // name every one of them.
    const std::vector<std::string> all = StripNames();
    m_controller->QuitGame(true);
    bool unloaded = false;
    m_controller->UnloadUnUsed([&] { unloaded = true; });
    ASSERT_GE(StepUntil([&] { return unloaded; }, 60), 0);

    GamePlaySaveManager::SaveData(LevelTypes::Regular, 2, "name_level_2", 1.0f, 0, 30, all);
    Play(2, "name_level_2", true);
    // Restoring was asked for, but with every item already found nothing would be left to end the
    // level with. The record is dropped and the full strip comes back.
    EXPECT_FALSE(m_controller->NeedRestore());
    EXPECT_EQ(Strip()->Elements().size(), all.size());
    EXPECT_FALSE(GamePlaySaveManager::ExistsSaveData(LevelTypes::Regular, 2, "name_level_2"));
    EXPECT_FALSE(m_controller->LastItemFound());
}

} // namespace
