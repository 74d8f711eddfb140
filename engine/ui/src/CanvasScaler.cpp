/*
 * Works out how many pixels one canvas unit covers, either as a fixed factor or from the screen
 * size against a reference resolution. Canvas::RefreshRoot calls ComputeScaleFactor while it fits
 * a root canvas, and ScaleFactor reads back the value the canvas holds.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) {
        return m_scaleFactor;
    }
    const Vec2 ref = m_referenceResolution;
    // The ratios below divide by the reference, and their logarithms need positive values.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1;
    }
    const float rx = screen.x / ref.x;
    const float ry = screen.y / ref.y;
    switch (m_matchMode) {
    // For ratios of 2 and 1, Expand takes 1 and the canvas is at least the reference size on both
    // axes; Shrink takes 2 and it is at most that size.
    case ScreenMatchMode::Expand:
        return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
        return std::max(rx, ry);
    // Ratios of 2 and 0.5 at a match of 0.5 have logarithms 1 and -1, which average to 0 and give
    // a scale of 1; a plain average would give 1.25.
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // In log space, so that halfway between a 2x wider and a 2x taller screen is no scaling at all.
    return std::exp2(math::Lerp(std::log2(rx), std::log2(ry), m_match));
}

float CanvasScaler::ScaleFactor() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        return canvas->ScaleFactor();
    }
    return 1;
}

void CanvasScaler::VisitFields(FieldVisitor& v) {
    v.EnumField("uiScaleMode", m_scaleMode,
                {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                 {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    v.Field("scaleFactor", m_scaleFactor);
    v.Field("referenceResolution", m_referenceResolution);
    v.EnumField("screenMatchMode", m_matchMode,
                {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                 {"Expand", ScreenMatchMode::Expand},
                 {"Shrink", ScreenMatchMode::Shrink}});
    v.Field("matchWidthOrHeight", m_match);
    m_match = math::Clamp01(m_match);
    v.Field("referencePixelsPerUnit", m_referencePixelsPerUnit);
}

} // namespace engine
