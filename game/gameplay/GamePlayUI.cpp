/*
 * Runs the in-level HUD through one switch: SetState decides which bars, buttons, frames and
 * effects are on for a state, and the small wrappers pass single calls on to widgets and tolerate
 * a missing one. Input travels the other way, as strip, button and escape signals reach handlers
 * here and are raised again as the HUD's own events. Awake subscribes once and ends in
 * ChooseLevel, which switches the HUD object off until another state is set. The bars' fade
 * sequence and the shine outlive a single SetState call, so the old one is stopped or destroyed
 * before a new one is made.
 */
#include "gameplay/GamePlayUI.h"

#include "core/sound/SoundsController.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/BoosterHintBtn.h"
#include "gameplay/GameFrameUI.h"
#include "gameplay/GamePlayProgressPanel.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/ItemsListPanelUI.h"
#include "gameplay/SpriteRendererDissolveFxModified.h"
#include "ui/toolkit/SequenceTween.h"

namespace quillmoor::gameplay {

// The switch has no default, so a compiler can warn when a new state lacks a name; a number
// outside the enum gives an empty string.
const char* ToString(GamePlayStates state) {
    switch (state) {
    case GamePlayStates::Menu:
        return "Menu";
    case GamePlayStates::ChooseLevel:
        return "ChooseLevel";
    case GamePlayStates::Game:
        return "Game";
    case GamePlayStates::FinishPreview:
        return "FinishPreview";
    case GamePlayStates::Finish:
        return "Finish";
    case GamePlayStates::PreFinish:
        return "PreFinish";
    }
    return "";
}

void GamePlayUI::VisitFields(engine::FieldVisitor& v) {
    // The base class lists its own fields first; leaving this call out would drop them from the
    // visit.
    EscapeReactObjAbstract::VisitFields(v);
    v.Field("topCG", topCG);
    v.Field("bottomCG", bottomCG);
    v.Field("itemsListPanelUI", itemsListPanelUI);
    v.Field("itemsCounterUI", itemsCounterUI);
    v.Field("progressSlider", progressSlider);
    v.Field("hintBtn", hintBtn);
    v.Field("backBtn", backBtn);
    v.Field("backButtonCanvasGroup", backButtonCanvasGroup);
    v.Field("gameFramePlay", gameFramePlay);
    v.Field("gameFrameFinish", gameFrameFinish);
    v.Field("camAnimator", camAnimator);
    v.Field("preStartDissolveSprite", preStartDissolveSprite);
    v.Field("m_DailyQuestsFinishRays", m_DailyQuestsFinishRays);
    v.Field("m_DailyQuestsFinishBack", m_DailyQuestsFinishBack);
    v.Field("m_DQRaysShowSeq", m_DQRaysShowSeq);
    v.Field("counterAndProgress", counterAndProgress);
    v.Field("dragPanel", dragPanel);
    v.Field("playBackdrop", playBackdrop);
}

void GamePlayUI::Awake() {
    // A second call returns here, so the button listeners below are not added twice and the state
    // is not thrown back to ChooseLevel.
    if (m_awake) {
        return;
    }
    m_awake = true;
    if (dragPanel) {
        dragPanel->GetGameObject()->SetAsLastSibling();
    }
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && engine::Camera::Main()) {
        canvas->SetWorldCamera(engine::Camera::Main());
    }
    if (itemsListPanelUI) {
        // Removing before adding keeps a single subscription, so one drag raises the HUD's event
        // once.
        itemsListPanelUI->OnDragItemMatchEvent.Remove(this, &GamePlayUI::OnStripMatch);
        itemsListPanelUI->OnDragItemMatchEvent.Add(this, &GamePlayUI::OnStripMatch);
        itemsListPanelUI->OnDragItemWrongMatchEvent.Remove(this, &GamePlayUI::OnStripWrongMatch);
        itemsListPanelUI->OnDragItemWrongMatchEvent.Add(this, &GamePlayUI::OnStripWrongMatch);
    }
    // The button callbacks hold a handle instead of a raw pointer, so a click that arrives after
    // the HUD is gone finds null and does nothing.
    engine::Handle<GamePlayUI> self(this);
    if (backBtn) {
        backBtn->onClick.AddListener(this, [self] {
            if (GamePlayUI* ui = self.Get()) {
                ui->OnBackBtnClickedEvent.Raise();
            }
        });
    }
    if (hintBtn) {
        hintBtn->OnClick().Add([self] {
            if (GamePlayUI* ui = self.Get()) {
                ui->OnHintBtnClickedEvent.Raise();
            }
        });
    }
    // This comes last because ChooseLevel deactivates the HUD's own object; the subscriptions are
    // in place by then.
    SetState(GamePlayStates::ChooseLevel);
}

void GamePlayUI::OnEnable() {
    RegisterForEscape();
}

// Stops the fade as well as the escape registration, so a HUD switched off during PreFinish keeps
// its bars at whatever alpha they had reached until Game restores them.
void GamePlayUI::OnDisable() {
    StopBarsFade();
    UnRegisterForEscape();
}

// Repeats the work of OnDisable, so both calls must stand being made twice in a row.
void GamePlayUI::OnDestroy() {
    UnRegisterForEscape();
    StopBarsFade();
}

// The escape request has its own event, separate from the on-screen back button's, so listeners
// can treat the two differently.
void GamePlayUI::EscapeRequest() {
    OnNativeBackBtnClickedEvent.Raise();
}

void GamePlayUI::OnStripMatch(const std::string& itemName) {
    OnItemsListPanelDragItemMatchEvent.Raise(itemName);
}

void GamePlayUI::OnStripWrongMatch() {
    OnItemsListPanelDragItemWrongMatchEvent.Raise();
}

// Both bars fade inside one sequence, so this single kill stops them together. It leaves their
// alpha and input flags alone.
void GamePlayUI::StopBarsFade() {
    m_hideUISeq.Kill();
}

void GamePlayUI::SetHintBtnVisible(bool on) {
    if (hintBtn) {
        hintBtn->GetGameObject()->SetActive(on);
    }
}

void GamePlayUI::SetBackBtnActive(bool on) {
    if (backBtn) {
        backBtn->GetGameObject()->SetActive(on);
    }
}

void GamePlayUI::SetFrameActive(GameFrameUIAbstract* frame, bool on) {
    if (frame) {
        frame->GetGameObject()->SetActive(on);
    }
}

void GamePlayUI::SetCounterActive(bool on) {
    if (counterAndProgress) {
        counterAndProgress->SetActive(on);
    }
}

void GamePlayUI::CreateShine() {
    // FinishPreview and Finish both create a shine, so going from one to the other would otherwise
    // leave two on the frame.
    DestroyShine();
    if (!gameFrameFinish) {
        return;
    }
    engine::GameObject* go =
        engine::Templates::Instantiate(FinishBlickAnim::kTemplatePath, gameFrameFinish->GetGameObject());
    if (!go) {
        return;
    }
    go->GetTransform().SetLocalScale({1, 1, 1});
    go->GetTransform().SetLocalPosition({0, 0, 0});
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
        rt->SetAnchoredPosition({0, 0});
    }
    m_shineAnimation = go->GetComponent<FinishBlickAnim>();
}

void GamePlayUI::DestroyShine() {
    // The handle may already be empty if the shine was destroyed elsewhere; resetting it
    // afterwards makes a repeated call harmless.
    if (FinishBlickAnim* shine = m_shineAnimation.Get()) {
        shine->DestroyObject();
    }
    m_shineAnimation.Reset();
}

// The new state is not compared with the current one, so setting the same state again repeats its
// whole setup, including a fresh shine or a restarted fade.
void GamePlayUI::SetState(GamePlayStates state) {
    m_state = state;
    // The daily quest rays and back go off on every state change, so
    // ShowDailyQuestsFinishBackAndRays has to be called after SetState, not before it.
    if (m_DailyQuestsFinishRays) {
        m_DailyQuestsFinishRays->SetActive(false);
    }
    if (m_DailyQuestsFinishBack) {
        m_DailyQuestsFinishBack->SetActive(false);
    }
    if (playBackdrop) {
        playBackdrop->SetActive(state != GamePlayStates::Menu && state != GamePlayStates::ChooseLevel);
    }
    switch (state) {
    case GamePlayStates::Menu:
    case GamePlayStates::ChooseLevel:
        // The two menu states share their cleanup, but only Menu leaves the HUD object active;
        // ChooseLevel turns it off and also resets the curtain.
        GetGameObject()->SetActive(state == GamePlayStates::Menu);
        if (state == GamePlayStates::ChooseLevel && preStartDissolveSprite) {
            // Ready to cover the next level as it loads, but out of sight: the curtain is a sheet over the
            // whole screen, and the menus lie behind it.
            preStartDissolveSprite->SetShowed();
            preStartDissolveSprite->GetGameObject()->SetActive(false);
        }
        ItemsListPanelUI_Deactivate();
        SetCounterActive(false);
        SetHintBtnVisible(false);
        SetBackBtnActive(false);
        SetFrameActive(gameFramePlay, false);
        SetFrameActive(gameFrameFinish, false);
        // SetState restores the finish frame's scale only in the menu states, so a scale animation
        // played at the finish is not undone by going straight to Game.
        GameFrameFinish_ResetScale();
        if (camAnimator) {
            camAnimator->StopAndResetAnim();
        }
        DestroyShine();
        break;
    case GamePlayStates::Game:
        GetGameObject()->SetActive(true);
        // The fade must be killed before the alpha is restored; one still running from PreFinish
        // would go on pulling the bars towards 0.
        StopBarsFade();
        for (engine::CanvasGroup* cg : {topCG, bottomCG}) {
            if (cg) {
                cg->SetAlpha(1);
                cg->SetInteractable(true);
                cg->SetBlocksRaycasts(true);
            }
        }
        ItemsListPanelUI_Activate();
        SetCounterActive(true);
        // The hint button is hidden only for regular levels while the achieved level is 1 or less:
        // a regular game at 1 hides it, at 2 shows it, and other level types show it even at 1.
        SetHintBtnVisible(GlobalGameData::SelectedLevelType != LevelTypes::Regular ||
                          GlobalGameData::AchievedLevel() > 1);
        SetBackBtnActive(true);
        SetFrameActive(gameFramePlay, true);
        SetFrameActive(gameFrameFinish, false);
        if (camAnimator) {
            camAnimator->StopAndResetAnim();
        }
        DestroyShine();
        break;
    // Switches the strip, counter and hint button off outright, without relying on an earlier
    // fade.
    case GamePlayStates::FinishPreview:
        GetGameObject()->SetActive(true);
        ItemsListPanelUI_Deactivate();
        SetCounterActive(false);
        SetHintBtnVisible(false);
        SetBackBtnActive(false);
        SetFrameActive(gameFramePlay, false);
        SetFrameActive(gameFrameFinish, true);
        if (camAnimator) {
            camAnimator->StartAnim();
        }
        CreateShine();
        break;
    // Unlike FinishPreview, this leaves the strip, counter and hint button as the previous state
    // set them, so after PreFinish they stay active objects inside bars that have been faded.
    case GamePlayStates::Finish:
        GetGameObject()->SetActive(true);
        SetBackBtnActive(false);
        SetFrameActive(gameFramePlay, false);
        SetFrameActive(gameFrameFinish, true);
        if (camAnimator) {
            camAnimator->StartAnim();
        }
        CreateShine();
        break;
    // Only the bars and the back button change here; the frames, the camera animation and the
    // shine stay as they were.
    case GamePlayStates::PreFinish:
        GetGameObject()->SetActive(true);
        SetBackBtnActive(false);
        // The earlier sequence is killed before its variable is overwritten, since afterwards
        // StopBarsFade could no longer reach it.
        StopBarsFade();
        m_hideUISeq = engine::Tweens::NewSequence();
        m_hideUISeq.SetLink(GetGameObject());
        m_hideUISeq.AppendInterval(0);
        for (engine::CanvasGroup* cg : {topCG, bottomCG}) {
            if (cg) {
                // Starting from full alpha gives the fade the same look each time, even if a
                // previous one was cut off halfway.
                cg->SetAlpha(1);
                cg->SetInteractable(false);
                // Faded out, the bars must not catch the taps meant for the level-complete screen below.
                cg->SetBlocksRaycasts(false);
                // Joined rather than appended, so the top and bottom bars fade at the same time
                // and not one after the other.
                m_hideUISeq.Join(
                    engine::UiTweens::Fade(*cg, 0, kBarsFadeSeconds).SetEase(engine::Ease::Linear));
            }
        }
        break;
    }
}

// Puts the widgets back to their starting values without changing the state, apart from hiding the
// back button, which SetState shows again on entering Game.
void GamePlayUI::Init() {
    SetBackBtnActive(false);
    if (progressSlider) {
        // Zero takes the panel's reset path, so the segments empty at once instead of animating
        // down.
        progressSlider->SetValue(0);
    }
    HintBtn_EnableBtn(true);
    SetShowedPreStartDissolveSprite();
    if (itemsCounterUI) {
        itemsCounterUI->Init(itemsListPanelUI);
    }
}

// Works through the canvas group, while SetBackBtnActive toggles the button's object. SetState
// does not touch this group, so a hidden back button stays hidden when Game activates its object.
void GamePlayUI::SetVisibilityBackButton(bool isOn) {
    if (backButtonCanvasGroup) {
        backButtonCanvasGroup->SetBlocksRaycasts(isOn);
        backButtonCanvasGroup->SetInteractable(isOn);
        backButtonCanvasGroup->SetAlpha(isOn ? 1.0f : 0.0f);
    }
}

// Gives the frame's bottom-left and top-right corners as fractions of the camera view: a frame
// inset by a tenth on each side gives {0.1, 0.1} and {0.9, 0.9}. Without a frame, camera or corner
// marker it falls back to the full view, {0, 0} to {1, 1}.
std::pair<engine::Vec2, engine::Vec2> GamePlayUI::ViewportPoints(const GameFrameUIAbstract* frame) const {
    engine::Camera* cam = engine::Camera::Main();
    if (!frame || !cam || !frame->BottomLeftRT() || !frame->TopRightRT()) {
        return {{0, 0}, {1, 1}};
    }
    // Pending layout has to be applied first, or the corner positions read below could be those
    // from before the last change.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vec3 bl = cam->WorldToViewportPoint(frame->BottomLeftRT()->GetTransform().Position());
    const engine::Vec3 tr = cam->WorldToViewportPoint(frame->TopRightRT()->GetTransform().Position());
    return {{bl.x, bl.y}, {tr.x, tr.y}};
}

std::pair<engine::Vec2, engine::Vec2> GamePlayUI::GameFramePlay_GetViewportPoints() const {
    return ViewportPoints(gameFramePlay);
}

std::pair<engine::Vec2, engine::Vec2> GamePlayUI::GameFrameFinish_GetViewportPoints() const {
    return ViewportPoints(gameFrameFinish);
}

// Rebuilds the segments and leaves them empty, so any value to be shown must be set after this
// call.
void GamePlayUI::ProgressSlider_Init(int itemsCntOnStart, bool multimode) {
    if (progressSlider) {
        progressSlider->Init(itemsCntOnStart, multimode);
    }
}

// Expects 0 to 100, not a fraction from 0 to 1; zero or less empties the bar.
void GamePlayUI::ProgressSlider_SetValue(float percent) {
    if (progressSlider) {
        progressSlider->SetValue(percent);
    }
}

void GamePlayUI::ProgressSlider_ResetProgress() {
    if (progressSlider) {
        progressSlider->ResetAll();
    }
}

void GamePlayUI::ItemsListPanelUI_Init(float scale, const std::vector<IGameItemUI*>& items) {
    if (itemsListPanelUI) {
        itemsListPanelUI->Init(scale, items);
    }
}

void GamePlayUI::ItemsListPanelUI_Activate() {
    if (itemsListPanelUI) {
        itemsListPanelUI->ActivatePanel();
    }
}

void GamePlayUI::ItemsListPanelUI_Deactivate() {
    if (itemsListPanelUI) {
        itemsListPanelUI->DeactivatePanel();
    }
}

void GamePlayUI::ItemsListPanelUI_RestoreData(const std::vector<std::string>& foundItems) {
    if (itemsListPanelUI) {
        itemsListPanelUI->RestoreData(foundItems);
    }
}

// Without a panel the callback runs at once, before this function returns, so a flow waiting on it
// still goes on. Callers must be ready for that immediate call; the other animation wrappers below
// follow the same rule.
void GamePlayUI::ItemsListPanelUI_ShowAnim(std::function<void()> complete) {
    if (itemsListPanelUI) {
        itemsListPanelUI->ShowStartAnim(std::move(complete));
    } else if (complete) {
        complete();
    }
}

void GamePlayUI::GameFramePlay_HideImmediate() {
    if (gameFramePlay) {
        gameFramePlay->HideImmediate();
    }
}

void GamePlayUI::GameFramePlay_ShowAlphaAnim(float duration, std::function<void()> complete) {
    if (gameFramePlay) {
        gameFramePlay->ShowAlphaAnim(duration, std::move(complete));
    } else if (complete) {
        complete();
    }
}

// If the frame is missing, onUpdate is never called and only onComplete runs, so nothing essential
// should depend on an update having happened.
void GamePlayUI::GameFrameFinish_ScaleAnim(float duration, float scale, std::function<void()> onUpdate,
                                           std::function<void()> onComplete) {
    if (gameFrameFinish) {
        gameFrameFinish->ScaleAnim(duration, scale, std::move(onUpdate), std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void GamePlayUI::GameFrameFinish_ScaleAndMoveAnim(float duration, float scale, float dx, float dy,
                                                  std::function<void()> onUpdate,
                                                  std::function<void()> onComplete) {
    if (gameFrameFinish) {
        gameFrameFinish->ScaleAndMoveAnim(duration, scale, dx, dy, std::move(onUpdate),
                                          std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

// Animates the finish frame alone; the play frame is not touched.
void GamePlayUI::GameFramesFinishAnim(float duration, std::function<void()> complete) {
    if (gameFrameFinish) {
        gameFrameFinish->ShowAlphaScaleAnim(duration, std::move(complete));
    } else if (complete) {
        complete();
    }
}

void GamePlayUI::GameFrameFinish_ResetScale() {
    if (gameFrameFinish) {
        gameFrameFinish->ResetScale();
    }
}

void GamePlayUI::SetShowedPreStartDissolveSprite() {
    if (preStartDissolveSprite) {
        preStartDissolveSprite->SetShowed();
    }
}

void GamePlayUI::SetHidedPreStartDissolveSprite() {
    if (preStartDissolveSprite) {
        preStartDissolveSprite->SetHided();
    }
}

void GamePlayUI::SetReversedPreStartDissolveSprite(bool flag) {
    if (preStartDissolveSprite) {
        preStartDissolveSprite->SetReversed(flag);
    }
}

// The sound plays even when there is no curtain to animate. The caller picks the duration here,
// while the show animation uses the fixed kCurtainShowSeconds.
void GamePlayUI::PreStartDissolveSpriteHideAnim(float duration, std::function<void()> complete) {
    SoundsController::PlaySound(SoundTypes::ShaderFade);
    if (preStartDissolveSprite) {
        preStartDissolveSprite->HideAnim(duration, std::move(complete));
    } else if (complete) {
        complete();
    }
}

void GamePlayUI::PreStartDissolveSpriteShowAnim(std::function<void()> complete) {
    SoundsController::PlaySound(SoundTypes::ShaderFade);
    if (preStartDissolveSprite) {
        preStartDissolveSprite->ShowAnim(kCurtainShowSeconds, std::move(complete));
    } else if (complete) {
        complete();
    }
}

void GamePlayUI::HintBtn_EnableBtn(bool flag) {
    if (hintBtn) {
        hintBtn->EnableBtn(flag);
    }
}

void GamePlayUI::ShowDailyQuestsFinishBackAndRays() {
    // When daily quests are inactive nothing is switched on, so callers need not check that
    // themselves.
    if (!GlobalGameData::DailyQuestsActive()) {
        return;
    }
    if (m_DailyQuestsFinishRays) {
        m_DailyQuestsFinishRays->SetActive(true);
    }
    if (m_DailyQuestsFinishBack) {
        m_DailyQuestsFinishBack->SetActive(true);
    }
    if (m_DQRaysShowSeq) {
        m_DQRaysShowSeq->PlaySequence();
    }
}

// This and the next getter return the same strip panel seen through two interfaces. The pointer is
// borrowed, and is null when the HUD has no panel.
ITutorItemsListUI* GamePlayUI::TutorItemsListUI() const {
    return itemsListPanelUI;
}

ITutorItemListUIActionChecker* GamePlayUI::TutorItemListUIActionChecker() const {
    return itemsListPanelUI;
}

engine::RectTransform* GamePlayUI::FinishFrameRT() const {
    return gameFrameFinish ? gameFrameFinish->RT() : nullptr;
}

// A missing panel counts as no item being dragged.
bool GamePlayUI::ExistDraggedItem() const {
    return itemsListPanelUI && itemsListPanelUI->ExistDraggedItem();
}

} // namespace quillmoor::gameplay
