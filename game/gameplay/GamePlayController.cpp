/*
 * Takes one level from loading to leaving: it builds the scene, plays the opening, passes moves on
 * to it, and runs hints, finish, saving and analytics. An Init call resets the counters and builds
 * the level, StartGame then plays it, and the stored finish callback reports success, exit or
 * restart. Long steps are coroutines that wait for flags held in shared pointers, so a callback
 * arriving after its routine was stopped still writes to live memory. m_mLastItemFound and
 * m_levelSessionActive decide whether the level may be left. ClearAll drops the level description,
 * so saving and the finish event must come before it.
 */
#include "gameplay/GamePlayController.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <set>

#include "ads/contracts/IGameplayAds.h"
#include "content/contracts/IDLCLoader.h"
#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "core/util/ServiceLocator.h"
#include "core/util/VXTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/content/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UnusedAssets.h"
#include "engine/ui/CanvasScaler.h"
#include "features/contracts/IDailyChallengesProgress.h"
#include "features/contracts/IDailyLevelsFinishInfo.h"
#include "features/contracts/IGameplayAchievements.h"
#include "gameplay/BoosterHintBtn.h"
#include "gameplay/GamePlaySaveManager.h"
#include "gameplay/GamePlayUI.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/ITutorInGameItem.h"
#include "gameplay/ITutorItemsListUI.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/ItemsListPanelUIElement.h"
#include "gameplay/LevelSceneLoader.h"
#include "gameplay/TutorialManager.h"
#include "gameplay/contracts/StartLevelBackAndSketchesAnimationTypes.h"
#include "gameplay/contracts/StartLevelBorderAnimationTypes.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/contracts/IUIManager.h"

namespace quillmoor::gameplay {

using services::GameEventsAnalyticsManager;
using RevealTypes = StartLevelBackAndSketchesAnimationTypes;

namespace {

engine::Handle<GamePlayController> s_instance;

ads::IGameplayAds* Ads() {
    // May be null, and the callers here check for it. Play then goes on without ads:
    // OnNativeBackBtnClick, for example, quits without a popup.
    return ads::IGameplayAds::Current();
}

IGameplayAchievements* Achievements() {
    return IGameplayAchievements::Current();
}

void StupidPanelOnLevelEnded() {
    if (ads::IGameplayAds* a = Ads()) {
        a->StupidPanelOnLevelEnded();
    }
}

void StopWatch() {
    if (ads::IGameplayAds* a = Ads()) {
        a->StopWatch();
    }
}

} // namespace

GamePlayController::GamePlayController() = default;
GamePlayController::~GamePlayController() = default;

GamePlayController* GamePlayController::Instance() {
    return s_instance.Get();
}

void GamePlayController::VisitFields(engine::FieldVisitor& v) {
    v.Field("gameCamera", gameCamera);
    v.Field("canvasUI", canvasUI);
    v.Field("gamePlayUI", gamePlayUI);
}

void GamePlayController::Awake() {
    s_instance = this;
}

void GamePlayController::OnDestroy() {
    // Clears the pointer only if it is still this object's. A newer controller may have woken
    // before the old one is destroyed, and its entry must stay.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
    DetachPlayHandlers();
}

content::IDLCLoader* GamePlayController::DlcLoader() {
    // Looked up on first use. A null result is not remembered as final, so the next call asks
    // again.
    if (!m_mDlcLoader) {
        m_mDlcLoader = ServiceLocator::GetService<content::IDLCLoader>();
    }
    return m_mDlcLoader;
}

IGameSceneManager* GamePlayController::GameManager() const {
    return m_gameManager.Get();
}

ITutorInGameItem* GamePlayController::GetActiveItem() {
    GameSceneManager* scene = m_gameManager.Get();
    return scene ? scene->GetActiveItem() : nullptr;
}

ITutorInGameItem* GamePlayController::GetActiveItemByName(const std::string& name) {
    GameSceneManager* scene = m_gameManager.Get();
    return scene ? scene->GetActiveItemByName(name) : nullptr;
}

// [Load step]

void GamePlayController::ResetLevelCounters() {
    // All of this belongs to one level. m_levelSessionActive is not reset here: StartGame sets it,
    // and ClearAll or the end of the finish animation clears it.
    m_mTopWrongItems.clear();
    m_mHintUsed = 0;
    m_mHintOfferShowCnt = 0;
    m_mSecsInGame = 0;
    m_mItemsCntOnStart = 0;
    m_mLastItemFound = false;
    m_playing = false;
    m_hintRunning = false;
}

// The common first step of the four Init methods. It leaves the controller with fresh counters,
// the curtain shown and the play buttons detached.
void GamePlayController::PrepareLoad(bool needRestore, LevelTypes levelType, LevelTypes section,
                                     LevelDiffPtr levelDiff) {
    DlcLoader();
    // Comes before the counters are reset: a SecondsCounter left from the previous level would go
    // on adding seconds to the new one.
    StopAllCoroutines();
    m_mNeedRestore = needRestore;
    m_curLevelType = levelType;
    // A second copy of the type, which OnApplicationFocus uses when focus is lost outside play.
    m_lastPlayedLevelType = levelType;
    m_mOpenedByLevelTypeSection = section;
    ResetLevelCounters();
    if (GamePlayUI* ui = gamePlayUI) {
        ui->Init();
        ui->SetShowedPreStartDissolveSprite();
        ui->GameFrameFinish_ResetScale();
    }
    m_mCurLevelDiff = std::move(levelDiff);
    // From here until StartRoutine attaches them again, the back and hint buttons do nothing in
    // this controller.
    DetachPlayHandlers();
}

void GamePlayController::DetachPlayHandlers() {
    // Each pair must match the one StartRoutine adds. Removing a handler that is not attached is a
    // normal case, as on the first load.
    if (GamePlayUI* ui = gamePlayUI) {
        ui->OnBackBtnClickedEvent.Remove(this, &GamePlayController::OnBackBtnClick);
        ui->OnNativeBackBtnClickedEvent.Remove(this, &GamePlayController::OnNativeBackBtnClick);
        ui->OnHintBtnClickedEvent.Remove(this, &GamePlayController::OnHintClick);
    }
}

void GamePlayController::InitForGame(bool needRestore, LevelTypes levelType,
                                     LevelTypes openedByLevelTypeSection, LevelDiffPtr levelDiff,
                                     std::shared_ptr<engine::Sprite> previewSprite,
                                     LoadCallback completeCallback) {
    // Kept for the exit popup, which shows it when the player wants to leave.
    m_previewSprite = std::move(previewSprite);
    PrepareLoad(needRestore, levelType, openedByLevelTypeSection, std::move(levelDiff));
    // The button is hidden only when the lock is on and a Regular level is opened while the
    // achieved level is 1. CheckCanQuit tests the same condition, so the native back key is
    // refused as well.
    const bool hideBack = GlobalGameData::IsQuitAtFirstTutorialLevelLocked() &&
                          levelType == LevelTypes::Regular && GlobalGameData::AchievedLevel() == 1;
    if (gamePlayUI) {
        gamePlayUI->SetVisibilityBackButton(!hideBack);
    }
    StartCoroutine(LoadRoutine(std::move(completeCallback), false));
}

void GamePlayController::InitForFinishPreview(LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                                              LevelDiffPtr levelDiff, LoadCallback completeCallback) {
    // The preview path resets the sprite and passes no restore, so the level is built as new and
    // then turned into its finish view.
    m_previewSprite.reset();
    PrepareLoad(false, levelType, openedByLevelTypeSection, std::move(levelDiff));
    if (gamePlayUI) {
        gamePlayUI->SetVisibilityBackButton(true);
    }
    StartCoroutine(LoadRoutine(std::move(completeCallback), true));
}

engine::Routine GamePlayController::LoadRoutine(LoadCallback completeCallback, bool finishPreview) {
    // The loader may answer inside LoadScene or many frames later, perhaps after PrepareLoad has
    // stopped this routine. The shared flag and slot make each of these cases work.
    auto received = std::make_shared<bool>(false);
    auto sceneTemplate = std::make_shared<std::shared_ptr<engine::BundleAsset>>();
    content::IDLCLoader* loader = DlcLoader();
    // Without a loader or a level description the wait is skipped with an empty template;
    // BuildLevel then returns false and the caller hears of the failure in the usual way.
    if (loader && m_mCurLevelDiff) {
        loader->LoadScene(m_curLevelType, m_mCurLevelDiff,
                          [received, sceneTemplate](std::shared_ptr<engine::BundleAsset> asset) {
                              *sceneTemplate = std::move(asset);
                              *received = true;
                          });
    } else {
        *received = true;
    }
    while (!*received) {
        co_await engine::Wait::NextFrame();
    }
    const bool built = BuildLevel(*sceneTemplate, false);
    if (!built) {
        engine::Log::Error("[GamePlayController::InitForGame] no scene for the level " +
                           (m_mCurLevelDiff ? m_mCurLevelDiff->GetSceneName() : std::string("(none)")));
    } else if (finishPreview) {
        FinishPreviewSetup();
    }
    // Called after a failure too, with false, so that the caller is not left waiting.
    if (completeCallback) {
        completeCallback(built);
    }
}

// Instantiates the scene, ties it to the HUD and applies a saved record. It returns false, leaving
// m_gameManager as it was, when there is no template or it yields no scene. segmentedAlways is
// true for the daily entry points.
bool GamePlayController::BuildLevel(const std::shared_ptr<engine::BundleAsset>& sceneTemplate,
                                    bool segmentedAlways) {
    if (!sceneTemplate) {
        return false;
    }
    GameSceneManager* scene = LevelSceneLoader::Instantiate(*sceneTemplate, GetGameObject());
    if (!scene) {
        return false;
    }
    engine::Transform& tr = scene->GetTransform();
    // Clears whatever offset, turn or size the template's root carried, so that each level sits
    // the same way under the controller.
    tr.SetLocalPosition({0, 0, 0});
    tr.SetLocalRotationZ(0);
    tr.SetLocalScale({1, 1, 1});
    m_gameManager = scene;

    GamePlayUI* ui = gamePlayUI;
    if (ui) {
        ui->SetState(GamePlayStates::Game);
    }
    if (gameCamera) {
        gameCamera->SetEnabled(true);
    }
    // Without a HUD the level takes the whole screen, from (0,0) to (1,1).
    const auto [bl, trp] =
        ui ? ui->GameFramePlay_GetViewportPoints() : std::pair<engine::Vec2, engine::Vec2>{{0, 0}, {1, 1}};
    scene->InitForGame(gameCamera, bl, trp);
    // Counted before Restore runs at the end, so items found in an earlier session do not shorten
    // the progress bar.
    m_mItemsCntOnStart = scene->CurrentActiveGameItemsCnt();

    float scale = 1;
    const auto ratio = vxtools::VXTools::GetCurRatio();
    using Ratio = vxtools::VXTools::RatioTypes;
    // On the 3:2, 4:3 and 5:3 screens the strip keeps scale 1. On others it is reference width
    // over scene width: 1080 over a scene 2160 wide gives 0.5. The 1080 stands in when the canvas
    // has no scaler.
    if (ratio != Ratio::RATIO_3_X_2 && ratio != Ratio::RATIO_4_X_3 && ratio != Ratio::RATIO_5_X_3) {
        float referenceWidth = 1080;
        if (canvasUI) {
            if (auto* scaler = canvasUI->GetComponent<engine::CanvasScaler>()) {
                referenceWidth = scaler->ReferenceResolution().x;
            }
        }
        const float sceneWidth = scene->SceneResolution().x;
        // A scene without a width would divide by zero, so it gets scale 1.
        scale = sceneWidth > 0 ? referenceWidth / sceneWidth : 1;
    }
    if (ui) {
        ui->ItemsListPanelUI_Init(scale, scene->GetAllActiveGameItems());
        // Remove before Add keeps one registration however often a level is built on the same HUD.
        // With two, one match would be handled twice. The other pairs below follow the same rule.
        ui->OnItemsListPanelDragItemMatchEvent.Remove(this, &GamePlayController::OnItemMatchDetected);
        ui->OnItemsListPanelDragItemMatchEvent.Add(this, &GamePlayController::OnItemMatchDetected);
        ui->OnItemsListPanelDragItemWrongMatchEvent.Remove(this,
                                                           &GamePlayController::OnItemWrongMatchDetected);
        ui->OnItemsListPanelDragItemWrongMatchEvent.Add(this, &GamePlayController::OnItemWrongMatchDetected);
        // The bar is segmented for the daily entry points, for Vip levels, and for the rest once
        // the achieved level reaches the interstitial start level: with a start level of 5, level
        // 4 is plain and level 5 segmented.
        const bool segmented =
            segmentedAlways || m_curLevelType == LevelTypes::Vip ||
            GlobalGameData::AchievedLevel() >= GlobalGameData::InGameInterstitial_StartOnLevel();
        ui->ProgressSlider_Init(m_mItemsCntOnStart, segmented);
        if (GlobalGameData::StartLevelBorderAnimationType() ==
            StartLevelBorderAnimationTypes::ShowWithAlpha) {
            // Hidden now so that the start step can fade the frame in from nothing.
            ui->GameFramePlay_HideImmediate();
        }
    }
    // Input stays off under the curtain; StartRoutine turns it on once the picture is open.
    scene->SetCanInput(false);
    scene->OnLevelCompleteEvent().Remove(this, &GamePlayController::OnLevelComplete);
    scene->OnLevelCompleteEvent().Add(this, &GamePlayController::OnLevelComplete);
    scene->OnNextLayerEvent().Remove(this, &GamePlayController::OnNextLayer);
    scene->OnNextLayerEvent().Add(this, &GamePlayController::OnNextLayer);
    if (ItemsListPanelUI* strip = ui ? ui->ItemsListPanelUI_Instance() : nullptr) {
        strip->OnItemReleaseEvent.Remove(this, &GamePlayController::OnItemRelease);
        strip->OnItemReleaseEvent.Add(this, &GamePlayController::OnItemRelease);
    }
    // Must be last: it writes to the scene, the strip and the slider, which all have to be set up
    // by then.
    Restore();
    return true;
}

void GamePlayController::Restore() {
    // On leaving, m_mNeedRestore is true only if a record was really applied. StartRoutine relies
    // on that to choose between ContinueGame and StartGame.
    if (!m_mNeedRestore) {
        return;
    }
    GameSceneManager* scene = m_gameManager.Get();
    std::optional<GamePlaySaveManager::GamePlaySaveData> record;
    if (scene && m_mCurLevelDiff) {
        record = GamePlaySaveManager::LoadData(m_curLevelType, m_mCurLevelDiff->lvl,
                                               m_mCurLevelDiff->GetSceneName());
    }
    if (record && scene) {
        // A record that names every item would restore a finished picture that can never complete: the
        // level starts new instead.
        std::set<std::string> covered;
        // Names the scene does not know are skipped and repeated ones count once. With three
        // items, a record of a, a, b covers two and is restored, while a, b, c covers three and is
        // dropped.
        for (const std::string& name : record->SavedFoundItemsList()) {
            if (scene->GetActiveItemByName(name)) {
                covered.insert(name);
            }
        }
        // The test for more than 0 matters: in a scene without items 0 >= 0 would hold and throw
        // the record away.
        if (scene->AllItemsCount() > 0 && static_cast<int>(covered.size()) >= scene->AllItemsCount()) {
            engine::Log::Warning(
                "[GamePlayController::Restore] the saved record covers every item; the level "
                "starts new");
            // Also removed from the store, or the next load would meet the same record again.
            GamePlaySaveManager::RemoveSaveData(m_curLevelType, m_mCurLevelDiff->lvl,
                                                m_mCurLevelDiff->GetSceneName());
            record.reset();
        }
    }
    if (!record || !scene) {
        m_mNeedRestore = false;
        return;
    }
    // The scene comes first because the slider value below is read from its restored progress.
    scene->RestoreGame(record->SavedCurrentLayer(), record->SavedFoundItemsList());
    GlobalGameData::SetTimer(record->SavedTimer());
    if (gamePlayUI) {
        gamePlayUI->ItemsListPanelUI_RestoreData(record->SavedFoundItemsList());
        gamePlayUI->ProgressSlider_SetValue(scene->Progress());
    }
}

void GamePlayController::FinishPreviewSetup() {
    // Takes back the handlers BuildLevel has just attached: in a preview nothing may count as a
    // move or complete the level again.
    if (GamePlayUI* ui = gamePlayUI) {
        ui->OnItemsListPanelDragItemMatchEvent.Remove(this, &GamePlayController::OnItemMatchDetected);
        ui->OnItemsListPanelDragItemWrongMatchEvent.Remove(this,
                                                           &GamePlayController::OnItemWrongMatchDetected);
    }
    if (GameSceneManager* scene = m_gameManager.Get()) {
        scene->OnLevelCompleteEvent().Remove(this, &GamePlayController::OnLevelComplete);
    }
    if (GamePlayUI* ui = gamePlayUI) {
        ui->SetState(GamePlayStates::FinishPreview);
    }
    SetFinishViewport();
}

// Copies the finish frame's rectangle into the scene's viewport. The frame animations call it on
// each update, so that the picture follows the frame while it scales and moves.
void GamePlayController::SetFinishViewport() {
    GameSceneManager* scene = m_gameManager.Get();
    if (!scene || !gamePlayUI) {
        return;
    }
    const auto [bl, tr] = gamePlayUI->GameFrameFinish_GetViewportPoints();
    scene->SetNewViewportSizes(bl, tr);
}

// The daily variant gets its template from the caller, so it builds the level and calls back
// before it returns. The date is kept for the analytics events.
void GamePlayController::InitForGameDC(int year, int month, int day,
                                       std::shared_ptr<engine::BundleAsset> sceneGO, bool needRestore,
                                       LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                                       LevelDiffPtr levelDiff, CompleteCallback completeCallback) {
    PrepareLoad(needRestore, levelType, openedByLevelTypeSection, std::move(levelDiff));
    m_mYear = year;
    m_mMonth = month;
    m_mDay = day;
    if (gamePlayUI) {
        gamePlayUI->SetVisibilityBackButton(true);
    }
    // The callback has no result to pass, so a failed build shows only in the log.
    if (!BuildLevel(sceneGO, true)) {
        engine::Log::Error("[GamePlayController::InitForGameDC] no scene object for the daily level");
    }
    if (completeCallback) {
        completeCallback();
    }
}

void GamePlayController::InitForFinishPreviewDC(int year, int month, int day,
                                                std::shared_ptr<engine::BundleAsset> sceneGO,
                                                LevelTypes levelType, LevelTypes openedByLevelTypeSection,
                                                LevelDiffPtr levelDiff, CompleteCallback completeCallback) {
    PrepareLoad(false, levelType, openedByLevelTypeSection, std::move(levelDiff));
    m_mYear = year;
    m_mMonth = month;
    m_mDay = day;
    if (gamePlayUI) {
        gamePlayUI->SetVisibilityBackButton(true);
    }
    // The preview set-up needs a built scene and is skipped without one; the callback runs in both
    // cases.
    if (BuildLevel(sceneGO, true)) {
        FinishPreviewSetup();
    } else {
        engine::Log::Error(
            "[GamePlayController::InitForFinishPreviewDC] no scene object for the daily level");
    }
    if (completeCallback) {
        completeCallback();
    }
}

// [Start step]

void GamePlayController::StartGame(FinishCallback finishCallback) {
    StopAllCoroutines();
    // Stored for the whole level: the finish, quit and restart paths each call it. When no level
    // was built it is kept but not called here.
    m_finishCallback = std::move(finishCallback);
    GlobalGameData::IncrementPlayedLevelsCount();
    if (!m_gameManager.Get()) {
        engine::Log::Error("[GamePlayController::StartGame] no level was built");
        return;
    }
    // Set before the routine starts, because its first step attaches the back buttons and
    // CheckCanQuit refuses while this is false. The player can therefore leave while the curtain
    // is still opening.
    m_levelSessionActive = true;
    StartCoroutine(StartRoutine());
}

// Opens the curtain and sets the flag when that animation ends; StartRoutine polls the flag.
void GamePlayController::CurtainReveal(std::shared_ptr<bool> done) {
    GamePlayUI* ui = gamePlayUI;
    // With no HUD there is nothing to animate, and an unset flag would hold StartRoutine for ever.
    if (!ui) {
        *done = true;
        return;
    }
    const bool alphaBorder =
        GlobalGameData::StartLevelBorderAnimationType() == StartLevelBorderAnimationTypes::ShowWithAlpha;
    const int lvl = m_mCurLevelDiff ? m_mCurLevelDiff->lvl : 0;
    // Reversed on even levels, and only when the border does not fade in: level 4 is reversed,
    // level 5 is not. A missing description counts as level 0, which is even.
    ui->SetReversedPreStartDissolveSprite(!alphaBorder && lvl % 2 == 0);
    ui->PreStartDissolveSpriteHideAnim(kCurtainRevealSeconds, [done] { *done = true; });
    if (alphaBorder) {
        // Runs beside the curtain for the same time; nobody waits for it, hence no callback.
        ui->GameFramePlay_ShowAlphaAnim(kCurtainRevealSeconds, nullptr);
    }
}

// The order matters here: back buttons, curtain, input and clock, scene start, strip, hint button,
// then tutorial and ads. Objects are read again after the waits, as they may have gone meanwhile.
engine::Routine GamePlayController::StartRoutine() {
    GamePlayUI* ui = gamePlayUI;
    if (ui) {
        ui->OnBackBtnClickedEvent.Remove(this, &GamePlayController::OnBackBtnClick);
        ui->OnBackBtnClickedEvent.Add(this, &GamePlayController::OnBackBtnClick);
        ui->OnNativeBackBtnClickedEvent.Remove(this, &GamePlayController::OnNativeBackBtnClick);
        ui->OnNativeBackBtnClickedEvent.Add(this, &GamePlayController::OnNativeBackBtnClick);
    }
    int variant = static_cast<int>(GlobalGameData::StartLevelBackAndSketchesAnimationType());
    // The setting is checked as a number before the switch: a value such as 7 would match no case,
    // and nothing would ever set curtainDone.
    if (variant < 0 || variant > 3) {
        engine::Log::Warning("[GamePlayController::StartGame] unknown reveal variant; the default is used");
        variant = static_cast<int>(RevealTypes::Default);
    }
    auto curtainDone = std::make_shared<bool>(false);
    GameSceneManager* scene = m_gameManager.Get();
    switch (static_cast<RevealTypes>(variant)) {
    case RevealTypes::Default:
        // A new level shows its sketches under the curtain, as a restored one does: it never opens on an
        // empty frame.
        if (scene && !m_mNeedRestore) {
            scene->ShowSketchesDissolveImmediate();
        }
        CurtainReveal(curtainDone);
        break;
    case RevealTypes::Back_And_Sketches_ShowWithAnim_SameTime:
        CurtainReveal(curtainDone);
        // The curtain is already moving when the sketches begin, kSketchesAfterSeconds later. The
        // scene is then fetched anew.
        co_await engine::Wait::Seconds(kSketchesAfterSeconds);
        if (GameSceneManager* s = m_gameManager.Get()) {
            s->ShowSketchesDissolveAnim();
        }
        break;
    case RevealTypes::BackShowWithAnim_SketchesShowImmediate:
        if (scene) {
            scene->ShowSketchesDissolveImmediate();
        }
        CurtainReveal(curtainDone);
        break;
    case RevealTypes::Back_And_Sketches_BothShowImmediate: {
        if (scene) {
            scene->ShowSketchesDissolveImmediate();
        }
        const bool alphaBorder =
            GlobalGameData::StartLevelBorderAnimationType() == StartLevelBorderAnimationTypes::ShowWithAlpha;
        const int lvl = m_mCurLevelDiff ? m_mCurLevelDiff->lvl : 0;
        if (ui) {
            ui->SetReversedPreStartDissolveSprite(!alphaBorder && lvl % 2 == 0);
            // The load step hid the frame for the fade: it fades in as with the other variants.
            if (alphaBorder) {
                ui->GameFramePlay_ShowAlphaAnim(kCurtainRevealSeconds, nullptr);
            }
        }
        // No curtain animation plays in this variant. The sketches get one frame, and the flag is
        // then set by hand so that the common wait below passes.
        co_await engine::Wait::NextFrame();
        *curtainDone = true;
        break;
    }
    }
    while (!*curtainDone) {
        co_await engine::Wait::NextFrame();
    }
    if (gamePlayUI) {
        // Makes all variants end alike. In the immediate one this is the step that takes the
        // curtain away.
        gamePlayUI->SetHidedPreStartDissolveSprite();
    }
    // The pointer taken before the waits may be stale by now. Without a scene the routine ends,
    // with input still off.
    scene = m_gameManager.Get();
    if (!scene) {
        co_return;
    }
    scene->SetCanInput(true);
    // Started after the reveal, so the time reported for the level does not include the opening
    // animation.
    StartCoroutine(SecondsCounter());
    // Still true only when Restore applied a record; otherwise the scene begins from its first
    // state.
    if (m_mNeedRestore) {
        scene->ContinueGame();
    } else {
        scene->StartGame();
    }
    auto stripDone = std::make_shared<bool>(false);
    if (gamePlayUI) {
        gamePlayUI->ItemsListPanelUI_ShowAnim([stripDone] { *stripDone = true; });
    } else {
        *stripDone = true;
    }
    while (!*stripDone) {
        co_await engine::Wait::NextFrame();
    }
    if (gamePlayUI) {
        // Attached only after the strip has come in, since a hint points from a strip element.
        gamePlayUI->OnHintBtnClickedEvent.Remove(this, &GamePlayController::OnHintClick);
        gamePlayUI->OnHintBtnClickedEvent.Add(this, &GamePlayController::OnHintClick);
    }
    m_playing = true;
    // The guided first level: only a Regular one while the achieved level is 1. CanUseHint refuses
    // hints under the same condition.
    if (m_curLevelType == LevelTypes::Regular && GlobalGameData::AchievedLevel() == 1 && gamePlayUI) {
        if (TutorialManager* tutor = TutorialManager::Instance()) {
            tutor->StartLevel1Tutor(this, gamePlayUI->TutorItemsListUI(), this,
                                    gamePlayUI->TutorItemListUIActionChecker(), gameCamera);
        }
    }
    // The ad service may call back after this controller is destroyed. The handle then yields null
    // and the call is dropped, where a captured this would dangle.
    engine::Handle<GamePlayController> self(this);
    if (ads::IGameplayAds* a = Ads()) {
        a->HintOffersOnNewLevelStarted();
        a->StupidPanelOnNewLevelStarted([self] {
            if (GamePlayController* c = self.Get()) {
                c->OnStupidPanelShowed();
            }
        });
    }
    if (ItemsListPanelUI* strip = gamePlayUI ? gamePlayUI->ItemsListPanelUI_Instance() : nullptr) {
        // The strip's first actions stop the ad service's watch through OnItemListUIActionStart.
        strip->OnActionStartedEvent().Remove(this, &GamePlayController::OnItemListUIActionStart);
        strip->OnActionStartedEvent().Add(this, &GamePlayController::OnItemListUIActionStart);
    }
}

engine::Routine GamePlayController::SecondsCounter() {
    // Has no end of its own; PrepareLoad, StartGame or ClearAll stops it with the other
    // coroutines.
    for (;;) {
        co_await engine::Wait::Seconds(1);
        // Holds the second just waited for until the pause is over, then counts it once. A pause
        // of ten seconds therefore adds at most one, and a pause that starts and ends within one
        // wait goes unnoticed.
        while (GlobalGameData::Pause) {
            co_await engine::Wait::NextFrame();
        }
        ++m_mSecsInGame;
    }
}

void GamePlayController::OnNextLayer() {
    if (gamePlayUI) {
        gamePlayUI->ProgressSlider_ResetProgress();
    }
}

// [Finish]

void GamePlayController::OnLevelComplete() {
    // Set before anything else: from here the level can no longer be left, saved, hinted or
    // reported as closed.
    m_mLastItemFound = true;
    m_playing = false;
    StupidPanelOnLevelEnded();
    m_onGameFinish.Raise();
    GlobalGameData::SaveDataFinishScreen();
    // Sent before the finish animation, while the description is still held and the clock, which
    // keeps running, has not yet added the animation's time.
    SendFinishEvent(LevelFinishResultTypes::win);
    if (IGameplayAchievements* a = Achievements()) {
        // One level counts either as played with hints or without: a single used hint is enough
        // for the first.
        if (m_mHintUsed > 0) {
            a->TriggerUseNHintsInOneLevel(m_mHintUsed);
            a->TriggerLevelsWithHints();
        } else {
            a->TriggerLevelsWithoutHints();
        }
    }
    StartCoroutine(FinishRoutine());
}

engine::Routine GamePlayController::FinishRoutine() {
    auto sceneDone = std::make_shared<bool>(false);
    auto frameDone = std::make_shared<bool>(false);
    if (GameSceneManager* scene = m_gameManager.Get()) {
        // Scene and frame animate together, each with its own flag; a missing one counts as done
        // at once.
        scene->StartPreFinishAnim(kPreFinishSeconds, [sceneDone] { *sceneDone = true; });
    } else {
        *sceneDone = true;
    }
    if (gamePlayUI) {
        gamePlayUI->GameFramesFinishAnim(kPreFinishSeconds, [frameDone] { *frameDone = true; });
    } else {
        *frameDone = true;
    }
    // The two waits in a row amount to waiting for the slower one. If the frame ends first, the
    // second loop takes up the rest; if the scene does, the second loop passes at once.
    while (!*frameDone) {
        co_await engine::Wait::NextFrame();
    }
    while (!*sceneDone) {
        co_await engine::Wait::NextFrame();
    }
    SoundsController::PlaySound(SoundTypes::WinLevel);
    // Only now does the scene move over to the finish frame, since the frames were still animating
    // before.
    SetFinishViewport();
    if (GameSceneManager* scene = m_gameManager.Get()) {
        scene->StartEndGameAnimation();
    }
    if (gamePlayUI) {
        gamePlayUI->SetState(GamePlayStates::Finish);
    }
    m_levelSessionActive = false;
    // A copy is called, not the member: the callback may start another level, and StartGame would
    // then replace the function while it is running.
    if (FinishCallback callback = m_finishCallback) {
        callback(FinishResults::Success);
    }
}

// The end animation without play, for a level opened as a finish preview. Input and move handlers
// are taken off again, and the finish callback is only stored.
void GamePlayController::StartGameEndAnimOnly(FinishCallback finishCallback) {
    StopAllCoroutines();
    m_finishCallback = std::move(finishCallback);
    GameSceneManager* scene = m_gameManager.Get();
    if (scene) {
        scene->SetCanInput(false);
        scene->OnLevelCompleteEvent().Remove(this, &GamePlayController::OnLevelComplete);
    }
    if (GamePlayUI* ui = gamePlayUI) {
        ui->OnItemsListPanelDragItemMatchEvent.Remove(this, &GamePlayController::OnItemMatchDetected);
        ui->OnItemsListPanelDragItemWrongMatchEvent.Remove(this,
                                                           &GamePlayController::OnItemWrongMatchDetected);
    }
    if (scene) {
        scene->StartEndGameAnimation();
    }
    if (GamePlayUI* ui = gamePlayUI) {
        // Goes by the selected level here, not by the description: level 6 is reversed, level 7 is
        // not.
        ui->SetReversedPreStartDissolveSprite(GlobalGameData::SelectedLevel() % 2 == 0);
        ui->PreStartDissolveSpriteHideAnim(kCurtainRevealSeconds, nullptr);
    }
}

void GamePlayController::ShowDQNextState(CompleteCallback complete) {
    // With daily quests off or no HUD the callback runs at once, so callers need no check of their
    // own.
    if (!GlobalGameData::DailyQuestsActive() || !gamePlayUI) {
        if (complete) {
            complete();
        }
        return;
    }
    engine::Handle<GamePlayController> self(this);
    auto onUpdate = [self] {
        if (GamePlayController* c = self.Get()) {
            // Runs with each step of the animation; without it the picture would stay behind while
            // its frame shrinks and moves.
            c->SetFinishViewport();
        }
    };
    gamePlayUI->GameFrameFinish_ScaleAndMoveAnim(kDQFrameSeconds, kDQFrameScale, 0, kDQFrameMoveY, onUpdate,
                                                 [complete] {
                                                     if (complete) {
                                                         complete();
                                                     }
                                                 });
    gamePlayUI->ShowDailyQuestsFinishBackAndRays();
}

void GamePlayController::ExitSceneAnim(float duration, CompleteCallback complete) {
    // Must come before the routine is started, because ClearAll stops all coroutines and would end
    // this one too.
    ClearAll();
    StartCoroutine(FrameAnimRoutine(duration,
                                    GlobalGameData::DailyQuestsActive() ? kExitFrameScaleDQ : kExitFrameScale,
                                    true, std::move(complete)));
}

engine::Routine GamePlayController::FrameAnimRoutine(float duration, float scale, bool withFader,
                                                     CompleteCallback complete) {
    auto frameDone = std::make_shared<bool>(false);
    // Starts as true when no fader is wanted, so the wait below depends on the frame alone.
    auto faderDone = std::make_shared<bool>(!withFader);
    engine::Handle<GamePlayController> self(this);
    if (gamePlayUI) {
        gamePlayUI->GameFrameFinish_ScaleAnim(
            duration, scale,
            [self] {
                if (GamePlayController* c = self.Get()) {
                    c->SetFinishViewport();
                }
            },
            [frameDone] { *frameDone = true; });
    } else {
        *frameDone = true;
    }
    if (withFader) {
        if (IUIManager* uiManager = IUIManager::Current()) {
            uiManager->ShowFader(duration, kExitPreloaderDelay, [faderDone] { *faderDone = true; });
        } else {
            *faderDone = true;
        }
    }
    // Both must have ended before the HUD changes state, or the switch would show while the screen
    // is not yet covered.
    while (!*frameDone || !*faderDone) {
        co_await engine::Wait::NextFrame();
    }
    if (gamePlayUI) {
        gamePlayUI->SetState(GamePlayStates::ChooseLevel);
    }
    if (complete) {
        complete();
    }
}

void GamePlayController::ClearAll() {
    // Leaves the finish callback in place, which QuitGame and DebugRestart call afterwards. The
    // scene stays too, until UnloadRoutine destroys it.
    StopAllCoroutines();
    StopWatch();
    m_mTopWrongItems.clear();
    if (ItemsListPanelUI* strip = gamePlayUI ? gamePlayUI->ItemsListPanelUI_Instance() : nullptr) {
        strip->OnItemReleaseEvent.Remove(this, &GamePlayController::OnItemRelease);
    }
    // From here SaveData and SendFinishEvent return without doing anything.
    m_mCurLevelDiff.reset();
    m_playing = false;
    m_hintRunning = false;
    m_levelSessionActive = false;
}

void GamePlayController::UnloadUnUsed(CompleteCallback completeCallback) {
    StartCoroutine(UnloadRoutine(std::move(completeCallback)));
}

engine::Routine GamePlayController::UnloadRoutine(CompleteCallback completeCallback) {
    m_mCurLevelDiff.reset();
    if (gameCamera) {
        // The camera goes off before the scene does, so it does not draw a half-removed level.
        gameCamera->SetEnabled(false);
    }
    if (GameSceneManager* scene = m_gameManager.Get()) {
        if (gamePlayUI) {
            gamePlayUI->ItemsListPanelUI_Deactivate();
            gamePlayUI->GameFrameFinish_ResetScale();
        }
        scene->DestroyScene();
        m_gameManager.Reset();
        // Gives the destruction a frame to finish, so that the scene's assets count as unused when
        // the unload looks for them.
        co_await engine::Wait::NextFrame();
        auto released = std::make_shared<bool>(false);
        // The exception argument is ignored: a failed unload also sets the flag, and the caller is
        // still called back.
        engine::UnloadUnusedAssets().Forget([released](std::exception_ptr) { *released = true; });
        while (!*released) {
            co_await engine::Wait::NextFrame();
        }
        co_await engine::Wait::NextFrame();
    } else {
        // With no scene to destroy, unused assets are still released, just without the extra
        // frames.
        auto released = std::make_shared<bool>(false);
        engine::UnloadUnusedAssets().Forget([released](std::exception_ptr) { *released = true; });
        while (!*released) {
            co_await engine::Wait::NextFrame();
        }
    }
    if (completeCallback) {
        completeCallback();
    }
}

void GamePlayController::DebugRestart() {
    StopWatch();
    StupidPanelOnLevelEnded();
    m_onGameFinish.Raise();
    // Nothing is saved and no finish event is sent on this path. The callback survives ClearAll
    // and is called last, from a copy.
    ClearAll();
    if (FinishCallback callback = m_finishCallback) {
        callback(FinishResults::RestartByPause);
    }
}

// [Moves]

void GamePlayController::OnItemMatchDetected(const std::string& itemName) {
    GameSceneManager* scene = m_gameManager.Get();
    if (!scene) {
        return;
    }
    // First, because the progress and the item count read below both come from the scene's state
    // after the match.
    scene->MatchItem(itemName);
    UpdateProgress();
    engine::Handle<GamePlayController> self(this);
    if (ads::IGameplayAds* a = Ads()) {
        a->StupidPanelOnSuccessMove([self] {
            if (GamePlayController* c = self.Get()) {
                c->OnStupidPanelShowed();
            }
        });
    }
    // Only a match that leaves no active item goes further; the others end here.
    if (scene->CurrentActiveGameItemsCnt() > 0) {
        return;
    }
    // OnLevelComplete sets the same two flags. Setting them here as well closes the time between
    // the last match and that event, in which the player could otherwise still leave or save.
    m_mLastItemFound = true;
    m_playing = false;
    StupidPanelOnLevelEnded();
    if (IGameplayAchievements* a = Achievements()) {
        a->TriggerPuzzlePieces(scene->AllItemsCount());
        // OnItemRelease fills this list, so an empty one means that no wrong release was recorded
        // in the level.
        if (m_mTopWrongItems.empty()) {
            a->TriggerAnyLevelsWithoutMistakes();
        }
    }
    GlobalGameData::SaveDataFinishScreen();
    if (gamePlayUI) {
        gamePlayUI->SetState(GamePlayStates::PreFinish);
    }
}

void GamePlayController::OnItemWrongMatchDetected() {}

void GamePlayController::OnItemRelease(ItemsListPanelUIElement* element) {
    GameSceneManager* scene = m_gameManager.Get();
    if (!element || !scene) {
        return;
    }
    const std::string& name = element->ItemName();
    const int layer = scene->CurrentLayer();
    // Records are kept per name and layer. An item released twice on layer 0 and once on layer 1
    // gives two records, with counts 2 and 1.
    for (TopWrongItem& record : m_mTopWrongItems) {
        if (record.ItemName == name && record.Layer == layer) {
            ++record.Count;
            return;
        }
    }
    m_mTopWrongItems.push_back(TopWrongItem{name, layer, 1});
}

// Keeps the record with the highest count for each layer, in the order the layers first appear.
// From a/0/2, b/0/3, c/1/1, d/1/1 (name, layer, count) it returns b/0/3 and c/1/1: on a tie the
// earlier one stays, as the test is strictly greater.
std::vector<TopWrongItem> GamePlayController::TopWrongItemsOf(const std::vector<TopWrongItem>& records) {
    std::vector<TopWrongItem> result;
    for (const TopWrongItem& record : records) {
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const TopWrongItem& r) { return r.Layer == record.Layer; });
        if (it == result.end()) {
            result.push_back(record);
        } else if (record.Count > it->Count) {
            *it = record;
        }
    }
    return result;
}

std::vector<TopWrongItem> GamePlayController::GetTopWrongItems() const {
    return TopWrongItemsOf(m_mTopWrongItems);
}

void GamePlayController::UpdateProgress() {
    if (GameSceneManager* scene = m_gameManager.Get(); scene && gamePlayUI) {
        gamePlayUI->ProgressSlider_SetValue(scene->Progress());
    }
}

void GamePlayController::OnItemListUIActionStart() {
    StopWatch();
}

void GamePlayController::OnStupidPanelShowed() {
    // Goes out with the finish event as the number of offers shown.
    ++m_mHintOfferShowCnt;
}

// [Hints]

bool GamePlayController::TouchesBlockInput() const {
    // One touch is the tap itself; a second finger may be holding something, so it blocks hints
    // and leaving.
    return engine::Input::TouchCount() > 1;
}

bool GamePlayController::CanUseHint() const {
    if (GlobalGameData::Pause || m_mLastItemFound || !GlobalGameData::IsInGamePlayNow()) {
        return false;
    }
    // The first Regular level is led by the tutorial, so hints are off there.
    if (GlobalGameData::AchievedLevel() == 1 && m_curLevelType == LevelTypes::Regular) {
        return false;
    }
    if ((gamePlayUI && gamePlayUI->ExistDraggedItem()) || TouchesBlockInput()) {
        return false;
    }
    ItemsListPanelUI* strip = gamePlayUI ? gamePlayUI->ItemsListPanelUI_Instance() : nullptr;
    // Without a strip, or with no item in it to point at, a hint would be wasted.
    return strip && strip->ExistsItemForHint();
}

void GamePlayController::OnHintClick() {
    // HintRoutine can wait for many frames on an ad or a popup; the flag keeps a second tap from
    // starting another one.
    if (!CanUseHint() || m_hintRunning) {
        return;
    }
    // With no hints left, the Standard logic goes on to HintRoutine, which offers a reward ad,
    // while any other logic opens the offer popup and stops here.
    if (GlobalGameData::BoosterHintCount() == 0 &&
        GlobalGameData::HintForInAppOrAdsLogic() != ads::HintForInAppOrAdsLogicTypes::Standard) {
        if (ads::IGameplayAds* a = Ads()) {
            a->HintOffersShowPopups(gamePlayUI ? gamePlayUI->HintBtn() : nullptr, false, nullptr);
        }
        return;
    }
    StartCoroutine(HintRoutine());
}

engine::Routine GamePlayController::HintRoutine() {
    ITutorInGameItem* active = GetActiveItem();
    if (!active || !gamePlayUI) {
        co_return;
    }
    // A hint is spent only on an item whose strip element can be pointed from.
    ITutorItemsListUI* list = gamePlayUI->TutorItemsListUI();
    if (!list || !list->GetItemByName(active->ItemName())) {
        co_return;
    }
    // Set after the checks above, whose early returns would otherwise leave it true and block
    // hints for the rest of the level.
    m_hintRunning = true;
    BoosterHintBtn* button = gamePlayUI->HintBtn();
    gamePlayUI->HintBtn_EnableBtn(false);
    bool paid = false;
    if (GlobalGameData::BoosterHintCount() >= 1) {
        paid = true;
        auto offersDone = std::make_shared<bool>(false);
        if (ads::IGameplayAds* a = Ads()) {
            // Called while the stock still includes this hint; the decrease follows right after.
            a->HintOffersAutoShowPopups(button, [offersDone] { *offersDone = true; });
        } else {
            *offersDone = true;
        }
        // Taken before the wait, so the hint is spent even if the routine is stopped while the
        // popup is open.
        GlobalGameData::DecreaseBoosterHint();
        while (!*offersDone) {
            co_await engine::Wait::NextFrame();
        }
    } else {
        auto adDone = std::make_shared<bool>(false);
        auto watched = std::make_shared<bool>(false);
        if (ads::IGameplayAds* a = Ads()) {
            // The result is written before the done flag, which the loop below polls. Without an
            // ad service watched stays false and the hint is not given.
            a->TryWatchRewardAd(button, ads::PlacementId::Hint, [adDone, watched](bool ok) {
                *watched = ok;
                *adDone = true;
            });
        } else {
            *adDone = true;
        }
        while (!*adDone) {
            co_await engine::Wait::NextFrame();
        }
        paid = *watched;
    }
    // An ad that was not watched to the end gives nothing: the button and the flag go back to
    // normal, and m_mHintUsed is not raised.
    if (!paid || !gamePlayUI) {
        if (gamePlayUI) {
            gamePlayUI->HintBtn_EnableBtn(true);
        }
        m_hintRunning = false;
        co_return;
    }
    auto handDone = std::make_shared<bool>(false);
    TutorialManager* tutor = TutorialManager::Instance();
    if (tutor) {
        // The same pointing hand as in the tutorial, played once for the current item. Without a
        // tutorial manager the wait passes at once.
        tutor->StartLevel1TutorOnce(this, gamePlayUI->TutorItemsListUI(), this,
                                    gamePlayUI->TutorItemListUIActionChecker(), gameCamera,
                                    [handDone] { *handDone = true; });
    } else {
        *handDone = true;
    }
    while (!*handDone) {
        co_await engine::Wait::NextFrame();
    }
    // Counted once the hand is done. The number feeds the hint achievements and the finish event.
    ++m_mHintUsed;
    if (gamePlayUI) {
        gamePlayUI->HintBtn_EnableBtn(true);
    }
    m_hintRunning = false;
}

// [Leaving]

bool GamePlayController::CheckCanQuit() const {
    // Once the last item is found the level is finishing: it can no longer be left (nor saved).
    if (m_mLastItemFound || !m_levelSessionActive) {
        return false;
    }
    // Hiding the button does not stop the native back key, so the first-level lock is tested here
    // as well.
    if (GlobalGameData::IsQuitAtFirstTutorialLevelLocked() && m_curLevelType == LevelTypes::Regular &&
        GlobalGameData::AchievedLevel() == 1) {
        return false;
    }
    // Refuses while an item is being dragged or several fingers are down, so a level is not left
    // in the middle of a move.
    if ((gamePlayUI && gamePlayUI->ExistDraggedItem()) || TouchesBlockInput()) {
        return false;
    }
    return true;
}

bool GamePlayController::ExitPopupCondition() const {
    GameSceneManager* scene = m_gameManager.Get();
    // With no scene nothing counts as found. With a threshold of 3, two found items do not bring
    // up the popup and three do. The last test limits it to the player's current level, not a
    // replayed one.
    const int found = scene ? static_cast<int>(scene->GetFoundItems().size()) : 0;
    return GlobalGameData::ExitLevelPopupEnabled() &&
           found >= GlobalGameData::ExitLevelPopupSuccessMovesToEnable() &&
           m_curLevelType == LevelTypes::Regular &&
           GlobalGameData::SelectedLevel() == GlobalGameData::AchievedLevel();
}

void GamePlayController::OnBackBtnClick() {
    if (!CheckCanQuit()) {
        return;
    }
    if (ExitPopupCondition()) {
        // QuitGame clears the pause whatever the answer. Without an ad service the code falls
        // through to QuitGame(true), so the pause does not stay on.
        GlobalGameData::Pause = true;
        engine::Handle<GamePlayController> self(this);
        if (ads::IGameplayAds* a = Ads()) {
            a->ShowExitLevelPopup(m_previewSprite, false, [self](bool isExit) {
                if (GamePlayController* c = self.Get()) {
                    c->QuitGame(isExit);
                }
            });
            return;
        }
    }
    QuitGame(true);
}

void GamePlayController::OnNativeBackBtnClick() {
    if (!CheckCanQuit()) {
        return;
    }
    GlobalGameData::Pause = true;
    engine::Handle<GamePlayController> self(this);
    ads::IGameplayAds* a = Ads();
    if (!a) {
        QuitGame(true);
        return;
    }
    // The native key opens the popup whether or not the usual condition holds, and passes the
    // negated condition along; the on-screen button passes false.
    a->ShowExitLevelPopup(m_previewSprite, !ExitPopupCondition(), [self](bool isExit) {
        if (GamePlayController* c = self.Get()) {
            c->QuitGame(isExit);
        }
    });
}

void GamePlayController::QuitGame(bool isExit) {
    // Cleared before the checks, so that choosing to stay resumes the game.
    GlobalGameData::Pause = false;
    // Checked again because the popup may have been open for a while, and the session may have
    // ended in that time.
    if (!isExit || !m_levelSessionActive || m_mLastItemFound) {
        return;
    }
    StopWatch();
    GlobalGameData::SaveData();
    // The save and the finish event stand before ClearAll on purpose: both need the level
    // description it drops.
    SaveData();
    StupidPanelOnLevelEnded();
    SendFinishEvent(LevelFinishResultTypes::exit);
    m_onGameFinish.Raise();
    ClearAll();
    if (gameCamera) {
        gameCamera->SetEnabled(false);
    }
    if (gamePlayUI) {
        gamePlayUI->SetState(GamePlayStates::ChooseLevel);
    }
    if (FinishCallback callback = m_finishCallback) {
        callback(FinishResults::Exit);
    }
}

void GamePlayController::SaveData() {
    GameSceneManager* scene = m_gameManager.Get();
    // Nothing is written for a finished level or while the scene has no current layer, which -1
    // stands for.
    if (!scene || !m_mCurLevelDiff || m_mLastItemFound || scene->CurrentLayer() == -1) {
        return;
    }
    const std::vector<std::string> found = scene->GetFoundItems();
    // With nothing found there is no progress to keep; a record stored earlier is left as it is.
    if (found.empty()) {
        return;
    }
    const int all = scene->AllItemsCount();
    // The casts keep the fraction: 3 of 12 found gives 0.25, where integer division would give 0.
    const float progress = all > 0 ? static_cast<float>(found.size()) / static_cast<float>(all) : 0.0f;
    GamePlaySaveManager::SaveData(m_curLevelType, m_mCurLevelDiff->lvl, m_mCurLevelDiff->GetSceneName(),
                                  progress, scene->CurrentLayer(), GlobalGameData::Timer(), found);
    // A daily challenge also stores its progress under the selected date, in addition to the
    // record above.
    if (m_curLevelType == LevelTypes::DailyChallenges) {
        if (IDailyChallengesProgress* dc = IDailyChallengesProgress::Current()) {
            dc->SaveDay(GlobalGameData::SelectedDCYear, GlobalGameData::SelectedDCMonth,
                        GlobalGameData::SelectedDCDay, progress);
        }
    }
}

void GamePlayController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        return;
    }
    ads::IGameplayAds* a = Ads();
    // An ad that covers the game takes the focus too. That is not the player leaving, so the
    // progress event is skipped then, but the state is still saved.
    const bool adShowing = a && a->NowShow();
    if (GlobalGameData::IsInGamePlayNow()) {
        SendCacheFinishEvent();
        GameSceneManager* scene = m_gameManager.Get();
        if (!adShowing && m_mCurLevelDiff) {
            const int found = scene ? static_cast<int>(scene->GetFoundItems().size()) : 0;
            if (m_curLevelType == LevelTypes::DailyChallenges) {
                GameEventsAnalyticsManager::SendEvent__level_progress_dc(
                    m_mYear, m_mMonth, m_mDay, m_mSecsInGame, m_mCurLevelDiff->GetSprites(), found,
                    m_curLevelType);
            } else {
                GameEventsAnalyticsManager::SendEvent__level_progress(m_mCurLevelDiff->lvl, m_mSecsInGame,
                                                                      m_mCurLevelDiff->GetSprites(), found,
                                                                      m_curLevelType);
            }
        }
        GlobalGameData::SaveDataDefaults();
        GlobalGameData::SaveData();
        // Where saves are disabled for this type, its stored records are removed instead of
        // written. Daily challenges are exempt and are saved in any case.
        if (m_curLevelType != LevelTypes::DailyChallenges && GlobalGameData::SavesDisabled(m_curLevelType)) {
            GamePlaySaveManager::RemoveSaveDataAll(m_curLevelType);
        } else {
            SaveData();
        }
        return;
    }
    // Outside play, the type played last decides whether records are removed, again not while an
    // ad is showing.
    if (!adShowing && m_lastPlayedLevelType != LevelTypes::DailyChallenges &&
        GlobalGameData::SavesDisabled(m_lastPlayedLevelType)) {
        GamePlaySaveManager::RemoveSaveDataAll(m_lastPlayedLevelType);
    }
}

// [Finish events]

void GamePlayController::SendFinishEvent(LevelFinishResultTypes result) {
    // Picks one of three events by level type and, for game_closed, its late variant. After
    // ClearAll there is no description and nothing is sent.
    if (!m_mCurLevelDiff) {
        return;
    }
    const LevelDiff& diff = *m_mCurLevelDiff;
    const std::vector<TopWrongItem> top = GetTopWrongItems();
    const bool late = result == LevelFinishResultTypes::game_closed;
    if (m_curLevelType == LevelTypes::DailyQuests) {
        IDailyLevelsFinishInfo* info = IDailyLevelsFinishInfo::Current();
        // The index is -1 when the daily service is absent.
        const int linked = info ? info->GetQuestBaseLevelSavedLinkedIndex(m_mYear, m_mMonth, m_mDay) : -1;
        (late ? GameEventsAnalyticsManager::SendEventLate__daily_quests_level_finish
              : GameEventsAnalyticsManager::SendEvent__daily_quests_level_finish)(
            diff.GetSceneName(), linked, m_mSecsInGame, m_mHintUsed, result, m_mHintOfferShowCnt, top);
        return;
    }
    if (m_curLevelType == LevelTypes::DailyChallenges) {
        IDailyLevelsFinishInfo* info = IDailyLevelsFinishInfo::Current();
        int completed = 0, all = 1;
        if (info) {
            info->GetCompletedDaysInMonth(m_mYear, m_mMonth, completed, all);
        }
        // Keeps the division below valid when the service reports a month without days.
        if (all <= 0) {
            all = 1;
        }
        const int saved = std::fegetround();
        // nearbyint follows the current rounding mode, so it is set for this one call and put back
        // after it. Halves go to the even number: 1 of 8 days is 12.5 and gives 12, 3 of 8 is 37.5
        // and gives 38.
        std::fesetround(FE_TONEAREST);
        const int progress = static_cast<int>(
            std::nearbyint(static_cast<double>(completed) / static_cast<double>(all) * 100.0));
        std::fesetround(saved);
        const int linked = info ? info->GetChallengeBaseLevelSavedLinkedIndex(m_mYear, m_mMonth, m_mDay) : -1;
        const engine::DateTime today = engine::Clock::Now();
        // Compares the level's own date with the clock, so a challenge from an earlier day is
        // reported as not today's.
        const bool isToday = today.Year() == m_mYear && today.Month() == m_mMonth && today.Day() == m_mDay;
        (late ? GameEventsAnalyticsManager::SendEventLate__daily_challenges_level_finish
              : GameEventsAnalyticsManager::SendEvent__daily_challenges_level_finish)(
            diff.GetSceneName(), m_mSecsInGame, m_mHintUsed, result, progress, m_mDay, m_mMonth, m_mYear,
            linked, isToday, m_mHintOfferShowCnt, top);
        return;
    }
    bool rewarded = false;
    // The ad service is asked only about Regular and Rare levels; the others are reported as not
    // unlocked by an ad.
    if (ads::IGameplayAds* a = Ads();
        a && (m_curLevelType == LevelTypes::Regular || m_curLevelType == LevelTypes::Rare)) {
        rewarded = a->IsLevelUnlockedByAd(m_curLevelType, diff.lvl);
    }
    (late ? GameEventsAnalyticsManager::SendEventLate__level_finish
          : GameEventsAnalyticsManager::SendEvent__level_finish)(
        diff.lvl, result, m_mSecsInGame, m_mHintUsed, diff.GetSceneName(),
        GlobalGameData::PlayedLevelsCount(), top, m_curLevelType, m_mOpenedByLevelTypeSection,
        diff.lvl < GlobalGameData::AchievedLevel(), m_mHintOfferShowCnt,
        rewarded ? UnlockLevelTypes::rewarded : UnlockLevelTypes::none);
}

void GamePlayController::SendCacheFinishEvent() {
    // Once the last item is found, OnLevelComplete reports the win, and a closed event would
    // contradict it.
    if (!m_mCurLevelDiff || m_mLastItemFound) {
        return;
    }
    SendFinishEvent(LevelFinishResultTypes::game_closed);
}

} // namespace quillmoor::gameplay
