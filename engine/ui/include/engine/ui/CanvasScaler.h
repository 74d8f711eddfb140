#pragma once
// Picks a root canvas's scale factor (screen pixels per canvas unit) from the screen size, so that a layout
// authored for one reference resolution fits other screens.
//
// ScaleWithScreenSize with MatchWidthOrHeight blends between matching the width (0) and the height (1) in
// log space: scale = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match), so 0.5 on a screen
// twice as wide and equally tall as the reference gives sqrt(2). Expand takes the smaller of the two
// ratios (the whole reference area stays visible), Shrink the larger. ConstantPixelSize uses scaleFactor.
//
// Template fields: "uiScaleMode" ("ConstantPixelSize" | "ScaleWithScreenSize"), "scaleFactor",
// "referenceResolution" [w, h], "screenMatchMode" ("MatchWidthOrHeight" | "Expand" | "Shrink"),
// "matchWidthOrHeight" (0..1), "referencePixelsPerUnit".
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };
    static constexpr float kDefaultReferencePixelsPerUnit = 100;

    ScaleMode UiScaleMode() const { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    float ConstantScaleFactor() const { return m_scaleFactor; }
    void SetConstantScaleFactor(float factor) { m_scaleFactor = factor; }
    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode MatchMode() const { return m_matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { m_matchMode = mode; }
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match) { m_match = math::Clamp01(match); }
    // Sprite pixels per canvas unit for sprites of kDefaultReferencePixelsPerUnit (9-slice borders).
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }

    // The scale factor for a screen (or camera rectangle) of this many pixels.
    float ComputeScaleFactor(Vec2 screenPixels) const;
    // The factor in use: what the canvas applied last.
    float ScaleFactor() const;

    void VisitFields(FieldVisitor& visitor) override;

private:
    ScaleMode m_scaleMode = ScaleMode::ScaleWithScreenSize;
    float m_scaleFactor = 1;
    Vec2 m_referenceResolution{800, 600};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0;
    float m_referencePixelsPerUnit = kDefaultReferencePixelsPerUnit;
};

} // namespace engine
