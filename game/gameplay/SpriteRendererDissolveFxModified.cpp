/*
 * Shows and hides a sprite by moving _Level of its own material between two limits, switching the
 * game object on and off along with it. The public methods that change the look call Init
 * themselves, so they also work before Awake has run. The fields hold the current look, and
 * ApplyValues copies them all into the material. The timed methods share the one animation slot of
 * the base class.
 */
#include "gameplay/SpriteRendererDissolveFxModified.h"

#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace quillmoor::gameplay {

namespace {
// The two edge properties count from 1 and the fields from 0: edgeColor0 goes to _EdgeColour1 and
// edgeColor1 to _EdgeColour2.
struct Ids {
    int level = engine::Material::PropertyToId("_Level");
    int reverse = engine::Material::PropertyToId("_ReverseDissolve");
    int mainColor = engine::Material::PropertyToId("_MainColor");
    int edge1 = engine::Material::PropertyToId("_EdgeColour1");
    int edge2 = engine::Material::PropertyToId("_EdgeColour2");
    int edges = engine::Material::PropertyToId("_Edges");
};
const Ids& Id() {
    static const Ids ids;
    return ids;
}
} // namespace

void SpriteRendererDissolveFxModified::VisitFields(engine::FieldVisitor& v) {
    v.Field("dissolveValMin", dissolveValMin);
    v.Field("dissolveValMax", dissolveValMax);
    v.Field("edgeSize", edgeSize);
    v.Field("mainColor", mainColor);
    v.Field("edgeColor0", edgeColor0);
    v.Field("edgeColor1", edgeColor1);
    v.Field("reverseDissolve", reverseDissolve);
}

void SpriteRendererDissolveFxModified::Awake() {
    SpriteRendererFxBase::Awake();
    Init();
}

void SpriteRendererDissolveFxModified::Init() {
    if (m_inited) {
        return;
    }
    // Marked before the material is made, so a failure is logged once and not retried. The mark
    // also keeps a late Awake from applying the values again and resetting a level that was set
    // while the object was inactive.
    m_inited = true;
    if (MakeMaterial(engine::MaterialLibrary::kDissolveScreenFade)) {
        ApplyValues();
    }
}

void SpriteRendererDissolveFxModified::ApplyValues() {
    if (!m_material) {
        return;
    }
    const Ids& id = Id();
    m_material->SetInt(id.reverse, reverseDissolve ? 1 : 0);
    m_material->SetColor(id.mainColor, mainColor);
    m_material->SetColor(id.edge1, edgeColor0);
    m_material->SetColor(id.edge2, edgeColor1);
    // Leaves the effect at the level where nothing is shown, so a caller of Reinit has to show it
    // again afterwards.
    m_material->SetFloat(id.level, dissolveValMax);
    m_material->SetFloat(id.edges, edgeSize);
}

void SpriteRendererDissolveFxModified::SetLevel(float level) {
    if (m_material) {
        m_material->SetFloat(Id().level, level);
    }
}

float SpriteRendererDissolveFxModified::Level() const {
    // Without a material the curtain counts as fully dissolved.
    return m_material ? m_material->GetFloat("_Level") : dissolveValMax;
}

void SpriteRendererDissolveFxModified::SetShowed() {
    KillSeq();
    // Activating may run Awake for the first time, which leaves _Level at the maximum. The minimum
    // is therefore written last.
    SetActiveObject(true);
    Init();
    SetLevel(dissolveValMin);
}

void SpriteRendererDissolveFxModified::SetHided() {
    KillSeq();
    Init();
    SetActiveObject(false);
    SetLevel(dissolveValMax);
}

// Stops the running animation and leaves _Level where it was, so the caller decides what is shown
// next in the new direction.
void SpriteRendererDissolveFxModified::SetReversed(bool value) {
    KillSeq();
    Init();
    reverseDissolve = value;
    if (m_material) {
        m_material->SetInt(Id().reverse, value ? 1 : 0);
    }
}

void SpriteRendererDissolveFxModified::SetMainColor(engine::Color color) {
    Init();
    mainColor = color;
    // Written directly, because ApplyValues would also send _Level back to the maximum in the
    // middle of a fade.
    if (m_material) {
        m_material->SetColor(Id().mainColor, color);
    }
}

void SpriteRendererDissolveFxModified::SetEdge0Color(engine::Color color) {
    Init();
    edgeColor0 = color;
    if (m_material) {
        m_material->SetColor(Id().edge1, color);
    }
}

void SpriteRendererDissolveFxModified::SetEdge1Color(engine::Color color) {
    Init();
    edgeColor1 = color;
    if (m_material) {
        m_material->SetColor(Id().edge2, color);
    }
}

void SpriteRendererDissolveFxModified::Reinit(bool reversed, engine::Color mainClr, engine::Color edge1,
                                              engine::Color edge2, float edge, float valMin, float valMax) {
    Init();
    reverseDissolve = reversed;
    mainColor = mainClr;
    // The parameters follow the shader's numbering, so `edge1` lands in edgeColor0 and `edge2` in
    // edgeColor1.
    edgeColor0 = edge1;
    edgeColor1 = edge2;
    edgeSize = edge;
    dissolveValMin = valMin;
    dissolveValMax = valMax;
    ApplyValues();
}

void SpriteRendererDissolveFxModified::ShowAnim(float duration, std::function<void()> complete) {
    SetActiveObject(true);
    Init();
    SetLevel(dissolveValMax);
    Anim(
        dissolveValMax, dissolveValMin, duration, [this](float l) { SetLevel(l); }, std::move(complete));
}

void SpriteRendererDissolveFxModified::HideAnim(float duration, std::function<void()> complete) {
    SetActiveObject(true);
    Init();
    SetLevel(dissolveValMin);
    Anim(
        dissolveValMin, dissolveValMax, duration, [this](float l) { SetLevel(l); },
        [this, complete = std::move(complete)] {
            // Hidden before `complete` runs, so a callback that shows the object again has the
            // last word. In the other order its new animation would be stopped by the disabling.
            SetActiveObject(false);
            if (complete) {
                complete();
            }
        });
}

void SpriteRendererDissolveFxModified::ShowAnimAndDestroyMaterial(std::function<void()> complete) {
    SetActiveObject(true);
    Init();
    SetLevel(dissolveValMax);
    Anim(
        dissolveValMax, dissolveValMin, kShowAndDestroySeconds, [this](float l) { SetLevel(l); },
        [this, complete = std::move(complete)] {
            // `complete` still sees the effect in place; the default material returns right after
            // it.
            if (complete) {
                complete();
            }
            DestroyDissolveFx();
        });
}

} // namespace quillmoor::gameplay
