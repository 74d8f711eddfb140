/*
 * Draws a sprite, or a plain rectangle when there is none, in the shape chosen by its type.
 * Setters mark the mesh dirty, and also the layout where the preferred size depends on the value;
 * OnPopulateMesh then hands the rect, the uv area and the borders to ImageGeometry. Sizes are
 * converted from sprite pixels to canvas units by one shared scale, which both the layout sizes
 * and the borders use.
 */
#include "engine/ui/Image.h"

#include "engine/core/Template.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Image::Image() = default;
Image::~Image() = default;

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Cleared even when the sprite stays the same, because a sprite set directly no longer stands
    // for the path kept before.
    m_spritePath.clear();
    if (sprite == m_sprite) {
        return;
    }
    m_sprite = std::move(sprite);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetSprite(std::string_view resourcePath) {
    SetSprite(resourcePath.empty() ? nullptr : Graphics::Current().LoadSprite(resourcePath));
    // Stored after the call, since the overload above clears the path.
    m_spritePath = std::string(resourcePath);
}

void Image::SetType(ImageType type) {
    if (type != m_type) {
        m_type = type;
        SetVerticesDirty();
        // The type decides whether the preferred size comes from the borders or from the whole
        // sprite, so the layout is affected too.
        SetLayoutDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (method != m_fillMethod) {
        m_fillMethod = method;
        // The fill setters leave the layout alone: the preferred size doesn't depend on the fill.
        SetVerticesDirty();
    }
}

void Image::SetFillOrigin(int origin) {
    if (origin != m_fillOrigin) {
        m_fillOrigin = origin;
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so that setting 1.5 on a full image doesn't rebuild the mesh.
    amount = math::Clamp01(amount);
    if (amount != m_fillAmount) {
        m_fillAmount = amount;
        SetVerticesDirty();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise != m_fillClockwise) {
        m_fillClockwise = clockwise;
        SetVerticesDirty();
    }
}

void Image::SetFillCenter(bool fill) {
    if (fill != m_fillCenter) {
        m_fillCenter = fill;
        SetVerticesDirty();
    }
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve != m_preserveAspect) {
        m_preserveAspect = preserve;
        SetVerticesDirty();
    }
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // BorderUnits divides by this value, so it is kept above zero.
    multiplier = std::max(multiplier, 0.01f);
    if (multiplier != m_pixelsPerUnitMultiplier) {
        m_pixelsPerUnitMultiplier = multiplier;
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

namespace {
// Canvas units per sprite pixel: 1 for sprites of the canvas's reference pixels per unit.
float UnitsPerPixel(const Image& image, const Sprite& sprite) {
    float reference = CanvasScaler::kDefaultReferencePixelsPerUnit;
    // Without a canvas or a scaler the default reference stays in force.
    if (const Canvas* canvas = image.GetCanvas()) {
        if (const CanvasScaler* scaler = canvas->GetComponent<CanvasScaler>()) {
            reference = scaler->ReferencePixelsPerUnit();
        }
    }
    // With a reference of 100, a sprite of 50 pixels per unit gives 2 canvas units per pixel, so
    // 64 pixels become 128 units. A sprite value of 0 or less falls back to 1.
    return sprite.PixelsPerUnit() > 0 ? reference / sprite.PixelsPerUnit() : 1;
}
} // namespace

Vec2 Image::SpriteSize() const {
    if (!m_sprite) {
        return {};
    }
    return m_sprite->PixelRect().Size() * UnitsPerPixel(*this, *m_sprite);
}

Vec4 Image::BorderUnits() const {
    if (!m_sprite) {
        return {};
    }
    // The multiplier affects only the borders: a value of 2 halves them, while SpriteSize stays
    // the same.
    const float k = UnitsPerPixel(*this, *m_sprite) / m_pixelsPerUnitMultiplier;
    const Vec4& b = m_sprite->Border();
    return {b.x * k, b.y * k, b.z * k, b.w * k};
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !m_sprite) {
        return;
    }
    const Vec2 size = SpriteSize();
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

float Image::PreferredWidth() const {
    if (!m_sprite) {
        return 0;
    }
    // A bordered image can shrink until only its two opposite borders are left, so their sum is
    // what it asks for; the height works the same way.
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled) {
        const Vec4 b = BorderUnits();
        return b.x + b.z;
    }
    return SpriteSize().x;
}

float Image::PreferredHeight() const {
    if (!m_sprite) {
        return 0;
    }
    if (m_type == ImageType::Sliced || m_type == ImageType::Tiled) {
        const Vec4 b = BorderUnits();
        return b.y + b.w;
    }
    return SpriteSize().y;
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect) {
    const Texture* texture = m_sprite ? m_sprite->GetTexture().get() : nullptr;
    // Without a sprite or its texture the full 0 to 1 range is used, and the part begins with a
    // null texture.
    const Rect uv = m_sprite && texture ? m_sprite->UvRect() : Rect{0, 0, 1, 1};
    mesh.BeginPart(texture);
    Rect r = rect;
    // Sliced and tiled images always fill their rect, so the aspect setting has no effect on them.
    if (m_preserveAspect && m_sprite && (m_type == ImageType::Simple || m_type == ImageType::Filled)) {
        const Vec2 size = m_sprite->PixelRect().Size();
        const RectTransform* rt = GetRectTransform();
        // The ratio comes from the sprite's pixels, 2 for one of 200 by 100; a sprite without
        // height passes 0 instead of dividing by zero. The pivot falls back to the centre.
        r = ImageGeometry::PreserveAspect(rect, size.y > 0 ? size.x / size.y : 0,
                                          rt ? rt->Pivot() : Vec2{0.5f, 0.5f});
    }
    switch (m_type) {
    case ImageType::Simple:
        ImageGeometry::Simple(mesh, r, uv);
        return;
    case ImageType::Sliced:
    case ImageType::Tiled:
        if (m_sprite && texture && m_sprite->HasBorder()) {
            const Vec4& b = m_sprite->Border();
            const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
            // The borders go in twice: in canvas units for the positions, and as fractions of the
            // whole texture for the uvs, where 16 pixels of a 64-pixel-wide texture are 0.25.
            ImageGeometry::Sliced(mesh, r, uv, BorderUnits(), {b.x / w, b.y / h, b.z / w, b.w / h},
                                  m_fillCenter);
        } else {
            ImageGeometry::Simple(mesh, r, uv);
        }
        return;
    case ImageType::Filled:
        ImageGeometry::Filled(mesh, r, uv, m_fillMethod, m_fillOrigin, m_fillAmount, m_fillClockwise);
        return;
    }
}

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", m_sprite);
    v.EnumField("imageType", m_type,
                {{"Simple", ImageType::Simple},
                 {"Sliced", ImageType::Sliced},
                 {"Tiled", ImageType::Tiled},
                 {"Filled", ImageType::Filled}});
    v.EnumField("fillMethod", m_fillMethod,
                {{"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial90", FillMethod::Radial90},
                 {"Radial180", FillMethod::Radial180},
                 {"Radial360", FillMethod::Radial360}});
    v.Field("fillOrigin", m_fillOrigin);
    v.Field("fillAmount", m_fillAmount);
    // The visitor may have written any number straight into the field, so the range that
    // SetFillAmount keeps is restored here.
    m_fillAmount = math::Clamp01(m_fillAmount);
    v.Field("fillClockwise", m_fillClockwise);
    v.Field("fillCenter", m_fillCenter);
    v.Field("preserveAspect", m_preserveAspect);
    v.Field("pixelsPerUnitMultiplier", m_pixelsPerUnitMultiplier);
    // The fields above were visited without their setters, so the mesh is marked once for all of
    // them.
    SetVerticesDirty();
}

} // namespace engine
