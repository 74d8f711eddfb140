/*
 * Moves a cursor object to the pointer each frame and forwards presses and releases to the
 * animated parts below it. AnimatedCursor finds the parts in Awake and calls SetState on them; the
 * abstract part drops repeats and hands a real change to StateDown or StateIdle, which in the
 * custom part start a new tween sequence through Play.
 */
#include "core/wiring/DebugCursor.h"

#if QM_DEBUG_TOOLS
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

// Up matches neither branch and leaves the state as it was. A part begins in Idle, so the idle
// animation plays only after a Down.
void AnimatedCursorPartAbstract::SetState(CursorStates need) {
    if (need == mCurState) {
        return;
    }
    if (need == CursorStates::Down) {
        mCurState = CursorStates::Down;
        StateDown();
    } else if (need == CursorStates::Idle) {
        mCurState = CursorStates::Idle;
        StateIdle();
    }
}

void AnimatedCursor_CustomPart0::StateData::VisitFields(engine::FieldVisitor& v) {
    v.Field("ObjectRT", ObjectRT);
    v.Field("AnchoredPos", AnchoredPos);
    v.Field("Rotation", Rotation);
    v.Field("Scale", Scale);
    v.Field("AnimDur", AnimDur);
}

void AnimatedCursor_CustomPart0::VisitFields(engine::FieldVisitor& v) {
    v.Field("StateDataIdle", StateDataIdle);
    v.Field("StateDataDown", StateDataDown);
}

void AnimatedCursor_CustomPart0::OnDisable() {
    mSeq.Kill();
}

void AnimatedCursor_CustomPart0::OnDestroy() {
    mSeq.Kill();
}

float AnimatedCursor_CustomPart0::RunningDuration() const {
    return mSeq.IsActive() ? mSeq.Duration() : 0;
}

void AnimatedCursor_CustomPart0::Play(const std::vector<StateData>& list) {
    mSeq.Kill();
    mSeq = engine::Tweens::NewSequence();
    bool first = true;
    for (const StateData& entry : list) {
        engine::RectTransform* rt = entry.ObjectRT.Get();
        // Skipped before first is cleared, so the next entry with a live object is the one that
        // opens the sequence.
        if (!rt) {
            continue;
        }
        engine::Transform& tr = rt->GetTransform();
        engine::Tween move =
            engine::UiTweens::AnchorPos(*rt, {entry.AnchoredPos.x, entry.AnchoredPos.y}, entry.AnimDur)
                .SetEase(engine::Ease::InSine);
        // Every entry animates at the same time: only the first move starts the sequence.
        first ? mSeq.Append(move) : mSeq.Join(move);
        first = false;
        mSeq.Join(
            engine::Tweens::LocalRotate(tr, entry.Rotation, entry.AnimDur).SetEase(engine::Ease::InSine));
        mSeq.Join(engine::Tweens::Scale(tr, entry.Scale, entry.AnimDur).SetEase(engine::Ease::InSine));
    }
    mSeq.SetLink(GetGameObject());
}

void AnimatedCursor::Awake() {
    mRt = GetGameObject()->GetComponent<engine::RectTransform>();
    mAnimatedParts.clear();
    // Gathered once: a part added below the cursor later is not told of presses.
    GetGameObject()->GetComponentsInChildren<IAnimatedCursorPart>(mAnimatedParts, true);
}

void AnimatedCursor::Update() {
    if (mRt) {
        engine::Vec3 world;
        if (mRt->ScreenPointToWorldPoint(engine::Input::PointerPosition(), world)) {
            mRt->GetTransform().SetPosition(world);
            // The world point can lie off the parent's plane; a local depth of 0 puts the cursor
            // back on it.
            engine::Vec3 local = mRt->GetTransform().LocalPosition();
            local.z = 0;
            mRt->GetTransform().SetLocalPosition(local);
        }
    }
    if (engine::Input::PointerPressedThisFrame()) {
        for (IAnimatedCursorPart* part : mAnimatedParts) {
            part->SetState(CursorStates::Down);
        }
    } else if (engine::Input::PointerReleasedThisFrame()) {
        for (IAnimatedCursorPart* part : mAnimatedParts) {
            part->SetState(CursorStates::Idle);
        }
    }
}

void RegisterDebugCursorComponents() {
    using engine::ComponentRegistry;
    // The two names are registered together, so testing one covers both and a repeated call does
    // nothing.
    if (!ComponentRegistry::IsRegistered("AnimatedCursor")) {
        ComponentRegistry::Register<AnimatedCursor>("AnimatedCursor");
        ComponentRegistry::Register<AnimatedCursor_CustomPart0>("AnimatedCursor_CustomPart0");
    }
}
#endif
