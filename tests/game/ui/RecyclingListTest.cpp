// The recycling lists and the scroll widgets under them: how many rows a list makes, how rows are moved and
// renumbered while the content scrolls (by hand, by a fling, by GoToIndex), the nested library scroll that
// hands drags to its outer view first with the mouse as the first touch, and the scrollbar helpers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PopupFixture.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/toolkit/CarouselScrollView.h"
#include "ui/toolkit/ScrollWidgets.h"

using namespace quillmoor::ui;

namespace {

// Measures of one test list. ListDoc writes them into the template and ExpectRowsConsistent
// computes row positions from them, so both see the same numbers. By default rows start 300 + 20 =
// 320 apart, the 320 that later tests use directly. Tests fill it with designated initializers,
// which must follow the order of the fields.
struct ListShape {
    float viewport = 1000;
    float row = 300;
    float spacing = 20;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool nested = false;      // the library's kind: CarouselScrollViewDependOnParentScrollRect
    float autoMoveStep = 200; // nested only
};

// Builds the template as JSON text. "Row" is a sibling of "Viewport" rather than a child of
// "Content", so the children of Content are just the rows the list has made. The list component
// and its scroll rect change type together with nested.
std::string ListDoc(const ListShape& s) {
    nlohmann::ordered_json list = {
        {"type", s.nested ? "CarouselScrollViewDependOnParentScrollRect" : "CarouselScrollView"},
        {"viewPortRT", {{"ref", "Viewport"}}},
        {"contentRT", {{"ref", "Viewport/Content"}}},
        {"elemTemplate", {{"ref", "Row"}}},
        {"paddingTop", s.paddingTop},
        {"paddingBottom", s.paddingBottom},
        {"elSpacing", s.spacing}};
    // The step goes only to the nested kind, which walks to its target in content steps.
    if (s.nested) {
        list["m_AutoMoveStep"] = s.autoMoveStep;
    }
    // Content hangs from the top edge with its pivot at the top, so a positive anchored y is the
    // distance scrolled down. Rows have the same top anchor, which makes their y negative.
    nlohmann::ordered_json doc = {{"name", "List"},
                                  {"components",
                                   {{{"type", "RectTransform"}, {"sizeDelta", {600, s.viewport}}},
                                    {{"type", s.nested ? "ScrollRectDependOnParentScrollRect" : "ScrollRect"},
                                     {"content", {{"ref", "Viewport/Content"}}},
                                     {"viewport", {{"ref", "Viewport"}}},
                                     {"horizontal", false},
                                     {"movementType", "Clamped"}},
                                    list}},
                                  {"children",
                                   {{{"name", "Viewport"},
                                     {"components", {{{"type", "RectTransform"}, {"stretch", true}}}},
                                     {"children",
                                      {{{"name", "Content"},
                                        {"components",
                                         {{{"type", "RectTransform"},
                                           {"anchorMin", {0, 1}},
                                           {"anchorMax", {1, 1}},
                                           {"pivot", {0, 1}},
                                           {"sizeDelta", {0, 0}}}}}}}}},
                                    {{"name", "Row"},
                                     {"components",
                                      {{{"type", "RectTransform"},
                                        {"anchorMin", {0, 1}},
                                        {"anchorMax", {0, 1}},
                                        {"pivot", {0, 1}},
                                        {"sizeDelta", {600, s.row}}},
                                       {{"type", "CarouselScrollViewElement"}}}}}}}};
    return doc.dump();
}

// Fixture for one list at a time: MakeList builds it, the test calls Init with an item count, then
// scrolls and checks the rows with ExpectRowsConsistent.
class RecyclingListTest : public popuptest::PopupTest {
protected:
    // Leaves the list without items; Init is up to the test. It replaces m_root and m_list without
    // destroying the former list, so tests that loop over shapes destroy m_root themselves. It
    // doesn't reset m_changes either.
    CarouselScrollView* MakeList(const ListShape& shape) {
        m_shape = shape;
        m_root = engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(ListDoc(shape)), "list",
                                                    m_canvas);
        EXPECT_NE(m_root, nullptr) << engine::Templates::LastError();
        Step();
        m_list = m_root->GetComponent<CarouselScrollView>();
        // Counts the moves of rows: the tests read a rise of one as one row renumbered.
        m_list->OnElementChangedEvent.Add([this](ICarouselScrollViewElementPublic*) { ++m_changes; });
        return m_list;
    }
    engine::RectTransform* Content() const {
        return m_root->Find("Viewport/Content")->GetComponent<engine::RectTransform>();
    }
    engine::ScrollRect* Scroll() const { return m_root->GetComponent<engine::ScrollRect>(); }
    // Counts game objects and not list entries, so a row left behind under Content by mistake
    // would show up here.
    int RowObjects() const { return static_cast<int>(Content()->GetGameObject()->ChildCount()); }
    // Every row sits where its number says, the numbers are distinct and within the items.
    void ExpectRowsConsistent(int items) const {
        // A repeated number collapses in the set, so comparing its size with the number of rows at
        // the end proves the numbers distinct. The ASSERTs leave only this helper, not the test
        // that called it.
        std::set<int> ids;
        for (ICarouselScrollViewElement* e : m_list->Elems()) {
            ASSERT_GE(e->ElementID(), 0);
            ASSERT_LT(e->ElementID(), items);
            ids.insert(e->ElementID());
            // With the default shape row 3 belongs at -(0 + 3 * 320) = -960.
            const float expected = -(m_shape.paddingTop + e->ElementID() * (m_shape.row + m_shape.spacing));
            EXPECT_FLOAT_EQ(e->ElementRT()->AnchoredPosition().y, expected) << "row " << e->ElementID();
        }
        EXPECT_EQ(ids.size(), m_list->Elems().size());
    }
    // Places the content directly, without velocity or pointer, then runs one Step in which the
    // list can follow. Rows move at most one per frame, so a caller that wants them in place at
    // once should scroll by less than a row and its spacing.
    void ScrollContentTo(float offset) {
        Content()->SetAnchoredPosition({0, offset});
        Step();
    }

    // Shape of the list made last; it has to match m_list, or the expected positions are wrong.
    ListShape m_shape;
    engine::GameObject* m_root = nullptr;
    CarouselScrollView* m_list = nullptr;
    int m_changes = 0;
};

TEST_F(RecyclingListTest, TenItemsInAThousandUnitViewportMakeFiveRowsWhileScrollingThroughAll) {
    MakeList({});
    auto rows = m_list->Init(10);
    ASSERT_EQ(rows.size(), 5u); // rows 0..3 fill the view (940 < 1000, then 1260 >= 1000), row 4 is spare
    EXPECT_TRUE(m_list->RecyclingOn());
    EXPECT_FLOAT_EQ(m_list->ContentHeight(), 10 * 300 + 9 * 20);
    m_list->GoToIndex(0);
    Step();
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().y, 0);

    // Greatest scroll offset: 3180 of content less the 1000 of the view is 2180.
    const float end = m_list->ContentHeight() - 1000;
    std::set<int> seen;
    // Steps of 40 take eight frames to pass one row of 320, so a single move per frame keeps up.
    // The loop ends at 2160, as 2200 would be past the end; the call after it covers the last 20
    // units.
    for (float y = 0; y <= end; y += 40) {
        ScrollContentTo(y);
        ASSERT_EQ(RowObjects(), 5) << "at " << y;
        for (ICarouselScrollViewElement* e : m_list->Elems()) {
            seen.insert(e->ElementID());
        }
        ExpectRowsConsistent(10);
    }
    ScrollContentTo(end);
    EXPECT_EQ(seen.size(), 10u);
    // Elems is expected in list order, with the highest number at the back, after rows have been
    // moved from one end to the other.
    EXPECT_EQ(m_list->Elems().back()->ElementID(), 9);
    // The same way back, which moves rows from the bottom to the top. Counting down from 2180 in
    // 40s ends at 20, hence the separate scroll to 0.
    for (float y = end; y >= 0; y -= 40) {
        ScrollContentTo(y);
        ASSERT_EQ(RowObjects(), 5);
        ExpectRowsConsistent(10);
    }
    ScrollContentTo(0);
    EXPECT_EQ(m_list->Elems().front()->ElementID(), 0);
}

// The view is 1300 high here. Four items need 10 + 1200 + 60 + 30 = 1300, an exact fit, so the
// list makes all four and leaves recycling off. With 500 items the height is that of all items,
// 160020, though only five rows exist.
TEST_F(RecyclingListTest, RowCountsAndContentHeightByItemCount) {
    struct Case {
        int items;
        size_t rows;
        bool recycling;
        float height;
    };
    // Paddings 10 and 30 so that the empty list shows their sum less one spacing.
    const Case cases[] = {{0, 0, false, 10 + 30 - 20},
                          {1, 1, false, 10 + 300 + 30},
                          {3, 3, false, 10 + 3 * 300 + 2 * 20 + 30},
                          {4, 4, false, 10 + 4 * 300 + 3 * 20 + 30},
                          {500, 5, true, 10 + 500 * 300 + 499 * 20 + 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        MakeList({.viewport = 1300, .paddingTop = 10, .paddingBottom = 30});
        // Runs before the first Init, so clearing a list without rows has to work as well.
        m_list->ClearAll();
        EXPECT_EQ(m_list->Init(c.items).size(), c.rows);
        EXPECT_EQ(m_list->RecyclingOn(), c.recycling);
        EXPECT_FLOAT_EQ(m_list->ContentHeight(), c.height);
        // The next MakeList overwrites m_root; without this the old list would stay on the canvas.
        engine::Object::DestroyImmediate(m_root);
    }
}

// Three rows take 3 * 300 + 2 * 20 = 940 of the 1000 in view, so the scroll range would be
// negative and no row has anywhere to go.
TEST_F(RecyclingListTest, AListThatFitsItsViewportNeverMovesARowAndGoToIndexStaysAtTheTop) {
    MakeList({});
    m_list->Init(3);
    m_list->GoToIndex(2); // content shorter than the view: no division by the missing scroll range
    Step();
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().y, 0);
    // Pushes the content off its place by hand: even then no row may be renumbered.
    ScrollContentTo(200);
    EXPECT_EQ(m_changes, 0);
    ExpectRowsConsistent(3);
}

TEST_F(RecyclingListTest, AFlingMovesAtMostOneRowPerFrameAndTheRowsCatchUp) {
    MakeList({});
    m_list->Init(40);
    Scroll()->SetVelocity({0, 30000}); // content units per second, down the list
    int frames = 0;
    // The frame limit ends the loop if the velocity never reaches exactly zero.
    while (Scroll()->Velocity().y != 0 && frames < 600) {
        // Taken anew each frame, so the check limits the moves of that frame and not their sum.
        const int before = m_changes;
        Step();
        ++frames;
        ASSERT_LE(m_changes - before, 1);
        ASSERT_EQ(RowObjects(), 5);
    }
    // The glide outran the rows; once it has stopped they keep following, one a frame, until the rows
    // cover the view again (the view never stays empty).
    for (int i = 0; i < 60; ++i) {
        const int before = m_changes;
        Step();
        ASSERT_LE(m_changes - before, 1);
    }
    const float offset = Content()->AnchoredPosition().y;
    // Each row with its spacing takes 320, so an offset of 1000 gives row 3 as the first in view.
    const int firstVisible = static_cast<int>(offset / 320);
    ExpectRowsConsistent(40);
    EXPECT_LE(m_list->Elems().front()->ElementID(), firstVisible);
    // A view of 1000 reaches at least into the third row after the first visible one, as 3 * 320 =
    // 960. This holds at the bottom too: 40 items are 12780 high, the last offset is 11780, the
    // first visible row 36, and 36 + 3 = 39 is the last item.
    EXPECT_GE(m_list->Elems().back()->ElementID(), firstVisible + 3);
}

TEST_F(RecyclingListTest, GoToIndexBringsTheRowToTheTopWithItsRowsFilledOnTheWay) {
    struct Case {
        bool nested;
        float step;
    };
    // The nested list walks in content steps; a step of 0 or less still arrives.
    const Case cases[] = {{false, 0}, {true, 200}, {true, 0}, {true, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nested ? "nested " : "plain ") + std::to_string(c.step));
        MakeList({.nested = c.nested, .autoMoveStep = c.step});
        m_list->ClearAll();
        m_list->Init(20);
        // MakeList keeps the count of the case before, and Init comes before the measured part;
        // from here only moves caused by GoToIndex and the one Step count.
        m_changes = 0;
        m_list->GoToIndex(7);
        Step();
        // Row 7 starts at 7 * 320 = 2240, well within the scroll range of 6380 - 1000 = 5380, so
        // the end of the content doesn't hold it back. The tolerance allows for rounding in the
        // scroll position.
        EXPECT_NEAR(Content()->AnchoredPosition().y, 7 * 320, 1.0);
        EXPECT_GT(m_changes, 0);
        ExpectRowsConsistent(20);
        EXPECT_LE(m_list->Elems().front()->ElementID(), 7);
        // The view then spans 2240 to 3240 and row 10 starts at 3200, so it is the last one that
        // must be there.
        EXPECT_GE(m_list->Elems().back()->ElementID(), 10);
        engine::Object::DestroyImmediate(m_root);
    }
}

// [Scroll widgets]

// An outer view 1000 high over 2000 of content; inside it, the nested list of 20 rows in a 600 high view.
const char* kNested = R"({"name": "Outer", "components": [
    {"type": "RectTransform", "sizeDelta": [600, 1000]},
    {"type": "UIScrollRect2", "content": {"ref": "Content"}, "viewport": {"ref": "."}, "horizontal": false,
     "movementType": "Clamped", "inertia": false}],
  "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
      "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1400]}],
    "children": [{"name": "Inner", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -400], "sizeDelta": [600, 1000]},
        {"type": "Image"},
        {"type": "ScrollRectDependOnParentScrollRect", "parentScrollRect": {"ref": "."},
         "content": {"ref": "Content/Inner/Content"}, "viewport": {"ref": "Content/Inner"},
         "horizontal": false, "movementType": "Clamped", "inertia": false}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
          "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 4000]}]}]}]}]})";

// Fixture for a scroll view inside another. The outer content is 1400 high in a view of 1000,
// which leaves 400 to scroll; the inner content of 4000 in a view of 1000 leaves 3000. The inner
// view starts 400 down, so it fills the outer view exactly when that one is at its bottom.
class ScrollWidgetsTest : public popuptest::PopupTest {
protected:
    void SetUp() override {
        m_root =
            engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(kNested), "nested", m_canvas);
        ASSERT_NE(m_root, nullptr) << engine::Templates::LastError();
        Step();
        auto* nested = m_root->Find("Content/Inner")->GetComponent<ScrollRectDependOnParentScrollRect>();
        // Links the inner view to the outer one, which is to take the drags first.
        nested->parentScrollRect = m_root->GetComponent<UIScrollRect2>();
    }
    float OuterOffset() const {
        return m_root->Find("Content")->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    }
    float InnerOffset() const {
        return m_root->Find("Content/Inner/Content")
            ->GetComponent<engine::RectTransform>()
            ->AnchoredPosition()
            .y;
    }
    // Must be asked again before each drag: the inner view lies on the outer content and moves
    // with it, so an earlier point may no longer be its centre.
    engine::Vec2 InnerCentre() const {
        auto* rt = m_root->Find("Content/Inner")->GetComponent<engine::RectTransform>();
        const engine::Rect w = rt->WorldRect();
        return rt->WorldToScreenPoint({w.x + w.width / 2, w.y + w.height / 2, 0});
    }
    // A mouse drag in screen pixels (the canvas is at half scale): down, moves of `step`, up.
    void Drag(engine::Vec2 from, float dy, int steps) {
        using A = engine::Input::PointerAction;
        // The press gets a Step of its own, so that it is handled before the first move arrives.
        engine::Input::InjectPointer(A::Down, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Computed from the start and not added up, so the last move lands exactly on the end
            // and the release adds no distance. With dy 100 and 10 steps each move is 10 pixels,
            // or 20 canvas units.
            engine::Input::InjectPointer(A::Move, {from.x, from.y + dy * i / steps});
            Step();
        }
        engine::Input::InjectPointer(A::Up, {from.x, from.y + dy});
        Step();
    }
    engine::GameObject* m_root = nullptr;
};

TEST_F(ScrollWidgetsTest, AFingerMovingUpScrollsTheOuterViewToItsBottomFirstThenTheInnerList) {
    const engine::Vec2 at = InnerCentre();
    Drag(at, 100, 10); // 200 canvas units up (less the drag threshold): the outer view takes it all
    // The range leaves up to 50 units for the drag threshold, whose exact size isn't the matter
    // here.
    EXPECT_GT(OuterOffset(), 150);
    EXPECT_LE(OuterOffset(), 200);
    EXPECT_NEAR(InnerOffset(), 0, 0.01);
    Drag(InnerCentre(), 250, 25); // 500 more: the outer view takes its last 200, the list the rest
    EXPECT_NEAR(OuterOffset(), 400, 0.01);
    // Of the 500 units the outer view needs between 200 and 250 to reach 400, which leaves the
    // list 250 or more before the threshold is taken off.
    EXPECT_GT(InnerOffset(), 200);
    const float inner = InnerOffset();
    Drag(InnerCentre(), -50, 10); // down again: the outer view leaves its bottom first, without a jump
    EXPECT_NEAR(InnerOffset(), inner, 0.01);
    EXPECT_LT(OuterOffset(), 350);
    // 50 pixels back are 100 units, so the outer view can't come below 400 - 100 = 300; the
    // threshold keeps it a little above.
    EXPECT_GE(OuterOffset(), 300);
}

// The events are handed to the view directly, without a press through Input. They describe a drag
// of 800 pixels, enough to scroll the outer view to its end if it were accepted.
TEST_F(ScrollWidgetsTest, ADragEventWithoutATouchDownIsIgnored) {
    auto* outer = m_root->GetComponent<UIScrollRect2>();
    engine::PointerEventData e;
    e.position = {270, 100};
    e.pressPosition = {270, 600};
    outer->OnBeginDrag(e);
    e.position = {270, 900};
    outer->OnDrag(e);
    Step();
    EXPECT_FLOAT_EQ(OuterOffset(), 0);
    EXPECT_FALSE(outer->IsDragging());
}

// Needs no canvas or fixture: the bar is a plain local object and only its size limits are
// checked, below, above and between them.
TEST(ScrollbarAdvancedTest, SizeIsLimitedToTheMinimumAndOne) {
    ScrollbarAdvanced bar;
    bar.m_MinSize = 0.1f;
    const std::pair<float, float> cases[] = {{0.01f, 0.1f}, {2.0f, 1.0f}, {0.5f, 0.5f}};
    for (auto [in, out] : cases) {
        bar.setSize(in);
        EXPECT_FLOAT_EQ(bar.size(), out) << in;
    }
}

// 0.9995 lies 0.0005 from the end and becomes 1; 0.5 passes unchanged. Values outside 0 to 1 are
// clamped to the nearer end.
TEST(SnapNormalizedTest, EndsSnapWithinAThousandth) {
    const std::pair<float, float> cases[] = {{0.9995f, 1}, {0.0005f, 0}, {0.5f, 0.5f}, {1.7f, 1}, {-2, 0}};
    for (auto [in, out] : cases) {
        EXPECT_FLOAT_EQ(SnapNormalized(in), out) << in;
    }
}

// The CanvasGroup is there for ScrollBarHideOnIdle, which shows and hides the bar through its
// alpha.
const char* kBar = R"({"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [20, 600]},
    {"type": "CanvasGroup"}, {"type": "Scrollbar", "direction": "BottomToTop"},
    {"type": "ScrollBarHideOnIdle"}]})";

// Uses the list fixture only for its canvas and clock; no list is made.
TEST_F(RecyclingListTest, AScrollbarShowsWhileItMovesAndFadesOutAfterItStops) {
    engine::GameObject* bar =
        engine::Templates::InstantiateJson(nlohmann::ordered_json::parse(kBar), "bar", m_canvas);
    ASSERT_NE(bar, nullptr) << engine::Templates::LastError();
    Step();
    auto* cg = bar->GetComponent<engine::CanvasGroup>();
    auto* hide = bar->GetComponent<ScrollBarHideOnIdle>();
    // The bar starts out invisible, before any value has changed.
    EXPECT_FLOAT_EQ(cg->Alpha(), 0);
    hide->OnValueChanged(1); // an end neither shows it nor starts the timer
    StepSeconds(0.2);
    EXPECT_FALSE(hide->Showed());
    // The values run from 0.3 to 0.7, clear of both ends. Each change comes 0.2 s after the last,
    // before the idle time is over, and so starts the wait again.
    for (int i = 0; i < 5; ++i) { // moving for 1 s: shown all along
        hide->OnValueChanged(0.3f + 0.1f * i);
        StepSeconds(0.2);
        EXPECT_TRUE(hide->Showed());
    }
    EXPECT_FLOAT_EQ(cg->Alpha(), 1);
    StepSeconds(0.1);
    EXPECT_TRUE(hide->Showed()); // 0.3 s after the last change
    StepSeconds(0.1);
    EXPECT_FALSE(hide->Showed()); // 0.4 s: the hide has begun
    // Showed turns false when the fade starts, not when it ends, so the bar can still be seen at
    // this point.
    EXPECT_GT(cg->Alpha(), 0);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(cg->Alpha(), 0);
}

} // namespace
