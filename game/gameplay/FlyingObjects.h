#pragma once
// Flies reward objects (stars, coins, energy...) from one point of the screen to another along a curved path,
// optionally scaling and spinning them, and removes them at the end. FlyingObjectsEmitter, placed once in a
// scene, makes the objects from its view templates (one per ThrowObjectType, in the enumeration's order)
// under itself; FlyingObject flies one existing object. Every created object starts at local scale 1.3
// (SCALE_MULTIPLIER), and start and final scales are multiplied by it. `speed` is a flight's duration in
// seconds.
//
// The path bends through W = (M + C) / 2, halfway between the middle M of the flight S -> E and a bend point
// C = M + k R(S - M), R turning by about 116.62 degrees one way (C+) or the other (C-).
//
// Template fields: FlyingObjectsEmitter "templates" (view template resources in ThrowObjectType order).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
}

namespace quillmoor::gameplay {

enum class ThrowObjectType : int {
    Star = 0,
    Exp = 1,
    MoneySilver = 2,
    MoneyGold = 3,
    Flash = 4,
    Energy = 5,
    KarmaBad = 6,
    KarmaNeutral = 7,
    KarmaGood = 8
};

// The two bend points of a flight and the path's middle waypoint.
struct FlightBend {
    static engine::Vec2 Plus(engine::Vec2 s, engine::Vec2 e, float k);
    static engine::Vec2 Minus(engine::Vec2 s, engine::Vec2 e, float k);
    static engine::Vec2 Waypoint(engine::Vec2 s, engine::Vec2 e, engine::Vec2 bend);
    // Whether a flight S -> E tries C+ first (FlyingObject::ThrowGO's table).
    static bool PrefersPlus(float dx, float dy, bool revertMiddlePoint);
    // The emitter's choice, without a view test: C- when dx < 0 and dy is not 0.
    static bool EmitterUsesPlus(float dx, float dy);
};

class FlyingObject final : public engine::Component {
public:
    void ThrowGO(engine::Vec3 endPos, float endScale, float speed, engine::Ease easeType, float offsetPower,
                 bool needRotate, bool revertMiddlePoint, std::function<void()> onEndThrow);
    void Kill();
    // The point lies in the main camera's view (viewport coordinates 0 to 1, bounds included).
    static bool checkPointsInCamera(float x, float y);
    bool IsFlying() const { return mSeq.IsActive(); }
    // The middle waypoint of the running or last flight.
    engine::Vec2 Waypoint() const { return mWaypoint; }

protected:
    void OnDisable() override { Kill(); }
    void OnDestroy() override { Kill(); }

private:
    engine::Sequence mSeq;
    engine::Vec2 mWaypoint;
};

class FlyingObjectsEmitter final : public engine::Component {
public:
    static constexpr float SCALE_MULTIPLIER = 1.3f;
    static constexpr int kMaxLimitedAmount = 5;

    // [Template fields]
    std::vector<std::string> templates;
    engine::GameObject* container = nullptr;

    static FlyingObjectsEmitter* instance();

    // Several copies of a template (or of `externalObj`, destroyed at once) one after another.
    static void Throw(int amount, ThrowObjectType type, engine::Vec2 startPos, engine::Vec2 endPos,
                      float speed, engine::Ease easeType, std::function<void()> onEndThrow,
                      engine::GameObject* externalObj = nullptr, float startScale = 1, float finalScale = -1,
                      std::function<void()> onSingleThrowEnded = {},
                      std::function<void()> onSingleThrowStarted = {}, bool unlimitedAmount = false);
    static void ThrowGO(engine::GameObject* sourceGO, engine::Vec3 endPos, float endScale, float speed,
                        engine::Ease easeType, std::function<void()> onEndThrow);
    static void ThrowGO(engine::GameObject* sourceGO, engine::Vec3 endPos, float endScale, float speed,
                        engine::Ease easeType, bool revertMiddlePoint, std::function<void()> onEndThrow);
    static void ThrowGO(engine::GameObject* sourceGO, engine::Vec3 endPos, float endScale, float speed,
                        engine::Ease easeType, float offsetPower, bool needRotate, bool revertMiddlePoint,
                        std::function<void()> onEndThrow);
    static void ThrowStarLinear(engine::Vec2 startPos, engine::Vec2 endPos, float speed,
                                std::function<void()> onEndThrow);

    // How many objects a throw of `amount` flies.
    static int ThrowCount(int amount, bool unlimitedAmount);
    // Objects of throws still in flight (tests).
    int FlyingCount() const { return static_cast<int>(mFlying.size()); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* MakeCopy(ThrowObjectType type, engine::GameObject* externalObj);
    std::vector<engine::Handle<engine::GameObject>> mFlying;
    std::vector<engine::Sequence> mSequences;
};

} // namespace quillmoor::gameplay
