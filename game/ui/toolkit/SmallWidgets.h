#pragma once
// Small components that each play one fixed animation on one UI element: a four-dot loading indicator, an
// endless spinner, a pulsing scale, a check-mark pop, a counter change that floats away, a fading hint
// panel, a flashing glow behind a text, and the level label of the play screen (the watch-ad badge of the
// in-level hint button is the hint button's own, in gameplay). Durations, scales and eases are fixed here;
// positions, colours and texts are template data. Each holds one sequence: starting its animation stops the
// running one, and disabling or destroying the component stops it without completing it (a completion
// callback then never runs). Callbacks may be empty. They sit in the toolkit so that the play screen, below
// the screens, can use them too.
//
// Index: [ImagePreloader] [RotatedElement] [ScaleTweenAnim] [FinalCheckMark] [IncrementAnim] [HintPanel]
//        [GlowText] [LevelText]
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace quillmoor::ui {

// [ImagePreloader] The last of four dots slides to the front, shrinking and dimming, while the others step
// one place right; 0.8 s a step, forever.
class ImagePreloader : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.8f;
    static constexpr float kDotX[4] = {-24, -8, 8, 24};

    std::vector<engine::Handle<engine::RectTransform>> dotsTr; // exactly four, left to right
    bool isAutoPlay = true;                                    // starts on its first frame

    void StartAnim();
    void StopAnim(); // only when playing
    bool IsPlaying() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlaceDots();
    engine::Sequence seq;
};

// [RotatedElement] A full turn about z every 5 s, linear, from 0 at every enable.
class RotatedElement : public engine::Component {
public:
    static constexpr float kTurnSeconds = 5;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Tween seq;
};

// [ScaleTweenAnim] From the current scale to 1.2 (0.6 s out-sine), then to 1 (0.6 s in-sine), repeated,
// from every enable.
class ScaleTweenAnim : public engine::Component {
public:
    static constexpr float kPeakScale = 1.2f;
    static constexpr float kHalfSeconds = 0.6f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence mSeq;
};

// [FinalCheckMark] Pops in from 1.5 times its size (0.5 s out-back) while its image fades in (0.3 s).
class FinalCheckMark : public engine::Component {
public:
    engine::Handle<engine::Image> imgSpr;

    void ShowAnim(std::function<void()> complete);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence mSeq;
};

// [IncrementAnim] A change of a counter that floats from startAnimPos to endAnimPos (1.2 s out-sine) while
// its text fades away (1.2 s in-quart), in plusColor or minusColor, then hides itself. The amount is not
// written into the text: what it shows is template data.
class IncrementAnim : public engine::Component {
public:
    static constexpr float kSeconds = 1.2f;

    engine::Handle<engine::Text> counterText;
    engine::Color minusColor = engine::Color::White();
    engine::Color plusColor = engine::Color::White();
    engine::Vec2 startAnimPos;
    engine::Vec2 endAnimPos;

    void IncreaseAnim(int val);
    void DecreaseAnim(int val);
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Play(engine::Color color);
    engine::RectTransform* mRt = nullptr;
    engine::Sequence mSeq;
};

// [HintPanel] Fades in (0.5 s) and out (0.3 s) by its canvas group.
class HintPanel : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.3f;

    // Activates it at alpha 0 and fades it in; `complete` at the end.
    void Show(std::function<void()> complete);
    // Active: fades it out, then `complete`, then deactivates it. Inactive: `complete` at once.
    void Hide(std::function<void()> complete);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::CanvasGroup* Group();
    engine::CanvasGroup* mCG = nullptr;
    engine::Sequence mSeq;
};

// [GlowText] A glow copy behind a text that flashes (alpha 1, fading to 0 in 0.5 s) and goes.
class GlowText : public engine::Component {
public:
    static constexpr float kGlowSeconds = 0.5f;

    engine::Handle<engine::Text> mainText;
    engine::Handle<engine::Text> glowText;

    void SetText(const std::string& text); // the main text only
    void GlowAnim();
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence seq;
};

// [LevelText] "key_ingame_level_panel" filled with the achieved level, at creation and at every level change.
class LevelText : public engine::Component {
public:
    static constexpr const char* kFormatKey = "key_ingame_level_panel";

    ~LevelText() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelChanged(int level);
    void Unsubscribe();
    engine::Handle<engine::Text> text;
    bool mSubscribed = false;
};

} // namespace quillmoor::ui
