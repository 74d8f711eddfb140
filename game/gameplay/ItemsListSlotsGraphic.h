#pragma once
// The slot cards under the item strip's elements, drawn as one mesh behind them: a card per slot of the
// strip's container, so that the cards (one texture) and the items' pictures (another) each take one draw
// call however many elements the strip holds. The strip sets the count whenever its container's width
// changes; a lifted element leaves its card behind, as an empty slot at the end of the row.
//
// Template fields (besides the Graphic's): "sprite" (a 9-sliced card), "slotSize" [w, h], "gap",
// "paddingLeft" (the strip's slot layout; the object's rectangle spans the strip's container).
#include <memory>

#include "engine/base/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace quillmoor::gameplay {

class ItemsListSlotsGraphic final : public engine::Graphic {
public:
    std::shared_ptr<engine::Sprite> sprite;
    engine::Vec2 slotSize{230, 230};
    float gap = 10;
    float paddingLeft = 0;

    void SetCount(int count);
    int Count() const { return m_count; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnPopulateMesh(engine::UiMesh& mesh, const engine::Rect& rect) override;

private:
    int m_count = 0;
};

} // namespace quillmoor::gameplay
