#pragma once
// The tweening library: tweens of a value through a getter and a setter, shortcuts for the transform,
// Catmull-Rom paths, sequences, and the calls by target. One tween manager per runtime, made on first use,
// updates every tween in the runtime's Tweens phase and goes away with the runtime (remaining tweens die
// without callbacks).
//
// Timing: a tween's first update is in the Tweens phase of the frame it was made in (made by a tween's
// callback during that phase: in the same pass; made after it: the next frame's); it advances nothing and
// applies the start values (after a delay: nothing until the delay has passed). Each later frame advances it
// by that frame's delta (scaled, or unscaled with SetUpdate(TweenTime::Unscaled)). A tween ends in the update
// where its elapsed time reaches its duration: with 1/60 s frames a 0.2 s tween made in frame F shows its
// start value in F and its end value (and fires OnComplete) in F + 12.
//
// Example:
//     m_seq.Kill();
//     m_seq = Tweens::NewSequence()
//                 .Append(Tweens::Scale(tr, 1.2f, 0.2f).SetEase(Ease::OutQuad))
//                 .Append(Tweens::Scale(tr, 1.0f, 0.3f))
//                 .Join(Tweens::To([this] { return m_alpha; }, [this](float a) { SetAlpha(a); }, 0, 0.45f)
//                           .SetEase(Ease::Linear))
//                 .AppendCallback([this] { OnPulseDone(); })
//                 .SetLink(GetGameObject(), LinkBehaviour::KillOnDisable);
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vec2> ||
    std::same_as<T, Vec3> || std::same_as<T, Color>;

enum class PathSpace : uint8_t { World, Local };

class Tweens {
public:
    static constexpr int kDefaultTweenCapacity = 200;    // tweens alive at once before the pool grows
    static constexpr int kDefaultSequenceCapacity = 125; // sequences likewise

    // Preallocates room for this many tweens and sequences in the current runtime; beyond it the pools grow
    // (doubling) with a warning.
    static void SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();
    static int ActiveTweenCount(); // alive tweens, nested ones included
    static int ActiveSequenceCount();

    // The ease of tweens that set none (OutQuad unless changed). Sequences default to Linear.
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();

    // [Generic] The getter's return type picks the tween's type: float, int (rounded to the nearest), Vec2,
    // Vec3 or Color; the end value is converted to it. The getter is read when the tween starts; the setter
    // gets every value.
    template <class Getter, class Setter, class End>
    requires std::invocable<Getter>
    static Tween To(Getter getter, Setter setter, End endValue, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter>>;
        static_assert(TweenValue<T>, "a tween's getter returns float, int, Vec2, Vec3 or Color");
        static_assert(std::invocable<Setter, T>, "a tween's setter takes the getter's type");
        return Make<T>(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)),
                       static_cast<T>(endValue), duration);
    }
    // From `from` to `to` through a setter only (a value that is not read back, e.g. a volume).
    template <TweenValue T>
    static Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> setter) {
        return Make<T>(nullptr, std::move(setter), to, duration).From(from);
    }
    // Along a Catmull-Rom path from the value at start through `waypoints` (the last is the end).
    static Tween Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                      std::vector<Vec3> waypoints, float duration,
                      int resolution = CatmullRomPath::kDefaultResolution);
    // Calls `callback` after `delay` seconds (a tween without a value; OnComplete is the callback).
    static Tween DelayedCall(float delay, std::function<void()> callback);
    // An empty sequence, playing; fill it in the same frame.
    static Sequence NewSequence();

    // [Transform] Target and link: the transform's game object (kill on destroy).
    static Tween Move(Transform& transform, Vec3 worldPosition, float duration);
    static Tween LocalMove(Transform& transform, Vec3 localPosition, float duration);
    static Tween Scale(Transform& transform, Vec3 localScale, float duration);
    static Tween Scale(Transform& transform, float uniformLocalScale, float duration);
    static Tween Rotate(Transform& transform, float worldDegreesZ, float duration); // degrees, not wrapped
    static Tween LocalRotate(Transform& transform, float localDegreesZ, float duration);
    static Tween MovePath(Transform& transform, std::vector<Vec3> waypoints, float duration,
                          PathSpace space = PathSpace::World,
                          int resolution = CatmullRomPath::kDefaultResolution);

    // [By target or id] Top-level tweens and sequences only; each returns how many it affected.
    static int Kill(const Object* target);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int KillById(int64_t id);
    static bool IsTweening(const Object* target); // a playing tween or sequence has this target
    // Kills every tween and sequence of the current runtime (OnKill fires).
    static void KillAll();

private:
    template <class T>
    static Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
};

extern template Tween Tweens::Make<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween Tweens::Make<int>(std::function<int()>, std::function<void(int)>, int, float);
extern template Tween Tweens::Make<Vec2>(std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
extern template Tween Tweens::Make<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
extern template Tween Tweens::Make<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

} // namespace engine
