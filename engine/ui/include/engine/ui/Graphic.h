#pragma once
// Base of everything a canvas draws (Image, Text): a colour, whether it is a raycast target, and the
// material it draws with. The mesh is built in the rectangle's local space and kept until something it
// depends on changes (the rectangle included), so a moving graphic costs no rebuild.
//
// Alpha: what reaches the screen is colour x tint x the CanvasGroup alphas above it. A graphic whose alpha
// is 0 is not drawn but still catches the pointer when it is a raycast target (a full-screen blocker).
//
// Template fields: "color" ("#RRGGBB[AA]" or [r, g, b, a]), "raycastTarget" (bool), "material" (a material
// resource path overriding the default one).
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    float Alpha() const { return m_color.a; }
    // Changes only the alpha of the colour.
    void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }

    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    // The material drawn with: the override, else the default of the graphic's kind (null only when the
    // resources lack it).
    std::shared_ptr<Material> GetMaterial() const;
    // null: back to the default.
    void SetMaterial(std::shared_ptr<Material> material);
    // A material resource ("Materials/UICircleMask"); "" goes back to the default. An unknown path is
    // logged and leaves the default.
    void SetMaterial(std::string_view resourcePath);
    // The override (null: the default is drawn).
    const std::shared_ptr<Material>& MaterialOverride() const { return m_material; }
    // The default material's resource path of this kind of graphic.
    virtual std::string_view DefaultMaterialPath() const;

    // A tint on top of the colour, faded over `duration` seconds (selectable transitions use it).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color Tint() const;

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Something the mesh depends on changed (kinds override and call it themselves).
    void SetVerticesDirty() { m_meshDirty = true; }
    // Something the reported layout sizes depend on changed: the layout around this object is rebuilt at the
    // frame's layout pass.
    void SetLayoutDirty();
    // The mesh for the current rectangle.
    const UiMesh& GetMesh();

    // A finer hit test at a point inside the rectangle (local units); true by default.
    virtual bool IsRaycastLocationValid(Vec2 local) const;
    // The colour the mesh's vertices are multiplied by (CanvasGroup alpha not included).
    virtual Color DrawColor() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    // Builds the mesh for `rect` (the rectangle in local space). Default: a white quad.
    virtual void OnPopulateMesh(UiMesh& mesh, const Rect& rect);
    virtual void OnColorChanged(Color before) { (void)before; }
    // Whether the mesh should be rebuilt although nothing marked it (text whose glyph atlas started over).
    virtual bool MeshOutdated() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
    Color m_tintFrom = Color::White();
    Color m_tintTo = Color::White();
    double m_tintStart = 0;
    float m_tintDuration = 0;
    bool m_tintUnscaled = true;
    UiMesh m_mesh;
    bool m_meshDirty = true;
    Rect m_meshRect{0, 0, -1, -1};
};

} // namespace engine
