/*
 * Keeps a set of look values both as template fields and as properties of the effect's material,
 * and moves _Level between the two dissolve limits to show or hide the sprite. Init or Reinit
 * makes the material and pushes the fields into it; after that each setter updates its field and
 * its one property together. The timed methods hand SetLevel to the base class's Anim, so they
 * share its single running animation.
 */
#include "gameplay/SpriteRendererDissolveAndLinearDodgeFx.h"

#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace quillmoor::gameplay {

namespace {
// The property ids are looked up together when Id() is first called, not during static
// initialisation, and are then reused by all instances.
struct Ids {
    int level = engine::Material::PropertyToId("_Level");
    int reverse = engine::Material::PropertyToId("_ReverseDissolve");
    int mainColor = engine::Material::PropertyToId("_MainColor");
    int edges = engine::Material::PropertyToId("_Edges");
    int dodgeColor = engine::Material::PropertyToId("_LinearDodgeColor");
    int dodge = engine::Material::PropertyToId("_LinearDodge");
    int alpha = engine::Material::PropertyToId("_AlphaValue");
};
const Ids& Id() {
    static const Ids ids;
    return ids;
}
} // namespace

void SpriteRendererDissolveAndLinearDodgeFx::VisitFields(engine::FieldVisitor& v) {
    // The quoted names are the keys of the template data, so they have to stay as they are even if
    // a member is renamed.
    v.Field("dissolveValMin", dissolveValMin);
    v.Field("dissolveValMax", dissolveValMax);
    v.Field("edgeSize", edgeSize);
    v.Field("mainColor", mainColor);
    v.Field("linearDodgeColor", linearDodgeColor);
    v.Field("linearDodgeValue", linearDodgeValue);
    v.Field("reverseDissolve", reverseDissolve);
    v.Field("alphaValue", alphaValue);
}

// Also puts _Level at dissolveValMax, which makes the sprite vanish until it is shown again. That
// is why the single setters write their own property instead of calling this.
void SpriteRendererDissolveAndLinearDodgeFx::ApplyValues() {
    if (!m_material) {
        return;
    }
    const Ids& id = Id();
    m_material->SetInt(id.reverse, reverseDissolve ? 1 : 0);
    m_material->SetColor(id.mainColor, mainColor);
    m_material->SetFloat(id.level, dissolveValMax);
    m_material->SetFloat(id.edges, edgeSize);
    m_material->SetColor(id.dodgeColor, linearDodgeColor);
    m_material->SetFloat(id.dodge, linearDodgeValue);
    m_material->SetFloat(id.alpha, alphaValue);
}

void SpriteRendererDissolveAndLinearDodgeFx::Init() {
    if (mIsinited) {
        return;
    }
    // A failure leaves mIsinited false, so a later Init or Reinit tries again, and Reinit can
    // still change the material name.
    if (!MakeMaterial("Materials/" + mMatName)) {
        return;
    }
    ApplyValues();
    mIsinited = true;
}

void SpriteRendererDissolveAndLinearDodgeFx::Reinit(const std::string& matName, bool reversed,
                                                    engine::Color mainClr, float edge, float valMin,
                                                    float valMax, engine::Color dodgeColor, float dodgeValue,
                                                    float alpha) {
    if (!mIsinited) {
        mMatName = matName;
    }
    // Runs before the new values are stored, so a first Init applies the old fields and the
    // ApplyValues below replaces them. If no material could be made, the new values still stay in
    // the fields for a later Init to apply.
    Init();
    reverseDissolve = reversed;
    mainColor = mainClr;
    edgeSize = edge;
    dissolveValMin = valMin;
    dissolveValMax = valMax;
    linearDodgeColor = dodgeColor;
    linearDodgeValue = dodgeValue;
    alphaValue = alpha;
    ApplyValues();
}

void SpriteRendererDissolveAndLinearDodgeFx::SetLevel(float level) {
    if (m_material) {
        m_material->SetFloat(Id().level, level);
    }
}

float SpriteRendererDissolveAndLinearDodgeFx::Level() const {
    // Without a material the sprite is drawn plainly, which corresponds to the fully drawn end of
    // the range.
    return m_material ? m_material->GetFloat("_Level") : dissolveValMin;
}

// The animation is stopped first, or its next step would overwrite the level set here.
void SpriteRendererDissolveAndLinearDodgeFx::SetShowed() {
    KillSeq();
    SetLevel(dissolveValMin);
}

void SpriteRendererDissolveAndLinearDodgeFx::SetHided() {
    KillSeq();
    SetLevel(dissolveValMax);
}

void SpriteRendererDissolveAndLinearDodgeFx::SetReversed(bool value) {
    KillSeq();
    reverseDissolve = value;
    if (m_material) {
        m_material->SetInt(Id().reverse, value ? 1 : 0);
    }
}

void SpriteRendererDissolveAndLinearDodgeFx::SetMainColor(engine::Color color) {
    mainColor = color;
    if (m_material) {
        m_material->SetColor(Id().mainColor, color);
    }
}

void SpriteRendererDissolveAndLinearDodgeFx::SetDodgeValue(float value) {
    linearDodgeValue = value;
    if (m_material) {
        m_material->SetFloat(Id().dodge, value);
    }
}

void SpriteRendererDissolveAndLinearDodgeFx::SetAlphaValue(float value) {
    alphaValue = value;
    if (m_material) {
        m_material->SetFloat(Id().alpha, value);
    }
}

void SpriteRendererDissolveAndLinearDodgeFx::ShowAnimAndDestroyMaterial(std::function<void()> complete,
                                                                        float duration) {
    SetLevel(dissolveValMax);
    // The completion runs `complete` while the effect's material is still on the renderer and
    // removes the effect afterwards. The removal also stops an animation that `complete` may have
    // started on this effect.
    Anim(
        dissolveValMax, dissolveValMin, duration, [this](float l) { SetLevel(l); },
        [this, complete = std::move(complete)] {
            if (complete) {
                complete();
            }
            DestroyDissolveFx();
        });
}

void SpriteRendererDissolveAndLinearDodgeFx::ShowImmediateAndDestroyMaterial(float /*duration*/) {
    SetLevel(dissolveValMax);
    SetShowed();
    DestroyDissolveFx();
}

void SpriteRendererDissolveAndLinearDodgeFx::ShowAnimDissolve(float fromVal, float duration,
                                                              std::function<void()> complete) {
    // Anim writes `fromVal` straight away, so the sprite starts there and not at the maximum. With
    // `fromVal` 0.6 and a minimum of 0, the level is 0.3 halfway through the duration.
    SetLevel(dissolveValMax);
    Anim(
        fromVal, dissolveValMin, duration, [this](float l) { SetLevel(l); }, std::move(complete));
}

void SpriteRendererDissolveAndLinearDodgeFx::ShowAnim(float duration, std::function<void()> complete) {
    SetLevel(dissolveValMax);
    Anim(
        dissolveValMax, dissolveValMin, duration, [this](float l) { SetLevel(l); }, std::move(complete));
}

void SpriteRendererDissolveAndLinearDodgeFx::HideAnim(float duration, std::function<void()> complete) {
    SetLevel(dissolveValMin);
    Anim(
        dissolveValMin, dissolveValMax, duration, [this](float l) { SetLevel(l); }, std::move(complete));
}

} // namespace quillmoor::gameplay
