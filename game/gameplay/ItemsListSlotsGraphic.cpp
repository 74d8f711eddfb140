/*
 * Draws the row of cards as one mesh part, left to right, centred vertically in the graphic's
 * rectangle. SetCount marks the vertices dirty, and OnPopulateMesh lays the cards out again from
 * the count and the layout fields. Those fields are separate from the strip's own, so they have to
 * agree with its element size, gap and padding for cards and elements to line up.
 */
#include "gameplay/ItemsListSlotsGraphic.h"

#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiMesh.h"

namespace quillmoor::gameplay {

void ItemsListSlotsGraphic::VisitFields(engine::FieldVisitor& v) {
    engine::Graphic::VisitFields(v);
    v.Field("sprite", sprite);
    v.Field("slotSize", slotSize);
    v.Field("gap", gap);
    v.Field("paddingLeft", paddingLeft);
}

void ItemsListSlotsGraphic::SetCount(int count) {
    // An unchanged count causes no rebuild.
    if (count != m_count) {
        m_count = count;
        SetVerticesDirty();
    }
}

void ItemsListSlotsGraphic::OnPopulateMesh(engine::UiMesh& mesh, const engine::Rect& rect) {
    const engine::Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
    mesh.BeginPart(texture);
    if (m_count <= 0) {
        return;
    }
    const engine::Rect uv = texture ? sprite->UvRect() : engine::Rect{0, 0, 1, 1};
    // Canvas units per sprite pixel, as an Image takes them.
    float reference = engine::CanvasScaler::kDefaultReferencePixelsPerUnit;
    if (const engine::Canvas* canvas = GetCanvas()) {
        if (const auto* scaler = canvas->GetComponent<engine::CanvasScaler>()) {
            reference = scaler->ReferencePixelsPerUnit();
        }
    }
    // Scales the border from sprite pixels to canvas units: with a reference of 100 and a sprite
    // of 200 pixels per unit, a 40 pixel border becomes 20 units.
    const float k = sprite && sprite->PixelsPerUnit() > 0 ? reference / sprite->PixelsPerUnit() : 1;
    const engine::Vec4 b = sprite ? sprite->Border() : engine::Vec4{};
    const engine::Vec4 border{b.x * k, b.y * k, b.z * k, b.w * k};
    const float tw = texture ? static_cast<float>(texture->Width()) : 1;
    const float th = texture ? static_cast<float>(texture->Height()) : 1;
    // Uses the unscaled border, as a fraction of the texture: 40 pixels of 200 give 0.2.
    const engine::Vec4 uvBorder{b.x / tw, b.y / th, b.z / tw, b.w / th};
    const float y = rect.y + (rect.height - slotSize.y) * 0.5f;
    for (int i = 0; i < m_count; ++i) {
        // With padding 20, width 230 and gap 10, slot 2 starts at 500 and its centre is 615, the
        // same x that SlotPosition gives.
        const engine::Rect slot{rect.x + paddingLeft + (slotSize.x + gap) * static_cast<float>(i), y,
                                slotSize.x, slotSize.y};
        if (sprite && sprite->HasBorder()) {
            engine::ImageGeometry::Sliced(mesh, slot, uv, border, uvBorder);
        } else {
            engine::ImageGeometry::Simple(mesh, slot, uv);
        }
    }
}

} // namespace quillmoor::gameplay
