/*
 * Makes tweens and sequences as records owned by TweenManager and acts on groups of them. The
 * factories fill in a TweenNode and return a handle built from its id, so callers hold no node
 * pointer. The value tweens go through Make, Path adds waypoints to what Make built, and the
 * transform shortcuts wrap either one and link the result to the owning object. The group calls
 * filter nodes with a predicate passed to ForEachRoot and return how many it reports; when Find
 * gives no manager they do nothing.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "TweenManager.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

using detail::Binding;
using detail::TweenManager;
using detail::TweenNode;
using detail::ValueKind;

namespace {

// Color is the final else, so a new value type needs its own branch here, along with a PackEnd
// overload and a Binding entry in AnyBinding.
template <class T> constexpr ValueKind KindOf() {
    if constexpr (std::is_same_v<T, float>) {
        return ValueKind::Float;
    } else if constexpr (std::is_same_v<T, int>) {
        return ValueKind::Int;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return ValueKind::Vec2;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return ValueKind::Vec3;
    } else {
        return ValueKind::Color;
    }
}

// The PackEnd overloads bring every end value into the one Vec4 a node stores, with unused
// components at 0: Vec2 {3, 4} becomes {3, 4, 0, 0}.
Vec4 PackEnd(float v) {
    return {v, 0, 0, 0};
}
// Whole numbers up to 16777216 in magnitude survive the conversion to float exactly.
Vec4 PackEnd(int v) {
    return {static_cast<float>(v), 0, 0, 0};
}
Vec4 PackEnd(Vec2 v) {
    return {v.x, v.y, 0, 0};
}
Vec4 PackEnd(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec4 PackEnd(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Shortcuts on an object's transform: found by, and dying with, the object.
Tween Bound(Tween tween, const GameObject* owner) {
    // Without an owner the tween is returned unlinked, so no object's lifetime ends it.
    return owner ? tween.SetLink(owner) : tween;
}

// The space is chosen once, when the tween is made. The lambda holds the bare Transform pointer,
// so it may run only while that transform exists; the link added by Bound ties the tween to the
// owner.
std::function<Vec3()> PositionGetter(Transform* tr, PathSpace space) {
    if (space == PathSpace::Local) {
        return [tr] { return tr->LocalPosition(); };
    }
    return [tr] { return tr->Position(); };
}

std::function<void(Vec3)> PositionSetter(Transform* tr, PathSpace space) {
    if (space == PathSpace::Local) {
        return [tr](Vec3 v) { tr->SetLocalPosition(v); };
    }
    return [tr](Vec3 v) { tr->SetPosition(v); };
}

} // namespace

template <class T>
Tween Tweens::Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    TweenManager& m = TweenManager::Get();
    TweenNode* n = m.NewTween();
    // With an empty setter the node keeps kind None and an empty binding, yet the caller still
    // gets a handle to a node with its end and duration set.
    if (setter) {
        n->kind = KindOf<T>();
        n->binding = Binding<T>{std::move(getter), std::move(setter)};
    } else {
        Log::Error("[Tweens::To] a tween without a setter animates nothing");
    }
    n->end = PackEnd(end);
    // Negative durations become 0, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    n->duration = std::max(0.0f, duration);
    return Tween(TweenManager::IdOf(n));
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template Tween Tweens::Make<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::Make<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::Make<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween Tweens::Make<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween Tweens::Make<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                   std::vector<Vec3> waypoints, float duration, int resolution) {
    // back() must not be called on an empty vector, hence the zero fallback. It is read here,
    // before the waypoints are moved into the node.
    Tween tween = Make<Vec3>(std::move(getter), std::move(setter),
                             waypoints.empty() ? Vec3{} : waypoints.back(), duration);
    // The kind is still None when Make got no setter, and the waypoints are then dropped.
    // Otherwise only the kind changes to Path; the binding stays a Binding<Vec3>, since a path
    // also yields positions.
    if (TweenNode* n = TweenManager::Get().Resolve(tween.Id()); n && n->kind == ValueKind::Vec3) {
        n->kind = ValueKind::Path;
        n->waypoints = std::move(waypoints);
        n->pathResolution = std::max(1, resolution);
    }
    return tween;
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback) {
    TweenManager& m = TweenManager::Get();
    // The node has no value to animate and no duration of its own: the delay is the whole wait,
    // and the callback runs as its onComplete.
    TweenNode* n = m.NewTween();
    n->delay = std::max(0.0f, delay);
    n->ease.ease = Ease::Linear;
    n->onComplete = std::move(callback);
    return Tween(TweenManager::IdOf(n));
}

Sequence Tweens::NewSequence() {
    return Sequence(TweenManager::IdOf(TweenManager::Get().NewSequence()));
}

// [Transform]

Tween Tweens::Move(Transform& transform, Vec3 worldPosition, float duration) {
    Transform* tr = &transform;
    return Bound(Make<Vec3>(PositionGetter(tr, PathSpace::World), PositionSetter(tr, PathSpace::World),
                            worldPosition, duration),
                 tr->GetGameObject());
}

Tween Tweens::LocalMove(Transform& transform, Vec3 localPosition, float duration) {
    Transform* tr = &transform;
    return Bound(Make<Vec3>(PositionGetter(tr, PathSpace::Local), PositionSetter(tr, PathSpace::Local),
                            localPosition, duration),
                 tr->GetGameObject());
}

Tween Tweens::Scale(Transform& transform, Vec3 localScale, float duration) {
    Transform* tr = &transform;
    return Bound(Make<Vec3>([tr] { return tr->LocalScale(); }, [tr](Vec3 s) { tr->SetLocalScale(s); },
                            localScale, duration),
                 tr->GetGameObject());
}

// All three axes get the factor, z included: 2 gives {2, 2, 2}.
Tween Tweens::Scale(Transform& transform, float uniformLocalScale, float duration) {
    return Scale(transform, Vec3{uniformLocalScale, uniformLocalScale, uniformLocalScale}, duration);
}

// The angle is stored as given, with no wrapping: a target of 370 is not reduced to 10.
Tween Tweens::Rotate(Transform& transform, float worldDegreesZ, float duration) {
    Transform* tr = &transform;
    return Bound(Make<float>([tr] { return tr->RotationZ(); }, [tr](float z) { tr->SetRotationZ(z); },
                             worldDegreesZ, duration),
                 tr->GetGameObject());
}

Tween Tweens::LocalRotate(Transform& transform, float localDegreesZ, float duration) {
    Transform* tr = &transform;
    return Bound(Make<float>([tr] { return tr->LocalRotationZ(); },
                             [tr](float z) { tr->SetLocalRotationZ(z); }, localDegreesZ, duration),
                 tr->GetGameObject());
}

Tween Tweens::MovePath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathSpace space,
                       int resolution) {
    Transform* tr = &transform;
    // Getter and setter share one space, so the waypoints are read in that space too.
    return Bound(Path(PositionGetter(tr, space), PositionSetter(tr, space), std::move(waypoints), duration,
                      resolution),
                 tr->GetGameObject());
}

// [Pools and defaults]

void Tweens::SetCapacity(int tweens, int sequences) {
    TweenManager::Get().SetCapacity(tweens, sequences);
}

int Tweens::TweenCapacity() {
    return TweenManager::Get().TweenCapacity();
}

int Tweens::SequenceCapacity() {
    return TweenManager::Get().SequenceCapacity();
}

int Tweens::ActiveTweenCount() {
    TweenManager* m = TweenManager::Find();
    return m ? m->AliveTweens() : 0;
}

int Tweens::ActiveSequenceCount() {
    TweenManager* m = TweenManager::Find();
    return m ? m->AliveSequences() : 0;
}

void Tweens::SetDefaultEase(Ease ease) {
    // Unset means "use the default" on a tween, so it cannot be the default itself; OutQuad takes
    // its place.
    TweenManager::Get().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

Ease Tweens::DefaultEase() {
    return TweenManager::Get().defaultEase;
}

// [By target or id]

namespace {
template <class Fn> int ForTarget(const Object* target, Fn fn) {
    TweenManager* m = TweenManager::Find();
    if (!m || !target) {
        return 0;
    }
    // The id is copied out first, so the predicate compares ids without touching target while fn
    // acts on the nodes.
    ObjectId id = target->GetObjectId();
    return m->ForEachRoot([id](const TweenNode& n) { return n.target == id; },
                          [&](TweenNode* n) { fn(*m, n); });
}
} // namespace

int Tweens::Kill(const Object* target) {
    return ForTarget(target, [](TweenManager& m, TweenNode* n) { m.Kill(n); });
}

int Tweens::Complete(const Object* target) {
    return ForTarget(target, [](TweenManager& m, TweenNode* n) { m.Complete(n); });
}

int Tweens::Pause(const Object* target) {
    return ForTarget(target, [](TweenManager& m, TweenNode* n) { m.Pause(n); });
}

int Tweens::Play(const Object* target) {
    return ForTarget(target, [](TweenManager& m, TweenNode* n) { m.Play(n); });
}

int Tweens::KillById(int64_t id) {
    TweenManager* m = TweenManager::Find();
    if (!m) {
        return 0;
    }
    // hasId is checked because id is 0 on nodes that were never given one: KillById(0) matches
    // only tweens explicitly given 0.
    return m->ForEachRoot([id](const TweenNode& n) { return n.hasId && n.id == id; },
                          [m](TweenNode* n) { m->Kill(n); });
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Find();
    if (!m || !target) {
        return false;
    }
    ObjectId id = target->GetObjectId();
    // Paused and completed tweens that are still alive do not count. The test ignores the delay,
    // so a playing tween that is still waiting does. The action is empty because only the number
    // of matches matters.
    return m->ForEachRoot([id](const TweenNode& n) { return n.target == id && n.playing && !n.complete; },
                          [](TweenNode*) {}) > 0;
}

void Tweens::KillAll() {
    if (TweenManager* m = TweenManager::Find()) {
        m->KillAll();
    }
}

} // namespace engine
