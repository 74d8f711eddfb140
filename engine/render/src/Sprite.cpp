/*
 * Describes a rectangle of a texture as a sprite and converts it to world size, bounds around the
 * pivot and texture coordinates.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Vec4 border)
    : m_texture(std::move(texture)), m_rect(rect), m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit), m_border(border) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    Rect rect;
    if (texture) {
        rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    }
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, pixelsPerUnit);
}

Vec2 Sprite::WorldSize() const {
    return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
}

// The pivot sits at the local origin. A 200x100 rect at 100 pixels per unit with pivot (0.5, 0.5)
// gives x -1, y -0.5, width 2, height 1.
Rect Sprite::LocalBounds() const {
    Vec2 size = WorldSize();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect Sprite::UvRect() const {
    // Returning an empty rect avoids dividing by a zero size. Otherwise, x 64 and width 64 in a
    // texture 256 wide become 0.25 and 0.25.
    if (!m_texture || m_texture->Width() <= 0 || m_texture->Height() <= 0) {
        return {};
    }
    float w = static_cast<float>(m_texture->Width());
    float h = static_cast<float>(m_texture->Height());
    return {m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

Vec4 Sprite::UsedSpriteRect() const {
    Rect uv = UvRect();
    return {uv.x, uv.y, uv.width, uv.height};
}

} // namespace engine
