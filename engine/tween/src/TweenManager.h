#pragma once
// The per-runtime owner of every tween and sequence: the pools, the per-frame update in the Tweens phase, and
// the moves, callbacks and kills behind the handles.
//
// Safety during callbacks: a killed tween's handle goes stale at once, but its record is recycled only when
// no manager call is on the stack any more (every entry point holds a Guard), so a callback may kill the very
// tween or sequence that is calling it. Every move bumps the record's version; a caller that sees the version
// change across a callback stops, because the callback moved, completed or killed the tween itself.
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "TweenNode.h"
#include "engine/core/Runtime.h"

namespace engine {
class Object;
}

namespace engine::detail {

class TweenManager final : public RuntimeService {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;

    // The current runtime's manager, made on first use.
    static TweenManager& Get();
    // The current runtime's manager if it has one (handles use this: no runtime, no tween).
    static TweenManager* Find();

    struct Guard {
        explicit Guard(TweenManager& m) : manager(m) { ++manager.m_depth; }
        ~Guard() {
            if (--manager.m_depth == 0) {
                manager.Flush();
            }
        }
        Guard(const Guard&) = delete;
        TweenManager& manager;
    };

    TweenNode* Resolve(TweenId id);
    static TweenId IdOf(const TweenNode* n) { return {n->slot, n->serial}; }
    TweenNode* NewTween();
    TweenNode* NewSequence();

    // [Control]
    void Play(TweenNode* n);
    void Pause(TweenNode* n);
    void Restart(TweenNode* n);
    void Rewind(TweenNode* n);
    void Goto(TweenNode* n, double time);
    void Complete(TweenNode* n);
    void Kill(TweenNode* n);
    void KillAll();

    // [Building sequences]
    enum class Place : uint8_t { Append, Join, Insert, Prepend };
    void Add(TweenNode* seq, Place place, double atTime, TweenNode* child);
    void AddInterval(TweenNode* seq, double seconds, bool prepend);
    void AddCallback(TweenNode* seq, Place place, double atTime, std::function<void()> fn);
    // False (with the reason logged) when `n` may no longer change its timing.
    bool CheckTimingEditable(const TweenNode* n, std::string_view what) const;

    // [By target] Calls fn on every live top-level tween and sequence for which pred holds; returns the
    // count.
    template <class Pred, class Fn> int ForEachRoot(Pred pred, Fn fn) {
        Guard guard(*this);
        std::vector<TweenId> ids;
        for (TweenNode* n : m_active) {
            if (n->alive && !n->parent && pred(*n)) {
                ids.push_back(IdOf(n));
            }
        }
        int count = 0;
        for (TweenId id : ids) { // callbacks of one may kill others
            if (TweenNode* n = Resolve(id)) {
                fn(n);
                ++count;
            }
        }
        return count;
    }

    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(m_tweens.nodes.size()); }
    int SequenceCapacity() const { return static_cast<int>(m_sequences.nodes.size()); }
    int AliveTweens() const { return m_tweens.alive; }
    int AliveSequences() const { return m_sequences.alive; }

    Ease defaultEase = Ease::OutQuad;

private:
    enum class Result : uint8_t { Ok, Interrupted };
    struct Pool {
        std::deque<TweenNode> nodes; // a deque keeps records in place as it grows
        std::vector<uint32_t> free;
        int alive = 0;
        bool isSequence = false;
        const char* what = "";
    };

    void Update();
    void StepRoot(TweenNode* n, double dt);
    bool BeginRun(TweenNode* n);
    void Startup(TweenNode* n);
    void Finish(TweenNode* n);
    Result Move(TweenNode* n, double target, bool fire);
    Result MoveTween(TweenNode* n, double target, bool fire);
    Result MoveSequence(TweenNode* s, double target, bool fire);
    Result MoveHead(TweenNode* s, double h0, double h1, bool includeStart, bool fire);
    Result ChildGoto(TweenNode* c, double local, bool fire);
    bool Apply(TweenNode* n, int loop, double pos);
    void RewindChildren(TweenNode* s);
    void ShiftChildren(TweenNode* s);
    void RestoreOrigins(TweenNode* s);
    void Reseek(TweenNode* n, double target);
    double Head(const TweenNode* s, int loop, double raw) const;
    bool Fire(TweenNode* n, std::function<void()> TweenNode::*which);
    void KillNode(TweenNode* n, bool callbacks);
    bool KillIfLinkGone(TweenNode* n); // quietly, before a control call could reach into a dead object
    void Flush();
    void Recycle(TweenNode* n);
    TweenNode* Acquire(Pool& pool);
    void Grow(Pool& pool, size_t size);
    Pool& PoolOf(const TweenNode* n) { return n->isSequence ? m_sequences : m_tweens; }

    Runtime* m_runtime;
    Runtime::HookId m_hook;
    Pool m_tweens;
    Pool m_sequences;
    std::vector<TweenNode*>
        m_active;                   // top-level records in creation order (nested and dead ones until Flush)
    std::vector<TweenNode*> m_dead; // killed, recycled by Flush
    bool m_activeDirty = false;
    int m_depth = 0;
};

} // namespace engine::detail
