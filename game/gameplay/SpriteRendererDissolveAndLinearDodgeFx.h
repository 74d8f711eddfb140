#pragma once
// The dissolve of the pencil sketches, with a linear-dodge colour and an overall opacity, on the effect's
// own copy of "Materials/" + a material name (sketches use "DissolveAndLinearDodgeMat"). The animated
// property is _Level: at dissolveValMax the sprite is fully dissolved, at dissolveValMin fully drawn.
//
// Template fields (overwritten by Reinit): "dissolveValMin", "dissolveValMax", "edgeSize", "mainColor",
// "linearDodgeColor", "linearDodgeValue", "reverseDissolve", "alphaValue".
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "gameplay/SpriteRendererFxBase.h"

namespace quillmoor::gameplay {

class SpriteRendererDissolveAndLinearDodgeFx final : public SpriteRendererFxBase {
public:
    float dissolveValMin = 0;
    float dissolveValMax = 1;
    float edgeSize = 0.1f;
    engine::Color mainColor{0, 0, 0, 0};
    engine::Color linearDodgeColor{0, 0, 0, 0};
    float linearDodgeValue = 0;
    bool reverseDissolve = false;
    float alphaValue = 0;

    // The first call makes the material from the stored name and the fields; later calls do nothing.
    void Init();
    // Stores the name (it takes effect on the first Init only) and every value, and applies them: the
    // sprite is then fully dissolved.
    void Reinit(const std::string& matName, bool reversed, engine::Color mainClr, float edge, float valMin,
                float valMax, engine::Color dodgeColor, float dodgeValue, float alpha);
    void SetShowed();
    void SetHided();
    void SetReversed(bool value);
    void SetMainColor(engine::Color color);
    void SetDodgeValue(float value);
    void SetAlphaValue(float value);
    // Dissolves in from max to min over `duration`; at the end `complete`, then the effect is removed.
    void ShowAnimAndDestroyMaterial(std::function<void()> complete, float duration);
    // Fully drawn at once and removed (the duration is not used).
    void ShowImmediateAndDestroyMaterial(float duration);
    // From `fromVal` to min over `duration`, then `complete`; the material stays.
    void ShowAnimDissolve(float fromVal, float duration, std::function<void()> complete);
    void ShowAnim(float duration, std::function<void()> complete);
    void HideAnim(float duration, std::function<void()> complete);

    bool IsInited() const { return mIsinited; }
    const std::string& MaterialName() const { return mMatName; }
    float Level() const;

    void VisitFields(engine::FieldVisitor& v) override;

private:
    void SetLevel(float level);
    void ApplyValues();

    bool mIsinited = false;
    std::string mMatName;
};

} // namespace quillmoor::gameplay
