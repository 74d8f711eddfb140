#pragma once
// The designer-configured animation of the UI. A screen author puts it on an object and lists its steps in
// the view template (what to animate on which object, from which value to which, how long, with which ease
// and how the step joins the timeline); code only plays it, optionally with a completion, or puts its
// targets back to their starting values.
//
// Timeline (the engine sequence's rules): the sequence keeps its end E and the insert time L of the last
// step. Append starts a step at E + Delay, Join at L + Delay (a Delay of 0 or less adds none); an interval
// sets L = E and then moves E by its Duration; an activation fires at E and sets L = E. So a Join after an
// interval starts with the interval, and a Join after an activation starts at the activation.
//
// A stopped sequence never calls its completion: flows chained on it stop when the animated object is
// disabled or destroyed in mid-animation. Each play rebuilds the sequence from the step list.
//
// Template form of a step (every field optional):
//   { "Description": "pop", "AppendType": "Join", "TweenType": "Scale", "TargetObject": {"ref": "Icon"},
//     "Duration": 0.3, "Delay": 0.1, "Easing": "OutBack", "ValuesFloat": {"From": 0, "To": 1},
//     "PlaySequencesOnComplete": [{"ref": "Rays:SequenceTween"}], "Active": true }
//
// Index: [Types] [Steps] [Template fields] [Playing] [Life cycle]
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class FieldVisitor;
}

namespace quillmoor::modules::tweens {

class SequenceTween;

// [Types]
enum class StartTypes { OnCreate = 0, OnFirstFrame = 1, OnActivate = 2, Manual = 3 };
enum class TweenAppendTypes { Append = 0, Join = 1, AppendInterval = 2, ActivateObject = 3 };
enum class TweenTypes {
    AnchoredPosition = 0,
    LocalPosition = 1,
    WorldPosition = 2,
    Scale = 3,
    Rotation = 4,
    CanvasGroupAlpha = 5,
    ImageAlpha = 6,
    ImageColor = 7,
    ScaleVector3 = 8,
    TextAlpha = 9,
    ImageFill = 10,
};

// [Steps] The five From/To records.
struct TweenValuesColor {
    engine::Color From{1, 1, 1, 1};
    engine::Color To{1, 1, 1, 1};
    void VisitFields(engine::FieldVisitor& v);
};
struct TweenValuesFloat {
    float From = 0;
    float To = 0;
    void VisitFields(engine::FieldVisitor& v);
};
struct TweenValuesInt {
    int From = 0;
    int To = 0;
    void VisitFields(engine::FieldVisitor& v);
};
struct TweenValuesVector2 {
    engine::Vec2 From;
    engine::Vec2 To;
    void VisitFields(engine::FieldVisitor& v);
};
struct TweenValuesVector3 {
    engine::Vec3 From;
    engine::Vec3 To;
    void VisitFields(engine::FieldVisitor& v);
};

// One step. The component of its kind is looked up on TargetObject every time the step is reset or built.
struct TweenData {
    std::string Description; // the author's note
    TweenAppendTypes AppendType = TweenAppendTypes::Append;
    TweenTypes TweenType = TweenTypes::AnchoredPosition;
    engine::Handle<engine::GameObject> TargetObject;
    std::vector<engine::Handle<SequenceTween>> PlaySequencesOnComplete; // played when this step's tween ends
    bool Active = false; // the state an ActivateObject step sets
    float Duration = 0;  // seconds; the interval's length for AppendInterval
    float Delay = 0;     // used only when greater than 0
    engine::Ease Easing = engine::Ease::Linear;
    TweenValuesColor ValuesColor;
    TweenValuesFloat ValuesFloat;
    TweenValuesInt ValuesInt; // no step kind reads them
    TweenValuesVector2 ValuesVector2;
    TweenValuesVector3 ValuesVector3;
    bool IsFoldOutInEditor = false; // authoring state

    void VisitFields(engine::FieldVisitor& v);
};

class SequenceTween : public engine::Component {
public:
    static constexpr int kLoopForever = -1;

    // [Template fields]
    StartTypes m_StartType = StartTypes::Manual;
    int m_LoopCount = 0; // 0: plays once; otherwise the loop count (-1 forever) with m_LoopType
    engine::LoopType m_LoopType = engine::LoopType::Restart;
    std::vector<TweenData> m_Tweens;

    // [Playing]
    // Resets the targets and plays the steps from the start; `complete` (may be empty) once the whole
    // sequence, every loop, has completed. A sequence still running is stopped first without its completion.
    void PlaySequence(std::function<void()> complete = {});
    // Stops the running sequence without completing it and puts every target, the targets of follow-up
    // sequences included, into its starting state.
    void ResetValues();
    bool IsPlaying() const;
    const engine::Sequence& RunningSequence() const { return m_sequence; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // [Life cycle]
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillSeq();
    void ResetStep(const TweenData& step);
    engine::Tween BuildTween(const TweenData& step, bool& built);

    engine::Sequence m_sequence;
    bool m_resetting = false; // a follow-up list that leads back here is not walked twice
};

} // namespace quillmoor::modules::tweens
