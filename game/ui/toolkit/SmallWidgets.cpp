/*
 * Builds an animation afresh as a tween or sequence whenever it is started and keeps it in the
 * component, so that a later start, a disable or a destroy can kill it. A start method kills the
 * old run, sets an opening pose where the animation needs one, then adds the tweens and any
 * closing callback. The pose matters because a killed run leaves the element wherever it had got
 * to. Callbacks that reach back to an object hold an engine::Handle and test it when they fire.
 * The level label has no tween: it follows a GlobalGameData event through a subscription it must
 * give back.
 */
#include "ui/toolkit/SmallWidgets.h"

#include <utility>

#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace quillmoor::ui {

namespace {

// The completion as a sequence's last step: a stopped sequence never reaches it.
void Finish(engine::Sequence& seq, std::function<void()> complete) {
    // An empty function is left out, because calling an empty std::function throws
    // std::bad_function_call.
    if (complete) {
        seq.AppendCallback(std::move(complete));
    }
}

} // namespace

// [ImagePreloader]

void ImagePreloader::VisitFields(engine::FieldVisitor& v) {
    v.Field("dotsTr", dotsTr);
    v.Field("isAutoPlay", isAutoPlay);
}

void ImagePreloader::Start() {
    if (isAutoPlay) {
        StartAnim();
    }
}

void ImagePreloader::OnDisable() {
    seq.Kill();
}

void ImagePreloader::OnDestroy() {
    seq.Kill(); // the dots' tweens live in it and stop with it
}

bool ImagePreloader::IsPlaying() const {
    return seq.IsActive();
}

void ImagePreloader::PlaceDots() {
    // Bounded by the list as well as by kDotX, since the list comes from the template and may have
    // another length.
    for (size_t i = 0; i < dotsTr.size() && i < 4; ++i) {
        if (engine::RectTransform* dot = dotsTr[i].Get()) {
            dot->SetAnchoredPosition({kDotX[i], 0});
        }
    }
}

void ImagePreloader::StartAnim() {
    seq.Kill();
    // Any other count leaves the indicator still. The old run is already dead by now, so a failed
    // start also stops the animation. All four dots are resolved before the first one moves, so a
    // missing dot leaves the others where they are.
    if (dotsTr.size() != 4) {
        return;
    }
    engine::RectTransform* dots[4];
    for (size_t i = 0; i < 4; ++i) {
        dots[i] = dotsTr[i].Get();
        if (!dots[i]) {
            return;
        }
    }
    PlaceDots();
    engine::RectTransform& last = *dots[3];
    // A run killed midway can leave this dot at scale 0.7 and half alpha, so both are put back
    // before the new tweens start.
    last.GetTransform().SetLocalScale({1, 1, 1});
    engine::Image* lastImg = last.GetGameObject()->GetComponent<engine::Image>();
    if (lastImg) {
        lastImg->SetColor(engine::Color::White());
    }
    seq = engine::Tweens::NewSequence();
    // Everything inserted at 0 moves together: the last dot goes from 24 to -24 while the others
    // go -24 to -8, -8 to 8 and 8 to 24. The step therefore ends with the same four places filled
    // as at its start.
    seq.Insert(0, engine::UiTweens::AnchorPosX(last, kDotX[0], kStepSeconds).SetEase(engine::Ease::Linear));
    for (int i = 0; i < 3; ++i) {
        seq.Insert(
            0,
            engine::UiTweens::AnchorPosX(*dots[i], kDotX[i + 1], kStepSeconds).SetEase(engine::Ease::Linear));
    }
    // The dot shrinks until 0.2 s, stays small while it travels, and grows again from 0.6 to 0.7
    // s. Its fade back runs from 0.6 to 0.8 s and so ends exactly with the step; a longer one
    // would stretch the loop.
    seq.Insert(0, engine::Tweens::Scale(last.GetTransform(), 0.7f, 0.2f));
    seq.Insert(0.6f, engine::Tweens::Scale(last.GetTransform(), 1.0f, 0.1f));
    if (lastImg) {
        seq.Insert(0, engine::UiTweens::Fade(*lastImg, 0.5f, 0.2f));
        seq.Insert(0.6f, engine::UiTweens::Fade(*lastImg, 1.0f, 0.2f));
    }
    engine::Handle<ImagePreloader> self(this);
    // Sends each dot back to its own place at 0.8 s, for example the last from -24 to 24, so that
    // the next loop starts from the positions its tweens expect.
    seq.InsertCallback(kStepSeconds, [self] {
        if (ImagePreloader* p = self.Get()) {
            p->PlaceDots();
        }
    });
    seq.SetLoops(-1, engine::LoopType::Restart).SetLink(GetGameObject());
}

void ImagePreloader::StopAnim() {
    if (seq.IsActive()) {
        seq.Kill();
    }
}

// [RotatedElement]

void RotatedElement::OnEnable() {
    seq.Kill();
    engine::Transform& tr = GetTransform();
    // Starting at 0 makes the end of the turn, 360 degrees, look the same as its start, so the
    // restart shows no jump.
    tr.SetLocalRotationZ(0);
    seq = engine::Tweens::LocalRotate(tr, 360, kTurnSeconds)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Restart);
}

void RotatedElement::OnDisable() {
    seq.Kill();
}

void RotatedElement::OnDestroy() {
    seq.Kill();
}

// [ScaleTweenAnim]

void ScaleTweenAnim::OnEnable() {
    mSeq.Kill();
    engine::Transform& tr = GetTransform();
    // The halves run one after the other, so a pulse takes 1.2 s. Out-sine slows towards the peak
    // and in-sine leaves it slowly, which makes the turn at 1.2 soft.
    mSeq = engine::Tweens::NewSequence()
               .Append(engine::Tweens::Scale(tr, kPeakScale, kHalfSeconds).SetEase(engine::Ease::OutSine))
               .Append(engine::Tweens::Scale(tr, 1.0f, kHalfSeconds).SetEase(engine::Ease::InSine));
    mSeq.SetLoops(-1, engine::LoopType::Restart).SetLink(GetGameObject());
}

void ScaleTweenAnim::OnDisable() {
    mSeq.Kill();
}

void ScaleTweenAnim::OnDestroy() {
    mSeq.Kill();
}

// [FinalCheckMark]

void FinalCheckMark::VisitFields(engine::FieldVisitor& v) {
    v.Field("imgSpr", imgSpr);
}

void FinalCheckMark::OnDisable() {
    mSeq.Kill();
}

void FinalCheckMark::OnDestroy() {
    mSeq.Kill();
}

void FinalCheckMark::ShowAnim(std::function<void()> complete) {
    mSeq.Kill();
    GetGameObject()->SetActive(true);
    engine::Transform& tr = GetTransform();
    // Set on each call, so a repeated pop starts large again even when the last one had already
    // settled at 1.
    tr.SetLocalScale({1.5f, 1.5f, 1.5f});
    mSeq = engine::Tweens::NewSequence();
    mSeq.Append(engine::Tweens::Scale(tr, 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
    if (engine::Image* img = imgSpr.Get()) {
        img->SetAlpha(0);
        // Joined to the scale, the fade is over at 0.3 s, while the completion waits for the scale
        // to end at 0.5 s. Without an image the scale still plays alone.
        mSeq.Join(engine::UiTweens::Fade(*img, 1, 0.3f).SetEase(engine::Ease::Linear));
    }
    Finish(mSeq, std::move(complete));
    mSeq.SetLink(GetGameObject());
}

// [IncrementAnim]

void IncrementAnim::VisitFields(engine::FieldVisitor& v) {
    v.Field("counterText", counterText);
    v.Field("minusColor", minusColor);
    v.Field("plusColor", plusColor);
    v.Field("startAnimPos", startAnimPos);
    v.Field("endAnimPos", endAnimPos);
}

void IncrementAnim::Awake() {
    mRt = GetGameObject()->GetComponent<engine::RectTransform>();
}

void IncrementAnim::OnDisable() {
    mSeq.Kill();
}

void IncrementAnim::OnDestroy() {
    mSeq.Kill();
}

// The amount is ignored; the two public methods differ only in the colour they pass to Play.
void IncrementAnim::IncreaseAnim(int /*val*/) {
    Play(plusColor);
}

void IncrementAnim::DecreaseAnim(int /*val*/) {
    Play(minusColor);
}

void IncrementAnim::Play(engine::Color color) {
    mSeq.Kill();
    GetGameObject()->SetActive(true);
    // Repeats the lookup of Awake for a call that finds the pointer still null. Without a
    // RectTransform the text fades in place.
    if (!mRt) {
        mRt = GetGameObject()->GetComponent<engine::RectTransform>();
    }
    mSeq = engine::Tweens::NewSequence();
    if (mRt) {
        mRt->SetAnchoredPosition(startAnimPos);
        mSeq.Append(engine::UiTweens::AnchorPos(*mRt, endAnimPos, kSeconds).SetEase(engine::Ease::OutSine));
    }
    if (engine::Text* text = counterText.Get()) {
        // Sets the whole colour, alpha included, so that a text the previous run faded to 0 shows
        // again.
        text->SetColor(color);
        mSeq.Join(engine::UiTweens::Fade(*text, 0, kSeconds).SetEase(engine::Ease::InQuart));
    }
    engine::Handle<IncrementAnim> self(this);
    mSeq.AppendCallback([self] {
        if (IncrementAnim* anim = self.Get()) {
            anim->GetGameObject()->SetActive(false);
        }
    });
    mSeq.SetLink(GetGameObject());
}

// [HintPanel]

void HintPanel::Awake() {
    mCG = GetGameObject()->GetComponent<engine::CanvasGroup>();
}

// Looks the group up on first need and may return null. Show and Hide then leave out the fade, but
// still run the completion and, for Hide, the deactivation.
engine::CanvasGroup* HintPanel::Group() {
    if (!mCG) {
        mCG = GetGameObject()->GetComponent<engine::CanvasGroup>();
    }
    return mCG;
}

void HintPanel::OnDisable() {
    mSeq.Kill();
}

void HintPanel::OnDestroy() {
    mSeq.Kill();
}

void HintPanel::Show(std::function<void()> complete) {
    mSeq.Kill();
    GetGameObject()->SetActive(true);
    mSeq = engine::Tweens::NewSequence();
    if (engine::CanvasGroup* cg = Group()) {
        // Show restarts from 0 even when it interrupts a Hide. Hide sets no alpha and fades from
        // the present one: interrupting Show after 0.25 s, it goes from about 0.5 to 0, still in
        // 0.3 s.
        cg->SetAlpha(0);
        mSeq.Append(engine::UiTweens::Fade(*cg, 1, kShowSeconds).SetEase(engine::Ease::Linear));
    }
    Finish(mSeq, std::move(complete));
    mSeq.SetLink(GetGameObject());
}

void HintPanel::Hide(std::function<void()> complete) {
    mSeq.Kill();
    // On this path the completion runs inside the call, so a caller must have its own state ready
    // before it calls Hide.
    if (!GetGameObject()->ActiveSelf()) {
        if (complete) {
            complete();
        }
        return;
    }
    mSeq = engine::Tweens::NewSequence();
    if (engine::CanvasGroup* cg = Group()) {
        mSeq.Append(engine::UiTweens::Fade(*cg, 0, kHideSeconds).SetEase(engine::Ease::Linear));
    }
    engine::Handle<HintPanel> self(this);
    mSeq.AppendCallback([self, complete = std::move(complete)] {
        if (complete) {
            complete();
        }
        // The handle is tested after the completion has run, because the completion may have
        // destroyed the panel.
        if (HintPanel* panel = self.Get()) {
            panel->GetGameObject()->SetActive(false);
        }
    });
    mSeq.SetLink(GetGameObject());
}

// [GlowText]

void GlowText::VisitFields(engine::FieldVisitor& v) {
    v.Field("mainText", mainText);
    v.Field("glowText", glowText);
}

void GlowText::OnDisable() {
    seq.Kill();
}

void GlowText::OnDestroy() {
    seq.Kill();
}

void GlowText::SetText(const std::string& text) {
    if (engine::Text* t = mainText.Get()) {
        t->SetText(text);
    }
}

void GlowText::GlowAnim() {
    seq.Kill();
    engine::Text* glow = glowText.Get();
    if (!glow) {
        return;
    }
    // A finished flash leaves the glow inactive at alpha 0, so both are undone before the next
    // one.
    glow->GetGameObject()->SetActive(true);
    glow->SetAlpha(1);
    engine::Handle<engine::Text> glowHandle(glow);
    seq = engine::Tweens::NewSequence()
              .Append(engine::UiTweens::Fade(*glow, 0, kGlowSeconds).SetEase(engine::Ease::Linear))
              .AppendCallback([glowHandle] {
                  if (engine::Text* g = glowHandle.Get()) {
                      g->GetGameObject()->SetActive(false);
                  }
              });
    seq.SetLink(GetGameObject());
}

// [LevelText]

LevelText::~LevelText() {
    // The event is given a raw pointer to this object, so the handler has to be gone before the
    // memory is. The flag makes this harmless after OnDestroy.
    Unsubscribe();
}

void LevelText::Awake() {
    text = engine::Handle<engine::Text>(GetGameObject()->GetComponent<engine::Text>());
    // Removing first keeps a single subscription if Awake should run again; two would write the
    // label twice per change.
    GlobalGameData::OnLevelChangedEvent.Remove(this, &LevelText::OnLevelChanged);
    GlobalGameData::OnLevelChangedEvent.Add(this, &LevelText::OnLevelChanged);
    mSubscribed = true;
    // The event reports changes only, so the level already reached is written here by hand.
    OnLevelChanged(GlobalGameData::AchievedLevel());
}

void LevelText::OnDestroy() {
    Unsubscribe();
}

void LevelText::Unsubscribe() {
    if (std::exchange(mSubscribed, false)) {
        GlobalGameData::OnLevelChangedEvent.Remove(this, &LevelText::OnLevelChanged);
    }
}

void LevelText::OnLevelChanged(int level) {
    if (engine::Text* t = text.Get()) {
        // The pattern is fetched again at each call, so the label uses whatever translation
        // GetLoca returns at that moment.
        t->SetText(engine::Format(LocalizationManager::GetLoca(kFormatKey), level));
    }
}

} // namespace quillmoor::ui
