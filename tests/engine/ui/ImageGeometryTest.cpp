#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiMesh.h"

namespace uitest {
namespace {

using namespace engine;

const Rect kRect{10, 20, 200, 100};
const Rect kUv{0.25f, 0.5f, 0.5f, 0.25f};

// Whether a point lies inside the mesh's triangles.
bool Covers(const UiMesh& mesh, Vec2 p) {
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (const UiMeshPart& part : mesh.Parts()) {
        for (uint32_t i = 0; i + 2 < part.indexCount; i += 3) {
            const Vec2 a = mesh.Vertices()[part.firstVertex + mesh.Indices()[part.firstIndex + i]].position;
            const Vec2 b =
                mesh.Vertices()[part.firstVertex + mesh.Indices()[part.firstIndex + i + 1]].position;
            const Vec2 c =
                mesh.Vertices()[part.firstVertex + mesh.Indices()[part.firstIndex + i + 2]].position;
            const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
            const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) {
                return true;
            }
        }
    }
    return false;
}

// Every vertex's uv is the linear image of its position (a filled shape shows the sprite undistorted).
void ExpectUvFollowsPosition(const UiMesh& mesh) {
    for (const MeshVertex& v : mesh.Vertices()) {
        EXPECT_NEAR(v.uv.x, kUv.x + (v.position.x - kRect.x) / kRect.width * kUv.width, 1e-5f);
        EXPECT_NEAR(v.uv.y, kUv.y + (v.position.y - kRect.y) / kRect.height * kUv.height, 1e-5f);
    }
}

TEST(ImageGeometry, BarFillsCoverTheirShareFromTheOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect covered;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {10, 20, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}},
        {FillMethod::Vertical, 0, 0.6f, {10, 20, 200, 60}},
        {FillMethod::Vertical, 1, 0.6f, {10, 60, 200, 60}},
    };
    for (const Case& c : cases) {
        UiMesh mesh;
        ImageGeometry::Filled(mesh, kRect, kUv, c.method, c.origin, c.amount, true);
        const Rect b = mesh.Bounds();
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin);
        EXPECT_NEAR(b.x, c.covered.x, 1e-3f);
        EXPECT_NEAR(b.y, c.covered.y, 1e-3f);
        EXPECT_NEAR(b.width, c.covered.width, 1e-3f);
        EXPECT_NEAR(b.height, c.covered.height, 1e-3f);
        EXPECT_NEAR(mesh.Area(), kRect.width * kRect.height * c.amount, 1e-2f);
        ExpectUvFollowsPosition(mesh);
    }
}

TEST(ImageGeometry, RadialFillsSweepTheirShareOfTheAngle) {
    // A square, so that the share of the angle is also the share of the area for the pie around the centre,
    // and easy to reason about around corners and edges.
    const Rect square{0, 0, 100, 100};
    for (float amount : {0.0f, 0.1f, 0.25f, 0.3f, 0.5f, 0.8f, 1.0f}) {
        UiMesh full;
        ImageGeometry::Filled(full, square, {0, 0, 1, 1}, FillMethod::Radial360, 0, amount, true);
        SCOPED_TRACE(testing::Message() << "amount " << amount);
        // Sectors of a square around its centre: area = share of the angle only at multiples of 1/8; check
        // against the exact area of the swept polygon by sampling instead.
        int inside = 0, total = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                // Clockwise angle from straight down, 0..1 of a turn.
                float a = std::atan2(-(p.x - 50), -(p.y - 50)) / (2 * kPi);
                if (a < 0) {
                    a += 1;
                }
                const bool expected = a < amount;
                inside += Covers(full, p) == expected ? 1 : 0;
                ++total;
            }
        }
        EXPECT_GE(inside, total - 200) << "pixels classified as the pie predicts (edge pixels excepted)";
    }

    UiMesh half;
    ImageGeometry::Filled(half, square, {0, 0, 1, 1}, FillMethod::Radial360, 0, 0.5f, true);
    EXPECT_NEAR(half.Area(), 5000, 1e-2f);
    EXPECT_TRUE(Covers(half, {10, 50})) << "clockwise from the bottom runs through the left";
    EXPECT_FALSE(Covers(half, {90, 50}));
    UiMesh ccw;
    ImageGeometry::Filled(ccw, square, {0, 0, 1, 1}, FillMethod::Radial360, 0, 0.5f, false);
    EXPECT_TRUE(Covers(ccw, {90, 50}));
    EXPECT_FALSE(Covers(ccw, {10, 50}));
}

TEST(ImageGeometry, CornerAndEdgePiesStayInsideTheirQuarterAndHalf) {
    const Rect square{0, 0, 100, 100};
    // Radial90 from the lower-left corner, clockwise from straight up: halfway is the triangle above the
    // diagonal.
    UiMesh corner;
    ImageGeometry::Filled(corner, square, {0, 0, 1, 1}, FillMethod::Radial90, 0, 0.5f, true);
    EXPECT_NEAR(corner.Area(), 5000, 1e-2f);
    EXPECT_TRUE(Covers(corner, {10, 90}));
    EXPECT_FALSE(Covers(corner, {90, 10}));
    // Radial180 from the bottom edge's midpoint, clockwise from the left: a quarter (45 degrees) is the
    // triangle from the bottom-left corner up to the middle of the left edge; a half is the left half.
    UiMesh edge;
    ImageGeometry::Filled(edge, square, {0, 0, 1, 1}, FillMethod::Radial180, 0, 0.25f, true);
    EXPECT_NEAR(edge.Area(), 1250, 1e-2f);
    EXPECT_TRUE(Covers(edge, {5, 20}));
    EXPECT_FALSE(Covers(edge, {5, 80}));
    UiMesh leftHalf;
    ImageGeometry::Filled(leftHalf, square, {0, 0, 1, 1}, FillMethod::Radial180, 0, 0.5f, true);
    EXPECT_NEAR(leftHalf.Area(), 5000, 1e-2f);
    EXPECT_TRUE(Covers(leftHalf, {45, 95}));
    EXPECT_FALSE(Covers(leftHalf, {55, 95}));
    UiMesh edgeFull;
    ImageGeometry::Filled(edgeFull, kRect, kUv, FillMethod::Radial180, 2, 0.7f, false);
    ExpectUvFollowsPosition(edgeFull);
}

TEST(ImageGeometry, NothingAtZeroAndTheWholeQuadAtOne) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                         FillMethod::Radial180, FillMethod::Radial360}) {
        UiMesh none, all;
        ImageGeometry::Filled(none, kRect, kUv, m, 0, 0, true);
        ImageGeometry::Filled(all, kRect, kUv, m, 0, 1, true);
        EXPECT_TRUE(none.Empty());
        EXPECT_EQ(all.TriangleCount(), 2u);
        EXPECT_EQ(all.Bounds(), kRect);
    }
}

TEST(ImageGeometry, SlicedKeepsBordersAndShrinksThemInASmallRectangle) {
    UiMesh mesh;
    ImageGeometry::Sliced(mesh, {0, 0, 300, 100}, {0, 0, 1, 1}, {20, 10, 30, 40}, {0.2f, 0.1f, 0.3f, 0.4f});
    EXPECT_EQ(mesh.TriangleCount(), 18u);
    EXPECT_NEAR(mesh.Area(), 300 * 100, 1e-2f);
    // The corner cell keeps its size and its uvs.
    bool corner = false;
    for (const MeshVertex& v : mesh.Vertices()) {
        if (v.position == Vec2{20, 10}) {
            corner = true;
            EXPECT_NEAR(v.uv.x, 0.2f, 1e-6f);
            EXPECT_NEAR(v.uv.y, 0.1f, 1e-6f);
        }
    }
    EXPECT_TRUE(corner);

    UiMesh narrow;
    ImageGeometry::Sliced(narrow, {0, 0, 25, 100}, {0, 0, 1, 1}, {20, 10, 30, 40}, {0.2f, 0.1f, 0.3f, 0.4f});
    EXPECT_EQ(narrow.Bounds(), (Rect{0, 0, 25, 100}));
    for (const MeshVertex& v : narrow.Vertices()) {
        EXPECT_TRUE(v.position.x == 0 || v.position.x == 10 || v.position.x == 25) << v.position.x;
    }

    UiMesh hollow;
    ImageGeometry::Sliced(hollow, {0, 0, 300, 100}, {0, 0, 1, 1}, {20, 10, 30, 40}, {0.2f, 0.1f, 0.3f, 0.4f},
                          false);
    EXPECT_NEAR(hollow.Area(), 300 * 100 - 250 * 50, 1e-2f);
}

TEST(ImageGeometry, PreserveAspectFitsInsideAndFollowsThePivot) {
    EXPECT_EQ(ImageGeometry::PreserveAspect({0, 0, 200, 100}, 1, {0.5f, 0.5f}), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(ImageGeometry::PreserveAspect({0, 0, 200, 100}, 1, {0, 0}), (Rect{0, 0, 100, 100}));
    EXPECT_EQ(ImageGeometry::PreserveAspect({0, 0, 100, 200}, 2, {0.5f, 1}), (Rect{0, 150, 100, 50}));
}

} // namespace
} // namespace uitest
