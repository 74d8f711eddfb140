/*
 * Builds a sequence's timeline through its handle: each call looks up the live record by id and
 * passes the work to TweenManager, which holds the placement rules. Resolve yields an empty Target
 * for a missing manager, a stale id or the id of a plain tween; the call then does nothing but
 * still returns the handle for chaining. The order of calls matters, because tweens and callbacks
 * are placed relative to what earlier calls added.
 */
#include "engine/tween/Sequence.h"

#include "TweenManager.h"

namespace engine {

using detail::TweenManager;
using detail::TweenNode;
using Place = TweenManager::Place;

namespace {
struct Target {
    TweenManager* manager = nullptr;
    TweenNode* seq = nullptr;
    // Tests seq rather than manager, since a manager can be found while the id resolves to nothing
    // usable.
    explicit operator bool() const { return seq != nullptr; }
};
Target Resolve(detail::TweenId id) {
    Target t;
    t.manager = TweenManager::Find();
    TweenNode* n = t.manager ? t.manager->Resolve(id) : nullptr;
    t.seq = n && n->isSequence ? n : nullptr;
    return t;
}
void AddTween(detail::TweenId seqId, Place place, double at, const Tween& tween) {
    if (Target t = Resolve(seqId)) {
        // The added tween's handle is resolved here too; a stale one gives null, which Add takes
        // as nothing to add.
        t.manager->Add(t.seq, place, at, t.manager->Resolve(tween.Id()));
    }
}
void AddCallback(detail::TweenId seqId, Place place, double at, std::function<void()> fn) {
    if (Target t = Resolve(seqId)) {
        t.manager->AddCallback(t.seq, place, at, std::move(fn));
    }
}
} // namespace

Sequence& Sequence::Append(Tween tween) {
    // The time argument is read just for Place::Insert, so the other placements pass 0.
    AddTween(m_id, Place::Append, 0, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    AddTween(m_id, Place::Join, 0, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    AddTween(m_id, Place::Insert, atTime, tween);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    AddTween(m_id, Place::Prepend, 0, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Target t = Resolve(m_id)) {
        t.manager->AddInterval(t.seq, seconds, false);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Target t = Resolve(m_id)) {
        t.manager->AddInterval(t.seq, seconds, true);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    AddCallback(m_id, Place::Append, 0, std::move(fn));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
    AddCallback(m_id, Place::Prepend, 0, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    AddCallback(m_id, Place::Insert, atTime, std::move(fn));
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
    AddCallback(m_id, Place::Join, 0, std::move(fn));
    return *this;
}

} // namespace engine
