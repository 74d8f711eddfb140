#pragma once
// Small components that screen authors put on buttons: the press animation (ButtonAnim) and a group that
// mirrors it on linked buttons, click and pointer-down relays, the UI click sound, the offline warning on
// buttons that need the network, a restart button that shows itself after a delay, and the two-button on/off
// toggle ToggleBtn of the settings and the tabs. They act through pointer events or are bound in templates.
//
// Index: [ButtonAnim] [ButtonAnimLinkedGroup] [Relays] [SoundClickOnBtn] [NoInternetBtnHelper]
//        [OnFailRestartBtn] [ToggleBtn]
#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
class CanvasGroup;
class FieldVisitor;
class RectTransform;
} // namespace engine

namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::ui {

// [ButtonAnim] Scales the button (or targetTransform) to pointerDownSizeScale of its rest scale while it
// is pressed, in 0.05 s each way, only while the button's own interactable flag is set.
class ButtonAnim : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    static constexpr float kAnimSeconds = 0.05f;

    float pointerDownSizeScale = 0.9f;
    engine::Handle<engine::GameObject> targetTransform; // what is scaled; the own object when unset

    engine::Event<ButtonAnim*> OnAnimateDownStartEvent;
    engine::Event<ButtonAnim*> OnAnimateUpStartEvent;

    // The animations without the events (the linked group uses them).
    void AnimateDown();
    void AnimateUp();
    engine::Transform& NeedTr() const;
    engine::Vec3 RestScale() const { return mDefScale; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanAnimate() const;
    void AnimateTo(float factor);
    void StopAnim();

    engine::Vec3 mDefScale{1, 1, 1};
    bool mIsInited = false;
    engine::Handle<engine::Button> targetBtn;
    engine::Tween seq;
};

// [ButtonAnimLinkedGroup] Pressing one of the linked buttons presses them all; only the pressed one raises
// its events.
class ButtonAnimLinkedGroup : public engine::Component {
public:
    std::vector<engine::Handle<ButtonAnim>> m_LinkedAnims;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnDown(ButtonAnim* pressed);
    void OnUp(ButtonAnim* released);
};

// [Relays]
// Raised on every click on its object, whether or not a button there is interactable.
class ButtonHandleClick : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Event<> OnClickEvent;
    void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Raised on every press on its object.
class PointerDownElement : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Event<> OnDownEvent;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

// [SoundClickOnBtn] The UI click sound on every click.
class SoundClickOnBtn : public engine::Component,
                        public engine::IPointerClickHandler,
                        public engine::IPointerDownHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

// [NoInternetBtnHelper] A press while the last connectivity check failed shows the offline warning; the
// button's own click goes on as usual.
class NoInternetBtnHelper : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr const char* kWarningKey = "key_no_internet_panel";
    void OnPointerDown(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Button> m_btn;
};

// [OnFailRestartBtn] ShowWithDelay: hidden and locked at once; after 2 s it fades in while it slides up to
// showPosY (0.5 s) and becomes interactable.
class OnFailRestartBtn : public engine::Component {
public:
    static constexpr float kDelaySeconds = 2;
    static constexpr float kShowSeconds = 0.5f;

    float showPosY = 0;
    float hidePosY = 0;

    void ShowWithDelay();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine ShowLater(engine::Handle<OnFailRestartBtn> self);

    engine::Handle<engine::Button> mBtn;
    engine::Handle<engine::CanvasGroup> mCG;
    engine::Handle<engine::RectTransform> mRT;
    engine::Sequence mSeq;
};

// [ToggleBtn] Two buttons: OnBtn is shown while on (a click switches off), OffBtn while off (a click
// switches on). A change plays the new state's sequences and switches the buttons when they have all
// completed (at once when the list is empty). The same state set twice in a row changes nothing visible.
class ToggleBtn : public engine::Component {
public:
    enum class States { None = 0, On = 1, Off = 2 };

    // [Template fields]
    bool m_DontDisableOffBtn = false; // OffBtn stays shown while on
    engine::Handle<engine::Button> OnBtn;
    engine::Handle<engine::Button> OffBtn;
    bool m_IgnoreOffClick = false; // the player cannot switch it off (radio groups)
    std::vector<engine::Handle<modules::tweens::SequenceTween>> m_OnSeqs;
    std::vector<engine::Handle<modules::tweens::SequenceTween>> m_OffSeqs;

    engine::Event<bool> OnValueChangedEvent; // the new state, after a click or SetToggleOn
    engine::Event<ToggleBtn*> OnToggleEvent; // switched on by a click or SetToggleOn

    bool IsOn() const { return m_isOn; }
    // Records the state like a change, without visuals or events.
    void SetIsOn(bool on);
    // Sets the state and updates the visuals, without events.
    void SetValue(bool on);
    // Switches on, updates the visuals, raises OnValueChangedEvent(true) then OnToggleEvent.
    void SetToggleOn();
    // Freezes the visuals and locks both buttons (d true), or frees them.
    void Deactivate(bool d);
    engine::Vec3 WorldPos() const;
    States LastState() const { return m_lastState; }
    States CurState() const { return m_curState; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnOnBtnClick();
    void OnOffBtnClick();
    void ChangeState(bool on);
    void UpdateVisuals();
    void ApplyButtonVisibility();

    bool m_isOn = false;
    States m_lastState = States::None;
    States m_curState = States::None;
    bool mIsDeactivated = false;
};

} // namespace quillmoor::ui
