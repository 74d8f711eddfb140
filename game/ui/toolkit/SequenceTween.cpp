/*
 * Turns an authored list of steps into one engine sequence and plays it. A play first walks the
 * list backwards and writes the From values into the targets, follow-up sequences included; it
 * then walks the list forwards and builds tweens that are given only the To values, so the reset
 * has to come first. One handle holds the running sequence and is killed and emptied before each
 * replay and when the component is disabled or destroyed. Animation steps whose target or
 * component cannot be found are logged and left out, while the rest still play.
 */
#include "ui/toolkit/SequenceTween.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/toolkit/ExtensionMethods.h"
#include "ui/toolkit/TweenFields.h"

namespace quillmoor::modules::tweens {

namespace {

// The step's component of its kind, or null (logged: the authored data names a target without it).
template <class C> C* StepComponent(const TweenData& step) {
    // A missing target and a missing component both come back as null, so callers need a single
    // check. The reset and the build each look the component up, so a broken step is logged twice
    // per play.
    engine::GameObject* target = step.TargetObject.Get();
    C* c = target ? target->GetComponent<C>() : nullptr;
    if (!c) {
        engine::Log::Warning(
            "[SequenceTween] the step '" + step.Description + "' has " +
            (target ? "no component of its kind on " + target->Name() : std::string("no target")));
    }
    return c;
}

// For the kinds that move, turn or scale: the transform comes from the object itself, so a missing
// target is the one failure to report.
engine::Transform* StepTransform(const TweenData& step) {
    engine::GameObject* target = step.TargetObject.Get();
    if (!target) {
        engine::Log::Warning("[SequenceTween] the step '" + step.Description + "' has no target");
        return nullptr;
    }
    return &target->GetTransform();
}

} // namespace

// [Steps]

void TweenValuesColor::VisitFields(engine::FieldVisitor& v) {
    // The quoted names are the keys used in the template, here and in the records below. Renaming
    // one cuts off data already authored under the old name.
    v.Field("From", From);
    v.Field("To", To);
}
void TweenValuesFloat::VisitFields(engine::FieldVisitor& v) {
    v.Field("From", From);
    v.Field("To", To);
}
void TweenValuesInt::VisitFields(engine::FieldVisitor& v) {
    v.Field("From", From);
    v.Field("To", To);
}
void TweenValuesVector2::VisitFields(engine::FieldVisitor& v) {
    v.Field("From", From);
    v.Field("To", To);
}
void TweenValuesVector3::VisitFields(engine::FieldVisitor& v) {
    v.Field("From", From);
    v.Field("To", To);
}

void TweenData::VisitFields(engine::FieldVisitor& v) {
    // All value records are visited whatever the TweenType is; the type decides later which one is
    // read. Scale takes its numbers from ValuesFloat, for example, and ScaleVector3 from
    // ValuesVector3.
    v.Field("Description", Description);
    v.EnumField("AppendType", AppendType,
                {{"Append", TweenAppendTypes::Append},
                 {"Join", TweenAppendTypes::Join},
                 {"AppendInterval", TweenAppendTypes::AppendInterval},
                 {"ActivateObject", TweenAppendTypes::ActivateObject}});
    // A new kind needs a name here, a case in BuildTween and a case in ResetStep. Without the
    // build case the step is dropped from the sequence with no log line.
    v.EnumField("TweenType", TweenType,
                {{"AnchoredPosition", TweenTypes::AnchoredPosition},
                 {"LocalPosition", TweenTypes::LocalPosition},
                 {"WorldPosition", TweenTypes::WorldPosition},
                 {"Scale", TweenTypes::Scale},
                 {"Rotation", TweenTypes::Rotation},
                 {"CanvasGroupAlpha", TweenTypes::CanvasGroupAlpha},
                 {"ImageAlpha", TweenTypes::ImageAlpha},
                 {"ImageColor", TweenTypes::ImageColor},
                 {"ScaleVector3", TweenTypes::ScaleVector3},
                 {"TextAlpha", TweenTypes::TextAlpha},
                 {"ImageFill", TweenTypes::ImageFill}});
    v.Field("TargetObject", TargetObject);
    v.Field("PlaySequencesOnComplete", PlaySequencesOnComplete);
    v.Field("Active", Active);
    v.Field("Duration", Duration);
    v.Field("Delay", Delay);
    v.Field("Easing", Easing);
    v.Field("ValuesColor", ValuesColor);
    v.Field("ValuesFloat", ValuesFloat);
    v.Field("ValuesInt", ValuesInt);
    v.Field("ValuesVector2", ValuesVector2);
    v.Field("ValuesVector3", ValuesVector3);
    v.Field("IsFoldOutInEditor", IsFoldOutInEditor);
}

// [Template fields]

void SequenceTween::VisitFields(engine::FieldVisitor& v) {
    // Only settings are visited; the running sequence and the reset guard are runtime state and
    // stay out of the template.
    v.EnumField("m_StartType", m_StartType,
                {{"OnCreate", StartTypes::OnCreate},
                 {"OnFirstFrame", StartTypes::OnFirstFrame},
                 {"OnActivate", StartTypes::OnActivate},
                 {"Manual", StartTypes::Manual}});
    v.Field("m_LoopCount", m_LoopCount);
    v.EnumField("m_LoopType", m_LoopType,
                {{"Restart", engine::LoopType::Restart},
                 {"Yoyo", engine::LoopType::Yoyo},
                 {"Incremental", engine::LoopType::Incremental}});
    v.Field("m_Tweens", m_Tweens);
}

// [Playing]

void SequenceTween::PlaySequence(std::function<void()> complete) {
    // Has to run before any tween is built: it stops the previous run and writes the From values,
    // which the tweens themselves are never given.
    ResetValues();
    m_sequence = engine::Tweens::NewSequence();
    m_sequence.SetLink(this);
    for (const TweenData& step : m_Tweens) {
        // For example, an Append of 0.3 s, a Join of 0.3 s with Delay 0.1 and then an
        // ActivateObject: the joined tween runs from 0.1 to 0.4, so the activation fires at 0.4.
        switch (step.AppendType) {
        case TweenAppendTypes::Append:
        case TweenAppendTypes::Join: {
            bool built = false;
            engine::Tween tween = BuildTween(step, built);
            if (!built) {
                // Leaves the switch, not the loop. The step drops out together with its delay and
                // its follow-ups, and a Join after it lines up with the last step that did go in.
                break;
            }
            tween.SetEase(step.Easing);
            if (step.Delay > 0) {
                tween.SetDelay(step.Delay);
            }
            if (!step.PlaySequencesOnComplete.empty()) {
                // Copied into the callback, which runs after this loop is over and must not depend
                // on m_Tweens staying unchanged. The handles are resolved when the tween ends, so
                // a follow-up destroyed in the meantime is skipped.
                std::vector<engine::Handle<SequenceTween>> followUps = step.PlaySequencesOnComplete;
                tween.OnComplete([followUps] {
                    for (const engine::Handle<SequenceTween>& next : followUps) {
                        if (SequenceTween* seq = next.Get()) {
                            // The follow-up runs as a separate sequence on its own component, so
                            // the completion of this sequence does not wait for it.
                            seq->PlaySequence(nullptr);
                        }
                    }
                });
            }
            if (step.AppendType == TweenAppendTypes::Append) {
                m_sequence.Append(tween);
            } else {
                m_sequence.Join(tween);
            }
            break;
        }
        case TweenAppendTypes::AppendInterval:
            // Only Duration counts here; the Delay, Easing, target and follow-ups of an interval
            // step are not read.
            m_sequence.AppendInterval(step.Duration);
            break;
        case TweenAppendTypes::ActivateObject: {
            // The object may be gone when the timeline gets here, so the callback keeps a handle
            // and checks it on firing.
            engine::Handle<engine::GameObject> target = step.TargetObject;
            const bool active = step.Active;
            m_sequence.AppendCallback([target, active] {
                if (engine::GameObject* go = target.Get()) {
                    go->SetActive(active);
                }
            });
            break;
        }
        }
    }
    // Zero leaves the sequence at a single run. With kLoopForever the end is never reached, so
    // `complete` is never called.
    if (m_LoopCount != 0) {
        m_sequence.SetLoops(m_LoopCount, m_LoopType);
    }
    if (complete) {
        m_sequence.OnComplete(std::move(complete));
    }
}

// A case that finds its target returns at once and leaves `built` true; one that breaks out
// reaches the end, where it turns false. Only To is passed on, so a step animates from whatever
// value its property has. If step one scales 0 to 1 and step two has From 0.5 and To 2, the reset
// overwrites the 0.5 with 0 and step two is told just the 2.
engine::Tween SequenceTween::BuildTween(const TweenData& step, bool& built) {
    built = true;
    const float d = step.Duration;
    switch (step.TweenType) {
    case TweenTypes::AnchoredPosition:
        if (auto* rect = StepComponent<engine::RectTransform>(step)) {
            return engine::UiTweens::AnchorPos(*rect, step.ValuesVector2.To, d);
        }
        break;
    case TweenTypes::LocalPosition:
        if (engine::Transform* t = StepTransform(step)) {
            return engine::Tweens::LocalMove(*t, step.ValuesVector3.To, d);
        }
        break;
    case TweenTypes::WorldPosition:
        if (engine::Transform* t = StepTransform(step)) {
            return engine::Tweens::Move(*t, step.ValuesVector3.To, d);
        }
        break;
    case TweenTypes::Scale:
        if (engine::Transform* t = StepTransform(step)) {
            return engine::Tweens::Scale(*t, step.ValuesFloat.To, d);
        }
        break;
    case TweenTypes::Rotation:
        // By To degrees from wherever the object stands when the step starts (the plane turns about z only).
        if (engine::Transform* t = StepTransform(step)) {
            // ResetStep writes From.z as an absolute angle and To.z is added to it: From 30 with
            // To 90 ends at 120, not at 90.
            return engine::Tweens::LocalRotate(*t, step.ValuesVector3.To.z, d).SetRelative();
        }
        break;
    case TweenTypes::CanvasGroupAlpha:
        if (auto* group = StepComponent<engine::CanvasGroup>(step)) {
            return engine::UiTweens::Fade(*group, step.ValuesFloat.To, d);
        }
        break;
    case TweenTypes::ImageAlpha:
        if (auto* image = StepComponent<engine::Image>(step)) {
            return engine::UiTweens::Fade(*image, step.ValuesFloat.To, d);
        }
        break;
    case TweenTypes::ImageColor:
        if (auto* image = StepComponent<engine::Image>(step)) {
            return engine::UiTweens::ColorTo(*image, step.ValuesColor.To, d);
        }
        break;
    case TweenTypes::ScaleVector3:
        if (engine::Transform* t = StepTransform(step)) {
            return engine::Tweens::Scale(*t, step.ValuesVector3.To, d);
        }
        break;
    case TweenTypes::TextAlpha:
        if (auto* text = StepComponent<engine::Text>(step)) {
            return engine::UiTweens::Fade(*text, step.ValuesFloat.To, d);
        }
        break;
    case TweenTypes::ImageFill:
        if (auto* image = StepComponent<engine::Image>(step)) {
            return engine::UiTweens::FillAmount(*image, step.ValuesFloat.To, d);
        }
        break;
    }
    built = false; // a kind outside the table animates nothing
    return {};
}

void SequenceTween::ResetValues() {
    KillSeq();
    // If A has B as a follow-up and B has A, resetting A reaches B, which calls back into A. That
    // inner call returns here, and the outer one finishes the list.
    if (m_resetting) {
        return;
    }
    m_resetting = true;
    // Last to first: where several steps touch one property, the first step's From is what remains.
    for (auto it = m_Tweens.rbegin(); it != m_Tweens.rend(); ++it) {
        // Two Scale steps on one object, 0 to 1 and then 1 to 0.8, write 1 first and 0 second, so
        // the object waits at 0.
        ResetStep(*it);
    }
    m_resetting = false;
}

// Puts the step's target into the state it has before the step runs. Each kind must write the same
// property that BuildTween animates, or the tween would start from a leftover value.
void SequenceTween::ResetStep(const TweenData& step) {
    switch (step.AppendType) {
    case TweenAppendTypes::AppendInterval:
        return;
    case TweenAppendTypes::ActivateObject:
        if (engine::GameObject* go = step.TargetObject.Get()) {
            // The opposite of what the step will set, so that the activation makes a change. If
            // one step shows an object and a later one hides it, the backward walk writes true for
            // the hiding step and then false for the showing one: the object starts hidden.
            go->SetActive(!step.Active);
        }
        return;
    case TweenAppendTypes::Append:
    case TweenAppendTypes::Join:
        break;
    }
    // Follow-ups are reset along with this step, so their targets already wait at their starting
    // values while this sequence runs, and a follow-up still running is stopped. They come before
    // the step's own write, so the step's From wins where both touch one property.
    for (const engine::Handle<SequenceTween>& next : step.PlaySequencesOnComplete) {
        if (SequenceTween* seq = next.Get()) {
            seq->ResetValues();
        }
    }
    switch (step.TweenType) {
    case TweenTypes::AnchoredPosition:
        if (auto* rect = StepComponent<engine::RectTransform>(step)) {
            rect->SetAnchoredPosition(step.ValuesVector2.From);
        }
        break;
    case TweenTypes::LocalPosition:
        if (engine::Transform* t = StepTransform(step)) {
            t->SetLocalPosition(step.ValuesVector3.From);
        }
        break;
    case TweenTypes::WorldPosition:
        if (engine::Transform* t = StepTransform(step)) {
            t->SetPosition(step.ValuesVector3.From);
        }
        break;
    case TweenTypes::Scale:
        if (engine::Transform* t = StepTransform(step)) {
            const float s = step.ValuesFloat.From;
            t->SetLocalScale({s, s, s});
        }
        break;
    case TweenTypes::Rotation:
        if (engine::Transform* t = StepTransform(step)) {
            t->SetRotationZ(step.ValuesVector3.From.z);
        }
        break;
    case TweenTypes::CanvasGroupAlpha:
        if (auto* group = StepComponent<engine::CanvasGroup>(step)) {
            group->SetAlpha(step.ValuesFloat.From);
        }
        break;
    case TweenTypes::ImageAlpha:
        if (auto* image = StepComponent<engine::Image>(step)) {
            ExtensionMethods::SetAlpha(*image, step.ValuesFloat.From);
        }
        break;
    case TweenTypes::ImageColor:
        if (auto* image = StepComponent<engine::Image>(step)) {
            image->SetColor(step.ValuesColor.From);
        }
        break;
    case TweenTypes::ScaleVector3:
        if (engine::Transform* t = StepTransform(step)) {
            t->SetLocalScale(step.ValuesVector3.From);
        }
        break;
    case TweenTypes::TextAlpha:
        if (auto* text = StepComponent<engine::Text>(step)) {
            ExtensionMethods::SetAlpha(*text, step.ValuesFloat.From);
        }
        break;
    case TweenTypes::ImageFill:
        if (auto* image = StepComponent<engine::Image>(step)) {
            image->SetFillAmount(step.ValuesFloat.From);
        }
        break;
    }
}

// No separate flag is kept; the answer comes from the handle that PlaySequence fills and KillSeq
// empties. Follow-ups are not counted, since they run on their own components.
bool SequenceTween::IsPlaying() const {
    return m_sequence.IsActive();
}

// Also called on an empty handle: before the first play, and when the object is destroyed after
// being disabled.
void SequenceTween::KillSeq() {
    m_sequence.Kill();
    m_sequence = {};
}

// [Life cycle]

void SequenceTween::Awake() {
    // Each start hook compares against its own start type, so at most one of them starts the list
    // by itself, and with Manual none does.
    if (m_StartType == StartTypes::OnCreate) {
        PlaySequence(nullptr);
    }
}

void SequenceTween::Start() {
    if (m_StartType == StartTypes::OnFirstFrame) {
        PlaySequence(nullptr);
    }
}

// Plays from the beginning at each activation. The other start types do not resume here: once
// disabling has stopped them, they stay stopped until something calls PlaySequence.
void SequenceTween::OnEnable() {
    if (m_StartType == StartTypes::OnActivate) {
        PlaySequence(nullptr);
    }
}

// The targets keep the values they had reached; the From values return with the next ResetValues
// or PlaySequence.
void SequenceTween::OnDisable() {
    KillSeq();
}

void SequenceTween::OnDestroy() {
    KillSeq();
}

} // namespace quillmoor::modules::tweens
