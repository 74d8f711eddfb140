/*
 * Adjusts rectangles either by a table row chosen from the screen's shape or by measuring
 * neighbours and children. The two Manual components do it once in Awake: ScreenRatio gives the
 * ratio, NearestRow picks the row, and Apply uses it. ResizeBetweenElems and SizeFitter measure
 * again on each enabling, the latter at the end of the frame, while SceneShifter acts only when
 * its method is called. A rectangle or panel that is not there makes the measuring methods return
 * without a change.
 */
#include "ui/toolkit/LayoutHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace quillmoor::ui {

// [Ratios]

int AspectRatios::NearestRow(float ratio) {
    // For a ratio of 2.1 the distance is 0.023 to 2.077 and 0.011 to 2.111, so row 8 wins. A ratio
    // beyond either end of the table gets the first or the last row.
    int best = 0;
    float bestDistance = std::fabs(kRows[0].key - ratio);
    for (int i = 1; i < kCount; ++i) {
        const float distance = std::fabs(kRows[static_cast<size_t>(i)].key - ratio);
        if (distance < bestDistance) { // strictly nearer: a tie keeps the earlier row
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

float AspectRatios::ScreenRatio() {
    const engine::IntSize size = engine::Graphics::Current().ScreenSize();
    // The casts keep the fraction: 2340 x 1080 gives about 2.167, where whole numbers would give
    // 2. A width of 0 yields 0, which NearestRow maps to the first row.
    return size.width > 0 ? static_cast<float>(size.height) / static_cast<float>(size.width) : 0;
}

// [ManualBottomOffset]

void ManualBottomOffset::RatioSetts::VisitFields(engine::FieldVisitor& v) {
    v.Field("PositionAddon", PositionAddon);
}

void ManualBottomOffset::VisitFields(engine::FieldVisitor& v) {
    ratios.Visit(v);
}

void ManualBottomOffset::Apply(float ratio) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // Sets the offset outright, so a repeated call with the same ratio changes nothing
        // further; the left offset becomes 0 as well.
        rect->SetOffsetMin({0, ratios.Nearest(ratio).PositionAddon});
    }
}

void ManualBottomOffset::Awake() {
    if (!mInited) {
        mInited = true;
        Apply(AspectRatios::ScreenRatio());
    }
}

// [ManualScaler]

void ManualScaler::RatioSetts::VisitFields(engine::FieldVisitor& v) {
    v.Field("PositionAddon", PositionAddon);
    v.Field("ScaleMultiplierKoeff", ScaleMultiplierKoeff);
}

void ManualScaler::VisitFields(engine::FieldVisitor& v) {
    ratios.Visit(v);
}

void ManualScaler::Apply(float ratio) {
    const RatioSetts& setts = ratios.Nearest(ratio);
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // This test must come before any change, because a non-zero addon makes the offsets
        // non-zero and a later call would take the other branch.
        if (rect->OffsetMin() == engine::Vec2{} && rect->OffsetMax() == engine::Vec2{}) {
            rect->SetOffsetMax({0, setts.PositionAddon.y});
        } else {
            rect->SetAnchoredPosition(rect->AnchoredPosition() + setts.PositionAddon);
        }
    }
    engine::Transform& t = GetTransform();
    t.SetLocalScale(t.LocalScale() * setts.ScaleMultiplierKoeff);
}

void ManualScaler::Awake() {
    if (!mInited) {
        mInited = true;
        Apply(AspectRatios::ScreenRatio());
    }
}

// [ResizeBetweenElems]

void ResizeBetweenElems::VisitFields(engine::FieldVisitor& v) {
    v.Field("topRT", topRT);
    v.Field("bottomRT", bottomRT);
}

void ResizeBetweenElems::Resize() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::RectTransform* top = topRT.Get();
    engine::RectTransform* bottom = bottomRT.Get();
    if (!rect || !top || !bottom) {
        return;
    }
    // Takes the anchored y as the lower edge of the bottom element and the upper edge of the top
    // one. A bottom element 200 high at y 50 gives a lower offset of 250; a top element 100 high
    // at y -20 gives an upper offset of -120.
    rect->SetOffsetMin({0, bottom->Size().y + bottom->AnchoredPosition().y});
    rect->SetOffsetMax({rect->OffsetMax().x, -(top->Size().y - top->AnchoredPosition().y)});
}

void ResizeBetweenElems::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        mDefSize = rect->SizeDelta();
    }
}

void ResizeBetweenElems::Start() {
    Resize();
}

void ResizeBetweenElems::OnEnable() {
    Resize();
}

// [SizeFitter]

void SizeFitter::OnEnable() {
    StartCoroutine(FitAtEndOfFrame(engine::Handle<SizeFitter>(this)));
}

engine::Routine SizeFitter::FitAtEndOfFrame(engine::Handle<SizeFitter> self) {
    co_await engine::Wait::EndOfFrame();
    // The component may have been destroyed while the routine waited for the end of the frame.
    if (SizeFitter* fitter = self.Get()) {
        fitter->Fit();
    }
}

void SizeFitter::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    const engine::Vec3 own = GetTransform().LocalPosition();
    // The box starts as a single point, so without a counted child the size becomes 0 x 0.
    float minX = own.x, maxX = own.x, minY = own.y, maxY = own.y;
    engine::GameObject* go = GetGameObject();
    for (size_t i = 0; i < go->ChildCount(); ++i) {
        engine::GameObject* child = go->Child(i);
        auto* childRect = child->GetComponent<engine::RectTransform>();
        if (!childRect) {
            continue;
        }
        if (auto* ignorer = child->GetComponent<engine::ILayoutIgnorer>();
            ignorer && ignorer->IgnoreLayout()) {
            continue;
        }
        const engine::Vec3 p = child->GetTransform().LocalPosition();
        const engine::Vec2 size = childRect->Size();
        // A child's local position is taken as its centre: at x 100 with a width of 40 it covers
        // 80 to 120.
        minX = std::min(minX, p.x - size.x / 2);
        maxX = std::max(maxX, p.x + size.x / 2);
        minY = std::min(minY, p.y - size.y / 2);
        maxY = std::max(maxY, p.y + size.y / 2);
    }
    rect->SetSizeDelta({maxX - minX, maxY - minY});
}

// [SceneShifter]

void SceneShifter::VisitFields(engine::FieldVisitor& v) {
    v.Field("bottomPanelRT", bottomPanelRT);
    v.Field("topPanelRT", topPanelRT);
}

void SceneShifter::UpdateScenePos(engine::Vec2 /*sceneSizes*/, engine::Transform& sceneTr) const {
    engine::RectTransform* top = topPanelRT.Get();
    engine::RectTransform* bottom = bottomPanelRT.Get();
    if (!top || !bottom) {
        return;
    }
    // With panels at y 0, 200 high at the bottom and 100 at the top, the free area's middle lies
    // (200 - 100) / 2 = 50 higher. Equal panels give 0.
    const float y =
        ((bottom->Size().y + bottom->AnchoredPosition().y) - (top->Size().y - top->AnchoredPosition().y)) / 2;
    sceneTr.SetPosition({0, y, 0});
}

// [Small components]

void MultiTouchCheckerCanvasGroup::Awake() {
    // Looked up once here, so Group() returns null until Awake has run.
    mCg = GetComponent<engine::CanvasGroup>();
}

} // namespace quillmoor::ui
