#pragma once
// Reports the size of the main canvas: its scaler's reference resolution and its rectangle's current size.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasScaler;
class RectTransform;
} // namespace engine

namespace quillmoor::ui {

class MainCanvas : public engine::Component {
public:
    // The live main canvas, or null.
    static MainCanvas* Instance();

    float Width() const;
    float Height() const;
    float RectWidth() const;
    float RectHeight() const;
    engine::Vec2 GetCurRectSize() const;
    engine::RectTransform* MainRect() const { return rectTr.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> rectTr;
    engine::Handle<engine::CanvasScaler> curScaler;
};

} // namespace quillmoor::ui
