/*
 * Runs the show, hide and reveal animations of one level sprite, through a single tween sequence
 * and one material effect. An Init call adds the effect and stores its handle; the show methods
 * take what they need from that handle and fall back to a plain show when it is empty. Starting a
 * fade, a find pulse or a final reveal kills the sequence that was running. The two reveals report
 * their end through mRevealDone, which a coroutine polls before it calls the caller back.
 */
#include "gameplay/GameItem.h"

#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameSceneManager.h"
#include "gameplay/SpriteRendererCircleMaskFx.h"
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"

namespace quillmoor::gameplay {

namespace {
constexpr const char* kSketchMaterial = "DissolveAndLinearDodgeMat";
}

GameItem::GameItem() = default;
GameItem::~GameItem() = default;

void GameItem::VisitFields(engine::FieldVisitor& v) {
    v.Field("itemType", itemType);
    v.Field("itemName", itemName);
    v.Field("layer", layer);
}

// The lookup runs once and its result is kept even when it is null, so a renderer added after the
// first call is not seen.
engine::SpriteRenderer* GameItem::SRComp() const {
    if (!mSRFetched) {
        mSRFetched = true;
        mSR = GetComponent<engine::SpriteRenderer>();
    }
    return mSR.Get();
}

SpriteRendererCircleMaskFx* GameItem::CircleFx() const {
    return mCircleFx.Get();
}

SpriteRendererDissolveAndLinearDodgeFx* GameItem::DissolveFx() const {
    return mDissolveFx.Get();
}

std::shared_ptr<engine::Sprite> GameItem::CurrentSprite() const {
    engine::SpriteRenderer* sr = SRComp();
    return sr ? sr->GetSprite() : nullptr;
}

// The depth of the projected point is dropped. Without a game camera the result is a default Vec2,
// which a caller cannot tell from a real position.
engine::Vec2 GameItem::CenteredScreenPos() const {
    engine::Camera* camera = GameSceneManager::GameCamera();
    if (!camera) {
        return {};
    }
    engine::Vec3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    return {screen.x, screen.y};
}

engine::Vec3 GameItem::WorldPos() const {
    return GetTransform().Position();
}

bool GameItem::IsNull() const {
    engine::GameObject* go = GetGameObject();
    return !go || go->IsBeingDestroyed();
}

bool GameItem::LevelIsOdd() {
    // Comparing with 0 rather than 1 also holds for negative numbers, since -3 % 2 is -1 in C++.
    return GlobalGameData::AchievedLevel() % 2 != 0;
}

// [Effects]

void GameItem::InitGameItem() {
    // Taken before any pulse can run. Were it read during a pulse, at scale 1.2 for instance, a
    // later find animation would settle at 1.2 instead of the original size.
    mBaseScale = GetTransform().LocalScale();
    mBaseScaleKnown = true;
    auto* fx = GetGameObject()->AddComponent<SpriteRendererCircleMaskFx>();
    mCircleFx = fx;
    fx->Init();
}

void GameItem::InitBackItem() {
    auto* fx = GetGameObject()->AddComponent<SpriteRendererCircleMaskFx>();
    mCircleFx = fx;
    fx->Init();
}

void GameItem::InitSketchItem() {
    auto* fx = GetGameObject()->AddComponent<SpriteRendererDissolveAndLinearDodgeFx>();
    mDissolveFx = fx;
    // The second argument turns with the achieved level: true at level 4, false at level 5.
    fx->Reinit(kSketchMaterial, !LevelIsOdd(), engine::Color::White(), 0, 0, 1, engine::Color::White(), 0, 1);
}

// [Hiding]

void GameItem::DeactivateItem() {
    GetGameObject()->SetActive(false);
}

void GameItem::DeactivateItemWithAnim(std::function<void()> complete) {
    DeactivateItemWithAlphaAnim(kAlphaHideSeconds, std::move(complete));
}

void GameItem::DeactivateItemWithAnim(float duration, std::function<void()> complete) {
    DeactivateItemWithAlphaAnim(duration, std::move(complete));
}

void GameItem::DeactivateItemWithAlphaAnim(float duration, std::function<void()> complete) {
    // A fade is already running: the caller is added to its list and the new duration is ignored,
    // so both callers hear of the end at the same moment.
    if (mNowHideAlpha) {
        mHideAnimCompleteCallbacks.push_back(std::move(complete));
        return;
    }
    engine::SpriteRenderer* sr = SRComp();
    if (sr && sr->Alpha() != 0 && GetGameObject()->ActiveInHierarchy()) {
        mHideAnimCompleteCallbacks.push_back(std::move(complete));
        mNowHideAlpha = true;
        // Stops a pulse or reveal first, so that two sequences do not drive the same item.
        Kill();
        // The tween reaches the renderer through a handle and checks it on each access, because
        // the renderer may be gone before the fade ends.
        engine::Handle<engine::SpriteRenderer> renderer(sr);
        auto get = [renderer] { return renderer ? renderer->Alpha() : 0.0f; };
        auto set = [renderer](float a) {
            if (renderer) {
                renderer->SetAlpha(a);
            }
        };
        mSeq = engine::Tweens::NewSequence();
        mSeq.Append(engine::Tweens::To(get, set, 0.0f, duration).SetEase(engine::Ease::Linear))
            .OnComplete([this] { OnAlphaHideEnded(); })
            .SetLink(this);
        return;
    }
    // There is nothing to fade, so the callback runs before this method returns. Callers must be
    // ready for that.
    if (complete) {
        complete();
    }
}

void GameItem::OnAlphaHideEnded() {
    std::vector<std::function<void()>> callbacks;
    // The list is emptied into a local one first: a callback that asks for another hide would
    // otherwise grow the vector while it is being walked.
    callbacks.swap(mHideAnimCompleteCallbacks);
    for (auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
    // The object is switched off after the callbacks, which therefore still find it active.
    GetGameObject()->SetActive(false);
    mNowHideAlpha = false;
}

void GameItem::Kill() {
    // Also called when nothing is running, for example by OnDestroy after OnDisable has already
    // stopped the sequence.
    mSeq.Kill();
    mSeq = {};
}

// [Showing]

void GameItem::ShowWithDissolve(std::function<void()> complete) {
    GetGameObject()->SetActive(true);
    // The dissolve is tried first and the circle only without one. Either effect is set to hidden
    // before it starts, so that the sprite grows from nothing.
    if (SpriteRendererDissolveAndLinearDodgeFx* dissolve = mDissolveFx.Get()) {
        dissolve->SetHided();
        dissolve->ShowAnimAndDestroyMaterial(std::move(complete), kDissolveShowSeconds);
    } else if (SpriteRendererCircleMaskFx* circle = mCircleFx.Get()) {
        circle->SetHided();
        circle->ShowAnimAndDestroyMat(kDissolveShowSeconds, std::move(complete));
    }
    // With neither effect the item is only made visible; no caller waits for it.
}

void GameItem::ShowWithDissolveImmediate() {
    GetGameObject()->SetActive(true);
    if (SpriteRendererDissolveAndLinearDodgeFx* dissolve = mDissolveFx.Get()) {
        dissolve->SetHided();
        dissolve->ShowImmediateAndDestroyMaterial(kDissolveShowSeconds);
    } else if (SpriteRendererCircleMaskFx* circle = mCircleFx.Get()) {
        circle->SetShowed();
        circle->DestroyDissolveFx();
    }
}

void GameItem::ShowNow() {
    GetGameObject()->SetActive(true);
    if (SpriteRendererDissolveAndLinearDodgeFx* dissolve = mDissolveFx.Get()) {
        dissolve->DestroyDissolveFx();
    }
    if (SpriteRendererCircleMaskFx* circle = mCircleFx.Get()) {
        circle->DestroyDissolveFx();
    }
    // With both handles empty, a later ShowFindAnim or ShowFinalAnim takes its short path and just
    // reports the end.
    mDissolveFx.Reset();
    mCircleFx.Reset();
}

void GameItem::ShowFindAnim(std::function<void()> complete) {
    Kill();
    GetGameObject()->SetActive(true);
    mRevealDone = false;
    SpriteRendererCircleMaskFx* circle = mCircleFx.Get();
    if (!circle || circle->IsRemoved()) {
        // Nothing to reveal with (the item was shown without its effect): it simply stays, and the caller
        // still hears of the end on a later frame, as after a real animation.
        mRevealDone = true;
        StartCoroutine(WaitRevealThen(std::move(complete)));
        return;
    }
    // Covers an item that did not go through InitGameItem; the scale is then read once, before the
    // first pulse.
    if (!mBaseScaleKnown) {
        mBaseScale = GetTransform().LocalScale();
        mBaseScaleKnown = true;
    }
    circle->SetShowed();
    circle->SetAlphaValue(1);
    engine::Handle<SpriteRendererCircleMaskFx> fx(circle);
    auto alpha = [fx](float a) {
        if (fx) {
            fx->SetAlphaValue(a);
        }
    };
    engine::Transform& tr = GetTransform();
    const engine::Vec3 base = mBaseScale;
    mSeq = engine::Tweens::NewSequence();
    // The timeline in seconds: scale up 0 to 0.2, back down 0.2 to 0.5, alpha to 0 from 0.2 to
    // 0.65, then the circle from 0.65 to 1.25 with the alpha back at 1 by 0.7. Insert takes
    // absolute times, which is what lets the fade overlap the shrinking.
    mSeq.Append(engine::Tweens::Scale(tr, base * kPulseScale, kPulseUpSeconds).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::Scale(tr, base, kPulseDownSeconds).SetEase(engine::Ease::Linear))
        .Insert(kPulseUpSeconds,
                engine::Tweens::Value(1.0f, 0.0f, kFadeOutSeconds, alpha).SetEase(engine::Ease::Linear))
        .InsertCallback(kRevealAt,
                        [this, fx] {
                            // The fade has just reached 0, so switching the effect from shown to
                            // hidden here makes no visible jump.
                            if (SpriteRendererCircleMaskFx* c = fx.Get()) {
                                c->SetHided();
                                c->ShowAnimAndDestroyMat(kRevealSeconds, [this] { mRevealDone = true; });
                            } else {
                                // Without this, WaitRevealThen would poll for ever once the effect
                                // is gone.
                                mRevealDone = true;
                            }
                        })
        .Insert(kRevealAt,
                engine::Tweens::Value(0.0f, 1.0f, kFadeBackSeconds, alpha).SetEase(engine::Ease::Linear))
        .SetLink(this);
    StartCoroutine(WaitRevealThen(std::move(complete)));
}

void GameItem::ShowFinalAnim(float duration, std::function<void()> complete) {
    Kill();
    GetGameObject()->SetActive(true);
    mRevealDone = false;
    SpriteRendererCircleMaskFx* circle = mCircleFx.Get();
    if (!circle || circle->IsRemoved()) {
        mRevealDone = true;
        StartCoroutine(WaitRevealThen(std::move(complete)));
        return;
    }
    circle->SetShowed();
    circle->SetAlphaValue(0); // nothing shows until the circle starts
    engine::Handle<SpriteRendererCircleMaskFx> fx(circle);
    mSeq = engine::Tweens::NewSequence();
    // The callback stands at time 0 and hides the mask before the joined tween raises the alpha,
    // so the full picture does not flash up. That tween runs from 1 to 1: it does not fade, it
    // just writes alpha 1 while it lasts.
    mSeq.AppendCallback([this, fx, duration] {
            if (SpriteRendererCircleMaskFx* c = fx.Get()) {
                c->SetHided();
                c->ShowAnimAndDestroyMat(duration, [this] { mRevealDone = true; });
            } else {
                mRevealDone = true;
            }
        })
        .Join(engine::Tweens::Value(1.0f, 1.0f, kFinalAlphaSeconds,
                                    [fx](float a) {
                                        if (fx) {
                                            fx->SetAlphaValue(a);
                                        }
                                    })
                  .SetEase(engine::Ease::Linear))
        .SetLink(this);
    StartCoroutine(WaitRevealThen(std::move(complete)));
}

engine::Routine GameItem::WaitRevealThen(std::function<void()> complete) {
    // Waiting a frame first keeps the callback out of the caller's own call, even when mRevealDone
    // is already true.
    co_await engine::Wait::NextFrame();
    while (!mRevealDone) {
        co_await engine::Wait::NextFrame();
    }
    // Cleared before the callback, which therefore sees no circle effect on the item.
    mCircleFx.Reset();
    if (complete) {
        complete();
    }
}

void GameItem::OnDisable() {
    Kill();
}

void GameItem::OnDestroy() {
    Kill();
    if (engine::SpriteRenderer* sr = SRComp()) {
        // Drops the renderer's reference to the sprite, so that a destroyed item does not keep its
        // picture in use.
        sr->SetSprite(nullptr);
    }
}

} // namespace quillmoor::gameplay
