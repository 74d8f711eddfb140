/*
 * Base for things drawn on a canvas: it holds colour, material and a timed tint, and caches the
 * mesh that subclasses fill in OnPopulateMesh. Changes only mark the mesh or the layout dirty;
 * GetMesh rebuilds when it is next asked. The tint is worked out from the clock on each read and
 * multiplied into DrawColor, so a fade needs no update step and no new mesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(Color color) {
    if (color == m_color) {
        return;
    }
    const Color before = m_color;
    m_color = color;
    OnColorChanged(before);
}

std::string_view Graphic::DefaultMaterialPath() const {
    return MaterialLibrary::kUIDefault;
}

// An own material wins; otherwise the default is looked up by path on each call, so a subclass
// changes it by overriding DefaultMaterialPath.
std::shared_ptr<Material> Graphic::GetMaterial() const {
    if (m_material) {
        return m_material;
    }
    return Graphics::Current().Materials().Get(DefaultMaterialPath());
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
}

void Graphic::SetMaterial(std::string_view resourcePath) {
    if (resourcePath.empty()) {
        m_material = nullptr;
        return;
    }
    m_material = Graphics::Current().Materials().Get(resourcePath);
}

namespace {
double Now(bool unscaled) {
    Runtime& rt = Runtime::Current();
    return unscaled ? rt.unscaledTime : rt.time;
}
} // namespace

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Must come first: Tint() reads the fields set below. Starting from the tint now showing lets
    // a new fade interrupt a running one without a jump.
    m_tintFrom = Tint();
    m_tintTo = target;
    m_tintUnscaled = ignoreTimeScale;
    m_tintStart = Now(ignoreTimeScale);
    m_tintDuration = duration;
}

Color Graphic::Tint() const {
    // Also keeps a zero duration out of the division; such a fade shows its target at once.
    if (m_tintDuration <= 0 || m_tintFrom == m_tintTo) {
        return m_tintTo;
    }
    const float t = static_cast<float>((Now(m_tintUnscaled) - m_tintStart) / m_tintDuration);
    return t >= 1 ? m_tintTo : Color::Lerp(m_tintFrom, m_tintTo, math::Clamp01(t));
}

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

void Graphic::SetLayoutDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

const UiMesh& Graphic::GetMesh() {
    const RectTransform* rect = GetRectTransform();
    const Rect r = rect ? rect->GetRect() : Rect{};
    // A changed rect is noticed here by comparison, so resizing needs no dirty call.
    if (m_meshDirty || r != m_meshRect || MeshOutdated()) {
        m_mesh.Clear();
        m_meshRect = r;
        m_meshDirty = false;
        OnPopulateMesh(m_mesh, r);
    }
    return m_mesh;
}

bool Graphic::IsRaycastLocationValid(Vec2 /*local*/) const {
    return true;
}

Color Graphic::DrawColor() const {
    return m_color * Tint();
}

void Graphic::OnPopulateMesh(UiMesh& mesh, const Rect& rect) {
    mesh.AddRect(rect, {0, 0, 1, 1});
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    // Marked on disable too, so that the layout is worked out again without this graphic.
    SetLayoutDirty();
}

void Graphic::VisitFields(FieldVisitor& v) {
    // Visited through a local and SetColor, so a loaded colour also triggers OnColorChanged.
    Color color = m_color;
    v.Field("color", color);
    SetColor(color);
    v.Field("raycastTarget", m_raycastTarget);
    v.Field("material", m_material);
}

} // namespace engine
