// The handle calls: each resolves its record through the current runtime's manager, so a stale handle (the
// tween ended, was killed, or belonged to an earlier runtime) finds nothing and does nothing.
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TweenManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

using detail::TweenManager;
using detail::TweenNode;

namespace {
// The node points into the manager's pool, where records are reused, so it is used within one call
// and looked up again by id in the next.
struct Found {
    TweenManager* manager = nullptr;
    TweenNode* node = nullptr;
    explicit operator bool() const { return node != nullptr; }
};
Found Lookup(detail::TweenId id) {
    Found f;
    f.manager = TweenManager::Find();
    f.node = f.manager ? f.manager->Resolve(id) : nullptr;
    return f;
}
} // namespace

// [Settings]

template <class Self> Self& TweenHandle<Self>::SetDelay(float seconds) {
    // The manager's check runs after the lookup has succeeded, because it reads the node; it logs
    // why a running or nested tween is refused.
    if (Found f = Lookup(m_id); f && f.manager->CheckTimingEditable(f.node, "SetDelay")) {
        f.node->delay = std::max(0.0f, seconds);
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (Found f = Lookup(m_id); f && f.manager->CheckTimingEditable(f.node, "SetLoops")) {
        // Zero counts as a single run and any negative count becomes -1, which means endless: 0
        // gives 1, -5 gives -1, 3 stays 3.
        f.node->loops = loops == 0 ? 1 : std::max(loops, -1);
        f.node->loopType = type;
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetEase(Ease ease) {
    if (Found f = Lookup(m_id)) {
        // Unset is resolved now, so the record holds a real ease. Sequences get Linear instead of
        // the default, which keeps their playhead in step with time.
        if (ease == Ease::Unset) {
            ease = f.node->isSequence ? Ease::Linear : f.manager->defaultEase;
        }
        // Replaces the whole spec, so parameters and a custom function from earlier calls are
        // dropped.
        f.node->ease = detail::EaseSpec{ease, detail::kUnsetParam, 0, {}};
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, 0);
}

template <class Self> Self& TweenHandle<Self>::SetEase(Ease ease, float amplitude, float period) {
    // Must come first, because it resets the parameters that are written below.
    SetEase(ease);
    if (Found f = Lookup(m_id)) {
        f.node->ease.param1 = amplitude;
        f.node->ease.param2 = period;
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetEase(const Curve& curve) {
    // The function holds its own copy of the curve, so the caller's may go away.
    return SetEase([curve](float t) { return curve.Evaluate(t); });
}

template <class Self> Self& TweenHandle<Self>::SetEase(std::function<float(float)> ease) {
    if (Found f = Lookup(m_id)) {
        // A custom function also takes a sequence off the exact Linear route in
        // TweenManager::Head, even when the stored ease is Linear.
        f.node->ease.custom = std::move(ease);
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetUpdate(TweenTime time) {
    if (Found f = Lookup(m_id)) {
        // Update reads the clock and the time scale from root nodes; a nested tween follows its
        // sequence's playhead.
        f.node->time = time;
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetTimeScale(float scale) {
    if (Found f = Lookup(m_id)) {
        // A scale of 0 freezes the tween while it still counts as playing; negative scales are
        // raised to 0, so time never runs backwards this way.
        f.node->timeScale = std::max(0.0f, scale);
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (Found f = Lookup(m_id)) {
        // With false, Finish leaves the completed record alive, so the handle can still restart it
        // or move it.
        f.node->autoKill = autoKill;
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetTarget(const Object* target) {
    if (Found f = Lookup(m_id)) {
        // The id is kept instead of the pointer, and null clears the target.
        f.node->target = target ? target->GetObjectId() : ObjectId{};
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetId(int64_t id) {
    if (Found f = Lookup(m_id)) {
        f.node->id = id;
        // A separate flag is needed because every number, 0 included, can be an id.
        f.node->hasId = true;
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::SetLink(const Object* object, LinkBehaviour behaviour) {
    if (Found f = Lookup(m_id)) {
        // For a null object this default link is stored as it is, replacing an earlier one.
        detail::Link link;
        if (object) {
            link.id = object->GetObjectId();
            link.behaviour = behaviour;
            // TweenManager::CheckLink casts the stored pointer back according to kind, so kind and
            // pointer must come from the same cast.
            if (auto* go = dynamic_cast<const GameObject*>(object)) {
                link.kind = detail::LinkKind::GameObject;
                link.object = go;
            } else if (auto* c = dynamic_cast<const Component*>(object)) {
                link.kind = detail::LinkKind::Component;
                link.object = c;
            } else {
                link.kind = detail::LinkKind::Object;
                link.object = object;
            }
        }
        f.node->link = link;
        // The linked object doubles as the target unless one is already set; a target set earlier
        // is kept.
        if (object && !f.node->target) {
            f.node->target = link.id;
        }
    }
    return Me();
}

// [Callbacks]

template <class Self> Self& TweenHandle<Self>::OnStart(std::function<void()> fn) {
    if (Found f = Lookup(m_id)) {
        // Each event has one slot, so a new function replaces the earlier one instead of joining
        // it.
        f.node->onStart = std::move(fn);
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::OnUpdate(std::function<void()> fn) {
    if (Found f = Lookup(m_id)) {
        f.node->onUpdate = std::move(fn);
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::OnStepComplete(std::function<void()> fn) {
    if (Found f = Lookup(m_id)) {
        f.node->onStepComplete = std::move(fn);
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::OnComplete(std::function<void()> fn) {
    if (Found f = Lookup(m_id)) {
        f.node->onComplete = std::move(fn);
    }
    return Me();
}

template <class Self> Self& TweenHandle<Self>::OnKill(std::function<void()> fn) {
    if (Found f = Lookup(m_id)) {
        f.node->onKill = std::move(fn);
    }
    return Me();
}

// [Control]

template <class Self> void TweenHandle<Self>::Play() {
    if (Found f = Lookup(m_id)) {
        f.manager->Play(f.node);
    }
}

template <class Self> void TweenHandle<Self>::Pause() {
    if (Found f = Lookup(m_id)) {
        f.manager->Pause(f.node);
    }
}

template <class Self> void TweenHandle<Self>::TogglePause() {
    if (Found f = Lookup(m_id)) {
        // Reads the node's own flag, not whether it really moves: a tween paused by its link still
        // has playing set and is paused here.
        if (f.node->playing) {
            f.manager->Pause(f.node);
        } else {
            f.manager->Play(f.node);
        }
    }
}

template <class Self> void TweenHandle<Self>::Restart() {
    if (Found f = Lookup(m_id)) {
        f.manager->Restart(f.node);
    }
}

template <class Self> void TweenHandle<Self>::Rewind() {
    if (Found f = Lookup(m_id)) {
        f.manager->Rewind(f.node);
    }
}

template <class Self> void TweenHandle<Self>::Goto(float time) {
    if (Found f = Lookup(m_id)) {
        f.manager->Goto(f.node, time);
    }
}

template <class Self> void TweenHandle<Self>::Complete() {
    if (Found f = Lookup(m_id)) {
        f.manager->Complete(f.node);
    }
}

template <class Self> void TweenHandle<Self>::Kill() {
    if (Found f = Lookup(m_id)) {
        f.manager->Kill(f.node);
    }
}

// [State]

template <class Self> bool TweenHandle<Self>::IsActive() const {
    return static_cast<bool>(Lookup(m_id));
}

template <class Self> bool TweenHandle<Self>::IsPlaying() const {
    Found f = Lookup(m_id);
    if (!f) {
        return false;
    }
    // Play and Pause leave nested tweens alone, so whether time moves is decided by the outermost
    // sequence.
    const TweenNode* root = f.node;
    while (root->parent) {
        root = root->parent;
    }
    // A finished child reports false even while its sequence plays on.
    return root->playing && !root->linkPaused && !f.node->complete && !root->complete;
}

template <class Self> bool TweenHandle<Self>::IsComplete() const {
    Found f = Lookup(m_id);
    return f && f.node->complete;
}

template <class Self> bool TweenHandle<Self>::IsNested() const {
    Found f = Lookup(m_id);
    return f && f.node->parent;
}

template <class Self> float TweenHandle<Self>::Delay() const {
    Found f = Lookup(m_id);
    // Becomes 0 once the tween is in a sequence, where the delay is folded into its start
    // position.
    return f ? f.node->delay : 0;
}

template <class Self> float TweenHandle<Self>::Duration() const {
    Found f = Lookup(m_id);
    // For a speed-based tween this is the speed until Startup turns it into seconds.
    return f ? static_cast<float>(f.node->duration) : 0;
}

template <class Self> float TweenHandle<Self>::FullDuration() const {
    Found f = Lookup(m_id);
    return f ? static_cast<float>(f.node->FullDuration()) : 0;
}

template <class Self> float TweenHandle<Self>::Elapsed() const {
    Found f = Lookup(m_id);
    // Time spent in the delay is not included, because elapsed moves after the delay has run out.
    return f ? static_cast<float>(f.node->elapsed) : 0;
}

template <class Self> float TweenHandle<Self>::ElapsedPercentage() const {
    Found f = Lookup(m_id);
    if (!f) {
        return 0;
    }
    double full = f.node->FullDuration();
    // An endless tween has no overall fraction, so the one within its current loop is given.
    if (std::isinf(full)) {
        return ElapsedLoopPercentage();
    }
    // Nothing to divide by: a tween of no length is either untouched or done.
    if (full <= 0) {
        return f.node->complete ? 1.0f : 0.0f;
    }
    return static_cast<float>(std::clamp(f.node->elapsed / full, 0.0, 1.0));
}

template <class Self> float TweenHandle<Self>::ElapsedLoopPercentage() const {
    Found f = Lookup(m_id);
    if (!f) {
        return 0;
    }
    double d = f.node->duration;
    if (d <= 0) {
        return f.node->complete ? 1.0f : 0.0f;
    }
    double e = f.node->elapsed;
    double full = f.node->FullDuration();
    // Without this the end would wrap to 0: three loops of 2 seconds at 6 seconds give 1.
    if (e >= full - detail::kTimeEpsilon) {
        return 1;
    }
    // The epsilon counts a time just under a loop's edge as the next loop's start. The position
    // can then fall slightly below 0, which the clamp raises.
    double pos = e - std::floor((e + detail::kTimeEpsilon) / d) * d;
    return static_cast<float>(std::clamp(pos / d, 0.0, 1.0));
}

template <class Self> int TweenHandle<Self>::CompletedLoops() const {
    Found f = Lookup(m_id);
    return f ? f.node->completedLoops : 0;
}

// The member templates are defined in this source file, so the handle types must be instantiated
// here; a further handle type needs its own line or its calls will not link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

} // namespace engine
