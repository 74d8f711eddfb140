#pragma once
// A region of a texture drawn as one quad: pixel rectangle in texture space (y-up, as Rect), pivot,
// pixels per unit and the 9-slice borders.
#include <memory>

#include "engine/base/Math.h"

namespace engine {

class Texture;

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    Sprite() = default;
    // rect: pixels of the texture, (x, y) its lower-left corner. pivot: 0..1 inside the rect.
    // border: 9-slice borders in pixels (x left, y bottom, z right, w top).
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit, Vec4 border = {});
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    const Rect& PixelRect() const { return m_rect; }
    Vec2 Pivot() const { return m_pivot; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    const Vec4& Border() const { return m_border; }
    bool HasBorder() const { return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0; }

    // Size in world units (rect size / pixels per unit).
    Vec2 WorldSize() const;
    // The quad in local units relative to the pivot: (x, y) lower-left corner, width, height.
    Rect LocalBounds() const;
    // The rect in texture coordinates (0..1, y-up): (u0, v0) lower-left, width, height. Zero without
    // a texture.
    Rect UvRect() const;
    // The rect divided by the texture size, as effect materials take it (x, y, width, height).
    Vec4 UsedSpriteRect() const;

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
    Vec4 m_border;
};

} // namespace engine
