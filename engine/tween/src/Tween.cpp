/*
 * Sets how a value tween finds its start and end before it runs. The setters go through Unstarted,
 * because TweenManager::Startup turns these fields into start, end and change once and does not
 * look at them again. The typed From overloads pack their value into four floats and share
 * SetFromValue. A refused call still returns the handle, so a chain goes on.
 */
#include "engine/tween/Tween.h"

#include "TweenManager.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {

using detail::FromMode;
using detail::TweenManager;
using detail::TweenNode;
using detail::ValueKind;

namespace {

// The tween's record if it is a value tween whose start is still to be read; otherwise logs why not.
TweenNode* Unstarted(detail::TweenId id, const char* what) {
    TweenManager* m = TweenManager::Find();
    TweenNode* n = m ? m->Resolve(id) : nullptr;
    // A stale handle or a sequence is passed over without a message; the warning is for a tween
    // that has started.
    if (!n || n->isSequence) {
        return nullptr;
    }
    if (n->started) {
        Log::Warning(Format("[Tween::{0}] ignored: the tween has already started", what));
        return nullptr;
    }
    return n;
}

void SetFromValue(detail::TweenId id, ValueKind kind, Vec4 value) {
    TweenNode* n = Unstarted(id, "From");
    if (!n) {
        return;
    }
    bool scalars = (n->kind == ValueKind::Float || n->kind == ValueKind::Int) &&
                   (kind == ValueKind::Float || kind == ValueKind::Int); // From(0) on a float tween is fine
    // Other kinds are not converted: a Vec2 given to a Vec3 tween would silently set z to 0, so it
    // is refused and the tween keeps its previous start mode.
    if (n->kind != kind && !scalars) {
        Log::Error("[Tween::From] the value's type is not the tween's own");
        return;
    }
    n->from = value;
    n->fromMode = FromMode::Value;
}

} // namespace

Tween& Tween::SetRelative(bool relative) {
    if (TweenNode* n = Unstarted(m_id, "SetRelative")) {
        n->relative = relative;
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenNode* n = Unstarted(m_id, "SetSpeedBased")) {
        n->speedBased = speedBased;
    }
    return *this;
}

Tween& Tween::From() {
    if (TweenNode* n = Unstarted(m_id, "From")) {
        if (n->kind == ValueKind::Path || n->kind == ValueKind::None) {
            Log::Error("[Tween::From] a path or a delayed call has no end value to start from");
        } else {
            // Just marks the direction. Startup later makes the end value the start and the
            // property's current value the end.
            n->fromMode = FromMode::Reversed;
        }
    }
    return *this;
}

Tween& Tween::From(float value) {
    SetFromValue(m_id, ValueKind::Float, {value, 0, 0, 0});
    return *this;
}

Tween& Tween::From(int value) {
    // Values travel as floats, which hold integers exactly up to 2^24.
    SetFromValue(m_id, ValueKind::Int, {static_cast<float>(value), 0, 0, 0});
    return *this;
}

Tween& Tween::From(Vec2 value) {
    SetFromValue(m_id, ValueKind::Vec2, {value.x, value.y, 0, 0});
    return *this;
}

Tween& Tween::From(Vec3 value) {
    SetFromValue(m_id, ValueKind::Vec3, {value.x, value.y, value.z, 0});
    return *this;
}

Tween& Tween::From(Color value) {
    SetFromValue(m_id, ValueKind::Color, {value.r, value.g, value.b, value.a});
    return *this;
}

} // namespace engine
