#pragma once
// The demo scene's behaviour: the tap counter, the switch's knob and caption, the slider's percentage and
// the rows of the scroll view.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class Button;
class RectTransform;
class Slider;
class Text;
class Toggle;

class DemoUiController final : public Component {
public:
    static constexpr float kRowHeight = 104;
    static constexpr float kKnobOff = 45; // the knob's anchored x at either end of the switch
    static constexpr float kKnobOn = 135;
    static constexpr float kKnobSeconds = 0.15f;

    int Taps() const { return m_taps; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void Start() override;

private:
    void BuildRows();
    void OnTap();
    void OnToggle(bool on);
    void OnSlider(float value);

    Handle<Button> m_button;
    Handle<Text> m_counter;
    Handle<Toggle> m_toggle;
    Handle<RectTransform> m_knob;
    Handle<Text> m_toggleLabel;
    Handle<Slider> m_slider;
    Handle<Text> m_sliderValue;
    Handle<RectTransform> m_listContent;
    int m_rowCount = 0;
    int m_taps = 0;
    Tween m_knobTween;
};

} // namespace engine
