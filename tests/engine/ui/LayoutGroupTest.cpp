/*
 * Builds small trees of rectangles under a canvas, lets the layout groups arrange them during a
 * frame, and reads back the sizes and positions the children were given. Changes to a group or its
 * children take effect in the layout pass of the next Step, so the tests change something, step,
 * and only then compare. Positions are measured from the parent's top-left corner with y growing
 * downwards, which lets the expected values be written as plain sums of padding, sizes and
 * spacing. Several tests also ask LayoutUtility for the preferred size, which has to agree with
 * the arrangement that the pass produced.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

// Counts how often the layout around it is rebuilt.
class CountingController final : public Component, public ILayoutSelfController {
public:
    int rebuilds = 0;
    // Only the horizontal half counts, so a rebuild that runs both halves raises the counter by
    // one and not by two.
    void SetLayoutHorizontal() override { ++rebuilds; }
    void SetLayoutVertical() override {}
};

class LayoutGroupTest : public UiTest {
protected:
    // The child's rectangle in its parent's space: (left, top) measured from the parent's top-left corner.
    static Vec2 TopLeftInParent(RectTransform* child) {
        // The child's local position is where its pivot lies in the parent's space, and its
        // rectangle is taken around that pivot. Local y grows upwards, so the distance from the
        // top is the parent's YMax minus the child's. With centred pivots, a 270 x 50 child at
        // local (-5, 145) in a 300 x 400 parent gives -5 - 135 + 150 = 10 and 200 - (145 + 25) =
        // 30. Rotation and scale are not taken into account.
        const Rect parent = child->ParentRect()->GetRect();
        const Vec3 p = child->GetTransform().LocalPosition();
        const Rect r = child->GetRect();
        return {p.x + r.x - parent.x, parent.YMax() - (p.y + r.YMax())};
    }

    // Makes a child that states its wishes through a LayoutElement. Its own size starts at 10 x
    // 10, unlike the preferred sizes used here, so a preferred size read back later was set by the
    // group. With the default flexible size of -1 a child gets no part of the spare space unless
    // the group forces expansion.
    RectTransform* Preferred(GameObject* parent, const std::string& name, Vec2 preferred,
                             Vec2 flexible = {-1, -1}) {
        RectTransform* rect = MakeRect(parent, name, {10, 10});
        auto* e = rect->GetGameObject()->AddComponent<LayoutElement>();
        e->SetPreferredSize(preferred.x, preferred.y);
        e->SetFlexibleSize(flexible.x, flexible.y);
        return rect;
    }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenFromTheTopAtTheFramesLayoutPass) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas, "Column", {300, 400});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 300 - 10 - 20 leaves the children a width of 270, and
    // the first one starts at (10, 30).
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    // Expansion is forced for the width only. The 205 units of height that padding, spacing and
    // children leave over stay empty below B.
    group->SetChildForceExpand(true, false);
    RectTransform* a = Preferred(column->GetGameObject(), "A", {100, 50});
    RectTransform* b = Preferred(column->GetGameObject(), "B", {120, 70});
    // Adding the components and children has already queued a rebuild; the frame's layout pass is
    // what empties the queue.
    EXPECT_TRUE(LayoutRebuilder::HasPending());
    Step();
    EXPECT_FALSE(LayoutRebuilder::HasPending());
    // Widths fill the padded width (force expand); heights are the preferred ones.
    EXPECT_EQ(a->Size(), (Vec2{270, 50}));
    EXPECT_EQ(b->Size(), (Vec2{270, 70}));
    EXPECT_EQ(TopLeftInParent(a), (Vec2{10, 30}));
    EXPECT_EQ(TopLeftInParent(b), (Vec2{10, 85}));
    // The group reports what its children need.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*column), 30 + 50 + 5 + 70 + 40);
    // Across the stacking direction the widest child decides, so B's 120 counts and A's 100 does
    // not add to it.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*column), 10 + 120 + 20);

    // A new child and a re-ordering are noticed without anyone marking the group.
    RectTransform* c = Preferred(column->GetGameObject(), "C", {10, 20});
    // C is created last and moved to the front, so A now starts below it at 30 + 20 + 5 = 55.
    c->GetGameObject()->SetSiblingIndex(0);
    Step();
    EXPECT_EQ(TopLeftInParent(c), (Vec2{10, 30}));
    EXPECT_EQ(TopLeftInParent(a), (Vec2{10, 55}));
    // An inactive child leaves a gap no more.
    c->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(TopLeftInParent(a), (Vec2{10, 30}));
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesSpareSpaceByFlexibleSizeAndShrinksTowardsMinimum) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas, "Row", {400, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpand(false, false);
    group->SetSpacing(10);
    RectTransform* fixed = Preferred(row->GetGameObject(), "Fixed", {100, 40});
    RectTransform* flex1 = Preferred(row->GetGameObject(), "Flex1", {50, 40}, {1, -1});
    RectTransform* flex3 = Preferred(row->GetGameObject(), "Flex3", {50, 40}, {3, -1});
    Step();
    // 400 - (100 + 50 + 50 + 2 * 10) = 180 spare, shared 1 : 3.
    EXPECT_FLOAT_EQ(fixed->Size().x, 100);
    EXPECT_FLOAT_EQ(flex1->Size().x, 50 + 45);
    EXPECT_FLOAT_EQ(flex3->Size().x, 50 + 135);
    EXPECT_FLOAT_EQ(TopLeftInParent(flex3).x, 100 + 10 + 95 + 10);

    // Too narrow for the preferred sizes: each child goes the same share of the way to its minimum (0).
    row->SetSizeDelta({110, 100});
    Step();
    // After the two gaps 90 units remain for children that would like 200, a share of 0.45: Fixed
    // gets 45 and Flex1 22.5. Flexible sizes play no part while there is nothing to spare.
    const float share = (110 - 20) / 200.0f;
    EXPECT_NEAR(fixed->Size().x, 100 * share, 1e-3f);
    EXPECT_NEAR(flex1->Size().x, 50 * share, 1e-3f);
}

TEST_F(LayoutGroupTest, ChildAlignmentPlacesChildrenThatDoNotFill) {
    struct Case {
        TextAnchor alignment;
        Vec2 topLeft;
    };
    // A 100 x 100 child leaves 200 units free across and 300 down in the 300 x 400 box. The
    // alignment puts none, half or all of that in front of the child, so MiddleCenter gives (100,
    // 150).
    const Case cases[] = {{TextAnchor::UpperLeft, {0, 0}},
                          {TextAnchor::MiddleCenter, {100, 150}},
                          {TextAnchor::LowerRight, {200, 300}},
                          {TextAnchor::UpperRight, {200, 0}},
                          {TextAnchor::LowerLeft, {0, 300}}};
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        RectTransform* box = MakeRect(canvas, "Box", {300, 400});
        auto* group = box->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        // With control and expansion both off the child keeps its own size, which leaves free
        // space for the alignment to divide.
        group->SetChildControl(false, false);
        group->SetChildForceExpand(false, false);
        group->SetChildAlignment(c.alignment);
        RectTransform* child = MakeRect(box->GetGameObject(), "Child", {100, 100});
        Step();
        EXPECT_EQ(TopLeftInParent(child), c.topLeft) << static_cast<int>(c.alignment);
        // Removed at once, so that the next case starts without the previous box on the canvas.
        Object::DestroyImmediate(box->GetGameObject());
    }
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCornerWithAFixedColumnCount) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas, "Grid", {400, 400});
    auto* grid = box->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        // The cells start at 1 x 1, so the 100 x 50 read back below comes from the grid.
        cells.push_back(MakeRect(box->GetGameObject(), "Cell" + std::to_string(i), {1, 1}));
    }
    Step();
    EXPECT_EQ(cells[0]->Size(), (Vec2{100, 50}));
    EXPECT_EQ(TopLeftInParent(cells[0]), (Vec2{0, 0}));
    // The third column starts after two cells and two gaps, 2 * (100 + 10) = 220. The fourth cell
    // wraps to the second row at 50 + 20 = 70.
    EXPECT_EQ(TopLeftInParent(cells[2]), (Vec2{220, 0}));
    EXPECT_EQ(TopLeftInParent(cells[3]), (Vec2{0, 70}));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*box), 2 * 50 + 20);

    grid->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    Step();
    // Only the order within the rows is mirrored. The block of three columns is 320 wide and still
    // begins at the box's left edge, so the first cell lands at 220 and not at the box's far
    // right, 300.
    EXPECT_EQ(TopLeftInParent(cells[0]), (Vec2{220, 0}));
    EXPECT_EQ(TopLeftInParent(cells[2]), (Vec2{0, 0}));
}

TEST_F(LayoutGroupTest, GridWhoseCellsTakeNoWidthPutsEveryCellOnOneRow) {
    // Cells as narrow as this (none, or a hair) fit any number to a row: a count, not an overflow.
    for (float width : {0.0f, 1e-7f}) {
        Canvas* canvas = MakeCanvas();
        RectTransform* box = MakeRect(canvas, "Grid", {400, 400});
        auto* grid = box->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({width, 50});
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 3; ++i) {
            cells.push_back(MakeRect(box->GetGameObject(), "Cell" + std::to_string(i), {1, 1}));
        }
        Step();
        for (RectTransform* cell : cells) {
            EXPECT_FLOAT_EQ(TopLeftInParent(cell).y, 0) << "cell width " << width;
        }
        // The reported height has to rest on the same count of cells to a row as the placement:
        // three cells in one row need 50.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*box), 50) << "cell width " << width;
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsAListToItsRowsAndATextToItsLines) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect(canvas, "List", {200, 10}, {}, {0.5f, 1});
    // Anchor and pivot both sit on the top edge, so the list keeps its top in place and grows
    // downwards.
    list->SetPivot({0.5f, 1});
    list->GetGameObject()->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
    list->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) {
        Preferred(list->GetGameObject(), "Row", {200, 30});
    }
    Step();
    EXPECT_FLOAT_EQ(list->Size().y, 10 * 30 + 9 * 4);

    RectTransform* label = MakeRect(canvas, "Label", {120, 10});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("one two three four five six seven");
    label->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Step();
    // Holds the height of the wrapped text, several lines tall, as the measure for the single line
    // below.
    const float oneLine = label->Size().y;
    EXPECT_GT(oneLine, 20 * 2) << "wrapped onto several lines at width 120";
    // A shorter text has to shrink the label as well: the fitter follows the preferred height in
    // both directions.
    text->SetText("one");
    Step();
    EXPECT_LT(label->Size().y, oneLine / 2);
    EXPECT_FLOAT_EQ(label->Size().y, LayoutUtility::GetPreferredHeight(*label));
}

TEST_F(LayoutGroupTest, ASettledLayoutIsNotRebuiltAgain) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas, "Column", {300, 400});
    column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // Sits on the column itself, next to the group, so that it takes part whenever the column is
    // rebuilt.
    auto* counter = column->GetGameObject()->AddComponent<CountingController>();
    for (int i = 0; i < 3; ++i) {
        Preferred(column->GetGameObject(), "Row", {100, 50});
    }
    Step();
    // How many rebuilds the first frame takes is left open; the checks below only compare against
    // this number.
    const int settled = counter->rebuilds;
    EXPECT_GE(settled, 1);
    Step(5);
    EXPECT_EQ(counter->rebuilds, settled);
    column->SetSizeDelta({320, 400});
    Step(5);
    EXPECT_EQ(counter->rebuilds, settled + 1) << "its own size changed: once";
}

TEST_F(LayoutGroupTest, IgnoredChildrenKeepTheirPlaceOutsideTheGroup) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas, "Column", {100, 300});
    column->GetGameObject()->AddComponent<VerticalLayoutGroup>()->SetChildForceExpand(false, false);
    // Badge is created ahead of First, so if the group counted it, First would be pushed down from
    // the top.
    RectTransform* badge = MakeRect(column->GetGameObject(), "Badge", {20, 20}, {40, 140});
    badge->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* first = Preferred(column->GetGameObject(), "First", {100, 50});
    Step();
    EXPECT_EQ(TopLeftInParent(first), (Vec2{0, 0}));
    EXPECT_EQ(badge->AnchoredPosition(), (Vec2{40, 140}));
}

} // namespace
} // namespace uitest
