#pragma once
// A self-starting dissolve-in for a sprite that carries it in a scene or view template: when it is made it
// gives the renderer its own copy of "Materials/DissolveEffectAtlasSupportMat" fully dissolved (_Level 1);
// ShowFX dissolves it in over a second and removes the effect.
#include <functional>

#include "gameplay/SpriteRendererFxBase.h"

namespace quillmoor::gameplay {

class SpriteRendererDissolveFx final : public SpriteRendererFxBase {
public:
    static constexpr float kShowSeconds = 1.0f;

    // _Level 1 to 0 over a second; at the end `complete`, then the effect is removed.
    void ShowFX(std::function<void()> complete);
    float Level() const;

protected:
    void Awake() override;

private:
    void EnsureInit();
    void SetLevel(float level);
    bool m_inited = false;
};

} // namespace quillmoor::gameplay
