/*
 * Drives three separate HUD components that share no state. The counter listens to a checker's
 * change event and rewrites its text on each raise. The zoom runs an endless yoyo tween on the
 * camera's orthographic size and remembers the size to go back to. The shine plays a glow sequence
 * whose completion starts the star sequence in the same mSeq, so one Kill stops whichever phase is
 * running.
 */
#include "gameplay/HudWidgets.h"

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "gameplay/IFoundItemsCountChecker.h"

namespace quillmoor::gameplay {

// [ItemsCounterUI]

void ItemsCounterUI::VisitFields(engine::FieldVisitor& v) {
    v.Field("counterText", counterText);
}

// Turns items left into items found: 3 left of 10 gives "7/10".
std::string ItemsCounterUI::CounterText(int left, int all) {
    return engine::Format(COUNTER_FORMAT, all - left, all);
}

std::string ItemsCounterUI::ShownText() const {
    return counterText ? counterText->GetText() : std::string();
}

// The old checker is dropped first, but only while CheckerAlive says its pointer may still be
// used. Null just unbinds and leaves the last text standing.
void ItemsCounterUI::Init(IFoundItemsCountChecker* checker) {
    if (CheckerAlive()) {
        mItemsCountChecker->OnItemsCountChangedEvent().Remove(this, &ItemsCounterUI::OnCountChanged);
    }
    mItemsCountChecker = checker;
    mCheckerComponent = dynamic_cast<engine::Component*>(checker);
    // Kept apart from the handle, because an empty handle alone can't tell a destroyed component
    // from a checker that never was one.
    mCheckerIsComponent = mCheckerComponent.Get() != nullptr;
    if (!checker) {
        return;
    }
    checker->OnItemsCountChangedEvent().Remove(this, &ItemsCounterUI::OnCountChanged);
    checker->OnItemsCountChangedEvent().Add(this, &ItemsCounterUI::OnCountChanged);
    OnCountChanged(checker->ItemsLeftCount(), checker->ItemsAllCount());
}

// A checker that is not a component has no handle to watch, so it must outlive this counter or be
// replaced through Init.
bool ItemsCounterUI::CheckerAlive() const {
    return mItemsCountChecker && (!mCheckerIsComponent || mCheckerComponent.Get());
}

void ItemsCounterUI::OnCountChanged(int left, int all) {
    if (counterText) {
        counterText->SetText(CounterText(left, all));
    }
}

void ItemsCounterUI::OnDestroy() {
    if (CheckerAlive()) {
        mItemsCountChecker->OnItemsCountChangedEvent().Remove(this, &ItemsCounterUI::OnCountChanged);
    }
}

// [CameraSizeAnimator]

void CameraSizeAnimator::Awake() {
    mCam = GetComponent<engine::Camera>();
    if (engine::Camera* cam = mCam.Get()) {
        mDefOrthographicSize = cam->OrthographicSize();
    }
}

// A size of 6 swings down to 5 in 20 seconds and back up in the next 20. The old tween is killed
// first so that two never write the size at once.
void CameraSizeAnimator::StartAnim() {
    mSeq.Kill();
    engine::Camera* cam = mCam.Get();
    if (!cam) {
        return;
    }
    mDefOrthographicSize = cam->OrthographicSize();
    engine::Handle<engine::Camera> handle(cam);
    mSeq = engine::Tweens::Value(mDefOrthographicSize, mDefOrthographicSize / kZoomDivisor, kZoomSeconds,
                                 [handle](float size) {
                                     if (engine::Camera* c = handle.Get()) {
                                         c->SetOrthographicSize(size);
                                     }
                                 })
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetLink(GetGameObject());
}

void CameraSizeAnimator::StopAndResetAnim() {
    const bool wasRunning = mSeq.IsActive();
    mSeq.Kill();
    if (engine::Camera* cam = mCam.Get(); cam && (wasRunning || mDefOrthographicSize > 0)) {
        cam->SetOrthographicSize(mDefOrthographicSize);
    }
}

// Leaves the size where the zoom stopped; StopAndResetAnim can still restore it afterwards, since
// the default stays stored.
void CameraSizeAnimator::OnDisable() {
    mSeq.Kill();
}

void CameraSizeAnimator::OnDestroy() {
    mSeq.Kill();
}

// [FinishBlickAnim]

void FinishBlickAnim::VisitFields(engine::FieldVisitor& v) {
    v.Field("imgBigCentral", imgBigCentral);
    v.Field("imgMediumCentral", imgMediumCentral);
    v.Field("imgMediumTopLeft", imgMediumTopLeft);
    v.Field("imgMediumTopRight", imgMediumTopRight);
    v.Field("imgMediumBottomRight", imgMediumBottomRight);
    v.Field("imgMediumBottomLeft", imgMediumBottomLeft);
    v.Field("smallStars", smallStars);
    v.Field("bigCentaralAlpha", bigCentaralAlpha);
    v.Field("imgMediumCentralAlpha", imgMediumCentralAlpha);
    v.Field("imgMediumTopLeftAlpha", imgMediumTopLeftAlpha);
    v.Field("imgMediumTopRightAlpha", imgMediumTopRightAlpha);
}

void FinishBlickAnim::OnEnable() {
    StartAnim();
}

void FinishBlickAnim::OnDisable() {
    mSeq.Kill();
}

void FinishBlickAnim::OnDestroy() {
    mSeq.Kill();
}

namespace {
// A missing image becomes an empty wait of the same length, so the timeline keeps its timing: a
// fade of 1.0 with a delay of 0.5 still takes 1.5 seconds.
engine::Tween Fade(engine::Image* img, float alpha, float duration, float delay = 0) {
    if (!img) {
        return engine::Tweens::DelayedCall(duration + delay, [] {});
    }
    return engine::UiTweens::Fade(*img, alpha, duration).SetEase(engine::Ease::Linear).SetDelay(delay);
}
} // namespace

void FinishBlickAnim::StartAnim() {
    mSeq.Kill();
    for (engine::Image* img : {imgBigCentral, imgMediumCentral, imgMediumTopLeft, imgMediumTopRight,
                               imgMediumBottomRight, imgMediumBottomLeft}) {
        if (img) {
            img->SetAlpha(0);
        }
    }
    for (engine::Image* star : smallStars) {
        if (star) {
            star->SetAlpha(0);
        }
    }
    engine::Handle<FinishBlickAnim> self(this);
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetLink(GetGameObject());
    // Append starts a new step and Join runs beside it. The centre flares up in 0.2 s, then its 3
    // s fade-out runs beside the corner glows, so the stars start at about 3.2 s. The bottom
    // corners take their target alpha from the top corner diagonally opposite.
    mSeq.Append(Fade(imgMediumCentral, imgMediumCentralAlpha, 0.1f))
        .Join(Fade(imgBigCentral, bigCentaralAlpha, 0.2f))
        .Append(Fade(imgBigCentral, 0, 3.0f))
        .Join(Fade(imgMediumCentral, 0, 3.0f))
        .Join(Fade(imgMediumTopLeft, imgMediumTopLeftAlpha, 1.0f))
        .Join(Fade(imgMediumTopRight, imgMediumTopRightAlpha, 1.0f))
        .Join(Fade(imgMediumBottomRight, imgMediumTopLeftAlpha, 1.0f))
        .Join(Fade(imgMediumBottomLeft, imgMediumTopRightAlpha, 1.0f))
        .Join(Fade(imgMediumTopLeft, 0, 1.0f, 1.0f))
        .Join(Fade(imgMediumBottomLeft, 0, 1.0f, 1.0f))
        .Join(Fade(imgMediumTopRight, 0, 1.0f, 0.5f))
        .Join(Fade(imgMediumBottomRight, 0, 1.0f, 0.5f))
        .OnComplete([self] {
            if (FinishBlickAnim* anim = self.Get()) {
                anim->PlayStars();
            }
        });
}

// A star takes 0.2 + 0.5 = 0.7 s and the next one waits for it, so five stars need 3.5 s; a null
// star is skipped without a pause.
void FinishBlickAnim::PlayStars() {
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetLink(GetGameObject());
    for (engine::Image* star : smallStars) {
        if (star) {
            mSeq.Append(Fade(star, 1, 0.2f)).Append(Fade(star, 0, 0.5f));
        }
    }
}

void FinishBlickAnim::DestroyObject() {
    engine::Object::Destroy(GetGameObject());
}

} // namespace quillmoor::gameplay
