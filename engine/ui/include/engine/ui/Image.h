#pragma once
// A sprite drawn into the rectangle: Simple (stretched), Sliced (9-slice borders keep their size), Tiled
// (drawn as Sliced) or Filled (a bar or pie showing fillAmount of the sprite). Without a sprite it is a plain
// colour.
//
// Template fields: "sprite" (a sprite reference, "ui/button_green" or "<atlas>#<region>"), "imageType"
// ("Simple" | "Sliced" | "Tiled" | "Filled"), "fillMethod" ("Horizontal" | "Vertical" | "Radial90" |
// "Radial180" | "Radial360"), "fillOrigin" (int, see ImageGeometry's origin enums), "fillAmount",
// "fillClockwise", "fillCenter", "preserveAspect", "pixelsPerUnitMultiplier"; and those of Graphic.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;
class Texture;

class Image : public Graphic, public ILayoutElement {
public:
    Image();
    ~Image() override;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // A sprite resource path ("" clears the sprite); a missing one is logged and draws a plain colour.
    void SetSprite(std::string_view resourcePath);
    // The path given to SetSprite(path) ("" when the sprite came otherwise).
    const std::string& SpritePath() const { return m_spritePath; }

    ImageType Type() const { return m_type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool fill);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);
    float PixelsPerUnitMultiplier() const { return m_pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // The rectangle takes the sprite's size in canvas units.
    void SetNativeSize();
    // The sprite's size in canvas units (zero without a sprite).
    Vec2 SpriteSize() const;
    // 9-slice borders in canvas units (left, bottom, right, top).
    Vec4 BorderUnits() const;

    // [ILayoutElement] The sprite's size (Sliced: its borders); flexible: none.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    std::string m_spritePath;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_fillCenter = true;
    bool m_preserveAspect = false;
    float m_pixelsPerUnitMultiplier = 1;
};

} // namespace engine
