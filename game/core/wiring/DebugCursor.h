#pragma once
// The animated mouse cursor of screen recordings, in debug builds only (QM_DEBUG_TOOLS): a cursor object
// that follows the mouse and tells its parts when the button goes down and up; each part plays a list of
// moves, turns and scalings of its pieces. The debug panel's "Animated cursor" switch puts one on the
// screen (the view "prefabs/Debug/AnimatedCursor").
#if QM_DEBUG_TOOLS
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class FieldVisitor;
class RectTransform;
} // namespace engine

enum class CursorStates { Idle = 0, Down = 1, Up = 2 /* never asked for */ };

class IAnimatedCursorPart {
public:
    virtual ~IAnimatedCursorPart() = default;
    virtual void SetState(CursorStates need) = 0;
};

// Nothing for the state it is in already; Down and Idle play their animation.
class AnimatedCursorPartAbstract : public engine::Component, public IAnimatedCursorPart {
public:
    void SetState(CursorStates need) override;
    CursorStates CurState() const { return mCurState; }

protected:
    virtual void StateIdle() = 0;
    virtual void StateDown() = 0;

private:
    CursorStates mCurState = CursorStates::Idle;
};

class AnimatedCursor_CustomPart0 : public AnimatedCursorPartAbstract {
public:
    struct StateData {
        engine::Handle<engine::RectTransform> ObjectRT;
        engine::Vec3 AnchoredPos; // its depth is not used
        float Rotation = 0;       // local degrees
        float Scale = 1;
        float AnimDur = 0;
        void VisitFields(engine::FieldVisitor& v);
    };

    std::vector<StateData> StateDataIdle;
    std::vector<StateData> StateDataDown;

    // The running animation's length (tests): as long as its longest entry, since all start together.
    float RunningDuration() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void StateIdle() override { Play(StateDataIdle); }
    void StateDown() override { Play(StateDataDown); }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Play(const std::vector<StateData>& list);
    engine::Sequence mSeq;
};

// Follows the mouse (the engine's pointer) on its canvas; a press this frame puts every part Down, a release
// puts them Idle.
class AnimatedCursor : public engine::Component {
public:
    const std::vector<IAnimatedCursorPart*>& Parts() const { return mAnimatedParts; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::RectTransform* mRt = nullptr;
    std::vector<IAnimatedCursorPart*> mAnimatedParts;
};

void RegisterDebugCursorComponents();
#endif
