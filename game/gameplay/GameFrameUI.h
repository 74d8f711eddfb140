#pragma once
// The two frames of the gameplay HUD: the play frame the level is drawn into while playing and the larger
// finish frame that shows the finished picture. Each has two corner markers (its picture rectangle, which
// the level scene takes as its viewport) and offers the scale, move and alpha animations the gameplay
// controller runs. Scale animations share one slot and alpha animations another: starting one stops the
// previous one of its slot; deactivation and destruction stop both.
//
// Template fields: "bottomLeftRT", "topRightRT" (RectTransforms inside the frame). The frame's own
// RectTransform and Image are found on its object.
#include <functional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace quillmoor::gameplay {

class GameFrameUIAbstract : public engine::Component {
public:
    static constexpr float kShowScaleFrom = 1.1f;

    // [Template fields]
    engine::RectTransform* bottomLeftRT = nullptr;
    engine::RectTransform* topRightRT = nullptr;

    engine::RectTransform* BottomLeftRT() const { return bottomLeftRT; }
    engine::RectTransform* TopRightRT() const { return topRightRT; }
    engine::RectTransform* RT() const { return mRT.Get(); }
    engine::Vec2 DefaultAnchoredPosition() const { return mAnchPosDef; }

    // Scale 1 and the anchored position it had when created.
    void ResetScale();
    void ScaleAnim(float duration, float scale, std::function<void()> onUpdate,
                   std::function<void()> onComplete);
    void ScaleAndMoveAnim(float duration, float scale, float dx, float dy, std::function<void()> onUpdate,
                          std::function<void()> onComplete);
    // Image alpha 0, then linear to 1.
    void ShowAlphaAnim(float duration, std::function<void()> complete);
    // Activates the frame; alpha 0 and scale 1.1 to alpha 1 (linear) and scale 1 (in-quart) together.
    void ShowAlphaScaleAnim(float duration, std::function<void()> complete);
    void HideImmediate();
    float ImageAlpha() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopAll();

    engine::Sequence mSeq;
    engine::Sequence mAnimSeq;
    engine::Handle<engine::RectTransform> mRT;
    engine::Handle<engine::Image> mImg;
    engine::Vec2 mAnchPosDef;
    bool mAwake = false;
};

class GamePlayFrameUI final : public GameFrameUIAbstract {};
class GameFinishFrameUI final : public GameFrameUIAbstract {};

} // namespace quillmoor::gameplay
