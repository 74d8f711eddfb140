#pragma once
// A circle that grows from the sprite's centre and uncovers it (found items, the coloured background at the
// finish), on the effect's own copy of "Materials/UICircleMask": _RadiusX and _RadiusY together, 0 drawing
// nothing and 1.4 the whole sprite, and the tint _Color.
#include <functional>

#include "gameplay/SpriteRendererFxBase.h"

namespace quillmoor::gameplay {

class SpriteRendererCircleMaskFx final : public SpriteRendererFxBase {
public:
    static constexpr float kShowedRadius = 1.4f;
    static constexpr float kHidedRadius = 0.0f;

    void Init();
    void SetShowed();
    void SetHided();
    // _Color = (1, 1, 1, value).
    void SetAlphaValue(float value);
    // Shows the object and grows the circle from 0 to fully open over `duration`; at the end the default
    // material is back and the effect removed, then `complete`.
    void ShowAnimAndDestroyMat(float duration, std::function<void()> complete);

    float Radius() const;

private:
    void SetRadius(float radius);
};

} // namespace quillmoor::gameplay
