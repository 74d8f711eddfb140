// Flying rewards: how many a throw flies and that none is left behind, the bend of the emitter's path, and
// the bend point a single flight falls back to when its preferred one lies outside the camera's view.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "engine/render/Camera.h"
#include "gameplay/FlyingObjects.h"

namespace {

using namespace quillmoor::gameplay;

class FlyingObjectsTest : public gameplaytest::GameplayTest {
protected:
    FlyingObjectsTest() {
        auto* cam = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        cam->SetMain(true);
        cam->SetOrthographicSize(5);
        engine::GameObject* go = engine::GameObject::Create("Emitter");
        m_emitter = go->AddComponent<FlyingObjectsEmitter>();
        m_emitter->templates = {"prefabs/FlyingObjects/Star", "prefabs/FlyingObjects/Exp"};
        Step(1);
    }
    int Children() const { return static_cast<int>(m_emitter->GetGameObject()->ChildCount()); }

    FlyingObjectsEmitter* m_emitter = nullptr;
};

TEST_F(FlyingObjectsTest, AThrowFliesAtMostFiveUnlessUnlimitedAndLeavesNothingBehind) {
    struct Case {
        int amount;
        bool unlimited;
        int flown;
    } cases[] = {{8, false, 5}, {8, true, 8}, {5, false, 5}, {3, false, 3}, {-2, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(FlyingObjectsEmitter::ThrowCount(c.amount, c.unlimited), c.flown);
        int started = 0, ended = 0;
        bool done = false;
        FlyingObjectsEmitter::Throw(
            c.amount, ThrowObjectType::Star, {-2, -2}, {2, 3}, 0.5f, engine::Ease::Linear,
            [&] { done = true; }, nullptr, 0.5f, 2.0f, [&] { ++ended; }, [&] { ++started; }, c.unlimited);
        EXPECT_EQ(m_emitter->FlyingCount(), c.flown);
        ASSERT_GE(StepUntil([&] { return done; }, 300), 0);
        Step(1); // destruction at the end of the frame
        EXPECT_EQ(started, c.flown);
        EXPECT_EQ(ended, c.flown);
        EXPECT_EQ(m_emitter->FlyingCount(), 0);
        EXPECT_EQ(Children(), 0);
    }
}

TEST_F(FlyingObjectsTest, TheEmittersPathFromTheRightIsTheMirrorImageAndBothBendBelowTheLine) {
    auto waypoint = [](engine::Vec2 s, engine::Vec2 e) {
        const bool plus = FlightBend::EmitterUsesPlus(e.x - s.x, e.y - s.y);
        return FlightBend::Waypoint(s, e, plus ? FlightBend::Plus(s, e, 1) : FlightBend::Minus(s, e, 1));
    };
    const engine::Vec2 a = waypoint({0, 0}, {2, 1});
    const engine::Vec2 b = waypoint({2, 0}, {0, 1});
    EXPECT_NEAR(a.x, 2 - b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_LT(a.y, 0.5f * a.x);       // below y = x / 2
    EXPECT_LT(b.y, 0.5f * (2 - b.x)); // below y = (2 - x) / 2
}

TEST_F(FlyingObjectsTest, AFlightWhosePreferredBendLiesOutOfViewTakesTheOther) {
    // Right and up with revertMiddlePoint prefers C-; from near the left edge C- lies outside the view.
    const engine::Vec2 s{-2.4f, -4.0f}, e{-2.0f, 4.0f};
    ASSERT_FALSE(FlightBend::PrefersPlus(e.x - s.x, e.y - s.y, true));
    const engine::Vec2 minus = FlightBend::Minus(s, e, 1);
    ASSERT_FALSE(FlyingObject::checkPointsInCamera(minus.x, minus.y));
    engine::GameObject* go = engine::GameObject::Create("Coin");
    go->GetTransform().SetPosition({s.x, s.y, 0});
    bool done = false;
    FlyingObjectsEmitter::ThrowGO(go, {e.x, e.y, 0}, 1, 0.4f, engine::Ease::Linear, true,
                                  [&] { done = true; });
    auto* fly = go->GetComponent<FlyingObject>();
    ASSERT_NE(fly, nullptr);
    const engine::Vec2 expected = FlightBend::Waypoint(s, e, FlightBend::Plus(s, e, 1));
    EXPECT_NEAR(fly->Waypoint().x, expected.x, 1e-5f);
    EXPECT_NEAR(fly->Waypoint().y, expected.y, 1e-5f);
    ASSERT_GE(StepUntil([&] { return done; }, 120), 0);
    Step(1);
    EXPECT_EQ(go->GetComponent<FlyingObject>(), nullptr); // the object stays, its flight goes
    EXPECT_NEAR(go->GetTransform().Position().y, e.y, 1e-3f);
}

} // namespace
