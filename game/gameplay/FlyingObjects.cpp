/*
 * Computes curved flight paths and runs them as tween sequences, either for one existing object or
 * for a staggered group of copies. FlightBend supplies the geometry to both. FlyingObject picks
 * its bend by testing the camera view, while the emitter's Throw picks by direction alone and
 * builds one sequence holding every copy's flight. The static throws find the emitter through
 * s_instance, which Awake sets, and a throw that cannot find its emitter or source object still
 * calls onEndThrow, at once. Callbacks hold handles, since objects may be destroyed while a flight
 * is running.
 */
#include "gameplay/FlyingObjects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace quillmoor::gameplay {

namespace {

// Cosine and sine of one angle. Their squares add up to 1, so the rotation keeps the length of S -
// M and only k changes how far the bend point lies from the middle.
constexpr float kCos = -0.44807363f;
constexpr float kSin = 0.89399666f;
constexpr int kPathResolution = 5;
constexpr float kStartScaleSeconds = 0.25f;
constexpr float kStagger = 0.1f;

engine::Handle<FlyingObjectsEmitter> s_instance;

engine::Vec2 Mid(engine::Vec2 s, engine::Vec2 e) {
    return {(s.x + e.x) / 2, (s.y + e.y) / 2};
}

} // namespace

// [FlightBend]

engine::Vec2 FlightBend::Plus(engine::Vec2 s, engine::Vec2 e, float k) {
    // From (0,0) to (2,0) with k = 1, m is (1,0) and u is (-1,0), so the result is about (1.448,
    // -0.894). Minus gives the mirror point across the flight line, (1.448, 0.894).
    const engine::Vec2 m = Mid(s, e);
    const engine::Vec2 u{s.x - m.x, s.y - m.y};
    return {m.x + k * (kCos * u.x - kSin * u.y), m.y + k * (kSin * u.x + kCos * u.y)};
}

engine::Vec2 FlightBend::Minus(engine::Vec2 s, engine::Vec2 e, float k) {
    const engine::Vec2 m = Mid(s, e);
    const engine::Vec2 u{s.x - m.x, s.y - m.y};
    return {m.x + k * (kCos * u.x + kSin * u.y), m.y + k * (-kSin * u.x + kCos * u.y)};
}

engine::Vec2 FlightBend::Waypoint(engine::Vec2 s, engine::Vec2 e, engine::Vec2 bend) {
    // Halving the way to the bend point softens the curve: for (0,0) to (2,0) and the bend (1.448,
    // -0.894) the path passes through about (1.224, -0.447).
    return Mid(Mid(s, e), bend);
}

// revertMiddlePoint matters only when dy > 0 and dx is not 0: (3,2) gives plus normally and minus
// when reverted, (-3,2) the opposite. Other flights ignore it: dx < 0 with dy < 0 takes minus, and
// the rest take plus.
bool FlightBend::PrefersPlus(float dx, float dy, bool revertMiddlePoint) {
    if (dx > 0) {
        return dy > 0 ? !revertMiddlePoint : true;
    }
    if (dx == 0) {
        return true;
    }
    if (dy == 0) {
        return true;
    }
    if (dy < 0) {
        return false;
    }
    return revertMiddlePoint; // dx < 0, dy > 0
}

// Gives the same answer as PrefersPlus with revertMiddlePoint false, in every direction.
bool FlightBend::EmitterUsesPlus(float dx, float dy) {
    return !(dx < 0 && dy != 0);
}

// [FlyingObject]

bool FlyingObject::checkPointsInCamera(float x, float y) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) {
        return false;
    }
    const engine::Vec3 v = cam->WorldToViewportPoint({x, y, 0});
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void FlyingObject::Kill() {
    mSeq.Kill();
}

void FlyingObject::ThrowGO(engine::Vec3 endPos, float endScale, float speed, engine::Ease easeType,
                           float offsetPower, bool needRotate, bool revertMiddlePoint,
                           std::function<void()> onEndThrow) {
    // Ends this component's earlier flight, so two sequences never move the same transform from
    // here.
    Kill();
    const engine::Vec3 start = GetTransform().Position();
    const engine::Vec2 s{start.x, start.y}, e{endPos.x, endPos.y};
    const float dx = e.x - s.x, dy = e.y - s.y;
    const bool plusFirst = FlightBend::PrefersPlus(dx, dy, revertMiddlePoint);
    const engine::Vec2 first =
        plusFirst ? FlightBend::Plus(s, e, offsetPower) : FlightBend::Minus(s, e, offsetPower);
    const engine::Vec2 other =
        plusFirst ? FlightBend::Minus(s, e, offsetPower) : FlightBend::Plus(s, e, offsetPower);
    // The test is made on the bend point, not on the waypoint the path really passes through. Only
    // the first choice is tested; if it is out of view, the other is taken even if that is out of
    // view too.
    const engine::Vec2 bend = checkPointsInCamera(first.x, first.y) ? first : other;
    mWaypoint = FlightBend::Waypoint(s, e, bend);
    engine::Transform& tr = GetTransform();
    mSeq = engine::Tweens::NewSequence();
    mSeq.SetLink(GetGameObject());
    // The waypoint keeps the starting z, so any change of depth happens on the second leg. The
    // scale and the spin are joined to the path and last equally long.
    mSeq.Append(engine::Tweens::MovePath(tr, {{mWaypoint.x, mWaypoint.y, start.z}, endPos}, speed,
                                         engine::PathSpace::World, kPathResolution)
                    .SetEase(easeType));
    mSeq.Join(engine::Tweens::Scale(tr, endScale, speed).SetEase(easeType));
    if (needRotate) {
        // 720 degrees is two full turns, so the object lands at the rotation it started with.
        mSeq.Join(engine::Tweens::LocalRotate(tr, tr.LocalRotationZ() + 720.0f, speed));
    }
    engine::Handle<FlyingObject> self(this);
    // onEndThrow runs first and may itself destroy the object, hence the handle lookup afterwards.
    // What is destroyed is this component, as ThrowGO on the emitter adds a new one for each
    // flight.
    mSeq.OnComplete([self, onEndThrow] {
        if (onEndThrow) {
            onEndThrow();
        }
        if (FlyingObject* fly = self.Get()) {
            engine::Object::Destroy(fly);
        }
    });
}

// [FlyingObjectsEmitter]

FlyingObjectsEmitter* FlyingObjectsEmitter::instance() {
    return s_instance.Get();
}

void FlyingObjectsEmitter::VisitFields(engine::FieldVisitor& v) {
    v.Field("templates", templates);
}

void FlyingObjectsEmitter::Awake() {
    s_instance = this;
    container = GetGameObject();
}

void FlyingObjectsEmitter::OnDestroy() {
    // The callbacks of running throws belong to this emitter's copies, so the sequences are
    // stopped with it.
    for (engine::Sequence& seq : mSequences) {
        seq.Kill();
    }
    // A later emitter may have replaced this one in Awake; its registration must stay.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

// Limited throws fly at most 5 objects: 5 gives 5 and 12 gives 5, but 12 with unlimitedAmount
// gives 12. A negative amount gives 0.
int FlyingObjectsEmitter::ThrowCount(int amount, bool unlimitedAmount) {
    const int n = amount < kMaxLimitedAmount + 1 || unlimitedAmount ? amount : kMaxLimitedAmount;
    return n < 0 ? 0 : n;
}

engine::GameObject* FlyingObjectsEmitter::MakeCopy(ThrowObjectType type, engine::GameObject* externalObj) {
    if (externalObj) {
        return engine::Templates::Instantiate(*externalObj, container);
    }
    const size_t index = static_cast<size_t>(type);
    // A type without a template yields null, which Throw skips and ThrowStarLinear treats as an
    // immediate end.
    if (index >= templates.size()) {
        return nullptr;
    }
    return engine::Templates::Instantiate(templates[index], container);
}

void FlyingObjectsEmitter::Throw(int amount, ThrowObjectType type, engine::Vec2 startPos, engine::Vec2 endPos,
                                 float speed, engine::Ease easeType, std::function<void()> onEndThrow,
                                 engine::GameObject* externalObj, float startScale, float finalScale,
                                 std::function<void()> onSingleThrowEnded,
                                 std::function<void()> onSingleThrowStarted, bool unlimitedAmount) {
    FlyingObjectsEmitter* self = instance();
    const int n = ThrowCount(amount, unlimitedAmount);
    // With no emitter nothing flies and the per-object callbacks are not called, but externalObj
    // is still destroyed: Throw takes ownership of it on either path.
    if (!self) {
        if (externalObj) {
            engine::Object::Destroy(externalObj);
        }
        if (onEndThrow) {
            onEndThrow();
        }
        return;
    }
    std::vector<engine::Handle<engine::GameObject>> objects;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = self->MakeCopy(type, externalObj);
        if (!copy) {
            continue;
        }
        copy->GetTransform().SetLocalScale({SCALE_MULTIPLIER, SCALE_MULTIPLIER, SCALE_MULTIPLIER});
        copy->GetTransform().SetPosition({startPos.x, startPos.y, 0});
        // Copies wait hidden at the start point until their own turn in the sequence.
        copy->SetActive(false);
        objects.emplace_back(copy);
    }
    // Only after the loop, since every copy is instantiated from this object.
    if (externalObj) {
        engine::Object::DestroyImmediate(externalObj);
    }
    const float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y;
    const engine::Vec2 bend = FlightBend::EmitterUsesPlus(dx, dy) ? FlightBend::Plus(startPos, endPos, 1)
                                                                  : FlightBend::Minus(startPos, endPos, 1);
    const engine::Vec2 w = FlightBend::Waypoint(startPos, endPos, bend);
    const std::vector<engine::Vec3> waypoints{{w.x, w.y, 0}, {endPos.x, endPos.y, 0}};

    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.SetLink(self->GetGameObject());
    float pathAt = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* go = objects[i].Get();
        engine::Transform& tr = go->GetTransform();
        // With a start scale, object 0 scales from 0 s and flies from 0.25 s, object 1 scales from
        // 0.35 s and flies from 0.45 s, object 2 from 0.55 s and 0.65 s. At start scale 1 there is
        // no scale-up, and flights begin at 0, 0.1 and 0.2 s.
        if (startScale != 1) {
            const float scaleAt = i == 0 ? 0 : pathAt + kStagger;
            pathAt = i == 0 ? kStartScaleSeconds : scaleAt + kStagger;
            seq.Insert(scaleAt, engine::Tweens::Scale(tr, SCALE_MULTIPLIER * startScale, kStartScaleSeconds));
        } else {
            pathAt = i == 0 ? 0 : pathAt + kStagger;
        }
        engine::Handle<engine::GameObject> handle(go);
        seq.InsertCallback(pathAt, [handle, onSingleThrowStarted] {
            if (engine::GameObject* g = handle.Get()) {
                g->SetActive(true);
            }
            if (onSingleThrowStarted) {
                onSingleThrowStarted();
            }
        });
        seq.Insert(pathAt,
                   engine::Tweens::MovePath(tr, waypoints, speed, engine::PathSpace::World, kPathResolution)
                       .SetEase(easeType));
        // The default of -1 means no scaling in flight. 0 shrinks the object to nothing, and 1
        // brings it to local scale 1.3.
        if (finalScale > -1) {
            seq.Insert(pathAt,
                       engine::Tweens::Scale(tr, SCALE_MULTIPLIER * finalScale, speed).SetEase(easeType));
        }
        // speed is a duration, so this is the landing time: a flight begun at 0.2 s with speed 0.8
        // lands at 1.0 s. The callback runs before the object is hidden; destruction waits for the
        // whole sequence.
        seq.InsertCallback(pathAt + speed, [handle, onSingleThrowEnded] {
            if (onSingleThrowEnded) {
                onSingleThrowEnded();
            }
            if (engine::GameObject* g = handle.Get()) {
                g->SetActive(false);
            }
        });
    }
    self->mFlying.insert(self->mFlying.end(), objects.begin(), objects.end());
    engine::Handle<FlyingObjectsEmitter> emitter(self);
    // Runs once the last object has landed. onEndThrow comes before the cleanup, so the copies are
    // hidden but not yet destroyed by this throw when it is called.
    seq.OnComplete([emitter, objects, onEndThrow] {
        if (onEndThrow) {
            onEndThrow();
        }
        for (const engine::Handle<engine::GameObject>& h : objects) {
            if (engine::GameObject* g = h.Get()) {
                engine::Object::Destroy(g);
            }
        }
        if (FlyingObjectsEmitter* e = emitter.Get()) {
            // mFlying is shared by overlapping throws, so only the handles of this throw are taken
            // out.
            std::erase_if(e->mFlying, [&objects](const engine::Handle<engine::GameObject>& h) {
                return std::find(objects.begin(), objects.end(), h) != objects.end();
            });
        }
    });
    self->mSequences.push_back(seq);
}

void FlyingObjectsEmitter::ThrowGO(engine::GameObject* sourceGO, engine::Vec3 endPos, float endScale,
                                   float speed, engine::Ease easeType, std::function<void()> onEndThrow) {
    ThrowGO(sourceGO, endPos, endScale, speed, easeType, false, std::move(onEndThrow));
}

void FlyingObjectsEmitter::ThrowGO(engine::GameObject* sourceGO, engine::Vec3 endPos, float endScale,
                                   float speed, engine::Ease easeType, bool revertMiddlePoint,
                                   std::function<void()> onEndThrow) {
    // The shorter overloads end here with full bend strength and no spin.
    ThrowGO(sourceGO, endPos, endScale, speed, easeType, 1.0f, false, revertMiddlePoint,
            std::move(onEndThrow));
}

void FlyingObjectsEmitter::ThrowGO(engine::GameObject* sourceGO, engine::Vec3 endPos, float endScale,
                                   float speed, engine::Ease easeType, float offsetPower, bool needRotate,
                                   bool revertMiddlePoint, std::function<void()> onEndThrow) {
    if (!sourceGO) {
        if (onEndThrow) {
            onEndThrow();
        }
        return;
    }
    // The source object itself flies, not a copy, so it is not placed under the emitter and keeps
    // its own scale at the start.
    sourceGO->AddComponent<FlyingObject>()->ThrowGO(endPos, endScale, speed, easeType, offsetPower,
                                                    needRotate, revertMiddlePoint, std::move(onEndThrow));
}

// A straight flight, accelerating towards the end. The star enters neither mFlying nor mSequences,
// so FlyingCount leaves it out, and its completion callback alone removes it.
void FlyingObjectsEmitter::ThrowStarLinear(engine::Vec2 startPos, engine::Vec2 endPos, float speed,
                                           std::function<void()> onEndThrow) {
    FlyingObjectsEmitter* self = instance();
    engine::GameObject* star = self ? self->MakeCopy(ThrowObjectType::Star, nullptr) : nullptr;
    if (!star) {
        if (onEndThrow) {
            onEndThrow();
        }
        return;
    }
    star->GetTransform().SetLocalScale({SCALE_MULTIPLIER, SCALE_MULTIPLIER, SCALE_MULTIPLIER});
    star->GetTransform().SetPosition({startPos.x, startPos.y, 0});
    engine::Handle<engine::GameObject> handle(star);
    engine::Tweens::Move(star->GetTransform(), {endPos.x, endPos.y, 0}, speed)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([handle, onEndThrow] {
            if (onEndThrow) {
                onEndThrow();
            }
            if (engine::GameObject* g = handle.Get()) {
                engine::Object::Destroy(g);
            }
        });
}

} // namespace quillmoor::gameplay
