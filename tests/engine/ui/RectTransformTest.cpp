/*
 * Checks where anchors, pivot, anchored position and size put a rectangle on the screen, and how
 * those values answer to window resizes, reparenting and direct moves of the transform. Rectangles
 * hang under an overlay canvas whose scale factor turns canvas units into pixels, with y growing
 * upwards. Inputs are given in canvas units, while world rectangles and positions are read in
 * pixels, so many expected values carry the scale. When the screen changes under an existing
 * canvas, a Step has to run before anything is read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"

namespace uitest {
namespace {

constexpr float kTolerance = 1e-3f;

// Compares the two components separately and lets the test run on, so a failure shows which axis
// is off and, through the label, in which case.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, ScaleFactorFollowsMatchBetweenWidthAndHeight) {
    struct Case {
        IntSize screen;
        Vec2 reference;
        float match;
        float scale;
    };
    // The scale is (width ratio)^(1 - match) * (height ratio)^match. For 2160 x 1920 against 1080
    // x 1920 the ratios are 2 and 1, so a match of 0.5 gives the square root of 2, about 1.414,
    // and not the plain average of 1.5.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, {1080, 1920}, 0.0f, 0.5f},
        {{540, 960}, {1080, 1920}, 1.0f, 0.5f},
        // Twice as wide as tall relative to the reference: width, halfway in log space, height.
        {{2160, 1920}, {1080, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, {1080, 1920}, 0.5f, std::sqrt(2.0f)},
        {{2160, 1920}, {1080, 1920}, 1.0f, 1.0f},
        // A tall phone against a 16:9 reference.
        {{1080, 2340}, {1080, 1920}, 0.0f, 1.0f},
        {{1080, 2340}, {1080, 1920}, 1.0f, 2340.0f / 1920.0f},
        {{1080, 2340}, {1080, 1920}, 0.5f, std::sqrt(2340.0f / 1920.0f)},
    };
    for (const Case& c : cases) {
        // The screen is set before the canvas is made, so its scale and size can be read without a
        // Step.
        SetScreen(c.screen);
        Canvas* canvas = MakeCanvas("C", c.reference, c.match);
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height << " match " << c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        // The canvas covers the screen whatever the match. At 1080 x 2340 with match 1 the scale
        // is 1.21875, so the canvas is 1920 units high but only about 886 wide.
        const Vec2 size = canvas->Size();
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.screen.width), 0.01f);
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.screen.height), 0.01f);
        EXPECT_EQ(canvas->ReferenceResolution(), c.reference);
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesOnTheScreen) {
    // World corners of an overlay canvas are screen pixels: each case's rectangle in pixels on a
    // 540 x 960 screen with a 1080 x 1920 reference (scale 0.5).
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect screen; // expected, pixels
    };
    // For the top-left corner case the anchor is at (0, 1920) and the pivot at (20, 1880). The
    // pivot is the rectangle's own top left, so it spans y 1780 to 1880, and halving gives (10,
    // 890) with a size of 100 x 50. Where the anchors are apart, sizeDelta is added to the
    // distance between them: the stretched case is 1080 - 100 = 980 units wide, 490 pixels.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -40}, {200, 100}, {10, 890, 100, 50}},
        {"bottom-right, pivot 1,0", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 60}, {385, 5, 150, 30}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {0, 200}, {0, 835, 540, 100}},
        {"left half, pivot 0", {0, 0}, {0.5f, 1}, {0, 0.5f}, {40, 0}, {-40, 0}, {20, 0, 250, 960}},
    };
    Canvas* canvas = MakeCanvas("C", {1080, 1920});
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name, canvas->GetGameObject());
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchored);
        const Rect r = rect->WorldRect();
        EXPECT_NEAR(r.x, c.screen.x, kTolerance) << c.name;
        EXPECT_NEAR(r.y, c.screen.y, kTolerance) << c.name;
        EXPECT_NEAR(r.width, c.screen.width, kTolerance) << c.name;
        EXPECT_NEAR(r.height, c.screen.height, kTolerance) << c.name;
        ExpectNear(rect->AnchoredPosition(), c.anchored, c.name);
    }
}

TEST_F(RectTransformTest, WindowResizeMovesChildrenWithTheirAnchorsAndKeepsAnchoredPositions) {
    Canvas* canvas = MakeCanvas("C", {1080, 1920}, 0.5f);
    // The centre lies 60 units in from the corner and half the size is 50, which leaves a margin
    // of 10 units, or 10 * s pixels.
    RectTransform* topRight = MakeRect(canvas, "TopRight", {100, 100}, {-60, -60}, {1, 1});
    RectTransform* stretched = MakeRect(canvas, "Stretched", {}, {}, {});
    stretched->Stretch();
    // OffsetMin is measured from the lower-left anchor and OffsetMax from the upper-right one, so
    // inward margins are positive here and negative there: 10 left, 20 bottom, 30 right, 40 top.
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    for (IntSize screen :
         {IntSize{540, 960}, IntSize{1080, 1920}, IntSize{1170, 2532}, IntSize{1536, 2048}}) {
        SetScreen(screen);
        Step(); // the layout pass sizes the canvas to the new screen
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        const float s = canvas->ScaleFactor();
        const Rect r = topRight->WorldRect();
        EXPECT_NEAR(r.XMax(), screen.width - 10 * s, 0.01f);
        EXPECT_NEAR(r.YMax(), screen.height - 10 * s, 0.01f);
        // Anchored positions and offsets are in canvas units relative to the anchors, so neither
        // the new size nor the new scale may change them.
        ExpectNear(topRight->AnchoredPosition(), {-60, -60}, "anchored position");
        const Rect st = stretched->WorldRect();
        EXPECT_NEAR(st.x, 10 * s, 0.01f);
        EXPECT_NEAR(st.y, 20 * s, 0.01f);
        EXPECT_NEAR(st.XMax(), screen.width - 30 * s, 0.01f);
        EXPECT_NEAR(st.YMax(), screen.height - 40 * s, 0.01f);
        ExpectNear(stretched->OffsetMin(), {10, 20}, "offsetMin");
        ExpectNear(stretched->OffsetMax(), {-30, -40}, "offsetMax");
    }
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaAreTwoViewsOfOneRectangle) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* rect = MakeRect(canvas, "R", {100, 50}, {0, 0}, {0.5f, 0.5f});
    rect->SetPivot({0.25f, 0.75f});
    rect->SetAnchoredPosition({10, 20});
    // The pivot has 0.25 * 100 = 25 units to its left and 0.75 * 50 = 37.5 below it; the other 75
    // and 12.5 lie on the far sides.
    ExpectNear(rect->OffsetMin(), {10 - 25, 20 - 37.5f}, "offsetMin");
    ExpectNear(rect->OffsetMax(), {10 + 75, 20 + 12.5f}, "offsetMax");
    const Rect before = rect->WorldRect();
    // Moving one corner changes both the size and the pivot's place. The size grows by (5, 10),
    // and the anchored position has to shift by (-3.75, -2.5) for the upper-right corner to stay
    // put.
    rect->SetOffsetMin(rect->OffsetMin() + Vec2{-5, -10});
    const Rect after = rect->WorldRect();
    // Only the lower-left corner moved.
    EXPECT_NEAR(after.x, before.x - 5, kTolerance);
    EXPECT_NEAR(after.y, before.y - 10, kTolerance);
    EXPECT_NEAR(after.XMax(), before.XMax(), kTolerance);
    EXPECT_NEAR(after.YMax(), before.YMax(), kTolerance);
    ExpectNear(rect->SizeDelta(), {105, 60}, "sizeDelta");
}

TEST_F(RectTransformTest, TransformMovesAndReparentingKeepTheWorldPositionAndUpdateAnchoredPosition) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* a = MakeRect(canvas, "A", {200, 200}, {-100, 0});
    RectTransform* b = MakeRect(canvas, "B", {100, 100}, {150, 200}, {0, 0});
    RectTransform* item = MakeRect(a->GetGameObject(), "Item", {20, 20}, {10, 10});
    const Vec3 world = item->GetTransform().Position();

    // A tween of the local position moves anchoredPosition with it.
    item->GetTransform().SetLocalPosition({30, -5, 0});
    ExpectNear(item->AnchoredPosition(), {30, -5}, "after a local move");

    // Back to the starting place, so that the world position noted above is again the one to be
    // kept.
    item->GetTransform().SetLocalPosition({10, 10, 0});
    item->GetGameObject()->SetParent(b->GetGameObject(), true);
    EXPECT_NEAR(item->GetTransform().Position().x, world.x, kTolerance);
    EXPECT_NEAR(item->GetTransform().Position().y, world.y, kTolerance);
    // B's centre is at screen (270 + 150 - ... ): anchoredPosition is measured from B's own anchor point now.
    const Vec3 bCentre = b->GetTransform().Position();
    ExpectNear(item->AnchoredPosition(), {world.x - bCentre.x, world.y - bCentre.y}, "in the new parent");
    // And it follows B's size from now on.
    b->SetSizeDelta({300, 300});
    // B grows evenly around its centred pivot, so its centre, and with it the item's offset from
    // there, stays the same.
    ExpectNear(item->AnchoredPosition(), {world.x - bCentre.x, world.y - bCentre.y}, "after B grew");
}

TEST_F(RectTransformTest, ScreenPointsMapIntoLocalSpaceThroughTheCanvas) {
    Canvas* canvas = MakeCanvas("C", {1080, 1920});
    RectTransform* rect = MakeRect(canvas, "R", {200, 100}, {100, 0});
    rect->GetTransform().SetLocalRotationZ(90);
    Vec2 local;
    // The rectangle's centre is at (270 + 50, 480) in pixels.
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({320, 480}, local));
    ExpectNear(local, {0, 0}, "centre");
    // At a scale of 0.5, 40 pixels are 80 canvas units.
    ASSERT_TRUE(rect->ScreenPointToLocalPoint({320, 480 + 40}, local));
    ExpectNear(local, {80, 0}, "rotated a quarter turn: screen up is local +x");
    // After the quarter turn the 200 x 100 rectangle covers 25 pixels to each side of its centre
    // and 50 up and down. Without the rotation both answers would be the other way round: (20, 45)
    // would lie outside and (30, 0) inside.
    EXPECT_TRUE(rect->ContainsScreenPoint({320 + 20, 480 + 45}));
    EXPECT_FALSE(rect->ContainsScreenPoint({320 + 30, 480}));
}

} // namespace
} // namespace uitest
