/*
 * Prepares a fully dissolved material once, from Awake or from the first ShowFX, whichever comes
 * first. ShowFX then runs the level down and removes the effect.
 */
#include "gameplay/SpriteRendererDissolveFx.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace quillmoor::gameplay {

namespace {
int LevelId() {
    static const int id = engine::Material::PropertyToId("_Level");
    return id;
}
} // namespace

void SpriteRendererDissolveFx::Awake() {
    SpriteRendererFxBase::Awake();
    EnsureInit();
}

void SpriteRendererDissolveFx::EnsureInit() {
    if (m_inited) {
        return;
    }
    // Set before the attempt, so a failed material is not tried or logged again.
    m_inited = true;
    if (MakeMaterial(engine::MaterialLibrary::kDissolveAtlasSupport)) {
        SetLevel(1);
    }
}

void SpriteRendererDissolveFx::SetLevel(float level) {
    if (m_material) {
        m_material->SetFloat(LevelId(), level);
    }
}

float SpriteRendererDissolveFx::Level() const {
    return m_material ? m_material->GetFloat("_Level") : 0.0f;
}

void SpriteRendererDissolveFx::ShowFX(std::function<void()> complete) {
    EnsureInit();
    // Without a material the level writes do nothing, but the tween still runs and `complete`
    // still comes after kShowSeconds.
    Anim(
        1, 0, kShowSeconds, [this](float l) { SetLevel(l); },
        [this, complete = std::move(complete)] {
            if (complete) {
                complete();
            }
            DestroyDissolveFx();
        });
}

} // namespace quillmoor::gameplay
