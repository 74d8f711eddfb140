#pragma once
// A dissolve with a two-colour edge band on the effect's own copy of
// "Materials/DissolveEffectForGameScreenFadeFX": the start curtain over the picture and the screen fade,
// which sets its colours per theme. _Level at dissolveValMin covers fully, at dissolveValMax shows nothing.
// It sets its material up as soon as it is made (or first used, when its object starts inactive).
//
// Template fields: "dissolveValMin", "dissolveValMax", "edgeSize", "mainColor", "edgeColor0", "edgeColor1",
// "reverseDissolve".
#include <functional>

#include "engine/base/Math.h"
#include "gameplay/SpriteRendererFxBase.h"

namespace quillmoor::gameplay {

class SpriteRendererDissolveFxModified final : public SpriteRendererFxBase {
public:
    static constexpr float kShowAndDestroySeconds = 1.0f;

    float dissolveValMin = 0;
    float dissolveValMax = 1;
    float edgeSize = 0.1f;
    engine::Color mainColor = engine::Color::White();
    engine::Color edgeColor0 = engine::Color::White();
    engine::Color edgeColor1 = engine::Color::White();
    bool reverseDissolve = false;

    // Visible and fully covering at once.
    void SetShowed();
    // Hidden, fully dissolved.
    void SetHided();
    void SetReversed(bool value);
    void SetMainColor(engine::Color color);
    void SetEdge0Color(engine::Color color);
    void SetEdge1Color(engine::Color color);
    void Reinit(bool reversed, engine::Color mainClr, engine::Color edge1, engine::Color edge2, float edge,
                float valMin, float valMax);
    // Dissolves in (max to min) and stays.
    void ShowAnim(float duration, std::function<void()> complete);
    // Dissolves away (min to max); at the end the object is hidden, then `complete`.
    void HideAnim(float duration, std::function<void()> complete);
    // Dissolves in over a second; at the end `complete`, then the effect is removed.
    void ShowAnimAndDestroyMaterial(std::function<void()> complete);

    float Level() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Init();
    void ApplyValues();
    void SetLevel(float level);
    bool m_inited = false;
};

} // namespace quillmoor::gameplay
