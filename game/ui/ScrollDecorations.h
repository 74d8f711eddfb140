#pragma once
// Small components that dress the level library and follow its vertical scroll, each configured in the
// screen template: a top background that fades as the list leaves its top, a shadow shown only at the
// bottom end of the list, a scrollbar whose height follows two marker objects, and a bottom offset that
// makes room for the daily-quests panel.
//
// The scroll position p is the view's vertical normalized position (1 at the top, 0 at the bottom), clamped
// to 0..1, with p above 0.999 taken as 1 and below 0.001 as 0.
//
// Index: [ChooseLevelScreenV2_BGTopFader] [ChooseLevelScreenShadowActivator]
//        [ChooseLevelScreenScrollbarSizeUpdater] [DailyQuests_BottomOffsetChanger]
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class FieldVisitor;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace quillmoor::ui {

// p of a vertical normalized position, as above.
float LibraryScrollPosition(float verticalNormalizedPosition);

// [ChooseLevelScreenV2_BGTopFader] Its canvas group's alpha is p: opaque at the top, fading as the list
// scrolls down. Applied at creation, at every enable and at every scroll.
class ChooseLevelScreenV2_BGTopFader : public engine::Component {
public:
    engine::Handle<engine::ScrollRect> m_Scrollrect;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Apply();
    engine::Handle<engine::CanvasGroup> mCG;
};

// [ChooseLevelScreenShadowActivator] Placed on the shadow itself (active in the template): the shadow is
// active exactly when p is 0, the list at its bottom end. Applied at creation and at every scroll.
class ChooseLevelScreenShadowActivator : public engine::Component {
public:
    engine::Handle<engine::ScrollRect> m_Scrollrect;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void Apply();
};

// [ChooseLevelScreenScrollbarSizeUpdater] Every frame in which either marker moved, the scrollbar's height
// becomes the vertical distance from the top marker to the bottom marker, less 30, and never below 0; its
// width stays.
class ChooseLevelScreenScrollbarSizeUpdater : public engine::Component {
public:
    static constexpr float kHeightInset = 30;

    engine::Handle<engine::RectTransform> m_PointTopRT;
    engine::Handle<engine::RectTransform> m_PointBottomRT;
    engine::Handle<engine::RectTransform> m_ScrollbarRT;

    // How many times the height was worked out (tests).
    int Calculations() const { return m_calculations; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    void Recalculate();
    engine::Vec2 m_LastCalculatedPosTop;
    engine::Vec2 m_LastCalculatedPosBottom;
    int m_calculations = 0;
};

// [DailyQuests_BottomOffsetChanger] With daily quests on, the bottom edge of its rectangle moves up by
// m_OffsetFeatureOnAddon at creation; with them off nothing changes.
class DailyQuests_BottomOffsetChanger : public engine::Component {
public:
    float m_OffsetFeatureOnAddon = 0;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

} // namespace quillmoor::ui
