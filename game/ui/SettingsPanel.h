#pragma once
// The compact settings of a screen: a settings button that spins when pressed and a panel that slides out
// from behind it with the sound, music and vibration switches, and slides back on the next press. It is a
// part of a screen template (the view "prefabs/SettingsPanel") and is driven only by its own button.
//
// Index: [SettingsBtn] [SettingsSlidePanel] [SettingsPanel] [SettingsDebugPanel]
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Button;
class FieldVisitor;
class RectTransform;
class Transform;
} // namespace engine

namespace quillmoor::ui {

class ToggleBtn;

// [SettingsBtn] The button that turns about the screen's normal as the panel moves.
class SettingsBtn : public engine::Component {
public:
    engine::Handle<engine::Button> btn;

    engine::Button* Btn() const;
    // Stops the running turn, resets the local rotation, then turns by `degree` over `dur` seconds (linear);
    // `complete` (may be empty) at the end. A stopped turn never completes.
    void RotateAnim(float dur, float degree, std::function<void()> complete);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence mSeq;
    engine::Transform* mTr = nullptr;
};

// [SettingsSlidePanel] The panel, between two anchored positions set in the template.
class SettingsSlidePanel : public engine::Component {
public:
    engine::Vec2 hidePos;
    engine::Vec2 showPos;

    void HideImmediate();
    void ShowAnim(float dur, std::function<void()> complete);
    void HideAnim(float dur, std::function<void()> complete);
    // Stops the running move, then moves the anchored position to `endPos` over `dur` seconds (linear).
    void MoveAnim(engine::Vec2 endPos, float dur, std::function<void()> complete);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::RectTransform* RT();
    engine::Sequence mSeq;
    engine::RectTransform* mRT = nullptr;
};

// [SettingsPanel]
class SettingsPanel : public engine::Component {
public:
    enum class States { Closed = 0, Opened = 1 };
    static constexpr float kDefaultSlideSeconds = 0.3f;

    // [Template fields]
    engine::Handle<SettingsBtn> settingsBtn;
    engine::Handle<SettingsSlidePanel> settingsSlidePanel;
    engine::Handle<ToggleBtn> soundsToggle;
    engine::Handle<ToggleBtn> musicToggle;
    engine::Handle<ToggleBtn> vibroToggle;
    float slideDur = kDefaultSlideSeconds; // the spin and the slide

    States CurrentState() const { return m_currentState; }
    // What a press of the settings button does.
    void OnSettingsBtnClick();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine Toggle(engine::Handle<SettingsPanel> self);
    void PrepareToggles();
    void Unsubscribe();
    void OnSoundsChanged(bool on);
    void OnMusicChanged(bool on);
    void OnVibroChanged(bool on);

    States m_currentState = States::Closed;
};

// [SettingsDebugPanel] Three buttons that do nothing.
class SettingsDebugPanel : public engine::Component {
public:
    engine::Handle<engine::Button> adDebugBtn;
    engine::Handle<engine::Button> bannerInterOffBtn;
    engine::Handle<engine::Button> disableUIBtn;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnAdDebugClick() {}
    void OnBannerInterOffClick() {}
    void OnDisableUIClick() {}
};

} // namespace quillmoor::ui
