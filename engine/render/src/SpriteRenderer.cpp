/*
 * Places a sprite in the world and hands it to the batcher. SpriteToWorld combines the transform
 * with the flip flags, and both Bounds and Draw use its matrix, so a flip moves the box and the
 * picture together. Without a sprite or a material, Draw submits nothing.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"

namespace engine {

SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

Mat4 SpriteRenderer::SpriteToWorld() const {
    const Affine2D a = GetTransform().LocalToWorld();
    Mat4 m;
    m.m[0] = a.a;
    m.m[1] = a.b;
    m.m[4] = a.c;
    m.m[5] = a.d;
    m.m[12] = a.tx;
    m.m[13] = a.ty;
    m.m[14] = a.tz;
    if (m_flipX || m_flipY) {
        // Multiplied on the right, so the mirror acts on the sprite's local points, about its
        // local origin, before the transform places them.
        m = m * Mat4::Scale({m_flipX ? -1.0f : 1.0f, m_flipY ? -1.0f : 1.0f, 1.0f});
    }
    return m;
}

Rect SpriteRenderer::Bounds() const {
    if (!m_sprite) {
        const Vec3 p = GetTransform().Position();
        return {p.x, p.y, 0, 0};
    }
    const Mat4 m = SpriteToWorld();
    const Rect b = m_sprite->LocalBounds();
    // A rotation can make any corner the extreme one, so all four are transformed. A 2x1 rect at
    // the origin turned 90 degrees counterclockwise gives x from -1 to 0 and y from 0 to 2.
    const Vec2 corners[4] = {
        m.TransformPoint2D({b.x, b.y}),
        m.TransformPoint2D({b.XMax(), b.y}),
        m.TransformPoint2D({b.XMax(), b.YMax()}),
        m.TransformPoint2D({b.x, b.YMax()}),
    };
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(SpriteBatcher& batcher, uint64_t sortKey) {
    if (!m_sprite) {
        return;
    }
    const Material* material = DrawMaterial();
    if (!material) {
        return;
    }
    batcher.DrawSprite(*m_sprite, SpriteToWorld(), m_color, *material, sortKey);
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("sprite", m_sprite);
    v.Field("color", m_color);
    v.Field("flipX", m_flipX);
    v.Field("flipY", m_flipY);
}

} // namespace engine
