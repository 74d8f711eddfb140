#pragma once
// The pooled record behind a Tween or Sequence handle (one type for both, so that sequences can hold either).
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/ObjectId.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine::detail {

// Times closer than this to a boundary count as on it: float frame deltas summed up must still end a 0.2 s
// tween exactly on frame 12 at 60 frames per second.
constexpr double kTimeEpsilon = 1e-5;
constexpr float kUnsetParam = std::numeric_limits<float>::quiet_NaN();

enum class ValueKind : uint8_t { None, Float, Int, Vec2, Vec3, Color, Path };

template <class T> struct Binding {
    std::function<T()> get; // may be empty (values given with From)
    std::function<void(T)> set;
};
using AnyBinding =
    std::variant<std::monostate, Binding<float>, Binding<int>, Binding<Vec2>, Binding<Vec3>, Binding<Color>>;

struct EaseSpec {
    Ease ease = Ease::Unset; // Unset: resolved to the default when the tween is made
    float param1 = kUnsetParam;
    float param2 = 0;
    std::function<float(float)> custom;
    float Evaluate(float t) const {
        if (custom) {
            return custom(t);
        }
        return std::isnan(param1) ? Eases::Evaluate(ease, t) : Eases::Evaluate(ease, t, param1, param2);
    }
};

enum class LinkKind : uint8_t { None, GameObject, Component, Object };

struct Link {
    LinkKind kind = LinkKind::None;
    LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy;
    ObjectId id;
    const void* object = nullptr; // the GameObject or Component, valid while id resolves
};

struct TweenNode;

struct SeqItem {
    double start = 0;
    double end = 0;             // start + the nested tween's full length; start for a callback
    TweenNode* child = nullptr; // null: a callback
    std::function<void()> callback;
};

enum class FromMode : uint8_t { None, Reversed, Value };

struct TweenNode {
    // [Identity]
    uint32_t serial = 0; // 0 while free or dead
    uint32_t slot = 0;
    bool isSequence = false;
    bool alive = false;

    // [Settings]
    double duration = 0; // one loop; a sequence's timeline end
    float delay = 0;
    int loops = 1; // -1 forever
    LoopType loopType = LoopType::Restart;
    EaseSpec ease;
    TweenTime time = TweenTime::Scaled;
    float timeScale = 1;
    bool autoKill = true;
    bool hasId = false;
    int64_t id = 0;
    ObjectId target;
    Link link;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // [State]
    TweenNode* parent = nullptr;
    bool playing = true;
    bool stepped = false; // had its first update
    bool started = false; // start values read
    bool running = false; // past the delay since the last (re)start
    bool complete = false;
    bool linkPaused = false;
    bool linkDead = false; // nested tween whose linked object is gone: skipped from then on
    bool fresh = true;     // sequence: the playhead has not left 0 yet (callbacks at 0 still to fire)
    bool rebase = false;   // tween in an Incremental sequence's new loop: read the start again when reached
    double delayElapsed = 0;
    double elapsed = 0; // loops included, delay excluded
    int completedLoops = 0;
    uint32_t version = 0; // bumped by every move and control call, so callers notice re-entrant changes

    // [Tween values]
    ValueKind kind = ValueKind::None;
    AnyBinding binding;
    Vec4 start, end, change, from, originStart;
    FromMode fromMode = FromMode::None;
    bool relative = false;
    bool speedBased = false;
    std::vector<Vec3> waypoints;
    int pathResolution = CatmullRomPath::kDefaultResolution;
    std::unique_ptr<CatmullRomPath> path;

    // [Sequence]
    std::vector<SeqItem> items;
    double lastInsert = 0;

    double FullDuration() const {
        if (duration <= kTimeEpsilon) {
            return 0;
        }
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
};

} // namespace engine::detail
