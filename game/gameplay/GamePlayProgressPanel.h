#pragma once
// The segmented progress bar of the gameplay HUD: one segment per stretch of items between two in-level
// interstitial breaks (a single segment without breaks), each a copy of the hidden template segment with a
// fill control. The value is the percent of the current layer found.
//
// Template fields: "m_ProgressTemplate" (the segment object, kept hidden).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace quillmoor::ui {
class SliderFillImageControl2;
}

namespace quillmoor::gameplay {

class GamePlayProgressPanel final : public engine::Component {
public:
    // Segments below this difference from a boundary count as reaching it: a percent computed from a count
    // of items (3 of 6 gives 49.99998 in float) fills its segment instead of leaving it a hair short.
    static constexpr float kBoundaryTolerance = 0.001f;

    // [Template fields]
    engine::GameObject* m_ProgressTemplate = nullptr;

    void Init(int itemsCntOnStart, bool multimode);
    void SetValue(float percent);
    void ResetAll();

    // The fill each segment is animated to for `percent` with `segments` segments (0 to 100 each).
    static std::vector<float> SegmentTargets(float percent, int segments);

    int SegmentsCount() const { return static_cast<int>(mProgresses.size()); }
    ui::SliderFillImageControl2* Segment(int i) const;

    void VisitFields(engine::FieldVisitor& v) override;

private:
    std::vector<engine::Handle<ui::SliderFillImageControl2>> mProgresses;
    int mItemsCntOnStart = 0;
};

} // namespace quillmoor::gameplay
