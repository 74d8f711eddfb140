// Index:
//   [Pools]      slots, serial numbers, growth, recycling
//   [Update]     the Tweens phase: links, delays, starts, completion
//   [Moves]      tween values, the sequence playhead, nested tweens
//   [Control]    play, pause, restart, rewind, goto, complete, kill
//   [Sequences]  the timeline rules of Append, Join, Insert, Prepend and callbacks
#include "TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine::detail {
namespace {

// The top bit of a slot tells a sequence from a tween; the lower 31 bits hold the index plus one.
constexpr uint32_t kSequenceBit = 0x80000000u;
uint32_t g_nextSerial = 1; // process-wide, so a handle from an earlier runtime never matches a new record

// The last manager found, valid while the runtime beside it is the current one. The destructor
// clears both, so neither outlives the manager.
TweenManager* g_cached = nullptr;
Runtime* g_cachedRuntime = nullptr;

uint32_t NextSerial() {
    uint32_t s = g_nextSerial++;
    // Skips 0 when the counter wraps, because serial 0 marks a dead record and Resolve refuses it.
    if (g_nextSerial == 0) {
        g_nextSerial = 1;
    }
    return s;
}

Vec4 Plus(Vec4 a, Vec4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
Vec4 Minus(Vec4 a, Vec4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
Vec4 Mul(Vec4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}

// The value kinds share one four-float form with unused lanes at 0, so start, end and change need
// no code per type.
Vec4 Pack(float v) {
    return {v, 0, 0, 0};
}
Vec4 Pack(int v) {
    return {static_cast<float>(v), 0, 0, 0};
}
Vec4 Pack(Vec2 v) {
    return {v.x, v.y, 0, 0};
}
Vec4 Pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec4 Pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// `f` applied to the node's binding; `none` when it has none.
template <class R, class F> R OnBinding(const TweenNode& n, R none, F f) {
    return std::visit(
        [&](const auto& b) -> R {
            if constexpr (std::is_same_v<std::decay_t<decltype(b)>, std::monostate>) {
                return none;
            } else {
                return f(b);
            }
        },
        n.binding);
}

// The value of a tween's property now, as four floats.
Vec4 Read(const TweenNode& n) {
    // Without a getter the stored from value stands in for the current one.
    return OnBinding(n, Vec4{}, [&n](const auto& b) { return b.get ? Pack(b.get()) : n.from; });
}

bool HasGetter(const TweenNode& n) {
    return OnBinding(n, false, [](const auto& b) { return static_cast<bool>(b.get); });
}

bool HasSetter(const TweenNode& n) {
    return OnBinding(n, false, [](const auto& b) { return static_cast<bool>(b.set); });
}

// Lets Startup turn a speed into a duration. It needs change, and for a path the built curve, so
// it runs after both are set; a path counts its length along the curve.
float Distance(const TweenNode& n) {
    const Vec4& c = n.change;
    switch (n.kind) {
    case ValueKind::Float:
    case ValueKind::Int:
        return std::fabs(c.x);
    case ValueKind::Vec2:
        return std::sqrt(c.x * c.x + c.y * c.y);
    case ValueKind::Vec3:
        return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    case ValueKind::Color:
        return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + c.w * c.w);
    case ValueKind::Path:
        return n.path ? n.path->Length() : 0;
    case ValueKind::None:
        break;
    }
    return 0;
}

// How far one full run of a tween moves its property (where an Incremental sequence loop goes on from when
// the property cannot be read back).
Vec4 NetChange(const TweenNode& n) {
    // An endless count of -1 is taken as one run.
    int loops = std::max(1, n.loops);
    switch (n.loopType) {
    case LoopType::Restart:
        return n.change;
    case LoopType::Yoyo:
        // Two yoyo runs end where they began and three end at the far side, while three
        // Incremental runs move three times the change.
        return loops % 2 == 1 ? n.change : Vec4{};
    case LoopType::Incremental:
        return Mul(n.change, static_cast<float>(loops));
    }
    return n.change;
}

// Where elapsed time `e` falls: loop index and position in it; at the very end, the last loop at its end.
struct Where {
    int loop = 0;
    double pos = 0;
    bool atEnd = false;
};
Where Locate(const TweenNode& n, double e) {
    double d = n.duration;
    // A tween of no length has no loops to divide by and is at its end at once.
    if (d <= kTimeEpsilon) {
        return {0, 0, true};
    }
    // Three loops of 2 seconds at time 6 give loop 2 at position 2, not loop 3 at 0. A negative
    // count never reaches this end.
    if (n.loops >= 0 && e >= d * n.loops - kTimeEpsilon) {
        return {n.loops - 1, d, true};
    }
    // The epsilon moves a time just short of an edge into the next loop; max then keeps the
    // position from going below 0.
    int loop = static_cast<int>(std::floor((e + kTimeEpsilon) / d));
    return {loop, std::max(0.0, e - loop * d), false};
}

double ClampLocal(double x, double length) {
    if (x <= 0) {
        return 0;
    }
    // Snaps to the full length, so rounding in the subtraction cannot leave a child a hair short
    // of completing.
    if (x >= length - kTimeEpsilon) {
        return length;
    }
    return x;
}

// The linked object is gone: the tween's getter and setter may point into it, so neither may run again.
bool LinkGone(const TweenNode& n) {
    return n.link.kind != LinkKind::None && !slots::Alive(n.link.id);
}

enum class LinkState : uint8_t { Ok, Disabled, Dead };

LinkState CheckLink(const TweenNode& n) {
    const Link& l = n.link;
    if (l.kind == LinkKind::None) {
        return LinkState::Ok;
    }
    // Must come before the casts below: the stored pointer may be used only while its id is alive.
    if (!slots::Alive(l.id)) {
        return LinkState::Dead;
    }
    switch (l.kind) {
    case LinkKind::GameObject: {
        auto* go = static_cast<const GameObject*>(l.object);
        // An object on its way out counts as dead already, and a component follows its game object
        // in this.
        if (go->IsBeingDestroyed()) {
            return LinkState::Dead;
        }
        return go->ActiveInHierarchy() ? LinkState::Ok : LinkState::Disabled;
    }
    case LinkKind::Component: {
        auto* c = static_cast<const Component*>(l.object);
        GameObject* go = c->GetGameObject();
        if (go && go->IsBeingDestroyed()) {
            return LinkState::Dead;
        }
        return c->IsActiveAndEnabled() ? LinkState::Ok : LinkState::Disabled;
    }
    // Other objects have no enabled state, so being alive is enough.
    case LinkKind::Object:
    case LinkKind::None:
        break;
    }
    return LinkState::Ok;
}

} // namespace

// [Pools]

TweenManager::TweenManager() : m_runtime(&Runtime::Current()) {
    m_tweens.what = "tweens";
    m_sequences.isSequence = true;
    m_sequences.what = "sequences";
    Grow(m_tweens, static_cast<size_t>(Tweens::kDefaultTweenCapacity));
    Grow(m_sequences, static_cast<size_t>(Tweens::kDefaultSequenceCapacity));
    // The hook captures this, so the destructor has to remove it before the members go.
    m_hook = m_runtime->AddHook(FramePhase::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() {
    m_runtime->RemoveHook(m_hook);
    if (g_cached == this) {
        g_cached = nullptr;
        g_cachedRuntime = nullptr;
    }
    // Teardown: whatever still runs dies without callbacks (the objects it would call into are gone).
    ++m_depth;
    for (TweenNode* n : m_active) {
        // KillNode marks and queues nodes without changing m_active, so this loop can walk the
        // list directly.
        KillNode(n, false);
    }
    m_active.clear();
    m_dead.clear();
    m_tweens.nodes.clear();
    m_sequences.nodes.clear();
}

TweenManager& TweenManager::Get() {
    Runtime& rt = Runtime::Current();
    // Both halves are checked: the runtime must match, and the manager must not have been
    // destroyed since.
    if (g_cachedRuntime == &rt && g_cached) {
        return *g_cached;
    }
    TweenManager& m = rt.Service<TweenManager>();
    g_cached = &m;
    g_cachedRuntime = &rt;
    return m;
}

TweenManager* TweenManager::Find() {
    // Asked first, so a handle used while no runtime exists finds nothing instead of asking for
    // the current one.
    if (!Runtime::HasCurrent()) {
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    if (g_cachedRuntime == &rt && g_cached) {
        return g_cached;
    }
    TweenManager* m = rt.FindService<TweenManager>();
    if (m) {
        g_cached = m;
        g_cachedRuntime = &rt;
    }
    return m;
}

TweenNode* TweenManager::Resolve(TweenId id) {
    if (id.serial == 0 || id.slot == 0) {
        return nullptr;
    }
    Pool& pool = (id.slot & kSequenceBit) ? m_sequences : m_tweens;
    // Slots count from 1 so that 0 can mean no record: slot 0x80000003 is index 2 of the sequence
    // pool.
    size_t index = (id.slot & ~kSequenceBit) - 1;
    if (index >= pool.nodes.size()) {
        return nullptr;
    }
    TweenNode& n = pool.nodes[index];
    // A reused record carries a new serial, so an id from its earlier life no longer matches.
    return n.serial == id.serial ? &n : nullptr;
}

void TweenManager::Grow(Pool& pool, size_t size) {
    size_t old = pool.nodes.size();
    for (size_t i = old; i < size; ++i) {
        // m_active and sequence items hold pointers to nodes while a pool grows, so the container
        // must keep existing nodes at their addresses.
        TweenNode& n = pool.nodes.emplace_back();
        n.slot = static_cast<uint32_t>(i + 1) | (pool.isSequence ? kSequenceBit : 0);
        n.isSequence = pool.isSequence;
    }
    for (size_t i = size; i-- > old;) { // lowest index on top of the free list
        pool.free.push_back(static_cast<uint32_t>(i));
    }
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    // Pools never shrink: a size at or below the current one changes nothing.
    Grow(m_tweens, static_cast<size_t>(std::max(tweens, 0)));
    Grow(m_sequences, static_cast<size_t>(std::max(sequences, 0)));
}

TweenNode* TweenManager::Acquire(Pool& pool) {
    if (pool.free.empty()) {
        size_t old = pool.nodes.size();
        // Doubles the pool, and max lets one that was set up empty grow to 1.
        size_t grown = std::max<size_t>(old * 2, 1);
        Log::Warning(
            Format("[Tweens::Capacity] more than {0} {1} alive at once: the pool grows to {2} (set the "
                   "capacity with Tweens::SetCapacity at start-up)",
                   old, pool.what, grown));
        Grow(pool, grown);
    }
    uint32_t index = pool.free.back();
    pool.free.pop_back();
    TweenNode* n = &pool.nodes[index];
    // A new serial for each use is what makes handles to the record's earlier tween stale.
    n->serial = NextSerial();
    n->alive = true;
    ++pool.alive;
    // Added at the end, so roots are updated in the order they were created.
    m_active.push_back(n);
    return n;
}

TweenNode* TweenManager::NewTween() {
    TweenNode* n = Acquire(m_tweens);
    // Copied at creation, so a later change of the default leaves existing tweens as they are.
    n->ease.ease = defaultEase;
    return n;
}

TweenNode* TweenManager::NewSequence() {
    TweenNode* n = Acquire(m_sequences);
    n->ease.ease = Ease::Linear;
    return n;
}

void TweenManager::KillNode(TweenNode* n, bool callbacks) {
    // A callback may kill the same node again; this keeps the alive count right and the node from
    // being queued twice.
    if (!n->alive) {
        return;
    }
    n->alive = false;
    // Handles go stale before any callback runs, so onKill cannot reach its own tween. The new
    // version stops a move that is still under way further up the stack.
    n->serial = 0;
    ++n->version;
    --PoolOf(n).alive;
    if (!n->parent) {
        m_activeDirty = true;
    }
    // Children die with their sequence, and their onKill runs before the sequence's own.
    for (SeqItem& item : n->items) {
        if (item.child) {
            KillNode(item.child, callbacks);
        }
    }
    // Queued instead of recycled, because callers further up may still hold the pointer and
    // compare its serial.
    m_dead.push_back(n);
    if (callbacks && n->onKill) {
        std::function<void()> fn;
        // Taken out of the node first, so it runs at most once and stays whole while it runs.
        fn.swap(n->onKill);
        fn();
    }
}

void TweenManager::Flush() {
    ++m_depth; // what a recycled callback's captures do on destruction must not flush again
    // Destroying captured objects can kill more tweens, so this repeats until nothing is left.
    while (m_activeDirty || !m_dead.empty()) {
        if (m_activeDirty) {
            m_activeDirty = false;
            // A node that gained a parent leaves the list too, since its sequence moves it from
            // then on.
            std::erase_if(m_active, [](const TweenNode* n) { return !n->alive || n->parent; });
        }
        std::vector<TweenNode*> dead;
        // Swapped out because Recycle can add to m_dead while this batch is being walked.
        dead.swap(m_dead);
        for (TweenNode* n : dead) {
            Recycle(n);
        }
    }
    --m_depth;
}

void TweenManager::Recycle(TweenNode* n) {
    uint32_t slot = n->slot;
    bool isSequence = n->isSequence;
    TweenNode blank;
    std::swap(*n, blank); // the old contents (callbacks and their captures) go when `blank` does
    // Slot and kind belong to the storage, not to the tween, so they survive the wipe.
    n->slot = slot;
    n->isSequence = isSequence;
    PoolOf(n).free.push_back((slot & ~kSequenceBit) - 1);
}

// [Update]

void TweenManager::Update() {
    Guard guard(*this);
    double scaled = m_runtime->deltaTime;
    double unscaled = m_runtime->unscaledDeltaTime;
    for (size_t i = 0; i < m_active.size(); ++i) { // tweens made by callbacks join this pass
        // Indexed instead of iterated, because a callback that creates a tween appends to m_active
        // and can invalidate iterators.
        TweenNode* n = m_active[i];
        // Nodes killed or nested during this pass stay listed until Flush, so they have to be
        // skipped here.
        if (!n->alive || n->parent) {
            continue;
        }
        double dt = (n->time == TweenTime::Unscaled ? unscaled : scaled) * n->timeScale;
        StepRoot(n, dt);
    }
}

void TweenManager::StepRoot(TweenNode* n, double dt) {
    switch (CheckLink(*n)) {
    case LinkState::Dead:
        // Its callbacks may reach into the object that is gone, so none run; a kill on disable,
        // below, does call onKill.
        KillNode(n, false);
        return;
    case LinkState::Disabled:
        if (n->link.behaviour == LinkBehaviour::KillOnDisable) {
            KillNode(n, true);
            return;
        }
        // KillOnDestroy ignores disabling and goes on. The other behaviours stop the tween through
        // linkPaused, which leaves playing as the user set it.
        if (n->link.behaviour != LinkBehaviour::KillOnDestroy) {
            n->linkPaused = true;
            return;
        }
        break;
    case LinkState::Ok:
        if (n->linkPaused) {
            n->linkPaused = false;
            // This behaviour sets playing on return, even if the tween had also been paused by
            // hand.
            if (n->link.behaviour == LinkBehaviour::PauseOnDisablePlayOnEnable) {
                n->playing = true;
            }
        }
        break;
    }
    if (!n->playing || n->complete) {
        return;
    }
    if (!n->stepped) {
        // From here on the timing setters refuse this node and, for a sequence, so do the calls
        // that build it.
        n->stepped = true;
        dt = 0; // the first update shows the start
    }
    if (!n->running) {
        n->delayElapsed += dt;
        if (n->delayElapsed < n->delay - kTimeEpsilon) {
            return;
        }
        // Time beyond the delay goes into the tween: with a delay of 0.5 and steps of 0.2, the
        // third step reaches 0.6 and passes on 0.1.
        dt = std::max(0.0, n->delayElapsed - n->delay);
        n->delayElapsed = n->delay;
        // False means onStart killed or moved the tween, and this step must not go on from old
        // values.
        if (!BeginRun(n)) {
            return;
        }
    }
    // Anything but Ok means the node was killed or moved from a callback, so its end must not be
    // tested here.
    if (Move(n, n->elapsed + dt, true) != Result::Ok) {
        return;
    }
    if (n->elapsed >= n->FullDuration() - kTimeEpsilon) {
        Finish(n);
    }
}

bool TweenManager::BeginRun(TweenNode* n) {
    // Set before onStart runs, so a Goto or Complete called from it does not begin the run a
    // second time.
    n->running = true;
    // Restart clears running but not started, so onStart fires again while the start value is read
    // just once.
    if (!n->started) {
        Startup(n);
        n->started = true;
    }
    return Fire(n, &TweenNode::onStart);
}

void TweenManager::Startup(TweenNode* n) {
    if (n->isSequence || n->kind == ValueKind::None) {
        return;
    }
    if (LinkGone(*n)) {
        n->linkDead = true; // no start to read; Apply refuses it from here on
        return;
    }
    Vec4 current = HasGetter(*n) ? Read(*n) : n->from;
    if (n->kind == ValueKind::Path) {
        Vec3 c{current.x, current.y, current.z};
        std::vector<Vec3> points;
        points.reserve(n->waypoints.size() + 1);
        // The path starts from the property's current value, so two waypoints make a curve of
        // three points.
        points.push_back(c);
        for (const Vec3& w : n->waypoints) {
            points.push_back(n->relative ? c + w : w);
        }
        // Taken before points is moved into the path.
        Vec3 last = points.back();
        n->path = std::make_unique<CatmullRomPath>(std::move(points), n->pathResolution);
        n->start = current;
        n->end = Pack(last);
    } else {
        switch (n->fromMode) {
        case FromMode::None:
            n->start = current;
            n->end = n->relative ? Plus(current, n->end) : n->end;
            break;
        case FromMode::Reversed:
            // With the property at 3 and an end of 10 this runs from 10 to 3; when relative, from
            // 13 to 3.
            n->start = n->relative ? Plus(current, n->end) : n->end;
            n->end = current;
            break;
        case FromMode::Value:
            n->start = n->from;
            n->end = n->relative ? Plus(n->from, n->end) : n->end;
            break;
        }
    }
    // Everything later works from start and change. originStart keeps the first start, because
    // Incremental loops in a sequence move start along.
    n->change = Minus(n->end, n->start);
    n->originStart = n->start;
    if (n->speedBased) {
        // Until now duration held the speed: a distance of 10 at speed 5 becomes 2 seconds. A
        // speed of 0 or less gives an instant tween.
        double speed = n->duration;
        n->duration = speed > 0 ? Distance(*n) / speed : 0;
    }
}

void TweenManager::Finish(TweenNode* n) {
    // Set before the callback, so a handle asked from inside it already reports completion.
    n->complete = true;
    // If onComplete restarted the tween, Fire returns false and the automatic kill is skipped.
    if (!Fire(n, &TweenNode::onComplete)) {
        return;
    }
    if (n->autoKill) {
        KillNode(n, true);
    }
}

// Runs one callback and returns true if the node is still the same tween and nothing has moved it
// meanwhile. Callers must stop on false, because their saved positions no longer apply.
bool TweenManager::Fire(TweenNode* n, std::function<void()> TweenNode::*which) {
    std::function<void()>& slot = n->*which;
    if (!slot) {
        return true;
    }
    uint32_t serial = n->serial;
    uint32_t version = n->version;
    std::function<void()> fn;
    // While the callback runs its slot is empty, so the same event raised from inside it calls
    // nothing.
    fn.swap(slot); // the callback may replace itself
    fn();
    bool same = n->serial == serial;
    // Put back unless the callback stored a new function or the tween has died.
    if (same && !slot) {
        slot.swap(fn);
    }
    // The serial catches a kill; the version also catches a Goto, Restart or other move from the
    // callback.
    return same && n->version == version;
}

// [Moves]

TweenManager::Result TweenManager::Move(TweenNode* n, double target, bool fire) {
    return n->isSequence ? MoveSequence(n, target, fire) : MoveTween(n, target, fire);
}

bool TweenManager::Apply(TweenNode* n, int loop, double pos) {
    // False is returned for a dead link and nothing else; a tween with no setter still succeeds.
    if (n->linkDead || LinkGone(*n)) {
        return false;
    }
    if (n->kind == ValueKind::None) {
        return true;
    }
    // A tween of no length sits at its end value.
    float u = n->duration > kTimeEpsilon ? static_cast<float>(pos / n->duration) : 1.0f;
    // Odd yoyo loops run the ease from its far side: 0.25 into loop 1 is evaluated as 0.75.
    if (n->loopType == LoopType::Yoyo && (loop & 1)) {
        u = 1 - u;
    }
    float e = n->ease.Evaluate(u);
    Vec4 base = n->start;
    // With start 0 and change 10, loop 2 halfway through a linear ease gives 20 + 5 = 25.
    if (n->loopType == LoopType::Incremental && loop > 0) {
        base = Plus(base, Mul(n->change, static_cast<float>(loop)));
    }
    Vec4 v = Plus(base, Mul(n->change, e));
    if (!HasSetter(*n)) {
        return true;
    }
    switch (n->kind) {
    case ValueKind::Float:
        std::get<Binding<float>>(n->binding).set(v.x);
        break;
    case ValueKind::Int:
        // Rounded instead of cut off, so an eased 2.9 gives 3.
        std::get<Binding<int>>(n->binding).set(static_cast<int>(std::lround(v.x)));
        break;
    case ValueKind::Vec2:
        std::get<Binding<Vec2>>(n->binding).set(Vec2{v.x, v.y});
        break;
    case ValueKind::Vec3:
        std::get<Binding<Vec3>>(n->binding).set(Vec3{v.x, v.y, v.z});
        break;
    case ValueKind::Color:
        std::get<Binding<Color>>(n->binding).set(Color{v.x, v.y, v.z, v.w});
        break;
    case ValueKind::Path: {
        // Path values come from the curve, not from v, so the distance that loops have moved the
        // start is added as an offset.
        Vec3 offset{base.x - n->originStart.x, base.y - n->originStart.y, base.z - n->originStart.z};
        std::get<Binding<Vec3>>(n->binding).set(n->path->Evaluate(e) + offset);
        break;
    }
    case ValueKind::None:
        break;
    }
    return true;
}

TweenManager::Result TweenManager::MoveTween(TweenNode* n, double target, bool fire) {
    // Tells a Move or Fire of this node further up the stack that its saved state is out of date.
    ++n->version;
    double full = n->FullDuration();
    target = std::clamp(target, 0.0, full);
    int previousLoops = n->completedLoops;
    n->elapsed = target;
    Where w = Locate(*n, target);
    // Located at the end, all loops count as completed, and max covers an endless count.
    n->completedLoops = w.atEnd ? std::max(1, n->loops) : w.loop;
    if (n->duration <= kTimeEpsilon) {
        n->completedLoops = 1;
    }
    if (!Apply(n, w.loop, w.pos)) {
        // A root without its object is of no more use and dies. A nested tween is just marked,
        // because killing it would disturb the items its sequence is walking.
        if (!n->parent) {
            KillNode(n, false);
            return Result::Interrupted;
        }
        n->linkDead = true; // the sequence goes on without it
        return Result::Ok;
    }
    if (!fire) {
        return Result::Ok;
    }
    if (!Fire(n, &TweenNode::onUpdate)) {
        return Result::Interrupted;
    }
    // One call per finished loop, even if one step crossed several: going from 1 to 4 completed
    // loops fires three times, after the final value has been set.
    for (int k = previousLoops; k < n->completedLoops; ++k) {
        if (!Fire(n, &TweenNode::onStepComplete)) {
            return Result::Interrupted;
        }
    }
    return Result::Ok;
}

// Turns a position within a loop into a playhead position on the timeline, applying yoyo direction
// and the sequence's ease.
double TweenManager::Head(const TweenNode* s, int loop, double raw) const {
    double d = s->duration;
    bool backwards = s->loopType == LoopType::Yoyo && (loop & 1);
    if (s->ease.ease == Ease::Linear && !s->ease.custom) {
        return backwards ? d - raw : raw; // exact, so that callbacks land on their frames
    }
    // The division is sound because MoveSequence deals with timelines of no length before it calls
    // this.
    double u = raw / d;
    if (backwards) {
        u = 1 - u;
    }
    return d * s->ease.Evaluate(static_cast<float>(u));
}

TweenManager::Result TweenManager::MoveSequence(TweenNode* s, double target, bool fire) {
    uint32_t version = ++s->version;
    uint32_t serial = s->serial;
    // True when a callback killed or moved this sequence, after which the loop indexes and
    // positions held here no longer apply.
    auto changed = [&] { return s->serial != serial || s->version != version; };
    double d = s->duration;
    double full = s->FullDuration();
    target = std::clamp(target, 0.0, full);
    double from = s->elapsed;
    int previousLoops = s->completedLoops;

    if (d <= kTimeEpsilon) { // an empty or instant timeline: one pass at 0
        // fresh means the start has not been played yet, so later moves of an instant timeline do
        // not fire its callbacks again.
        bool first = s->fresh;
        s->fresh = false;
        s->elapsed = 0;
        s->completedLoops = 1;
        if (first && (MoveHead(s, 0, 0, true, fire) != Result::Ok || changed())) {
            return Result::Interrupted;
        }
    } else if (target + kTimeEpsilon < from) {
        Where w0 = Locate(*s, from);
        Where w1 = Locate(*s, target);
        if (w0.loop != w1.loop) {
            Reseek(s, target); // backwards across loops: put everything where it belongs, silently
            version = s->version;
        } else {
            // Within one loop a step back moves the playhead directly, and callbacks between the
            // two positions fire in reverse.
            if (MoveHead(s, Head(s, w0.loop, w0.pos), Head(s, w1.loop, w1.pos), false, fire) != Result::Ok ||
                changed()) {
                return Result::Interrupted;
            }
            s->elapsed = target;
            s->completedLoops = w1.loop;
        }
    } else {
        Where w0 = Locate(*s, from);
        Where w1 = Locate(*s, target);
        // Goes through one loop at a time, so items are not jumped over. From 1 to 5 with a
        // duration of 2, the stretches are 1 to 2, 0 to 2 and 0 to 1.
        for (int loop = w0.loop; loop <= w1.loop; ++loop) {
            double a = loop == w0.loop ? w0.pos : 0;
            double b = loop == w1.loop ? w1.pos : d;
            bool includeStart = s->fresh;
            if (loop != w0.loop) {
                if (s->loopType == LoopType::Restart) {
                    // Children go back to their start values before the next pass, and callbacks
                    // at 0 are due again.
                    RewindChildren(s);
                    includeStart = true;
                } else if (s->loopType == LoopType::Incremental) {
                    // Children are marked to go on from where they ended, without being written
                    // back first.
                    ShiftChildren(s);
                    includeStart = true;
                } // Yoyo turns round at the loop's edge, where every callback has just fired
            }
            s->fresh = false;
            if (MoveHead(s, Head(s, loop, a), Head(s, loop, b), includeStart, fire) != Result::Ok ||
                changed()) {
                return Result::Interrupted;
            }
            bool loopEnded = loop < w1.loop || w1.atEnd;
            // Kept current after each stretch, so callbacks in the next one read correct progress
            // from the handle.
            s->completedLoops = loopEnded ? loop + 1 : loop;
            s->elapsed = loop * d + b;
        }
        // Stores the asked time itself instead of the sum built up above, which may differ by
        // rounding.
        s->elapsed = target;
    }
    if (!fire) {
        return Result::Ok;
    }
    if (!Fire(s, &TweenNode::onUpdate)) {
        return Result::Interrupted;
    }
    for (int k = previousLoops; k < s->completedLoops; ++k) {
        if (!Fire(s, &TweenNode::onStepComplete)) {
            return Result::Interrupted;
        }
    }
    return Result::Ok;
}

TweenManager::Result TweenManager::MoveHead(TweenNode* s, double h0, double h1, bool includeStart,
                                            bool fire) {
    uint32_t version = s->version;
    uint32_t serial = s->serial;
    auto changed = [&] { return s->serial != serial || s->version != version; };
    auto& items = s->items; // fixed once the sequence runs
    // The direction comes from the playhead, not from time: a yoyo's odd loop, or an ease that
    // swings back, moves it backwards while time goes on.
    if (h1 >= h0) {
        // Items stand in the order they were added, not by start time, and callbacks passed in one
        // step fire in that order.
        for (size_t i = 0; i < items.size(); ++i) {
            SeqItem& item = items[i];
            if (!item.child) {
                // A callback exactly at h0 was fired by the step that ended there. Steps 0 to 1
                // and 1 to 2 thus fire a callback at 1 once; includeStart counts it when the pass
                // begins there.
                bool passed = includeStart ? item.start >= h0 - kTimeEpsilon : item.start > h0 + kTimeEpsilon;
                if (fire && passed && item.start <= h1 + kTimeEpsilon && item.callback) {
                    item.callback();
                    if (changed()) {
                        return Result::Interrupted;
                    }
                }
                continue;
            }
            TweenNode* c = item.child;
            // A child that has already moved is not skipped, since it has to be brought back to 0.
            if (item.start > h1 + kTimeEpsilon && (!c->stepped || c->elapsed <= 0)) {
                continue; // not reached yet
            }
            // Children behind the playhead are clamped to their full length, so one jumped over in
            // a single step still reaches its end.
            if (ChildGoto(c, ClampLocal(h1 - item.start, item.end - item.start), fire) != Result::Ok ||
                changed()) {
                return Result::Interrupted;
            }
        }
    } else {
        // Walked last to first, so the forward order is undone where children overlap on one
        // property.
        for (size_t i = items.size(); i-- > 0;) {
            SeqItem& item = items[i];
            if (!item.child) {
                // The mirror of the forward rule: h0 is left out and h1 counts, so a yoyo that
                // turns at the end does not fire the callback there twice.
                if (fire && item.start < h0 - kTimeEpsilon && item.start >= h1 - kTimeEpsilon &&
                    item.callback) {
                    item.callback();
                    if (changed()) {
                        return Result::Interrupted;
                    }
                }
                continue;
            }
            TweenNode* c = item.child;
            if (!c->stepped) {
                continue; // never reached: nothing to take back
            }
            if (ChildGoto(c, ClampLocal(h1 - item.start, item.end - item.start), fire) != Result::Ok ||
                changed()) {
                return Result::Interrupted;
            }
        }
    }
    return Result::Ok;
}

TweenManager::Result TweenManager::ChildGoto(TweenNode* c, double local, bool fire) {
    // Ok, not Interrupted, so the siblings keep playing.
    if (c->linkDead || !c->alive) {
        return Result::Ok;
    }
    if (LinkGone(*c)) {
        c->linkDead = true; // the sequence goes on without it
        return Result::Ok;
    }
    if (c->rebase) { // an Incremental loop: go on from wherever the property is now, by the same change
        c->rebase = false;
        // A change of 5 that ended at 5 now runs from 5 to 10. A property that cannot be read is
        // assumed to have moved by its net change.
        c->start = HasGetter(*c) ? Read(*c) : Plus(c->start, NetChange(*c));
        c->end = Plus(c->start, c->change);
    }
    double full = c->FullDuration();
    bool atEnd = local >= full - kTimeEpsilon;
    // A finished child is left alone on later steps, so it does not overwrite what others do to
    // the property. A fresh nested sequence still has to play its callbacks at 0.
    if (c->stepped && c->elapsed == local && c->complete == atEnd && !(c->isSequence && c->fresh)) {
        return Result::Ok; // nothing moves
    }
    c->stepped = true;
    uint32_t serial = c->serial;
    // Start values are read when the playhead first reaches the child, so a tween begins from
    // where an earlier one in the sequence left the property.
    if (!c->running) {
        c->running = true;
        if (!c->started) {
            Startup(c);
            c->started = true;
        }
        if (fire && !Fire(c, &TweenNode::onStart)) {
            return Result::Interrupted;
        }
    }
    // The serial is compared as well, since the child may have been killed with its sequence.
    if (Move(c, local, fire) != Result::Ok || c->serial != serial) {
        return Result::Interrupted;
    }
    // Move can find the link dead and still return Ok; such a child must not report completion.
    if (c->linkDead) {
        return Result::Ok;
    }
    // Fires once per arrival. Moving back from the end clears the flag below, so reaching the end
    // again completes it again.
    if (atEnd && !c->complete) {
        c->complete = true;
        if (fire && !Fire(c, &TweenNode::onComplete)) {
            return Result::Interrupted;
        }
    } else if (!atEnd) {
        c->complete = false;
    }
    return Result::Ok;
}

void TweenManager::RewindChildren(TweenNode* s) {
    for (size_t i = s->items.size(); i-- > 0;) { // backwards, so the first tween's start value wins
        TweenNode* c = s->items[i].child;
        // A child that was never reached has changed nothing and has no start value to write back.
        if (!c || !c->stepped) {
            continue;
        }
        if (c->isSequence) {
            RewindChildren(c);
        } else if (c->started && !c->linkDead && !Apply(c, 0, 0)) {
            c->linkDead = true;
        }
        // running and started stay set, so a repeated loop neither calls onStart again nor reads
        // the start value anew.
        c->elapsed = 0;
        c->completedLoops = 0;
        c->complete = false;
        c->fresh = true;
    }
}

void TweenManager::ShiftChildren(TweenNode* s) {
    for (SeqItem& item : s->items) {
        TweenNode* c = item.child;
        if (!c) {
            continue;
        }
        if (c->isSequence) {
            ShiftChildren(c);
        } else if (c->started) {
            // Nothing is written yet: ChildGoto moves start and end when the child is next
            // reached, after its earlier siblings have moved the property.
            c->rebase = true;
        }
        c->elapsed = 0;
        c->completedLoops = 0;
        c->complete = false;
        c->fresh = true;
    }
}

void TweenManager::RestoreOrigins(TweenNode* s) {
    for (SeqItem& item : s->items) {
        if (TweenNode* c = item.child) {
            if (c->isSequence) {
                RestoreOrigins(c);
            } else if (c->started) {
                // Undoes the shifts of Incremental loops. end can stay as it is, because Apply
                // works from start and change.
                c->start = c->originStart;
                c->rebase = false;
            }
        }
    }
}

void TweenManager::Reseek(TweenNode* n, double target) {
    if (!n->isSequence) {
        // A plain tween's value follows directly from its elapsed time, so one silent move is
        // enough.
        MoveTween(n, target, false);
        return;
    }
    // Origins must come back before the rewind, because RewindChildren writes each started child's
    // start value to its property.
    RestoreOrigins(n);
    RewindChildren(n);
    n->elapsed = 0;
    n->completedLoops = 0;
    n->fresh = true;
    // Replays the loops from 0 without callbacks, which gives Incremental children the same shifts
    // as normal play.
    MoveSequence(n, target, false);
}

// [Control]

void TweenManager::Play(TweenNode* n) {
    // A nested tween is driven by its sequence, so its own flag is left alone.
    if (!n->parent) {
        n->playing = true;
    }
}

void TweenManager::Pause(TweenNode* n) {
    if (!n->parent) {
        n->playing = false;
    }
}

bool TweenManager::KillIfLinkGone(TweenNode* n) {
    // StepRoot checks links once per update; a control call can come before that and would
    // otherwise run a setter into a dead object.
    if (!LinkGone(*n)) {
        return false;
    }
    Guard guard(*this);
    KillNode(n, false);
    return true;
}

void TweenManager::Restart(TweenNode* n) {
    if (n->parent || KillIfLinkGone(n)) {
        return;
    }
    Guard guard(*this);
    ++n->version;
    // A tween that has not started has written nothing, so there is nothing to put back.
    if (n->started) {
        Reseek(n, 0);
    }
    n->elapsed = 0;
    n->completedLoops = 0;
    n->complete = false;
    n->delayElapsed = 0;
    // Makes the delay and onStart run again. started is kept, so the tween repeats from its first
    // start value, not from where the property is now.
    n->running = false;
    n->fresh = true;
    n->playing = true;
}

void TweenManager::Rewind(TweenNode* n) {
    if (n->parent) {
        return;
    }
    Restart(n);
    // Restart sets playing, so the pause has to come after it.
    n->playing = false;
}

void TweenManager::Goto(TweenNode* n, double time) {
    if (n->parent || !n->alive || KillIfLinkGone(n)) {
        return;
    }
    Guard guard(*this);
    ++n->version;
    n->stepped = true;
    if (!n->running) {
        // A jump counts the delay as spent; time is measured from the start of the tween itself.
        n->delayElapsed = n->delay;
        if (!BeginRun(n)) {
            return;
        }
    }
    double full = n->FullDuration();
    time = std::clamp(time, 0.0, full);
    // Silent: neither onUpdate, onStepComplete nor the sequence's callbacks fire for the stretch
    // jumped over.
    Reseek(n, time);
    n->fresh = false;
    if (time >= full - kTimeEpsilon) {
        // Jumping to the end again while already complete does not fire onComplete a second time.
        if (!n->complete) {
            Finish(n);
        }
    } else {
        n->complete = false;
    }
}

void TweenManager::Complete(TweenNode* n) {
    if (n->parent || !n->alive || n->complete || KillIfLinkGone(n)) {
        return;
    }
    Guard guard(*this);
    ++n->version;
    n->stepped = true;
    if (!n->running) {
        n->delayElapsed = n->delay;
        if (!BeginRun(n)) {
            return;
        }
    }
    if (n->loops < 0 && n->duration > kTimeEpsilon) {
        // An endless tween has no end to move to, so it gets one: in loop index 2 the count
        // becomes 3. A later Restart keeps this count.
        n->loops = Locate(*n, n->elapsed).loop + 1; // forever ends with the loop it is in
    }
    // Unlike Goto, this plays the rest with callbacks, so those still ahead on a timeline fire.
    if (Move(n, n->FullDuration(), true) != Result::Ok) {
        return;
    }
    Finish(n);
}

void TweenManager::Kill(TweenNode* n) {
    if (n->parent) {
        Log::Warning("[Tween::Kill] a tween inside a sequence is killed with its sequence");
        return;
    }
    Guard guard(*this);
    KillNode(n, true);
}

void TweenManager::KillAll() {
    Guard guard(*this);
    // Ids are collected first because onKill may kill other tweens or create new ones. Each is
    // resolved again before its kill, and tweens created meanwhile are left running.
    std::vector<TweenId> ids;
    for (TweenNode* n : m_active) {
        if (n->alive && !n->parent) {
            ids.push_back(IdOf(n));
        }
    }
    for (TweenId id : ids) {
        if (TweenNode* n = Resolve(id)) {
            KillNode(n, true);
        }
    }
}

// [Sequences]

bool TweenManager::CheckTimingEditable(const TweenNode* n, std::string_view what) const {
    // Once a tween is nested, its delay and length are already part of the sequence's item times.
    if (n->parent) {
        Log::Warning(
            Format("[Tween::{0}] ignored on a tween inside a sequence: set it before adding it", what));
        return false;
    }
    if (n->stepped) {
        Log::Warning(Format("[Tween::{0}] ignored on a tween that already runs", what));
        return false;
    }
    return true;
}

namespace {
bool CheckSequenceOpen(const TweenNode* seq, std::string_view what) {
    // Item times must not change under a moving playhead, and a parent has already taken over this
    // sequence's length.
    if (seq->stepped || seq->parent) {
        Log::Error(Format("[Sequence::{0}] the sequence {1}: build it before it runs and before nesting it",
                          what, seq->stepped ? "already runs" : "is nested"));
        return false;
    }
    return true;
}
} // namespace

void TweenManager::Add(TweenNode* seq, Place place, double atTime, TweenNode* child) {
    static constexpr std::string_view kNames[] = {"Append", "Join", "Insert", "Prepend"};
    // The names are indexed by the value of place, so the table must follow the order of the enum.
    std::string_view what = kNames[static_cast<int>(place)];
    if (!CheckSequenceOpen(seq, what)) {
        return;
    }
    if (!child || !child->alive) {
        return; // a stale handle adds nothing
    }
    if (child == seq || child->parent || child->stepped) {
        Log::Error(Format("[Sequence::{0}] refused: the tween {1}", what,
                          child == seq    ? "is the sequence itself"
                          : child->parent ? "already belongs to a sequence"
                                          : "already runs"));
        return;
    }
    for (const TweenNode* p = seq; p; p = p->parent) {
        if (p == child) {
            Log::Error(Format("[Sequence::{0}] refused: a sequence cannot contain itself", what));
            return;
        }
    }
    if (child->loops < 0) {
        Log::Warning(Format("[Sequence::{0}] a tween looping forever plays once inside a sequence", what));
        // An endless child would give its item, and so the sequence, an infinite length.
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning(Format("[Sequence::{0}] speed-based timing is ignored inside a sequence", what));
        // The start value, and so the distance, is not known until the child is reached, but the
        // timeline needs a length now. The number given as speed is then used as seconds.
        child->speedBased = false;
    }
    child->parent = seq;
    // Makes the next Flush drop the child from the list of roots.
    m_activeDirty = true;
    double length = child->FullDuration();
    double delay = child->delay;
    // The delay becomes part of the item's start below and must not be counted again.
    child->delay = 0;
    child->playing = true;
    double start = 0;
    switch (place) {
    case Place::Append:
        // With 2 seconds on the timeline and a delay of 0.5, the child starts at 2.5.
        start = seq->duration + delay;
        break;
    case Place::Join:
        // Starts beside the last thing added, measured from where that one began.
        start = seq->lastInsert + delay;
        break;
    case Place::Insert:
        start = std::max(0.0, atTime) + delay;
        break;
    case Place::Prepend: {
        // Everything already placed moves by delay plus length: a delay of 0.5 and a length of 1
        // shift it by 1.5, and the new child starts at 0.5.
        double shift = delay + length;
        for (SeqItem& item : seq->items) {
            item.start += shift;
            item.end += shift;
        }
        seq->duration += shift;
        start = delay;
        break;
    }
    }
    seq->items.push_back({start, start + length, child, {}});
    // A Join that follows Prepend counts from 0, not from the prepended child's delayed start.
    seq->lastInsert = place == Place::Prepend ? 0 : start;
    // A joined or inserted child may end inside the timeline, which then keeps its length.
    seq->duration = std::max(seq->duration, start + length);
}

void TweenManager::AddInterval(TweenNode* seq, double seconds, bool prepend) {
    if (!CheckSequenceOpen(seq, prepend ? "PrependInterval" : "AppendInterval")) {
        return;
    }
    seconds = std::max(0.0, seconds);
    if (prepend) {
        for (SeqItem& item : seq->items) {
            item.start += seconds;
            item.end += seconds;
        }
        seq->lastInsert = 0;
    } else {
        // Set before the length grows: after 2 seconds plus an interval of 1, a Join starts at 2
        // and an Append at 3.
        seq->lastInsert = seq->duration;
    }
    seq->duration += seconds;
}

void TweenManager::AddCallback(TweenNode* seq, Place place, double atTime, std::function<void()> fn) {
    static constexpr std::string_view kNames[] = {"AppendCallback", "JoinCallback", "InsertCallback",
                                                  "PrependCallback"};
    if (!CheckSequenceOpen(seq, kNames[static_cast<int>(place)])) {
        return;
    }
    double at = 0;
    switch (place) {
    case Place::Append:
        at = seq->duration;
        // The callback counts as the last thing added, so a following Join starts at its time.
        seq->lastInsert = at;
        break;
    case Place::Join:
        at = seq->lastInsert;
        break;
    case Place::Insert:
        at = std::max(0.0, atTime);
        seq->lastInsert = at;
        break;
    case Place::Prepend:
        // A callback takes no time, so nothing is shifted and the position used by Join stays as
        // it was.
        at = 0;
        break;
    }
    // A null child is what marks an item as a callback for MoveHead.
    seq->items.push_back({at, at, nullptr, std::move(fn)});
    // A callback placed past the end stretches the timeline, so the playhead can reach it: at 3 on
    // a 2 second sequence, the duration becomes 3.
    seq->duration = std::max(seq->duration, at);
}

} // namespace engine::detail
