#pragma once
// What is common to the caller's handles to a tween (Tween) and to a sequence (Sequence): settings,
// callbacks, control and state. A handle is a small value (slot and serial number). Once its tween has ended
// (completed and auto-killed) or was killed, every call on it is a no-op and IsActive() is false, so fields
// may keep handles after the fact and Kill() them without checking. Main thread only.
//
// Callbacks, in the order they fire within one update:
//   OnStart        when the tween starts: its first update after the delay (start values are read then), and
//                  again after a Restart(); for a tween inside a sequence, when the sequence reaches it
//   OnUpdate       every update that applied values (after the values)
//   OnStepComplete every loop that ended in that update (the last loop included)
//   OnComplete     the end of the last loop, or Complete()
//   OnKill         when the tween dies: after OnComplete when it auto-kills, on Kill(), when a KillOnDisable
//                  link finds its object disabled, and for a nested tween when its sequence dies
// Kill() stops the tween where it is: OnKill fires, OnComplete never does. Complete() jumps to the end values
// (a sequence's callbacks and nested tweens on the way fire as in an update), fires OnComplete and then, as
// the tween auto-kills, OnKill. A tween whose linked object was destroyed dies without any callback; so does
// every tween when its runtime is torn down. Callbacks may create, kill or complete any tween, themselves
// included.
#include <cstdint>
#include <functional>

namespace engine {

class Object;
class Curve;
enum class Ease : uint8_t;

enum class LoopType : uint8_t {
    Restart,    // every loop starts again from the start values
    Yoyo,       // every other loop runs backwards (with the same ease, mirrored in time)
    Incremental // every loop continues from where the previous one ended
};

// What a linked tween does when its object goes away or is disabled ("disabled": a game object that is not
// active in the hierarchy, a component that is not active and enabled). Checked at each of its updates.
enum class LinkBehaviour : uint8_t {
    KillOnDestroy,  // dies with the object, without callbacks; runs on while it is disabled
    KillOnDisable,  // and is killed (OnKill fires) at its first update that finds the object disabled
    PauseOnDisable, // stands still while the object is disabled, and goes on when it is enabled
    PauseOnDisablePlayOnEnable // as PauseOnDisable; an enable also resumes a tween paused by Pause()
};

// Which clock advances a tween: game time (stopped by a time scale of 0) or unscaled frame time.
enum class TweenTime : uint8_t { Scaled, Unscaled };

namespace detail {
struct TweenId {
    uint32_t slot = 0; // pool and index; 0 is no tween
    uint32_t serial = 0;
    constexpr bool operator==(const TweenId&) const = default;
};
} // namespace detail

template <class Self> class TweenHandle {
public:
    // [Settings] Chainable. Timing settings (delay, loops) are taken when the tween is added to a sequence,
    // so set them before; on a nested tween they are ignored with a warning.
    Self& SetDelay(float seconds);
    // `loops`: 1 plays once, -1 forever (a tween inside a sequence plays once instead); 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    Self& SetEase(Ease ease, float amplitude, float period);
    Self& SetEase(const Curve& curve);               // the curve maps 0..1 to the eased fraction
    Self& SetEase(std::function<float(float)> ease); // likewise
    Self& SetUpdate(TweenTime time);
    Self& SetTimeScale(float scale); // this tween's own speed factor (1 by default)
    // Off: a completed tween stays (at its end, not playing) until killed, so it can be restarted or rewound.
    Self& SetAutoKill(bool autoKill);
    // What Tweens::Kill(target) and friends match; no lifetime effect (see SetLink).
    Self& SetTarget(const Object* target);
    Self& SetId(int64_t id);
    // Ties the tween's life to a game object or component (see LinkBehaviour), and makes it the target when
    // the tween has none. The transform shortcuts of Tweens link to their object already. Inside a sequence
    // only the destruction counts (the nested tween is skipped from then on); the sequence's own link
    // decides the rest.
    Self& SetLink(const Object* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);

    // [Callbacks] Each replaces the previous one of its kind.
    Self& OnStart(std::function<void()> fn);
    Self& OnUpdate(std::function<void()> fn);
    Self& OnStepComplete(std::function<void()> fn);
    Self& OnComplete(std::function<void()> fn);
    Self& OnKill(std::function<void()> fn);

    // [Control] No-ops on a tween inside a sequence (the sequence drives it; control the sequence).
    void Play();
    void Pause();
    void TogglePause();
    void Restart(); // back to the start values, the delay again, playing
    void Rewind();  // back to the start values and paused
    // Jumps to `time` seconds (loops included, delay excluded), applying values without callbacks except
    // OnStart if it had not started and OnComplete when `time` reaches the end. Keeps playing or paused.
    void Goto(float time);
    void Complete();
    void Kill();

    // [State]
    bool IsActive() const; // alive: neither killed nor ended
    bool IsPlaying() const;
    bool IsComplete() const; // reached its end (only observable with auto-kill off, or inside OnComplete)
    bool IsNested() const;   // owned by a sequence
    float Delay() const;
    float Duration() const;          // one loop (a sequence: its timeline's length)
    float FullDuration() const;      // all loops; infinity for -1 loops
    float Elapsed() const;           // since the start, loops included, delay excluded
    float ElapsedPercentage() const; // of the full duration, 0..1 (of the current loop when looping forever)
    float ElapsedLoopPercentage() const; // of the current loop, 0..1
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return m_id == o.m_id; }
    detail::TweenId Id() const { return m_id; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenId id) : m_id(id) {}
    Self& Me() { return static_cast<Self&>(*this); }

    detail::TweenId m_id;
};

} // namespace engine
