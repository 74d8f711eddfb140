/*
 * Turns the library's scroll position and two marker positions into an alpha, an active flag, a
 * bar height and a bottom offset. The fader and the shadow follow the scroll view's change event
 * and share LibraryScrollPosition, so they agree on where the ends are; each also applies once in
 * Awake, before any scroll. The scrollbar updater polls its markers in Update instead, and the
 * daily-quests offset is added once. Scene references are handles read at each use, and a missing
 * one leaves that step undone.
 */
#include "ui/ScrollDecorations.h"

#include <algorithm>
#include <cmath>

#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace quillmoor::ui {

namespace {

// Compared with squared distances, which saves the square root: a move shorter than 0.00001 units
// counts as standing still.
constexpr float kMovedSquared = 1e-10f;

engine::Vec2 XY(engine::Vec3 v) {
    return {v.x, v.y};
}

float SquaredDistance(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// The snapping makes both ends exact, which the shadow's comparison with 0 relies on: 0.0004 gives
// 0, 0.9995 gives 1, 0.5 stays 0.5, and 1.2 from an overscroll is clamped to 1.
float LibraryScrollPosition(float verticalNormalizedPosition) {
    float p = std::clamp(verticalNormalizedPosition, 0.0f, 1.0f);
    if (p > 0.999f) {
        p = 1;
    } else if (p < 0.001f) {
        p = 0;
    }
    return p;
}

// [ChooseLevelScreenV2_BGTopFader]

void ChooseLevelScreenV2_BGTopFader::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Scrollrect", m_Scrollrect);
}

void ChooseLevelScreenV2_BGTopFader::Awake() {
    // Must come before Apply, which does nothing without the canvas group.
    mCG = engine::Handle<engine::CanvasGroup>(GetGameObject()->GetComponent<engine::CanvasGroup>());
    if (engine::ScrollRect* scroll = m_Scrollrect.Get()) {
        scroll->onValueChanged.AddListener(this, [this](engine::Vec2) { Apply(); });
    }
    Apply();
}

void ChooseLevelScreenV2_BGTopFader::OnEnable() {
    Apply();
}

void ChooseLevelScreenV2_BGTopFader::Apply() {
    engine::ScrollRect* scroll = m_Scrollrect.Get();
    engine::CanvasGroup* cg = mCG.Get();
    if (scroll && cg) {
        cg->SetAlpha(LibraryScrollPosition(scroll->VerticalNormalizedPosition()));
    }
}

// [ChooseLevelScreenShadowActivator]

void ChooseLevelScreenShadowActivator::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Scrollrect", m_Scrollrect);
}

void ChooseLevelScreenShadowActivator::Awake() {
    if (engine::ScrollRect* scroll = m_Scrollrect.Get()) {
        // Bound to this component's life, not its object's activity: it must switch the shadow back on.
        scroll->onValueChanged.AddListener(this, [this](engine::Vec2) { Apply(); });
    }
    Apply();
}

void ChooseLevelScreenShadowActivator::Apply() {
    if (engine::ScrollRect* scroll = m_Scrollrect.Get()) {
        GetGameObject()->SetActive(LibraryScrollPosition(scroll->VerticalNormalizedPosition()) == 0);
    }
}

// [ChooseLevelScreenScrollbarSizeUpdater]

void ChooseLevelScreenScrollbarSizeUpdater::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_PointTopRT", m_PointTopRT);
    v.Field("m_PointBottomRT", m_PointBottomRT);
    v.Field("m_ScrollbarRT", m_ScrollbarRT);
}

void ChooseLevelScreenScrollbarSizeUpdater::Update() {
    engine::RectTransform* top = m_PointTopRT.Get();
    engine::RectTransform* bottom = m_PointBottomRT.Get();
    if (!top || !bottom || !m_ScrollbarRT.Get()) {
        return;
    }
    const engine::Vec2 topPos = XY(top->GetTransform().Position());
    const engine::Vec2 bottomPos = XY(bottom->GetTransform().Position());
    // The comparison is with the positions of the last calculation, not of the last frame, so a
    // slow drift adds up until it passes the threshold.
    if (SquaredDistance(topPos, m_LastCalculatedPosTop) < kMovedSquared &&
        SquaredDistance(bottomPos, m_LastCalculatedPosBottom) < kMovedSquared) {
        return;
    }
    m_LastCalculatedPosTop = topPos;
    m_LastCalculatedPosBottom = bottomPos;
    Recalculate();
}

void ChooseLevelScreenScrollbarSizeUpdater::Recalculate() {
    engine::RectTransform* top = m_PointTopRT.Get();
    engine::RectTransform* bottom = m_PointBottomRT.Get();
    engine::RectTransform* bar = m_ScrollbarRT.Get();
    ++m_calculations;
    // Through the screen, as the canvas draws them, into the top marker's own space.
    const engine::Vec2 screen = bottom->WorldToScreenPoint(bottom->GetTransform().Position());
    engine::Vec2 local;
    if (!top->ScreenPointToLocalPoint(screen, local)) {
        return;
    }
    const engine::Vec2 size = bar->SizeDelta();
    // local.y is the bottom marker's offset from the top marker's origin, and its sign does not
    // matter: -500 gives a height of 500 - 30 = 470, while -20 would give -10 and is held at 0.
    bar->SetSizeDelta({size.x, std::max(0.0f, std::fabs(local.y) - kHeightInset)});
}

// [DailyQuests_BottomOffsetChanger]

void DailyQuests_BottomOffsetChanger::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_OffsetFeatureOnAddon", m_OffsetFeatureOnAddon);
}

// The addon is added to the offset the template gave, so this must run once per object: a bottom
// offset of 10 with an addon of 120 becomes 130, and a second run would make it 250.
void DailyQuests_BottomOffsetChanger::Awake() {
    if (!GlobalGameData::DailyQuestsActive()) {
        return;
    }
    if (auto* rt = GetGameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 offset = rt->OffsetMin();
        rt->SetOffsetMin({offset.x, offset.y + m_OffsetFeatureOnAddon});
    }
}

} // namespace quillmoor::ui
