// Catmull-Rom paths: through every control point, even speed by arc length, and a path tween on a transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using testsupport::EngineTest;

namespace {
// Adds nothing to EngineTest; it only gives these tests a suite name of their own.
class PathTest : public EngineTest {};

// Measures to the nearest sample, not to the lines between samples, so the result depends on how
// densely the path was sampled. With no samples it returns 1e9, which fails any closeness check.
float DistanceToPolyline(Vec3 p, const std::vector<Vec3>& samples) {
    float best = 1e9f;
    for (const Vec3& s : samples) {
        best = std::min(best, Vec3::Distance(p, s));
    }
    return best;
}
} // namespace

TEST_F(PathTest, PassesThroughEveryControlPoint) {
    std::vector<Vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, -1, 1}, {4, 0, 0}, {6, 3, -2}};
    CatmullRomPath path(points, 8);
    ASSERT_EQ(path.SegmentCount(), 4);
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        SCOPED_TRACE(i);
        // Five points make four segments, so the last point starts none and can be reached only
        // through its fraction.
        if (i < path.SegmentCount()) {
            EXPECT_EQ(path.PointOnSegment(i, 0), points[i]);
        }
        EXPECT_EQ(path.Evaluate(path.FractionAtPoint(i)), points[i]);
    }
    EXPECT_EQ(path.Evaluate(0), points.front());
    EXPECT_EQ(path.Evaluate(1), points.back());
    EXPECT_EQ(path.Evaluate(2), points.back()); // clamped
    // The path bends through the points between its ends, so it must be longer than the straight
    // line joining them.
    EXPECT_GT(path.Length(), Vec3::Distance(points.front(), points.back()));
}

TEST_F(PathTest, TwoPointsMakeAStraightLineWalkedEvenly) {
    CatmullRomPath line({{0, 0, 0}, {10, 0, 0}}, 4);
    EXPECT_NEAR(line.Length(), 10, 1e-4f);
    for (float f : {0.1f, 0.25f, 0.5f, 0.9f}) {
        Vec3 p = line.Evaluate(f);
        EXPECT_NEAR(p.x, 10 * f, 1e-3f);
        EXPECT_NEAR(p.y, 0, 1e-6f);
    }
    // On a bent path equal fractions are nearly equal distances along it.
    CatmullRomPath bent({{0, 0, 0}, {1, 3, 0}, {2, 0, 0}, {6, 1, 0}}, 20);
    // Both pairs span 0.05 of the path's length. The straight distance between two points cuts the
    // curve slightly short, so the ratio is only close to 1.
    float a = Vec3::Distance(bent.Evaluate(0.20f), bent.Evaluate(0.25f));
    float b = Vec3::Distance(bent.Evaluate(0.70f), bent.Evaluate(0.75f));
    EXPECT_NEAR(a / b, 1, 0.05f);
}

TEST_F(PathTest, PathTweenRunsFromTheCurrentPositionThroughItsWaypoints) {
    GameObject* go = GameObject::Create("flyer");
    Transform& tr = go->GetTransform();
    tr.SetPosition({0, 0, 0});
    std::vector<Vec3> waypoints = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    std::vector<Vec3> seen;
    // The callback holds references to the local list and transform, so the tween has to finish
    // before this test returns.
    Tween t = Tweens::MovePath(tr, waypoints, 0.5f, PathSpace::World, 10).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(tr.Position());
    });
    Step();
    // The first step leaves the object at its starting point; movement shows from the next one on.
    EXPECT_EQ(tr.Position(), (Vec3{0, 0, 0}));
    Step(30);
    EXPECT_EQ(tr.Position(), waypoints.back());
    EXPECT_FALSE(t.IsActive());
    for (const Vec3& w : waypoints) {
        EXPECT_LT(DistanceToPolyline(w, seen), 0.1f); // frames land near every waypoint
    }

    // Local space and relative waypoints: the path is laid from wherever the object stands.
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({100, 0, 0});
    go->SetParent(parent, false);
    tr.SetLocalPosition({5, 5, 0});
    Tweens::MovePath(tr, {{1, 0, 0}, {2, 0, 0}}, 0.2f, PathSpace::Local).SetRelative();
    Step(13);
    // Relative waypoints are offsets from the local position at the start: (5, 5, 0) plus the last
    // one, (2, 0, 0), is (7, 5, 0). The parent at x 100 makes that 107 in world space.
    EXPECT_EQ(tr.LocalPosition(), (Vec3{7, 5, 0}));
    EXPECT_EQ(tr.Position(), (Vec3{107, 5, 0}));
}

TEST_F(PathTest, PathTweenInASequenceWithIncrementalLoopsGoesOn) {
    GameObject* go = GameObject::Create("hopper");
    Transform& tr = go->GetTransform();
    Sequence s =
        Tweens::NewSequence()
            .Append(
                Tweens::MovePath(tr, {{1, 1, 0}, {2, 0, 0}}, 0.1f, PathSpace::Local).SetEase(Ease::Linear))
            .SetLoops(3, LoopType::Incremental);
    // The first step only starts the tween, so the first 0.1 second loop takes seven steps and the
    // later ones six each.
    Step(7);
    EXPECT_NEAR(tr.LocalPosition().x, 2, 1e-4f);
    EXPECT_NEAR(tr.LocalPosition().y, 0, 1e-4f);
    Step(6);
    // Each loop begins where the one before it ended, so x goes 2, 4, 6 while y comes back to 0
    // every time.
    EXPECT_NEAR(tr.LocalPosition().x, 4, 1e-4f);
    Step(6);
    EXPECT_NEAR(tr.LocalPosition().x, 6, 1e-4f);
    EXPECT_NEAR(tr.LocalPosition().y, 0, 1e-4f);
    EXPECT_FALSE(s.IsActive());
}
