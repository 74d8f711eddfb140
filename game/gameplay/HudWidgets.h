#pragma once
// Small parts of the gameplay HUD: the found counter ("found/all", bound to the strip), the slow camera zoom
// of the finish screen, and the shine effect over the finished picture ("prefabs/FinishBlickAnim").
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Image;
class Text;
} // namespace engine

namespace quillmoor::gameplay {

class IFoundItemsCountChecker;

// Template fields: "counterText".
class ItemsCounterUI final : public engine::Component {
public:
    static constexpr const char* COUNTER_FORMAT = "{0}/{1}";

    engine::Text* counterText = nullptr;

    // Shows the checker's counts at once and follows its changes (a second Init replaces the first).
    void Init(IFoundItemsCountChecker* checker);
    static std::string CounterText(int left, int all);
    std::string ShownText() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void OnCountChanged(int left, int all);
    bool CheckerAlive() const;
    IFoundItemsCountChecker* mItemsCountChecker = nullptr;
    engine::Handle<engine::Component> mCheckerComponent; // the checker's lifetime, when it is a component
    bool mCheckerIsComponent = false;
};

// On the camera it zooms. StartAnim: from the current size to size / 1.2 over 20 s (in-out sine), back and
// forth for ever; StopAndResetAnim puts the default back.
class CameraSizeAnimator final : public engine::Component {
public:
    static constexpr float kZoomDivisor = 1.2f;
    static constexpr float kZoomSeconds = 20.0f;

    void StartAnim();
    void StopAndResetAnim();
    bool IsAnimating() const { return mSeq.IsActive(); }
    float DefaultSize() const { return mDefOrthographicSize; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Camera> mCam;
    float mDefOrthographicSize = 0;
    engine::Tween mSeq;
};

// The shine over the finished picture: a big and a medium glow in the centre and four medium ones at the
// corners flare up and fade, then the small stars twinkle one after another. Runs whenever it becomes
// active. Template fields: the six images, "smallStars" and the four target alphas.
class FinishBlickAnim final : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "prefabs/FinishBlickAnim";

    engine::Image* imgBigCentral = nullptr;
    engine::Image* imgMediumCentral = nullptr;
    engine::Image* imgMediumTopLeft = nullptr;
    engine::Image* imgMediumTopRight = nullptr;
    engine::Image* imgMediumBottomRight = nullptr;
    engine::Image* imgMediumBottomLeft = nullptr;
    std::vector<engine::Image*> smallStars;
    float bigCentaralAlpha = 0.4f;
    float imgMediumCentralAlpha = 1.0f;
    float imgMediumTopLeftAlpha = 0.5f;
    float imgMediumTopRightAlpha = 0.5f;

    void StartAnim();
    void DestroyObject();
    bool IsAnimating() const { return mSeq.IsActive(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayStars();
    engine::Sequence mSeq;
};

} // namespace quillmoor::gameplay
