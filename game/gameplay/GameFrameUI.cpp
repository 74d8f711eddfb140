/*
 * Animates a UI frame through two separate sequences: mSeq zooms and shifts it, mAnimSeq makes it
 * appear. Starting one kills only its own predecessor, while disabling or destroying the frame
 * stops both. The animation methods call Awake themselves, because they need its cached components
 * and default position and may run before the engine has called it.
 */
#include "gameplay/GameFrameUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace quillmoor::gameplay {

void GameFrameUIAbstract::VisitFields(engine::FieldVisitor& v) {
    v.Field("bottomLeftRT", bottomLeftRT);
    v.Field("topRightRT", topRightRT);
}

void GameFrameUIAbstract::Awake() {
    // Awake can be called many times, but only the first call records the default position; a
    // later one could otherwise store a shifted position as the default.
    if (mAwake) {
        return;
    }
    mAwake = true;
    mRT = GetComponent<engine::RectTransform>();
    mImg = GetComponent<engine::Image>();
    if (engine::RectTransform* rt = mRT.Get()) {
        mAnchPosDef = rt->AnchoredPosition();
    }
}

void GameFrameUIAbstract::OnDisable() {
    StopAll();
}

void GameFrameUIAbstract::OnDestroy() {
    StopAll();
}

void GameFrameUIAbstract::StopAll() {
    mSeq.Kill();
    mAnimSeq.Kill();
}

void GameFrameUIAbstract::ResetScale() {
    Awake(); // may run before the frame was first activated
    // Leaves mAnimSeq alone, so a running fade goes on.
    mSeq.Kill();
    GetTransform().SetLocalScale({1, 1, 1});
    if (engine::RectTransform* rt = mRT.Get()) {
        rt->SetAnchoredPosition(mAnchPosDef);
    }
}

void GameFrameUIAbstract::ScaleAnim(float duration, float scale, std::function<void()> onUpdate,
                                    std::function<void()> onComplete) {
    ScaleAndMoveAnim(duration, scale, 0, 0, std::move(onUpdate), std::move(onComplete));
}

void GameFrameUIAbstract::ScaleAndMoveAnim(float duration, float scale, float dx, float dy,
                                           std::function<void()> onUpdate, std::function<void()> onComplete) {
    Awake();
    mSeq.Kill();
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetLink(GetGameObject());
    mSeq.Append(engine::Tweens::Scale(GetTransform(), scale, duration).SetEase(engine::Ease::Linear));
    engine::RectTransform* rt = mRT.Get();
    // The target is counted from the default position, so repeated calls do not add up: default
    // (10,20) with dx 5 always ends at (15,20). With both offsets 0 the frame stays where it is,
    // and only ResetScale brings it back.
    if (rt && (dx != 0 || dy != 0)) {
        mSeq.Join(engine::UiTweens::AnchorPos(*rt, mAnchPosDef + engine::Vec2{dx, dy}, duration)
                      .SetEase(engine::Ease::Linear));
    }
    if (onUpdate) {
        mSeq.OnUpdate(onUpdate);
    }
    mSeq.OnComplete([onUpdate, onComplete] {
        // One more update before onComplete lets the caller read the final scale and position.
        if (onUpdate) {
            onUpdate();
        }
        if (onComplete) {
            onComplete();
        }
    });
}

void GameFrameUIAbstract::ShowAlphaAnim(float duration, std::function<void()> complete) {
    Awake();
    mAnimSeq.Kill();
    engine::Image* img = mImg.Get();
    // Without an image there is nothing to fade, so complete is called before this method returns.
    if (!img) {
        if (complete) {
            complete();
        }
        return;
    }
    img->SetAlpha(0);
    mAnimSeq = engine::Tweens::NewSequence();
    mAnimSeq.SetLink(GetGameObject());
    mAnimSeq.Append(engine::UiTweens::Fade(*img, 1, duration).SetEase(engine::Ease::Linear));
    mAnimSeq.OnComplete([complete] {
        if (complete) {
            complete();
        }
    });
}

void GameFrameUIAbstract::ShowAlphaScaleAnim(float duration, std::function<void()> complete) {
    // Activation comes before the tweens are made, since OnDisable would kill them.
    GetGameObject()->SetActive(true);
    Awake();
    mAnimSeq.Kill();
    GetTransform().SetLocalScale({kShowScaleFrom, kShowScaleFrom, 1});
    mAnimSeq = engine::Tweens::NewSequence();
    mAnimSeq.SetLink(GetGameObject());
    if (engine::Image* img = mImg.Get()) {
        img->SetAlpha(0);
        mAnimSeq.Append(engine::UiTweens::Fade(*img, 1, duration).SetEase(engine::Ease::Linear));
    } else {
        // An empty first step gives the Join below something to run beside, so the scale-up starts
        // at once without an image too.
        mAnimSeq.AppendInterval(0);
    }
    mAnimSeq.Join(engine::Tweens::Scale(GetTransform(), 1.0f, duration).SetEase(engine::Ease::InQuart));
    mAnimSeq.OnComplete([complete] {
        if (complete) {
            complete();
        }
    });
}

void GameFrameUIAbstract::HideImmediate() {
    Awake();
    if (engine::Image* img = mImg.Get()) {
        img->SetAlpha(0);
    }
}

// Also 0 before the first Awake, when the image has not been looked up yet.
float GameFrameUIAbstract::ImageAlpha() const {
    engine::Image* img = mImg.Get();
    return img ? img->Alpha() : 0;
}

} // namespace quillmoor::gameplay
