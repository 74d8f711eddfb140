/*
 * Gives the derived effects their material and their single animation, and undoes both.
 * MakeMaterial captures the renderer if Awake has not, then puts a private material copy on it;
 * Anim drives one value through a callback, and DestroyDissolveFx returns the renderer to the
 * default material. The m_removed flag blocks new animations between that call and the component's
 * actual destruction.
 */
#include "gameplay/SpriteRendererFxBase.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace quillmoor::gameplay {

SpriteRendererFxBase::SpriteRendererFxBase() = default;
SpriteRendererFxBase::~SpriteRendererFxBase() = default;

void SpriteRendererFxBase::Awake() {
    Capture();
}

void SpriteRendererFxBase::OnDisable() {
    KillSeq();
}

void SpriteRendererFxBase::OnDestroy() {
    KillSeq();
}

void SpriteRendererFxBase::Capture() {
    if (m_captured) {
        return;
    }
    // Set even when no renderer is found, so the lookup is not repeated. The sprite is remembered
    // from this moment too, and a later change of sprite does not alter the rectangle used by
    // MakeMaterial.
    m_captured = true;
    m_renderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* r = m_renderer.Get()) {
        m_sprite = r->GetSprite();
    }
}

engine::SpriteRenderer* SpriteRendererFxBase::Renderer() const {
    return m_renderer.Get();
}

bool SpriteRendererFxBase::MakeMaterial(std::string_view path) {
    Capture();
    engine::SpriteRenderer* renderer = m_renderer.Get();
    if (!renderer) {
        engine::Log::Error(
            engine::Format("[{0}::Init] {1} has no sprite renderer", TypeName(), GetGameObject()->Name()));
        return false;
    }
    m_material = engine::Graphics::Current().Materials().Instantiate(path);
    if (!m_material) {
        engine::Log::Error(engine::Format("[{0}::Init] no material {1}", TypeName(), path));
        return false;
    }
    static const int kUsedSpriteRect = engine::Material::PropertyToId("_UsedSpriteRect");
    m_material->SetVector(kUsedSpriteRect, m_sprite ? m_sprite->UsedSpriteRect() : engine::Vec4{0, 0, 1, 1});
    renderer->SetMaterial(m_material);
    return true;
}

void SpriteRendererFxBase::KillSeq() {
    m_seq.Kill();
    // Dropping the handle makes IsAnimating() false at once.
    m_seq = {};
}

bool SpriteRendererFxBase::IsAnimating() const {
    return m_seq.IsActive();
}

// A second call still stops the animation but does not touch the renderer again. m_material is
// kept, so the level getters of the derived effects go on answering until the component is gone.
void SpriteRendererFxBase::DestroyDissolveFx() {
    KillSeq();
    if (m_removed) {
        return;
    }
    m_removed = true;
    if (engine::SpriteRenderer* r = m_renderer.Get()) {
        r->SetSharedMaterial(nullptr); // the shared default sprite material
    }
    engine::Object::Destroy(this);
}

void SpriteRendererFxBase::Anim(float from, float to, float duration, std::function<void(float)> write,
                                std::function<void()> complete) {
    KillSeq();
    // On a removed effect neither `write` nor `complete` is called.
    if (m_removed) {
        return;
    }
    // The start value is written now, so it does not wait for the tween's first step.
    write(from);
    m_seq = engine::Tweens::Value(from, to, duration, write)
                .SetEase(engine::Ease::Linear)
                .SetLink(this)
                .OnComplete([write, to, complete = std::move(complete)] {
                    // Ensures the exact end value is in place before `complete` runs.
                    write(to);
                    if (complete) {
                        complete();
                    }
                });
}

void SpriteRendererFxBase::SetActiveObject(bool active) {
    GetGameObject()->SetActive(active);
}

} // namespace quillmoor::gameplay
