#pragma once
// The caller's handle to a sequence: a timeline of tweens, intervals and callbacks, which owns the tweens
// added to it (their handles stay valid for reading state; only the sequence controls them).
//
// Timeline rules: the sequence keeps its end E and the insert time L of the last inserted element. A nested
// tween's own delay shifts its place and its loops count in its length.
//   Append(t)          starts t at E + delay          L = that start, E = max(E, end of t)
//   Join(t)            starts t at L + delay          likewise
//   Insert(at, t)      starts t at at + delay         likewise
//   Prepend(t)         moves everything by delay + length of t and starts t at its delay; L = 0
//   AppendInterval(d)  L = E, then E += d
//   PrependInterval(d) moves everything by d; L = 0
//   AppendCallback(f)  f fires at E; L = E
//   InsertCallback(at, f), JoinCallback(f) (at L), PrependCallback(f) (at 0) fire there, L unchanged except
//                      for InsertCallback, which sets L = at.
// A sequence can only be built before its first update (the update of the frame it was made in); adding to a
// sequence that runs, a tween that already ran or a tween of another sequence is refused with an error.
// An empty sequence completes at its first update. The default ease of a sequence is Linear.
//
// While a sequence plays, each nested tween follows the sequence's time; a callback fires when the playhead
// passes its time (at 0 in the first update). Restart loops put the nested tweens back to their start values
// and fire the callbacks again; Yoyo loops play the timeline backwards (callbacks fire on the way back too);
// Incremental loops continue every nested tween from where it ended.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenId id) : TweenHandle(id) {}
    operator Tween() const { return Tween(m_id); } // to nest a sequence in another

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atTime, Tween tween);
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& PrependCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);
    Sequence& JoinCallback(std::function<void()> fn);
};

extern template class TweenHandle<Sequence>;

} // namespace engine
