#pragma once
// What the four sprite material effects share: the sprite renderer of their object and the sprite it showed
// when the effect was made, the effect's own copy of its material, the one running animation of one shader
// property, and the way back to the shared default sprite material.
//
// An effect animates one property at a time: starting an animation stops the running one, whose completion
// then never runs; disabling or destroying the effect stops it too, leaving the property where it was last
// written. DestroyDissolveFx puts the default sprite material back and removes the component (at the end of
// the frame; the effect does nothing from then on).
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace quillmoor::gameplay {

class SpriteRendererFxBase : public engine::Component {
public:
    SpriteRendererFxBase();
    ~SpriteRendererFxBase() override;

    // Stops and forgets the running animation.
    void KillSeq();
    // Stops the animation, gives the renderer the shared default sprite material back and removes the
    // component.
    void DestroyDissolveFx();

    bool IsAnimating() const;
    // DestroyDissolveFx has run: the component goes at the end of the frame.
    bool IsRemoved() const { return m_removed; }
    // The effect's own material (null before it was made).
    engine::Material* EffectMaterial() const { return m_material.get(); }
    engine::SpriteRenderer* Renderer() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fetches the renderer and its sprite once (Awake does it; so do the Init methods of effects added to
    // an object that is not active yet).
    void Capture();
    // Makes the effect's own copy of `path`, sets its sprite rectangle and gives it to the renderer. False
    // (logged) when the resources lack it or the object has no sprite renderer.
    bool MakeMaterial(std::string_view path);
    // One linear tween of a value from `from` to `to` over `duration`, written through `write` at every step
    // and once more at the end, then `complete`. Replaces the running animation.
    void Anim(float from, float to, float duration, std::function<void(float)> write,
              std::function<void()> complete);
    void SetActiveObject(bool active);

    std::shared_ptr<engine::Material> m_material;

private:
    engine::Handle<engine::SpriteRenderer> m_renderer;
    std::shared_ptr<engine::Sprite> m_sprite;
    engine::Tween m_seq;
    bool m_captured = false;
    bool m_removed = false;
};

} // namespace quillmoor::gameplay
