/*
 * Drives scroll views with set positions, velocities and pointer events, and checks where the
 * content ends up, how it gets there and which view takes a drag. The measure is mostly the
 * content's anchored y, which is 0 with the top in view and grows to 2400 at the bottom as the
 * content moves up. Glides and springs advance frame by frame with Step, so those tests step and
 * compare after each frame or after a given time. The later tests nest one view in another or
 * override the drag handlers, where a drag's begin, moves and end must reach the same receiver.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace uitest {
namespace {

// A 400 x 600 vertical view in the middle of a 540 x 960 canvas (units are pixels), with 3000 units of
// content hanging from its top edge.
class ScrollRectTest : public UiTest {
protected:
    static constexpr float kContentHeight = 3000;
    static constexpr float kViewHeight = 600;
    // The content that does not fit in the view, which is also the whole scroll range: 3000 - 600
    // = 2400.
    static constexpr float kHidden = kContentHeight - kViewHeight;

    void SetUp() override {
        m_canvas = MakeCanvas();
        m_view = MakeRect(m_canvas, "View", {400, kViewHeight});
        AddImage(m_view, {0, 0, 0, 0}); // catches the pointer
        m_view->GetGameObject()->AddComponent<RectMask2D>();
        m_content = MakeRect(m_view->GetGameObject(), "Content", {0, kContentHeight}, {0, 0}, {0, 1});
        // The content spans the view's width and hangs from its top edge by its own top edge, so
        // an anchored y of 0 shows the top and a positive y has scrolled down.
        m_content->SetAnchors({0, 1}, {1, 1});
        m_content->SetPivot({0.5f, 1});
        m_content->SetSizeDelta({0, kContentHeight});
        m_content->SetAnchoredPosition({0, 0});
        m_scroll = m_view->GetGameObject()->AddComponent<ScrollRect>();
        m_scroll->SetContent(m_content);
        m_scroll->SetHorizontal(false);
        m_scroll->onValueChanged.AddListener([this](Vec2 v) {
            ++m_changes;
            m_last = v;
        });
        Step();
    }

    float Y() const { return m_content->AnchoredPosition().y; }

    Canvas* m_canvas = nullptr;
    RectTransform* m_view = nullptr;
    RectTransform* m_content = nullptr;
    ScrollRect* m_scroll = nullptr;
    int m_changes = 0;
    Vec2 m_last;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(m_scroll->VerticalNormalizedPosition(), 1);
    m_scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), kHidden, 1e-3f);
    m_scroll->SetVerticalNormalizedPosition(0.25f);
    // y is (1 - position) * 2400, so 0.25 stands 1800 units below the top.
    EXPECT_NEAR(Y(), kHidden * 0.75f, 1e-3f);
    EXPECT_NEAR(m_scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);
    // Drops what has been reported so far, so that only the moves made above are counted.
    m_changes = 0;
    Step();
    EXPECT_EQ(m_changes, 1) << "the move is reported once, at the next LateUpdate";
    EXPECT_NEAR(m_last.y, 0.25f, 1e-5f);
    Step();
    EXPECT_EQ(m_changes, 1) << "nothing moved";
}

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRatePerSecondUntilItStops) {
    // The glide covers about 589 units and ends near 1589, well inside the range of 0 to 2400, so
    // neither end disturbs the decay.
    m_content->SetAnchoredPosition({0, 1000});
    m_scroll->SetVelocity({0, 1200});
    float lastSpeed = 1200, lastY = Y();
    for (int frame = 1; frame <= 60; ++frame) {
        Step();
        const float speed = m_scroll->Velocity().y;
        EXPECT_LT(speed, lastSpeed) << "frame " << frame;
        EXPECT_GT(Y(), lastY) << "frame " << frame;
        lastSpeed = speed;
        lastY = Y();
    }
    EXPECT_NEAR(m_scroll->Velocity().y, 1200 * 0.135f, 1200 * 0.135f * 0.01f) << "after one second";
    // Falling from 1200 to below 1 takes roughly 212 frames at this rate, so the cap of 600 only
    // ends a glide that fails to stop.
    StepFramesUntil([&] { return m_scroll->Velocity().y == 0; }, 600);
    EXPECT_EQ(m_scroll->Velocity().y, 0) << "a glide ends once it is slower than a unit a second";
    // The discrete glide: sum of v0 * dt * q^k with q = 0.135^(1/60).
    const double q = std::pow(0.135, 1.0 / 60.0);
    // The sum has no end, while the real glide is cut off below one unit a second. The missing
    // tail is about 1 / 60 * 29.5 = 0.5 units, which the tolerance of 2 covers.
    EXPECT_NEAR(Y(), 1000 + 1200.0 / 60.0 * q / (1 - q), 2.0);
    const float rest = Y();
    Step(10);
    EXPECT_EQ(Y(), rest);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackWithoutOvershooting) {
    m_content->SetAnchoredPosition({0, -200}); // pulled 200 below the top
    float last = Y();
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        // Each frame may only bring the content closer to the edge, and the check below keeps it
        // from crossing to the other side.
        EXPECT_GE(Y(), last) << "frame " << frame;
        EXPECT_LE(Y(), 0.0f) << "frame " << frame;
        last = Y();
    }
    EXPECT_NEAR(Y(), 0, 0.01f);
    // Halfway there within a few frames of a 0.1 s spring.
    m_content->SetAnchoredPosition({0, kHidden + 300}); // past the bottom
    Step(6);
    EXPECT_LT(Y(), kHidden + 150);
    EXPECT_GT(Y(), kHidden);
}

TEST_F(ScrollRectTest, ClampedContentStopsExactlyAtItsEnd) {
    m_scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    m_content->SetAnchoredPosition({0, kHidden - 100});
    // At 25 units a frame the remaining 100 are used up in about five frames; the rest of the loop
    // checks that the content stays at the end.
    m_scroll->SetVelocity({0, 1500});
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        EXPECT_LE(Y(), kHidden + 1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(Y(), kHidden, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerAndReleaseGlidesOn) {
    // Finger up 300 pixels over 10 frames from inside the view.
    Down({270, 300});
    // The first move of 30 goes to starting the drag and the other nine carry the content 270
    // units. The finger stays inside the view, which spans y 180 to 780.
    for (int i = 1; i <= 10; ++i) {
        Move({270, 300 + 30.0f * i});
    }
    EXPECT_TRUE(m_scroll->IsDragging());
    // The drag began once the threshold was passed, so the content follows from there.
    EXPECT_NEAR(Y(), 300 - 30, 1e-3f);
    Up({270, 600});
    EXPECT_FALSE(m_scroll->IsDragging());
    EXPECT_GT(m_scroll->Velocity().y, 500) << "the release keeps the drag's speed";
    const float released = Y();
    // Half a second. Even from 500 units a second the decaying glide covers more than 150 units in
    // that time.
    Step(30);
    EXPECT_GT(Y(), released + 100);
}

TEST_F(ScrollRectTest, OverscrollingDragIsDampedAndSpringsBackAfterRelease) {
    Down({270, 600});
    Move({270, 590}); // past the drag threshold: the drag begins here
    for (int i = 1; i <= 10; ++i) {
        // Of the 300 units pulled past the edge only about 129 show: 300 * 0.55 / 600 = 0.275, and
        // (1 - 1 / 1.275) * 600 = 129.4. The result nears the view's height of 600 but cannot
        // reach it, however long the pull.
        Move({270, 590 - 30.0f * i}); // finger down: content would go 300 below its top
    }
    // 300 past the edge shows as (1 - 1 / (300 * 0.55 / 600 + 1)) * 600.
    EXPECT_NEAR(Y(), -(1 - 1 / (300 * 0.55f / kViewHeight + 1)) * kViewHeight, 0.05f);
    Up({270, 290});
    Step(90);
    EXPECT_NEAR(Y(), 0, 0.05f);
}

TEST_F(ScrollRectTest, ScrollbarFollowsTheViewAndDrivesItBack) {
    RectTransform* track = MakeRect(m_canvas, "Track", {20, 600}, {220, 0});
    RectTransform* handle = MakeRect(track->GetGameObject(), "Handle", {0, 0});
    AddImage(handle);
    auto* bar = track->GetGameObject()->AddComponent<Scrollbar>();
    bar->SetHandleRect(handle);
    // Makes the value 1 at the top, in line with the view's normalized position, so the two can be
    // compared directly.
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    int barChanges = 0;
    bar->onValueChanged.AddListener([&](float) { ++barChanges; });
    m_scroll->SetVerticalScrollbar(bar);
    Step();
    // The handle's size is the visible share of the content, 600 / 3000 = 0.2.
    EXPECT_NEAR(bar->Size(), kViewHeight / kContentHeight, 1e-5f);
    EXPECT_NEAR(bar->Value(), 1, 1e-5f);
    m_scroll->SetVerticalNormalizedPosition(0.5f);
    Step();
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-5f);
    EXPECT_GT(barChanges, 0) << "listeners of the scrollbar hear the scroll view's moves";
    // This direction works without a Step: setting the bar moves the content at once, and 0 is the
    // bottom end.
    bar->SetValue(0);
    EXPECT_NEAR(Y(), kHidden, 1e-3f);
}

// A horizontal strip inside the vertical view: drags along the strip scroll it, drags across it scroll the
// view.
TEST_F(ScrollRectTest, NestedViewsHandCrossAxisDragsToTheParent) {
    RectTransform* strip = MakeRect(m_content->GetGameObject(), "Strip", {400, 100}, {0, -200}, {0.5f, 1});
    AddImage(strip, {0, 0, 0, 0});
    RectTransform* stripContent =
        MakeRect(strip->GetGameObject(), "StripContent", {2000, 100}, {0, 0}, {0, 0.5f});
    // With the pivot on the left edge the strip starts at x = 0, and scrolling along it makes x
    // negative.
    stripContent->SetPivot({0, 0.5f});
    auto* inner = strip->GetGameObject()->AddComponent<ScrollRect>();
    inner->SetContent(stripContent);
    inner->SetVertical(false);
    // Without inertia both views stay where the drag leaves them, so the untouched axis can be
    // compared for exact equality.
    inner->SetInertia(false);
    m_scroll->SetInertia(false);
    Step();
    const Vec3 c = strip->GetTransform().Position();
    const float stripX = stripContent->AnchoredPosition().x;

    Drag({c.x, c.y}, {c.x + 10, c.y + 200}, 10); // mostly up
    // Less than the finger's 200, because the part spent on passing the drag threshold does not
    // scroll.
    EXPECT_GT(Y(), 150) << "the outer view scrolled";
    EXPECT_EQ(stripContent->AnchoredPosition().x, stripX) << "the strip did not";

    // The strip moved along with the outer view's content, so its centre has to be read again
    // before it can be pressed.
    const Vec3 c2 = strip->GetTransform().Position();
    const float outerY = Y();
    Drag({c2.x + 100, c2.y}, {c2.x - 100, c2.y + 10}, 10); // mostly left
    EXPECT_LT(stripContent->AnchoredPosition().x, stripX - 150);
    EXPECT_EQ(Y(), outerY);
}

TEST_F(ScrollRectTest, StripDisabledDuringAHandedOnDragLetsTheParentGlideAgain) {
    RectTransform* strip = MakeRect(m_content->GetGameObject(), "Strip", {400, 100}, {0, -200}, {0.5f, 1});
    AddImage(strip, {0, 0, 0, 0});
    RectTransform* stripContent =
        MakeRect(strip->GetGameObject(), "StripContent", {2000, 100}, {0, 0}, {0, 0.5f});
    stripContent->SetPivot({0, 0.5f});
    auto* inner = strip->GetGameObject()->AddComponent<ScrollRect>();
    inner->SetContent(stripContent);
    inner->SetVertical(false);
    Step();
    const Vec3 c = strip->GetTransform().Position();

    Down({c.x, c.y});
    for (int i = 1; i <= 5; ++i) {
        Move({c.x, c.y - 40.0f * i}); // down, past the top edge: the outer view is pulled over its end
    }
    ASSERT_TRUE(m_scroll->IsDragging());
    ASSERT_LT(Y(), 0);
    // The strip received the press and passes the drag on, so it has to end the parent's drag when
    // it is disabled. Otherwise the outer view would go on counting as dragged and its spring
    // would not run.
    strip->GetGameObject()->SetActive(false); // say the list rebuilds its rows under the finger
    EXPECT_FALSE(m_scroll->IsDragging());
    Step(60);
    EXPECT_NEAR(Y(), 0, 0.5f) << "the outer view sprang back although the finger is still down";
    Up({c.x, c.y - 200});
}

// A view that takes an upward drag for something else (lifting an item out of a strip) and lets sideways
// drags scroll.
class LiftingStrip : public ScrollRect {
public:
    int lifts = 0;
    // Decided when a drag begins and kept until it ends, so a drag that bends on its way does not
    // change hands.
    bool lifting = false;
    void OnBeginDrag(PointerEventData& e) override {
        const Vec2 d = e.position - e.pressPosition;
        // The offset since the press decides, and the comparison is strict: (5, 80) lifts, while
        // an exact diagonal, a sideways drag or a downward one scrolls.
        lifting = d.y > std::fabs(d.x);
        if (lifting) {
            ++lifts;
            // The base class is not told of this drag, so OnDrag and OnEndDrag below hold back as
            // well; it sees either the whole sequence or none of it.
            return;
        }
        ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override {
        if (!lifting) {
            ScrollRect::OnDrag(e);
        }
    }
    void OnEndDrag(PointerEventData& e) override {
        if (!lifting) {
            ScrollRect::OnEndDrag(e);
        }
        // Cleared only after the check above, which still needs to know whose drag is ending.
        lifting = false;
    }
};

TEST_F(ScrollRectTest, SubclassCanTakeADragAwayFromTheView) {
    // The strip spans y 20 to 140, below the fixture's view, which starts at 180, so the presses
    // meet only the strip.
    RectTransform* stripRect = MakeRect(m_canvas, "Strip", {500, 120}, {0, -400});
    AddImage(stripRect, {0, 0, 0, 0});
    RectTransform* content = MakeRect(stripRect->GetGameObject(), "Items", {1500, 120}, {}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    auto* strip = stripRect->GetGameObject()->AddComponent<LiftingStrip>();
    strip->SetContent(content);
    strip->SetVertical(false);
    strip->SetInertia(false);
    Step();
    const Vec3 c = stripRect->GetTransform().Position();
    Drag({c.x, c.y}, {c.x + 5, c.y + 80}, 8);
    EXPECT_EQ(strip->lifts, 1);
    EXPECT_EQ(content->AnchoredPosition().x, 0);
    // No upward part, so the base class scrolls the strip and the count of lifts stays at one. The
    // content moves a little less than 120 because of the threshold.
    Drag({c.x, c.y}, {c.x - 120, c.y}, 8);
    EXPECT_EQ(strip->lifts, 1);
    EXPECT_LT(content->AnchoredPosition().x, -100);
}

} // namespace
} // namespace uitest
