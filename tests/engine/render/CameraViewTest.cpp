/*
 * Checks the camera mathematics as free functions over a plain CameraView and a target size, with
 * no scene or graphics backend. A table of views feeds two tests: one follows points between
 * world, viewport and screen and back, the other checks that the projection matrix sends the
 * visible corners to the edges of clip space. Separate tests cover the edges of the view rectangle
 * and the matrix functions that the projection kind of mathematics rests on.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"

using namespace engine;

namespace {

struct ConversionCase {
    const char* name;
    IntSize target;
    Rect viewportRect;
    float orthographicSize;
    Vec2 position;
    // 0 takes the aspect from the pixel rectangle; any other value replaces it. With 2 on a square
    // target and half height 1, the half width is 2.
    float aspect;
    IntRect expectedPixels;
    Vec2 world;          // a world point ...
    Vec2 expectedScreen; // ... and where it lands on the target
};

// Examples: 540 x 960 with half height 5 has half width 5 * 540 / 960 = 2.8125. The moved quarter
// is 400 x 300 with half height 2, so its upper right is (10 + 8/3, -2), pixel (600, 450). Half of
// 101 pixels is 50.5: the integer rectangle rounds to 51, but conversions use the exact size, so
// the centre is 25.25.
const ConversionCase kCases[] = {
    {"PortraitFullScreen",
     {540, 960},
     {0, 0, 1, 1},
     5,
     {0, 0},
     0,
     {0, 0, 540, 960},
     {2.8125f, 5},
     {540, 960}},
    {"RightHalf", {1080, 1920}, {0.5f, 0, 0.5f, 1}, 5, {0, 0}, 0, {540, 0, 540, 1920}, {0, 0}, {810, 960}},
    {"CentredQuarterMoved",
     {800, 600},
     {0.25f, 0.25f, 0.5f, 0.5f},
     2,
     {10, -4},
     0,
     {200, 150, 400, 300},
     {10 + 2 * 4.0f / 3.0f, -2},
     {600, 450}},
    {"RectCutAtTargetEdge", {100, 100}, {-0.5f, 0, 1, 1}, 1, {0, 0}, 0, {0, 0, 50, 100}, {0, 0}, {25, 50}},
    {"ExplicitAspect", {100, 100}, {0, 0, 1, 1}, 1, {0, 0}, 2, {0, 0, 100, 100}, {2, 1}, {100, 100}},
    {"OddPixelsRoundEdges",
     {101, 101},
     {0, 0, 0.5f, 0.5f},
     1,
     {0, 0},
     0,
     {0, 0, 51, 51},
     {0, 0},
     {25.25f, 25.25f}},
    {"BottomStrip", {1000, 500}, {0, 0, 1, 0.2f}, 1, {3, 3}, 0, {0, 0, 1000, 100}, {3, 2}, {500, 0}},
};

CameraView ViewOf(const ConversionCase& c) {
    CameraView view;
    view.viewportRect = c.viewportRect;
    view.orthographicSize = c.orthographicSize;
    view.position = c.position;
    view.aspect = c.aspect;
    return view;
}

} // namespace

TEST(CameraView, ConversionsHonourTheViewportRect) {
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const CameraView v = ViewOf(c);
        // The integer rectangle must match exactly; the conversions below work on the unrounded
        // one and get a tolerance.
        EXPECT_EQ(view::PixelRectInt(v, c.target), c.expectedPixels);

        Vec2 screen = view::WorldToScreen(v, c.target, c.world);
        EXPECT_NEAR(screen.x, c.expectedScreen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.expectedScreen.y, 1e-3f);

        // The view's centre lands in the middle of its pixel rectangle, its lower-left corner at the origin.
        Rect px = view::PixelRect(v, c.target);
        Vec2 centre = view::WorldToScreen(v, c.target, c.position);
        EXPECT_NEAR(centre.x, px.x + px.width / 2, 1e-3f);
        EXPECT_NEAR(centre.y, px.y + px.height / 2, 1e-3f);
        Vec2 origin = view::ViewportToScreen(v, c.target, {0, 0});
        EXPECT_NEAR(origin.x, px.x, 1e-3f);
        EXPECT_NEAR(origin.y, px.y, 1e-3f);

        // Every conversion has its inverse.
        for (Vec2 p : {c.world, Vec2{c.position.x - 0.3f, c.position.y + 0.7f}, Vec2{-12.5f, 40}}) {
            // The last of the three points lies outside every view in the table, so the
            // conversions must not clamp.
            Vec2 back = view::ScreenToWorld(v, c.target, view::WorldToScreen(v, c.target, p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            Vec2 vp = view::WorldToViewport(v, c.target, p);
            Vec2 viaViewport = view::ViewportToWorld(v, c.target, vp);
            EXPECT_NEAR(viaViewport.x, p.x, 1e-3f);
            EXPECT_NEAR(viaViewport.y, p.y, 1e-3f);
            // Viewport values span 0 to 1 across the rectangle, hence a tighter tolerance than for
            // pixels and world units.
            Vec2 vpBack = view::ScreenToViewport(v, c.target, view::ViewportToScreen(v, c.target, vp));
            EXPECT_NEAR(vpBack.x, vp.x, 1e-4f);
            EXPECT_NEAR(vpBack.y, vp.y, 1e-4f);
        }
    }
}

TEST(CameraView, ViewProjectionMapsTheVisibleAreaToClipSpace) {
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const CameraView v = ViewOf(c);
        const Mat4 vp = view::ViewProjection(v, c.target);
        // Position minus and plus the half extents gives two opposite corners of the visible area.
        // Clip space therefore covers the camera's own rectangle, not the whole target.
        Vec2 half = view::HalfExtents(v, c.target);
        Vec3 lowerLeft = vp.TransformPoint({c.position.x - half.x, c.position.y - half.y, 0});
        Vec3 upperRight = vp.TransformPoint({c.position.x + half.x, c.position.y + half.y, 0});
        EXPECT_NEAR(lowerLeft.x, -1, 1e-4f);
        EXPECT_NEAR(lowerLeft.y, -1, 1e-4f);
        EXPECT_NEAR(upperRight.x, 1, 1e-4f);
        EXPECT_NEAR(upperRight.y, 1, 1e-4f);
    }
}

// The right half of a 100 x 100 target includes its left edge and excludes its right one: 50 and
// 99.5 are in view, 49 and 100 are not.
TEST(CameraView, ScreenPointsOutsideTheRectAreNotInView) {
    CameraView v;
    v.viewportRect = {0.5f, 0, 0.5f, 1};
    EXPECT_FALSE(view::ScreenPointInView(v, {100, 100}, {49, 50}));
    EXPECT_TRUE(view::ScreenPointInView(v, {100, 100}, {50, 50}));
    EXPECT_TRUE(view::ScreenPointInView(v, {100, 100}, {99.5f, 99.5f}));
    EXPECT_FALSE(view::ScreenPointInView(v, {100, 100}, {100, 50}));
}

TEST(Mat4, TrsAndInverseRoundTrip) {
    // No scale factor is zero, so the matrix has an inverse.
    Mat4 m = Mat4::TRS({3, -2, 0}, 0.7f, {2, 0.5f, 1});
    Vec2 p{1.5f, -4};
    Vec2 q = m.TransformPoint2D(p);
    Vec3 back = m.Inverse().TransformPoint({q.x, q.y, 0});
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    // TRS equals this product: a point is scaled first, then rotated, then moved. Any other order
    // would change the elements compared below.
    Mat4 composed = Mat4::Translate({3, -2, 0}) * Mat4::RotateZ(0.7f) * Mat4::Scale({2, 0.5f, 1});
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f) << i;
    }
}
