#pragma once
// Progress bars: the engine's slider with a fill image. SliderFillImageControl2 is the percent bar of the
// preloader, the level cards and the progress panels: it writes "{0}%" into an optional text and switches
// the fill image's drawing mode below and above a small threshold, so that a nearly empty bar is a cropped
// picture rather than a squeezed 9-slice. SliderFillImageControl is the older variant that only switches the
// drawing mode. AnimatedProgressBar is a countdown started by a key press, blinking near its end.
//
// Index: [SliderFillImageControl2] [SliderFillImageControl] [AnimatedProgressBar]
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {
class FieldVisitor;
class Image;
class Slider;
class Text;
} // namespace engine

namespace quillmoor::ui {

// [SliderFillImageControl2]
class SliderFillImageControl2 : public engine::Component {
public:
    static constexpr float kFloatAnimSeconds = 0.25f;

    engine::Handle<engine::Text> sliderText; // optional, receives "{0}%"
    float value = 0.1f;                      // threshold on the slider's value (0..1)
    engine::ImageType typeLess = engine::ImageType::Filled;
    engine::ImageType typeGreater = engine::ImageType::Sliced;

    // A percentage (0..100) at once.
    void SetValue(int percent);
    // The same for a fraction of a percent; the text rounds halves to even (2.5 shows 2, 3.5 shows 4).
    void SetValue(float percent);
    // Animates to `percent` in `dur` seconds (in-out sine), then `complete` (may be empty). From a bar
    // between 0 and 100 a target of 0 runs up to 100 first, then shows 0. A running animation stops first,
    // without its completion.
    void SetValueAnim(int percent, float dur, std::function<void()> complete);
    // The same in 0.25 s for fractions, without a completion.
    void SetValueAnim(float percent);

    int CurPercent() const { return curPercent; }
    float CurPercentFloat() const { return curPercentFloat; }
    engine::Slider* slider();
    engine::Image* fillImage();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitSliderType(float v);
    void ApplySlider(float v);
    void StopAnim();

    engine::Handle<engine::Slider> _slider;
    engine::Handle<engine::Image> _fillImage;
    int curPercent = 0;
    int lastPercent = 0;
    float curPercentFloat = 0;
    float lastPercentFloat = 0;
    engine::Tween mSeq;
};

// [SliderFillImageControl] Every frame: below the threshold the fill becomes typeLess (whole) and above it
// typeGreater, each switch nudging the value down by 0.001 so that the slider lays the fill out again.
class SliderFillImageControl : public engine::Component {
public:
    float value = 0;
    engine::ImageType typeLess = engine::ImageType::Filled;
    engine::ImageType typeGreater = engine::ImageType::Sliced;
    engine::Handle<engine::Slider> slider;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::Image> fillImage;
};

// [AnimatedProgressBar] Once its key (and the optional second key) is held, the bar runs from full to empty
// in decreaseDurationInSecs; at warningValueInPercent (0..100; 0: never) the warning image blinks towards
// warningColor and back, 0.5 s each way, for ever.
class AnimatedProgressBar : public engine::Component {
public:
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::Image> warningImg;
    float decreaseDurationInSecs = 0;
    float warningValueInPercent = 20;
    engine::Color warningColor{1, 1, 1, 1};
    engine::KeyCode StartKeyCodeFirst = engine::KeyCode::None;
    engine::KeyCode StartKeyCodeSecond_Optional = engine::KeyCode::None;

    void StartBar();
    bool IsStarted() const { return mIsStarted; }
    bool IsWarning() const { return mNowWarning; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CheckWarning();
    void StopAll();

    engine::Tween mProgressSeq;
    engine::Sequence mWarningSeq;
    bool mIsStarted = false;
    bool mNowWarning = false;
    engine::Color mWarningImgDefColor{1, 1, 1, 1};
};

} // namespace quillmoor::ui
