/*
 * Drives the circle mask by writing one radius to both axis properties of the effect's own
 * material. Init has to come first: without a material the setters do nothing.
 */
#include "gameplay/SpriteRendererCircleMaskFx.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace quillmoor::gameplay {

namespace {
int RadiusX() {
    static const int id = engine::Material::PropertyToId("_RadiusX");
    return id;
}
int RadiusY() {
    static const int id = engine::Material::PropertyToId("_RadiusY");
    return id;
}
int ColorId() {
    static const int id = engine::Material::PropertyToId("_Color");
    return id;
}
} // namespace

void SpriteRendererCircleMaskFx::Init() {
    MakeMaterial(engine::MaterialLibrary::kCircleMask);
}

void SpriteRendererCircleMaskFx::SetRadius(float radius) {
    if (m_material) {
        m_material->SetFloat(RadiusX(), radius);
        m_material->SetFloat(RadiusY(), radius);
    }
}

float SpriteRendererCircleMaskFx::Radius() const {
    // Without a material the sprite is not masked, so the radius of a fully open circle is
    // reported.
    return m_material ? m_material->GetFloat("_RadiusX") : kShowedRadius;
}

void SpriteRendererCircleMaskFx::SetShowed() {
    SetRadius(kShowedRadius);
}

void SpriteRendererCircleMaskFx::SetHided() {
    SetRadius(kHidedRadius);
}

void SpriteRendererCircleMaskFx::SetAlphaValue(float value) {
    if (m_material) {
        m_material->SetColor(ColorId(), {1, 1, 1, value});
    }
}

void SpriteRendererCircleMaskFx::ShowAnimAndDestroyMat(float duration, std::function<void()> complete) {
    SetActiveObject(true);
    SetRadius(kHidedRadius);
    // The removal comes before `complete`, so the callback already finds the default material on
    // the renderer and IsRemoved() true. An animation started on this effect from the callback is
    // therefore ignored by Anim.
    Anim(
        kHidedRadius, kShowedRadius, duration, [this](float r) { SetRadius(r); },
        [this, complete = std::move(complete)] {
            DestroyDissolveFx();
            if (complete) {
                complete();
            }
        });
}

} // namespace quillmoor::gameplay
