/*
 * Draws a slider's fill differently on each side of a threshold, and runs a countdown bar that
 * blinks once it is low. One fill control is fed percentages, at once or through a tween, and sets
 * the slider's range and image type before its value; the other polls a slider each frame and
 * adjusts the image to what it finds. The countdown starts from a key or a call, and its own tween
 * updates check the warning level. Running tweens are stopped when their component is disabled or
 * destroyed.
 */
#include "ui/toolkit/SliderWidgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace quillmoor::ui {

namespace {
// Shared by both fill controls, so their templates accept the same type names.
void ImageTypeField(engine::FieldVisitor& v, const char* name, engine::ImageType& type) {
    v.EnumField(name, type,
                {{"Simple", engine::ImageType::Simple},
                 {"Sliced", engine::ImageType::Sliced},
                 {"Tiled", engine::ImageType::Tiled},
                 {"Filled", engine::ImageType::Filled}});
}
} // namespace

// [SliderFillImageControl2]

void SliderFillImageControl2::VisitFields(engine::FieldVisitor& v) {
    v.Field("sliderText", sliderText);
    v.Field("value", value);
    ImageTypeField(v, "typeLess", typeLess);
    ImageTypeField(v, "typeGreater", typeGreater);
}

// Looked up on first use rather than in Awake, so a value can be set before Awake has run. A
// failed lookup is tried again on the next call, and callers have to accept null.
engine::Slider* SliderFillImageControl2::slider() {
    if (!_slider) {
        _slider = GetComponent<engine::Slider>();
    }
    return _slider.Get();
}

engine::Image* SliderFillImageControl2::fillImage() {
    if (!_fillImage) {
        engine::Slider* s = slider();
        _fillImage = s ? s->FillImage() : nullptr;
    }
    return _fillImage.Get();
}

void SliderFillImageControl2::Awake() {
    InitSliderType(0);
}

// Sets up the side of the threshold that v lies on; the slider's value itself is left to
// ApplySlider.
void SliderFillImageControl2::InitSliderType(float v) {
    engine::Image* fill = fillImage();
    engine::Slider* s = slider();
    if (v < value) {
        if (fill) {
            fill->SetType(typeLess);
            fill->SetFillAmount(1);
        }
        if (s) {
            // The whole track now stands for the part below the threshold. With a threshold of 0.1
            // and a slider starting at 0, a value of 0.05 sits halfway along.
            s->SetMaxValue(value);
        }
    } else {
        if (fill) {
            fill->SetType(typeGreater);
        }
        if (s) {
            s->SetMaxValue(1);
        }
    }
}

void SliderFillImageControl2::ApplySlider(float v) {
    engine::Image* fill = fillImage();
    // The image's current type is the record of which side is set up, so the range changes only on
    // a crossing. It has to change before the value is written, so that v meets the maximum of its
    // own side.
    if (fill && ((v < value && fill->Type() != typeLess) || (v >= value && fill->Type() != typeGreater))) {
        InitSliderType(v);
    }
    if (engine::Slider* s = slider()) {
        s->SetValueWithoutNotify(v);
    }
}

void SliderFillImageControl2::SetValue(int percent) {
    // Both fields are set together, so Update does not take this write for an outside change and
    // apply it again.
    curPercent = lastPercent = percent;
    if (engine::Text* text = sliderText.Get()) {
        text->SetText(engine::Format("{0}%", percent));
    }
    ApplySlider(static_cast<float>(percent) / 100.0f); // 10 % lands on the threshold 0.1 exactly
}

// Kept apart from the whole-number fields, so each kind of animation starts from the last value of
// its own kind. Only the text is rounded: 49.6 reads "50%" while the slider gets 0.496.
void SliderFillImageControl2::SetValue(float percent) {
    curPercentFloat = lastPercentFloat = percent;
    if (engine::Text* text = sliderText.Get()) {
        text->SetText(
            engine::Format("{0}%", static_cast<long long>(std::nearbyint(percent)))); // halves to even
    }
    ApplySlider(percent / 100.0f);
}

void SliderFillImageControl2::SetValueAnim(int percent, float dur, std::function<void()> complete) {
    StopAnim();
    // Every animated step goes through SetValue, so curPercent is where the bar stands and an
    // interrupted run continues from there.
    const int start = curPercent;
    int target = percent;
    if (percent == 0 && start > 0 && start < 100) {
        target = 100; // the bar runs up to full instead of back to empty
    }
    engine::Handle<SliderFillImageControl2> self(this);
    mSeq = engine::Tweens::Value<int>(start, target, dur,
                                      [self](int current) {
                                          if (SliderFillImageControl2* bar = self.Get()) {
                                              bar->SetValue(current);
                                          }
                                      })
               .SetEase(engine::Ease::InOutSine)
               .SetLink(this);
    const int shown = percent == 0 ? 0 : target;
    // From 80 to 0 the bar runs 80 to 100 and then jumps to 0 here; from 100 to 0 it simply runs
    // down. `complete` is called after the final value is in place, and even if the bar no longer
    // exists.
    mSeq.OnComplete([self, shown, complete = std::move(complete)] {
        if (SliderFillImageControl2* bar = self.Get()) {
            bar->SetValue(shown);
        }
        if (complete) {
            complete();
        }
    });
}

// Follows the same wrap-to-full rule with a fixed duration and no completion. It shares mSeq with
// the whole-number version, so starting either one stops the other.
void SliderFillImageControl2::SetValueAnim(float percent) {
    StopAnim();
    const float start = curPercentFloat;
    float target = percent;
    if (percent == 0 && start > 0 && start < 100) {
        target = 100;
    }
    engine::Handle<SliderFillImageControl2> self(this);
    mSeq = engine::Tweens::Value<float>(start, target, kFloatAnimSeconds,
                                        [self](float current) {
                                            if (SliderFillImageControl2* bar = self.Get()) {
                                                bar->SetValue(current);
                                            }
                                        })
               .SetEase(engine::Ease::InOutSine)
               .SetLink(this);
    const float shown = percent == 0 ? 0 : target;
    mSeq.OnComplete([self, shown] {
        if (SliderFillImageControl2* bar = self.Get()) {
            bar->SetValue(shown);
        }
    });
}

void SliderFillImageControl2::Update() {
    // An authored animation of the percent fields drives the bar.
    if (curPercent != lastPercent) {
        SetValue(curPercent);
    }
    // Checked second, so the float value is the one left on the bar if both fields changed in the
    // same frame.
    if (curPercentFloat != lastPercentFloat) {
        SetValue(curPercentFloat);
    }
}

void SliderFillImageControl2::StopAnim() {
    mSeq.Kill();
    mSeq = {};
}

// The bar stays at the percentage it had reached.
void SliderFillImageControl2::OnDisable() {
    StopAnim();
}

void SliderFillImageControl2::OnDestroy() {
    StopAnim();
}

// [SliderFillImageControl]

void SliderFillImageControl::VisitFields(engine::FieldVisitor& v) {
    v.Field("value", value);
    ImageTypeField(v, "typeLess", typeLess);
    ImageTypeField(v, "typeGreater", typeGreater);
    v.Field("slider", slider);
}

void SliderFillImageControl::Awake() {
    // A slider set in the template wins; the one on this object is the fallback.
    if (!slider) {
        slider = GetComponent<engine::Slider>();
    }
    if (engine::Slider* s = slider.Get()) {
        fillImage = s->FillImage();
    }
}

void SliderFillImageControl::Update() {
    engine::Slider* s = slider.Get();
    engine::Image* fill = fillImage.Get();
    if (!s || !fill) {
        return;
    }
    const float v = s->Value();
    // The type is compared as well as the value, so a frame on which the image already suits its
    // side writes nothing.
    if (v < value && fill->Type() != typeLess) {
        fill->SetType(typeLess);
        fill->SetFillAmount(1);
        s->SetValue(v - 0.001f);
    } else if (v >= value && fill->Type() != typeGreater) {
        fill->SetType(typeGreater);
        s->SetValue(v - 0.001f);
    }
}

// [AnimatedProgressBar]

void AnimatedProgressBar::VisitFields(engine::FieldVisitor& v) {
    v.Field("progressBar", progressBar);
    v.Field("warningImg", warningImg);
    v.Field("decreaseDurationInSecs", decreaseDurationInSecs);
    v.Field("warningValueInPercent", warningValueInPercent);
    v.Field("warningColor", warningColor);
    v.Field("StartKeyCodeFirst", StartKeyCodeFirst);
    v.Field("StartKeyCodeSecond_Optional", StartKeyCodeSecond_Optional);
}

void AnimatedProgressBar::Awake() {
    // Brings authored numbers into range before use: a warning level of 130 becomes 100, a
    // duration of -2 becomes 0.
    warningValueInPercent = std::clamp(warningValueInPercent, 0.0f, 100.0f);
    decreaseDurationInSecs = std::max(decreaseDurationInSecs, 0.0f);
    if (engine::Slider* s = progressBar.Get()) {
        s->SetValueWithoutNotify(1);
    }
    if (engine::Image* img = warningImg.Get()) {
        // Taken before any warning can tint the image, because the blink returns to this color.
        mWarningImgDefColor = img->GetColor();
    }
}

void AnimatedProgressBar::Update() {
    // With no first key set the bar starts only through StartBar. A second key, if set, has to be
    // held together with the first.
    if (mIsStarted || StartKeyCodeFirst == engine::KeyCode::None) {
        return;
    }
    if (engine::Input::GetKey(StartKeyCodeFirst) && (StartKeyCodeSecond_Optional == engine::KeyCode::None ||
                                                     engine::Input::GetKey(StartKeyCodeSecond_Optional))) {
        StartBar();
    }
}

void AnimatedProgressBar::StartBar() {
    engine::Slider* s = progressBar.Get();
    if (!s || mIsStarted) {
        return;
    }
    mIsStarted = true;
    engine::Handle<AnimatedProgressBar> self(this);
    mProgressSeq = engine::UiTweens::Value(*s, 0, decreaseDurationInSecs).SetEase(engine::Ease::Linear);
    mProgressSeq.OnUpdate([self] {
        if (AnimatedProgressBar* bar = self.Get()) {
            bar->CheckWarning();
        }
    });
    // Checked at once as well as on each update: with a warning level of 100 the full bar already
    // qualifies.
    CheckWarning();
}

void AnimatedProgressBar::CheckWarning() {
    engine::Slider* s = progressBar.Get();
    engine::Image* img = warningImg.Get();
    if (warningValueInPercent <= 0 || mNowWarning || !s || !img) {
        return;
    }
    // The level is a percentage and the slider runs from 1 to 0, so 25 means 0.25. With a duration
    // of 8 s the linear run gets there after 6 s.
    if (s->Value() > warningValueInPercent / 100) {
        return;
    }
    // Later updates stop at the check above, so a single blink sequence is created.
    mNowWarning = true;
    mWarningSeq =
        engine::Tweens::NewSequence()
            .Append(engine::UiTweens::ColorTo(*img, warningColor, 0.5f).SetEase(engine::Ease::Linear))
            .Append(engine::UiTweens::ColorTo(*img, mWarningImgDefColor, 0.5f).SetEase(engine::Ease::Linear));
    // Each cycle takes one second, half towards the warning color and half back. It goes on after
    // the bar is empty, until StopAll ends it.
    mWarningSeq.SetLoops(-1).SetLink(this);
}

void AnimatedProgressBar::StopAll() {
    mProgressSeq.Kill();
    mWarningSeq.Kill();
}

void AnimatedProgressBar::OnDisable() {
    StopAll();
}

void AnimatedProgressBar::OnDestroy() {
    StopAll();
}

} // namespace quillmoor::ui
