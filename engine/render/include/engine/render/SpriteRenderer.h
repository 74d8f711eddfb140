#pragma once
// Draws a sprite at its object's transform: the sprite's pivot sits at the object's position, one sprite
// pixel is 1 / pixelsPerUnit world units before the transform's scale. Flipping mirrors about the pivot.
//
// Template fields (besides the Renderer's): "sprite" (a sprite reference: see RenderFields.h), "color"
// ([r, g, b, a] or "#RRGGBB[AA]"), "flipX", "flipY".
#include <memory>

#include "engine/base/Math.h"
#include "engine/render/Mat4.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    Rect Bounds() const override;
    void Draw(SpriteBatcher& batcher, uint64_t sortKey) override;
    // The sprite's quad to world, flips included.
    Mat4 SpriteToWorld() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    bool HasContent() const override { return m_sprite != nullptr; }

private:
    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace engine
