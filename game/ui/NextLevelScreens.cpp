/*
 * Runs the popups that follow a finished level: a caller opens a screen with a callback, the
 * buttons come in step by step, and a final answer disables them, reaches the callback and then
 * leads to the hide steps and destruction. NextLevelScreen chains designer sequences through Play,
 * while NextLevelScreenV2 chains coroutines that wait on shared flags. NextLevelScreenV2 first
 * settles which level to offer in mSettedDiff and mSettedLvl, and these two then drive the card,
 * the button graphics, the unlock step and the global selection. The card loads its picture while
 * hidden and appears only through ShowAnim. Delayed callbacks that need a screen, button or card
 * hold a Handle to it and test it, since the object may be gone when they run.
 */
#include "ui/NextLevelScreens.h"

#include <cmath>

#include "ads/contracts/ILevelUnlockOffers.h"
#include "content/DLCLoader.h"
#include "content/LevelStatusManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "features/contracts/IDailyQuestsPanel.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/SequenceTween.h"
#include "ui/toolkit/SliderWidgets.h"

namespace quillmoor::ui {

using content::DLCLoader;
using content::LevelStatusManager;
using modules::tweens::SequenceTween;

namespace {

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) {
        g->SetActive(active);
    }
}

// Takes a component handle and switches the whole object the component sits on, not the component
// alone. Handles to a GameObject pick the plain overload above. Both do nothing when the handle
// yields null, so callers need no check for optional template fields.
template <class T> void SetActive(const engine::Handle<T>& c, bool active) {
    if (T* t = c.Get()) {
        t->GetGameObject()->SetActive(active);
    }
}

// Plays a designer sequence; `complete` at its end, at once when there is none.
void Play(const engine::Handle<SequenceTween>& seq, std::function<void()> complete) {
    // A sequence on an object that is inactive in the hierarchy counts as none. Steps chained on
    // `complete` therefore still run, and a template without a sequence cannot hold up a button or
    // the destruction of the screen.
    SequenceTween* s = seq.Get();
    if (s && s->GetGameObject()->ActiveInHierarchy()) {
        s->PlaySequence(std::move(complete));
    } else if (complete) {
        complete();
    }
}

modules::dq::IDailyQuestsPanel* PanelOf(const engine::Handle<engine::GameObject>& go) {
    engine::GameObject* g = go.Get();
    return g ? g->GetComponentInChildren<modules::dq::IDailyQuestsPanel>(true) : nullptr;
}

} // namespace

// [NextLevelScreen]

void NextLevelScreen::VisitFields(engine::FieldVisitor& v) {
    // The base visits its own fields first. A template field added to the class needs its own line
    // here, or a visitor will not reach it.
    EscapeReactObjAbstract::VisitFields(v);
    v.Field("btn", btn);
    v.Field("m_ContinueBtn", m_ContinueBtn);
    v.Field("m_DQPanel", m_DQPanel);
    v.Field("m_DailyQuestCompletedText", m_DailyQuestCompletedText);
    v.Field("m_ShowSeq", m_ShowSeq);
    v.Field("m_HideSeq", m_HideSeq);
    v.Field("m_ShowNextBtnSeq", m_ShowNextBtnSeq);
    v.Field("m_ShowNextContinueBtnSeq", m_ShowNextContinueBtnSeq);
    v.Field("m_ShowDQModeSeq", m_ShowDQModeSeq);
    v.Field("m_ShowContinueBtnSeq", m_ShowContinueBtnSeq);
}

// Binds the buttons and settles once whether daily quests take part. ShowPanel and OnContinueClick
// later read m_dqActive and do not ask the global state again.
void NextLevelScreen::Awake() {
    mCG = GetGameObject()->GetComponent<engine::CanvasGroup>();
    if (engine::Button* b = btn.Get()) {
        // Clearing first leaves this screen's handler as the one listener, so a click cannot run
        // something bound earlier as well.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &NextLevelScreen::OnClick);
    }
    if (engine::Button* b = m_ContinueBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &NextLevelScreen::OnContinueClick);
    }
    SetActive(m_DailyQuestCompletedText, false);
    m_dqActive = GlobalGameData::DailyQuestsActive();
    if (m_dqActive) {
        if (modules::dq::IDailyQuestsPanel* panel = PanelOf(m_DQPanel)) {
            panel->OnStartLevelClickEvent().Add(this, &NextLevelScreen::OnStartLevelClick);
        }
    } else {
        // Without daily quests the panel is hidden and its handle emptied, so QuestPanelShown() is
        // false and StartDQPanelChangeAnimation goes straight to the main button. The completed
        // text is destroyed, as ShowPanel touches it only while m_dqActive is set.
        SetActive(m_DQPanel, false);
        m_DQPanel.Reset();
        if (engine::GameObject* text = m_DailyQuestCompletedText.Get()) {
            engine::Object::Destroy(text);
        }
        m_DailyQuestCompletedText.Reset();
    }
}

void NextLevelScreen::OnEnable() {
    RegisterForEscape();
}

void NextLevelScreen::OnDisable() {
    UnRegisterForEscape();
}

void NextLevelScreen::SetInteractable(const engine::Handle<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) {
        button->SetInteractable(on);
    }
}

// Sets a button's whole state in one go. The alpha goes to the canvas group on the button's own
// object and is skipped when there is none.
void NextLevelScreen::SetButton(const engine::Handle<engine::Button>& b, bool shown, bool interactable,
                                float alpha) {
    if (engine::Button* button = b.Get()) {
        button->GetGameObject()->SetActive(shown);
        button->SetInteractable(interactable);
        if (auto* group = button->GetGameObject()->GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(alpha);
        }
    }
}

bool NextLevelScreen::QuestPanelShown() const {
    engine::GameObject* panel = m_DQPanel.Get();
    return panel && panel->ActiveSelf();
}

// Resets the screen for one answer and picks its opening. With daily quests active and the quest
// panel wanted, Continue comes in at once; otherwise m_ShowSeq has to end first.
void NextLevelScreen::ShowPanel(bool withoutQuestPanel, bool dailyQuestCompletedMode, Callback onBtnClick) {
    mClickCallback = std::move(onBtnClick);
    m_withoutQuestPanel = withoutQuestPanel;
    // Has to be cleared on each showing, or Answer would ignore every click.
    m_answered = false;
    GetGameObject()->SetActive(true);
    // Exactly one of the two buttons is active at the start, and both begin not interactable and
    // at alpha 0. Later steps make them usable.
    SetButton(btn, withoutQuestPanel, false, 0);
    SetButton(m_ContinueBtn, !withoutQuestPanel, false, 0);
    if (engine::CanvasGroup* group = mCG.Get()) {
        group->SetAlpha(withoutQuestPanel ? 0 : 1);
    }
    if (m_dqActive) {
        SetActive(m_DailyQuestCompletedText, false);
        if (!withoutQuestPanel) {
            if (modules::dq::IDailyQuestsPanel* panel = PanelOf(m_DQPanel)) {
                panel->InitPreShow();
            }
        }
        // At most one of the two objects is shown: neither when withoutQuestPanel is set, the
        // completed text when only dailyQuestCompletedMode is set, and the quest panel when both
        // are false.
        SetActive(m_DQPanel, !withoutQuestPanel && !dailyQuestCompletedMode);
        SetActive(m_DailyQuestCompletedText, !withoutQuestPanel && dailyQuestCompletedMode);
    }
    // Continue accepts clicks as soon as its sequence has been started. The return keeps the
    // general opening below from running as well.
    if (m_dqActive && !withoutQuestPanel) {
        Play(m_ShowContinueBtnSeq, nullptr);
        SetInteractable(m_ContinueBtn, true);
        return;
    }
    engine::Handle<NextLevelScreen> self(this);
    // Continue becomes usable only in the completion of m_ShowSeq, so a click cannot arrive during
    // the opening. The handle is tested because the screen may be destroyed before the sequence
    // ends.
    Play(m_ShowSeq, [self] {
        NextLevelScreen* s = self.Get();
        if (!s) {
            return;
        }
        Play(s->m_ShowNextContinueBtnSeq, nullptr);
        SetInteractable(s->m_ContinueBtn, true);
    });
}

void NextLevelScreen::OnContinueClick() {
    // With no quest step to follow, Continue acts as the main button and gives the final Home
    // answer.
    if (!m_dqActive || m_withoutQuestPanel) {
        OnClick();
        return;
    }
    // Blocks a second Continue report. m_answered stays false on purpose of the flow: this is an
    // intermediate report, and the main button or the panel's start button still has to give the
    // final answer.
    SetInteractable(m_ContinueBtn, false);
    if (mClickCallback) {
        mClickCallback(NextLevelScreenResult::ContinueClick, this);
    }
    engine::Handle<NextLevelScreen> self(this);
    Play(m_ShowDQModeSeq, [self] {
        if (NextLevelScreen* s = self.Get()) {
            SetActive(s->m_ContinueBtn, false);
        }
    });
}

// Brings in the main button, after the panel's own animation if the quest panel is showing and at
// once if not. The flow can call it through the starter pointer that is passed with each callback.
void NextLevelScreen::StartDQPanelChangeAnimation() {
    engine::Handle<NextLevelScreen> self(this);
    auto showMain = [self] {
        NextLevelScreen* s = self.Get();
        if (!s) {
            return;
        }
        SetActive(s->btn, true);
        Play(s->m_ShowNextBtnSeq, nullptr);
        SetInteractable(s->btn, true);
    };
    // The completed-text mode leaves the panel object inactive, so in that mode no panel animation
    // is awaited.
    modules::dq::IDailyQuestsPanel* panel = QuestPanelShown() ? PanelOf(m_DQPanel) : nullptr;
    if (panel) {
        panel->ShowAnim(showMain);
    } else {
        showMain();
    }
}

// The single exit for final answers. The main button, Continue without a quest step and the
// panel's start button all lead here, and the first one wins.
void NextLevelScreen::Answer(NextLevelScreenResult result) {
    if (m_answered) {
        return;
    }
    // Set before the callback runs, so an answer that comes back in during the callback is dropped
    // rather than reported twice.
    m_answered = true;
    SetInteractable(btn, false);
    SetInteractable(m_ContinueBtn, false);
    if (mClickCallback) {
        mClickCallback(result, this);
    }
    HideAnim();
}

void NextLevelScreen::OnClick() {
    Answer(NextLevelScreenResult::Home);
}

void NextLevelScreen::OnStartLevelClick() {
    Answer(NextLevelScreenResult::StartPlayDailyQuest);
}

// Destroys the screen once m_HideSeq has ended, or immediately when Play finds no sequence it can
// run.
void NextLevelScreen::HideAnim() {
    engine::Handle<NextLevelScreen> self(this);
    Play(m_HideSeq, [self] {
        if (NextLevelScreen* s = self.Get()) {
            engine::Object::Destroy(s->GetGameObject());
        }
    });
}

// [Info button]

void NextLevelScreenInfoBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_RegularGraphics", m_RegularGraphics);
    v.Field("m_RareGraphics", m_RareGraphics);
    v.Field("m_VipGraphics", m_VipGraphics);
    v.Field("m_HideAnchPosX", m_HideAnchPosX);
    v.Field("m_ShowAnchPosX", m_ShowAnchPosX);
}

// Looks the button up on first use and keeps the handle, so callers do not depend on an earlier
// lifecycle call. An empty handle leads to a new lookup. RT() works the same way.
engine::Button* NextLevelScreenInfoBtn::Btn() {
    if (!m_btn) {
        m_btn = GetGameObject()->GetComponent<engine::Button>();
    }
    return m_btn.Get();
}

engine::RectTransform* NextLevelScreenInfoBtn::RT() {
    if (!m_rt) {
        m_rt = GetGameObject()->GetComponent<engine::RectTransform>();
    }
    return m_rt.Get();
}

// Turns on the graphics whose type matches and turns off the other two. A type that is none of the
// three leaves them all hidden.
void NextLevelScreenInfoBtn::SetGraphicsType(LevelTypes type) {
    SetActive(m_RegularGraphics, type == LevelTypes::Regular);
    SetActive(m_RareGraphics, type == LevelTypes::Rare);
    SetActive(m_VipGraphics, type == LevelTypes::Vip);
}

// Slides the button in from its hidden position each time, wherever it stood before.
void NextLevelScreenInfoBtn::ShowAnim(std::function<void()> complete) {
    // The earlier slide is stopped first, or two tweens would pull the same x in different
    // directions.
    mSeq.Kill();
    engine::RectTransform* rt = RT();
    if (!rt) {
        return;
    }
    // Only x changes and y keeps its layout value. With a hidden x of 300, a shown x of 0 and a y
    // of 40, the button starts at (300, 40) and slides to (0, 40).
    rt->SetAnchoredPosition({m_HideAnchPosX, rt->AnchoredPosition().y});
    GetGameObject()->SetActive(true);
    mSeq = engine::UiTweens::AnchorPosX(*rt, m_ShowAnchPosX, kShowSeconds).SetEase(engine::Ease::InOutQuad);
    mSeq.OnComplete([complete = std::move(complete)] {
        if (complete) {
            complete();
        }
    });
}

void NextLevelScreenInfoBtn::HideAnim(std::function<void()> complete) {
    mSeq.Kill();
    engine::RectTransform* rt = RT();
    // A button that is not on screen has nothing to slide, so it is switched off and `complete`
    // runs at once. HideRoutine waits for this call and would otherwise never get to destroy the
    // popup.
    if (!rt || !GetGameObject()->ActiveInHierarchy()) {
        GetGameObject()->SetActive(false);
        if (complete) {
            complete();
        }
        return;
    }
    engine::Handle<NextLevelScreenInfoBtn> self(this);
    mSeq = engine::UiTweens::AnchorPosX(*rt, m_HideAnchPosX, kHideSeconds).SetEase(engine::Ease::InSine);
    // The handle guards only the deactivation. `complete` runs even if the button object has gone
    // by then.
    mSeq.OnComplete([self, complete = std::move(complete)] {
        if (NextLevelScreenInfoBtn* b = self.Get()) {
            b->GetGameObject()->SetActive(false);
        }
        if (complete) {
            complete();
        }
    });
}

void NextLevelScreenInfoBtn::OnDisable() {
    mSeq.Kill();
}

void NextLevelScreenInfoBtn::OnDestroy() {
    mSeq.Kill();
}

void NextLevelScreenV2NextBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_RegularGraphics", m_RegularGraphics);
    v.Field("m_RareGraphics", m_RareGraphics);
    v.Field("m_VipGraphics", m_VipGraphics);
}

void NextLevelScreenV2NextBtn::SetGraphicsType(LevelTypes type) {
    SetActive(m_RegularGraphics, type == LevelTypes::Regular);
    SetActive(m_RareGraphics, type == LevelTypes::Rare);
    SetActive(m_VipGraphics, type == LevelTypes::Vip);
}

// [Preview card]

void NextLevelScreenPreviewLevel::VisitFields(engine::FieldVisitor& v) {
    v.Field("previewImg", previewImg);
    v.Field("levelNumText", levelNumText);
    v.Field("playIconImg", playIconImg);
    v.Field("bordersFrameImg", bordersFrameImg);
    v.Field("cg", cg);
    v.Field("m_mainCG", m_mainCG);
    v.Field("progressIcon", progressIcon);
    v.Field("AdsIcon", AdsIcon);
    v.Field("CrownIcon", CrownIcon);
    v.Field("RarePanel", RarePanel);
    v.Field("VipPanel", VipPanel);
    v.Field("m_AdPreloader", m_AdPreloader);
    v.Field("borderColors", borderColors);
    v.Field("m_LockedLevelNumColor", m_LockedLevelNumColor);
}

void NextLevelScreenPreviewLevel::Awake() {
    if (CirclePreloader* p = m_AdPreloader.Get()) {
        p->HideImmediate();
    }
}

void NextLevelScreenPreviewLevel::Kill() {
    mShowSeq.Kill();
    mHideSeq.Kill();
}

// Cancels a picture load that is still pending. The flag is cleared before the reference is let go
// because the loader may hold the request too; the completion callback reads the flag and discards
// a late picture, which could otherwise replace that of a newer level.
void NextLevelScreenPreviewLevel::DropRequest() {
    if (mLoadReq) {
        mLoadReq->IsActive = false;
        mLoadReq.reset();
    }
}

// Without a canvas group the card cannot be transparent, so it reports 1.
float NextLevelScreenPreviewLevel::CardAlpha() const {
    engine::CanvasGroup* group = m_mainCG.Get();
    return group ? group->Alpha() : 1;
}

// Returns the card to a neutral look. The Init methods call it before switching on their own
// badges, so nothing is left over from an earlier level.
void NextLevelScreenPreviewLevel::Reset() {
    if (engine::Text* t = levelNumText.Get()) {
        t->SetText("");
    }
    if (engine::Image* img = previewImg.Get()) {
        img->SetSprite(std::shared_ptr<engine::Sprite>{});
        img->SetColor(engine::Color::White());
    }
    SetActive(bordersFrameImg, true);
    if (SliderFillImageControl2* p = progressIcon.Get()) {
        p->SetValue(0);
        p->GetGameObject()->SetActive(false);
    }
    for (auto* go : {&RarePanel, &VipPanel, &AdsIcon, &CrownIcon}) {
        SetActive(*go, false);
    }
}

// Starts loading a picture for mCurLevel and mLevelType, which must be set beforehand. `active`
// chooses between the loader's two picture calls.
void NextLevelScreenPreviewLevel::RequestPicture(const std::string& path, bool active) {
    if (path.empty()) {
        return; // an unusable preview number: no picture
    }
    auto req = std::make_shared<content::TextureLoadRequest>();
    req->IsActive = true;
    req->Level = mCurLevel;
    req->Path = path;
    engine::Handle<NextLevelScreenPreviewLevel> self(this);
    // The callback is stored inside the request, so a shared pointer captured there would make the
    // request own itself and never be freed.
    std::weak_ptr<content::TextureLoadRequest> weak = req;
    req->CompleteCallback = [self, weak](std::shared_ptr<engine::Sprite> sprite) {
        NextLevelScreenPreviewLevel* card = self.Get();
        auto live = weak.lock();
        // Three cases end here: the card is gone, the request is gone, or DropRequest has
        // cancelled it. The locked `live` pointer also keeps the request, and with it this running
        // callback, alive when mLoadReq is reset below.
        if (!card || !live || !live->IsActive) {
            return;
        }
        SetActive(card->progressIcon, false);
        if (engine::Image* img = card->previewImg.Get()) {
            img->SetSprite(std::move(sprite));
            // Keeps the alpha that the Init method chose. A locked regular card stays at 0.157
            // when its picture arrives instead of jumping to full strength.
            img->SetColor(engine::Color::White().WithAlpha(img->Alpha()));
        }
        SetActive(card->bordersFrameImg, true);
        card->mLoadReq.reset();
    };
    req->OnProgressUpdatedEvent.Add([self](float p) {
        if (NextLevelScreenPreviewLevel* card = self.Get()) {
            if (SliderFillImageControl2* bar = card->progressIcon.Get()) {
                bar->SetValue(previews::ProgressPercent(p));
            }
        }
    });
    SetActive(progressIcon, true);
    // Stored before the loader is called. If the loader completed during the call, the callback's
    // reset of mLoadReq would otherwise be undone by a later assignment.
    mLoadReq = req;
    if (active) {
        DLCLoader::LoadPreviewActiveImage(mCurLevel, mLevelType, req);
    } else {
        DLCLoader::LoadPreviewHiddenImage(mCurLevel, mLevelType, req);
    }
}

// Sets the card up for a record of the regular list. It stays at alpha 0, so ShowAnim is needed
// before a card with a main canvas group can be seen.
void NextLevelScreenPreviewLevel::InitRegular(const LevelDiffPtr& diff, PreviewStatus status) {
    Kill();
    DropRequest();
    GetGameObject()->SetActive(true);
    if (engine::CanvasGroup* group = m_mainCG.Get()) {
        group->SetAlpha(0);
    }
    mCurLevel = 0;
    mCurStatus = status;
    mLevelType = LevelTypes::Regular;
    Reset();
    // A null record leaves the card hidden with level 0 and no request.
    if (!diff) {
        GetGameObject()->SetActive(false);
        return;
    }
    const std::string n = previews::RegularPreviewNumber(diff->GetSceneName());
    // The regular list can also hold records of other types. These go to InitAdditional, numbered
    // by lvlorig instead of lvl.
    if (diff->GetLvlType() != LevelTypes::Regular) {
        InitAdditional(
            ChooseLevelScreen_LevelsPreviewData(status, diff->GetLvlType(), diff->lvlorig, n, false));
        return;
    }
    mCurLevel = diff->lvl;
    if (engine::Text* t = levelNumText.Get()) {
        t->SetText(mCurLevel == 0 ? std::string() : engine::ToText(mCurLevel));
    }
    engine::Image* img = previewImg.Get();
    engine::Image* border = bordersFrameImg.Get();
    engine::Text* num = levelNumText.Get();
    // Locked and Active load the same picture and differ in border, number colour, play icon and
    // alpha. Only Completed uses the other picture, and it hides the number.
    switch (status) {
    case PreviewStatus::Locked:
        SetActive(playIconImg, false);
        if (border) {
            border->SetColor(borderColors.LockedColor);
        }
        if (num) {
            num->GetGameObject()->SetActive(true);
            num->SetColor(m_LockedLevelNumColor);
        }
        if (img) {
            img->SetAlpha(kLockedPictureAlpha);
        }
        RequestPicture(previews::RegularPath(n, false), false);
        break;
    case PreviewStatus::Active:
        SetActive(playIconImg, true);
        if (border) {
            border->SetColor(borderColors.PlayColor);
        }
        if (num) {
            num->GetGameObject()->SetActive(true);
            num->SetColor(engine::Color::White());
        }
        if (img) {
            img->SetAlpha(1);
        }
        RequestPicture(previews::RegularPath(n, false), false);
        break;
    case PreviewStatus::Completed:
        SetActive(playIconImg, false);
        if (num) {
            num->GetGameObject()->SetActive(false);
        }
        if (border) {
            border->SetColor(borderColors.PlayColor);
        }
        if (img) {
            img->SetAlpha(1);
        }
        RequestPicture(previews::RegularPath(n, true), true);
        break;
    }
}

// Sets the card up for a level that is not regular. A negative number means no level: the card is
// switched off and no picture is requested, while 0 is accepted.
void NextLevelScreenPreviewLevel::InitAdditional(const ChooseLevelScreen_LevelsPreviewData& data) {
    Kill();
    DropRequest();
    mLevelType = data.LevelType;
    mCurLevel = data.LevelNum;
    mCurStatus = data.Status;
    GetGameObject()->SetActive(data.LevelNum >= 0);
    if (engine::CanvasGroup* group = m_mainCG.Get()) {
        group->SetAlpha(0);
    }
    if (data.LevelNum < 0) {
        return;
    }
    Reset();
    if (engine::Text* t = levelNumText.Get()) {
        t->SetText(engine::ToText(data.LevelNum));
        // The number is filled in but kept hidden, since these cards are told apart by panel and
        // icon.
        t->GetGameObject()->SetActive(false);
    }
    SetActive(playIconImg, false);
    if (engine::Image* border = bordersFrameImg.Get()) {
        border->SetColor(borderColors.PlayColor);
    }
    SetActive(VipPanel, data.LevelType == LevelTypes::Vip);
    SetActive(RarePanel, data.LevelType == LevelTypes::Rare);
    // No else branch is needed, as Reset has already switched the icon off.
    if (data.Status == PreviewStatus::Locked) {
        SetActive(AdsIcon, data.LevelType == LevelTypes::Rare);
    }
    SetActive(CrownIcon, data.LevelType == LevelTypes::Vip);
    if (engine::Image* img = previewImg.Get()) {
        img->SetAlpha(1);
    }
    const bool active = data.Status == PreviewStatus::Completed;
    RequestPicture(previews::AdditionalPath(data.SceneNum, data.LevelType, active), active);
}

// Refreshes the badges for a new status and keeps the sprite the card already has. Only
// data.Status is read; the type comes from mLevelType, so one of the other Init methods must have
// run before.
void NextLevelScreenPreviewLevel::InitStatusAdditional(const ChooseLevelScreen_LevelsPreviewData& data) {
    Kill();
    DropRequest();
    mCurStatus = data.Status;
    SetActive(bordersFrameImg, true);
    for (auto* go : {&RarePanel, &AdsIcon, &playIconImg}) {
        SetActive(*go, false);
    }
    if (engine::Text* t = levelNumText.Get()) {
        t->GetGameObject()->SetActive(false);
    }
    if (engine::Image* border = bordersFrameImg.Get()) {
        border->SetColor(borderColors.PlayColor);
    }
    SetActive(VipPanel, mLevelType == LevelTypes::Vip);
    SetActive(RarePanel, mLevelType == LevelTypes::Rare);
    SetActive(AdsIcon, data.Status == PreviewStatus::Locked && mLevelType == LevelTypes::Rare);
    SetActive(CrownIcon, mLevelType == LevelTypes::Vip);
    if (engine::Image* img = previewImg.Get()) {
        img->SetAlpha(1);
    }
}

// Fades and scales the card in over 0.3 s, from invisible and zero size. Without a canvas group it
// appears at full size at once.
void NextLevelScreenPreviewLevel::ShowAnim() {
    Kill();
    GetGameObject()->SetActive(true);
    GetTransform().SetLocalScale({0, 0, 1});
    engine::CanvasGroup* group = m_mainCG.Get();
    if (!group) {
        GetTransform().SetLocalScale({1, 1, 1});
        return;
    }
    group->SetAlpha(0);
    mShowSeq = engine::UiTweens::Fade(*group, 1, 0.3f).SetEase(engine::Ease::Linear);
    mHideSeq = engine::Tweens::Scale(GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

// Starts the delayed fade-out. If the card is let go 1 s after the press, it begins to fade at 3 s
// and is gone at 4 s.
void NextLevelScreenPreviewLevel::WaitAndHide() {
    // mShowSeq is left alone, so a fade-in still running can finish. It lasts 0.3 s, well inside
    // the 2 s delay, and the two fades do not overlap.
    mHideSeq.Kill();
    engine::CanvasGroup* group = m_mainCG.Get();
    if (!group || group->Alpha() == 0) {
        return;
    }
    mHideSeq = engine::UiTweens::Fade(*group, 0, 1.0f).SetEase(engine::Ease::Linear).SetDelay(2.0f);
}

// Fades out without the delay, starting from the present alpha. The object itself stays active,
// and a card already at alpha 0 is left as it is.
void NextLevelScreenPreviewLevel::Hide() {
    Kill();
    engine::CanvasGroup* group = m_mainCG.Get();
    if (!group || group->Alpha() == 0) {
        return;
    }
    mHideSeq = engine::UiTweens::Fade(*group, 0, 1.0f).SetEase(engine::Ease::Linear);
}

void NextLevelScreenPreviewLevel::OnDisable() {
    // Only the tweens stop here. The load request lives on, so a card that the popup has hidden
    // can still receive its picture before it is first shown.
    Kill();
}

void NextLevelScreenPreviewLevel::OnDestroy() {
    Kill();
    DropRequest();
    if (engine::Image* img = previewImg.Get()) {
        img->SetSprite(std::shared_ptr<engine::Sprite>{});
    }
}

// [NextLevelScreenV2]

void NextLevelScreenV2::VisitFields(engine::FieldVisitor& v) {
    EscapeReactObjAbstract::VisitFields(v);
    v.Field("m_HomeBtn", m_HomeBtn);
    v.Field("m_InfoBtn", m_InfoBtn);
    v.Field("m_NextBtn", m_NextBtn);
    v.Field("m_PreviewPanel", m_PreviewPanel);
    v.Field("m_BtnTextGO", m_BtnTextGO);
    v.Field("m_AdIcon", m_AdIcon);
    v.Field("m_CrownIcon", m_CrownIcon);
    v.Field("m_AdPreloader", m_AdPreloader);
}

void NextLevelScreenV2::Awake() {
    mCG = GetGameObject()->GetComponent<engine::CanvasGroup>();
    if (NextLevelScreenV2NextBtn* next = m_NextBtn.Get()) {
        if (auto* b = next->GetGameObject()->GetComponent<engine::Button>()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(this, &NextLevelScreenV2::OnNextClick);
        }
    }
    if (engine::Button* b = m_HomeBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &NextLevelScreenV2::OnHomeClick);
    }
    // The card stays hidden until the info button is pressed.
    SetActive(m_PreviewPanel, false);
    if (CirclePreloader* p = m_AdPreloader.Get()) {
        p->HideImmediate();
    }
}

void NextLevelScreenV2::OnEnable() {
    RegisterForEscape();
}

void NextLevelScreenV2::OnDisable() {
    UnRegisterForEscape();
    mSeq.Kill();
}

void NextLevelScreenV2::OnDestroy() {
    // Set before the event is raised, so a listener that asks IsNull() during the event already
    // gets true.
    m_destroyed = true;
    m_onDestroyed.Raise(this);
    UnRegisterForEscape();
    mSeq.Kill();
}

// Switches Next, Home and the info button together. The preview controller tests the info button's
// state, so this also decides whether a press can open the card.
void NextLevelScreenV2::SetButtonsInteractable(bool on) {
    if (NextLevelScreenV2NextBtn* next = m_NextBtn.Get()) {
        if (auto* b = next->GetGameObject()->GetComponent<engine::Button>()) {
            b->SetInteractable(on);
        }
    }
    if (engine::Button* b = m_HomeBtn.Get()) {
        b->SetInteractable(on);
    }
    if (NextLevelScreenInfoBtn* info = m_InfoBtn.Get()) {
        if (engine::Button* b = info->Btn()) {
            b->SetInteractable(on);
        }
    }
}

bool NextLevelScreenV2::ButtonsLive() const {
    // Home stands for all three buttons, because SetButtonsInteractable changes them together.
    engine::Button* home = m_HomeBtn.Get();
    return home && home->Interactable();
}

// Prepares the content while the popup is transparent and the buttons are off, then leaves the
// appearance to ShowRoutine. An additional level is tried first, and the regular one is the
// fallback.
void NextLevelScreenV2::ShowPanel(Callback onBtnClick) {
    mSeq.Kill();
    mClickCallback = std::move(onBtnClick);
    GetGameObject()->SetActive(true);
    SetActive(m_CrownIcon, false);
    SetActive(m_AdIcon, false);
    SetButtonsInteractable(false);
    if (engine::CanvasGroup* group = mCG.Get()) {
        group->SetAlpha(0);
    }
    SetActive(m_InfoBtn, false);
    if (!CheckAndInitAdditional()) {
        InitRegular();
    }
    StartCoroutine(ShowRoutine());
}

bool NextLevelScreenV2::CheckAndInitAdditional() {
    const LevelTypes section = GlobalGameData::SelectedSectionType;
    if (section == LevelTypes::Regular && !GlobalGameData::NextLevelScreenV2_IncludeAdditionalLevels()) {
        return false;
    }
    // Clears the number of an earlier showing. When a later check returns false, InitRegular sets
    // it again if it finds a record.
    mSettedLvl = -1;
    PreviewStatus status = PreviewStatus::Locked;
    int number = -1;
    if (section != LevelTypes::Regular) {
        // Outside the regular section the global selection moves as soon as the popup opens,
        // before Next is pressed. The record is read back only after that.
        GlobalGameData::SetSelectedLevel(
            GlobalGameData::GetAdditionalLockedLevel(GlobalGameData::SelectedLevelType));
        mSettedDiff = GlobalGameData::LevelDifficulty();
        if (!mSettedDiff) {
            return false;
        }
        status = LevelStatusManager::GetStatusForLevel(mSettedDiff->GetLvlType(), mSettedDiff->lvl);
        number = mSettedDiff->lvl;
    } else {
        const int i = GlobalGameData::GetRegularLevelDiffIndex(GlobalGameData::AchievedLevel());
        // An achieved level not in the list (index 0) or at its head has no record before it to offer.
        if (i <= 0 || i + 1 == GlobalGameData::AchievedLevel()) {
            return false;
        }
        LevelDiffPtr before = GlobalGameData::GetRegularLevelDiff(i - 1);
        // Only an unfinished record of another type is worth offering. A regular or Completed one
        // returns false, and the achieved regular level is offered instead.
        if (!before || before->GetLvlType() == LevelTypes::Regular) {
            return false;
        }
        status = LevelStatusManager::GetStatusForLevel(before->GetLvlType(), before->lvlorig);
        if (status == PreviewStatus::Completed) {
            return false;
        }
        mSettedDiff = before;
        number = before->lvlorig;
    }
    mSettedLvl = number;
    const LevelTypes type = mSettedDiff->GetLvlType();
    if (NextLevelScreenPreviewLevel* card = m_PreviewPanel.Get()) {
        card->InitAdditional(ChooseLevelScreen_LevelsPreviewData(
            status, type, number,
            previews::SceneNumberText(GlobalGameData::GetSceneNameByLevel(number, type)), false));
        // InitAdditional switches the card on for any number from 0 up, so it has to be hidden
        // again afterwards. InitRegular below needs the same step.
        card->GetGameObject()->SetActive(false);
    }
    SetActive(m_CrownIcon, type == LevelTypes::Vip);
    SetActive(m_AdIcon, type == LevelTypes::Rare);
    if (NextLevelScreenInfoBtn* info = m_InfoBtn.Get()) {
        info->SetGraphicsType(type);
    }
    if (NextLevelScreenV2NextBtn* next = m_NextBtn.Get()) {
        next->SetGraphicsType(type);
    }
    return true;
}

void NextLevelScreenV2::InitRegular() {
    mSettedDiff = GlobalGameData::GetRegularLevelDiff(
        GlobalGameData::GetRegularLevelDiffIndex(GlobalGameData::AchievedLevel()));
    if (mSettedDiff) {
        if (NextLevelScreenPreviewLevel* card = m_PreviewPanel.Get()) {
            card->InitRegular(mSettedDiff, PreviewStatus::Active);
            card->GetGameObject()->SetActive(false);
        }
        mSettedLvl = mSettedDiff->lvl;
    }
    if (NextLevelScreenInfoBtn* info = m_InfoBtn.Get()) {
        info->SetGraphicsType(LevelTypes::Regular);
    }
    if (NextLevelScreenV2NextBtn* next = m_NextBtn.Get()) {
        next->SetGraphicsType(LevelTypes::Regular);
    }
}

// Waits 0.1 s, fades the popup in over 0.5 s, enables the buttons, and 0.1 s later slides the info
// button in.
engine::Routine NextLevelScreenV2::ShowRoutine() {
    co_await engine::Wait::Seconds(kShowDelaySeconds);
    // Shared rather than local, because the tween's callback and the wait condition may outlive
    // each other and both need the flag.
    auto faded = std::make_shared<bool>(false);
    if (engine::CanvasGroup* group = mCG.Get()) {
        mSeq = engine::UiTweens::Fade(*group, 1, kFadeInSeconds).SetEase(engine::Ease::Linear);
        engine::Handle<NextLevelScreenV2> self(this);
        mSeq.OnComplete([self, faded] {
            if (NextLevelScreenV2* s = self.Get()) {
                s->SetButtonsInteractable(true);
            }
            *faded = true;
        });
    } else {
        SetButtonsInteractable(true);
        *faded = true;
    }
    engine::RoutineWait wait = engine::Wait::Until([faded] { return *faded; });
    co_await std::move(wait);
    co_await engine::Wait::Seconds(kInfoDelaySeconds);
    if (NextLevelScreenInfoBtn* info = m_InfoBtn.Get()) {
        info->ShowAnim(nullptr);
    }
}

// Publishes the chosen level, reports Next and starts the hide. The type and number are written
// first, so the callback already finds the new selection in the global state.
void NextLevelScreenV2::SelectAndReport() {
    if (mSettedDiff) {
        GlobalGameData::SelectedLevelType = mSettedDiff->GetLvlType();
    }
    GlobalGameData::SetSelectedLevel(mSettedLvl);
    if (mClickCallback) {
        // The member is emptied before the call, so a nested answer finds nothing to report. The
        // local copy keeps the function alive while it runs.
        Callback callback = mClickCallback;
        mClickCallback = nullptr;
        callback(NextLevelScreenResult::Next);
    }
    // Stops a ShowRoutine that may still be about to slide the info button in. It must come before
    // HideRoutine is started, or it would stop that one too.
    StopAllCoroutines();
    StartCoroutine(HideRoutine());
}

void NextLevelScreenV2::OnNextClick() {
    // The buttons stay off for the whole unlock, which can last as long as an advertisement.
    SetButtonsInteractable(false);
    if (!mSettedDiff || mSettedDiff->GetLvlType() == LevelTypes::Regular) {
        SelectAndReport();
        return;
    }
    StartCoroutine(ProcessClickAdditional());
}

// Opens a level that is not regular if need be, then plays it. The status is read at the click, so
// a level unlocked since the popup opened needs no further step.
engine::Routine NextLevelScreenV2::ProcessClickAdditional() {
    const LevelTypes type = mSettedDiff->GetLvlType();
    const PreviewStatus status = LevelStatusManager::GetStatusForLevel(type, mSettedLvl);
    bool play = false;
    if (status != PreviewStatus::Locked) {
        play = true;
    } else if (type == LevelTypes::Vip) {
        LevelStatusManager::SetNewStatusForLevel(type, mSettedLvl, PreviewStatus::Active);
        play = true;
    } else {
        // Shared flags carry the result out of the offer's callback, which may come much later.
        // `watched` stays false when there is no offers service, so the level remains locked.
        auto done = std::make_shared<bool>(false);
        auto watched = std::make_shared<bool>(false);
        if (ads::ILevelUnlockOffers* offers = ads::ILevelUnlockOffers::Current()) {
            offers->TryWatchUnlockAd(LevelTypes::Regular, this, [done, watched](bool ok) {
                *watched = ok;
                *done = true;
            });
        } else {
            *done = true;
        }
        engine::RoutineWait wait = engine::Wait::Until([done] { return *done; });
        co_await std::move(wait);
        if (*watched) {
            LevelStatusManager::SetNewStatusForLevel(type, mSettedLvl, PreviewStatus::Active);
            play = true;
        }
    }
    if (play) {
        SelectAndReport();
    } else {
        // The unlock did not happen, so the popup stays open and the player can try again or go
        // home.
        SetButtonsInteractable(true);
    }
}

void NextLevelScreenV2::OnHomeClick() {
    SetButtonsInteractable(false);
    if (mClickCallback) {
        Callback callback = mClickCallback;
        mClickCallback = nullptr;
        callback(NextLevelScreenResult::Home);
    }
    StopAllCoroutines();
    StartCoroutine(HideRoutine());
}

void NextLevelScreenV2::OnInfoClicked() {
    if (NextLevelScreenPreviewLevel* card = m_PreviewPanel.Get()) {
        card->ShowAnim();
    }
}

// Lets the info button slide out, holds for 0.2 s and destroys the popup. An info button that is
// missing or already hidden sets the flag at once, and the hold begins without a slide.
engine::Routine NextLevelScreenV2::HideRoutine() {
    // Stops a fade-in still in progress, so it cannot finish and enable the buttons again while
    // the popup is closing.
    mSeq.Kill();
    auto hidden = std::make_shared<bool>(false);
    if (NextLevelScreenInfoBtn* info = m_InfoBtn.Get()) {
        info->HideAnim([hidden] { *hidden = true; });
    } else {
        *hidden = true;
    }
    {
        engine::RoutineWait wait = engine::Wait::Until([hidden] { return *hidden; });
        co_await std::move(wait);
    }
    // The popup stays fully visible a moment before it goes.
    co_await engine::Wait::Seconds(kHoldSeconds);
    engine::Object::Destroy(GetGameObject());
}

// Swaps the button's text objects for the spinner. HidePreloader reverses it, so the two calls
// belong in pairs.
void NextLevelScreenV2::ShowPreloader() {
    for (const auto& go : m_BtnTextGO) {
        SetActive(go, false);
    }
    if (CirclePreloader* p = m_AdPreloader.Get()) {
        p->ShowAnimate(0);
    }
}

void NextLevelScreenV2::HidePreloader() {
    for (const auto& go : m_BtnTextGO) {
        SetActive(go, true);
    }
    if (CirclePreloader* p = m_AdPreloader.Get()) {
        p->HideImmediate();
    }
}

// [Preview controller]

void NextLevelScreenV2ShowPreviewController::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_InfoBtn", m_InfoBtn);
    v.Field("m_PreviewPanel", m_PreviewPanel);
}

void NextLevelScreenV2ShowPreviewController::Start() {
    if (NextLevelScreenInfoBtn* info = m_InfoBtn.Get()) {
        if (engine::Button* b = info->Btn()) {
            // Update follows the pointer itself to tell press from release, so the button's own
            // click listeners are removed.
            b->onClick.RemoveAllListeners();
        }
    }
    if (NextLevelScreenPreviewLevel* card = m_PreviewPanel.Get()) {
        card->GetGameObject()->SetActive(false);
    }
}

void NextLevelScreenV2ShowPreviewController::Update() {
    NextLevelScreenPreviewLevel* card = m_PreviewPanel.Get();
    NextLevelScreenInfoBtn* info = m_InfoBtn.Get();
    if (!card || !info) {
        return;
    }
    if (engine::Input::PointerPressedThisFrame()) {
        engine::RectTransform* rt = info->RT();
        engine::Button* b = info->Btn();
        // A press on a disabled or hidden info button counts as a press elsewhere. That is the
        // case while the popup fades in or an unlock is running.
        const bool onButton = rt && b && b->IsInteractable() && info->GetGameObject()->ActiveInHierarchy() &&
                              rt->ContainsScreenPoint(engine::Input::PointerPosition());
        if (onButton) {
            mWasClickOnBtn = true;
            card->ShowAnim();
        } else {
            mWasClickOnBtn = false;
            // A press elsewhere ends the preview early, even during the 2 s countdown.
            if (card->GetGameObject()->ActiveSelf()) {
                card->Hide();
            }
        }
    } else if (engine::Input::PointerReleasedThisFrame() && mWasClickOnBtn) {
        mWasClickOnBtn = false;
        card->WaitAndHide();
    }
}

} // namespace quillmoor::ui
