// The Camera component: conversions between world, viewport and screen through its object's position and
// viewport rect, its target's size, and which camera is the main one.
#include <gtest/gtest.h>

#include "RenderSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"

using namespace engine;

namespace {

class CameraComponent : public rendertest::RenderSceneTest {
protected:
    // The default z of -10 puts world points at z 0 at depth 10, the third number in the expected
    // viewport and screen points.
    Camera* Make(const std::string& name, Vec3 position = {3, -2, -10}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

} // namespace

TEST_F(CameraComponent, ConversionsHonourPositionViewportRectAndTargetSize) {
    // Screen 200 x 100 pixels; the camera sits at (3, -2) with half height 5.
    struct Case {
        const char* name;
        Rect viewportRect;
        Vec3 world;
        // Runs from 0 to 1 across the camera's own rectangle, not across the screen; z is the
        // distance from the camera.
        Vec3 viewport;
        // Pixels from the lower-left corner of the whole target, with the same z as the viewport
        // point.
        Vec3 screen;
    };
    // The half width follows the aspect of the rectangle in pixels. The whole screen has aspect 2
    // and half width 10, so its top right is (3 + 10, -2 + 5) = (13, 3). The right half is 100 x
    // 100 with half width 5, so its bottom right is (8, -7). The last rectangle is cut to the
    // upper right quarter, whose centre is (150, 75).
    const Case cases[] = {
        {"whole screen, centre", {0, 0, 1, 1}, {3, -2, 0}, {0.5f, 0.5f, 10}, {100, 50, 10}},
        {"whole screen, top right", {0, 0, 1, 1}, {13, 3, 0}, {1, 1, 10}, {200, 100, 10}},
        {"right half, centre", {0.5f, 0, 0.5f, 1}, {3, -2, 0}, {0.5f, 0.5f, 10}, {150, 50, 10}},
        {"right half, bottom right", {0.5f, 0, 0.5f, 1}, {8, -7, 2}, {1, 0, 12}, {200, 0, 12}},
        {"lower left quarter, top left", {0, 0, 0.5f, 0.5f}, {-7, 3, 0}, {0, 1, 10}, {0, 50, 10}},
        {"rect beyond the screen is cut", {0.5f, 0.5f, 1, 1}, {3, -2, 0}, {0.5f, 0.5f, 10}, {150, 75, 10}},
    };
    Camera* camera = Make("Cam");
    for (const Case& c : cases) {
        // One camera serves all cases, so every conversion has to follow the new rectangle at
        // once.
        camera->SetViewportRect(c.viewportRect);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport,
                   std::string(c.name) + " world->viewport");
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, std::string(c.name) + " world->screen");
        ExpectNear(camera->ViewportToScreenPoint(c.viewport), c.screen,
                   std::string(c.name) + " viewport->screen");
        ExpectNear(camera->ScreenToViewportPoint(c.screen), c.viewport,
                   std::string(c.name) + " screen->viewport");
        // The depth in z gives back the world z: depth 12 from a camera at -10 is z 2.
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, std::string(c.name) + " screen->world");
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world,
                   std::string(c.name) + " viewport->world");
    }
}

TEST_F(CameraComponent, ScreenSizeChangesAndRenderTexturesChangeTheMapping) {
    Camera* camera = Make("Cam", {0, 0, -10});
    ExpectNear(camera->WorldToScreenPoint({10, 5, 0}), {200, 100, 10}, "screen 200x100");
    // The rectangle is given as its lower-left corner and its full size, 20 x 10 around the
    // origin.
    EXPECT_EQ(camera->WorldRect(), (Rect{-10, -5, 20, 10}));

    Gfx().SetScreenSize({100, 100});
    EXPECT_EQ(m_backend.TargetSize({}), (IntSize{100, 100}));
    // A square screen narrows the half width from 10 to 5, so (5, 5) is now the top-right corner.
    ExpectNear(camera->WorldToScreenPoint({5, 5, 0}), {100, 100, 10}, "screen 100x100");

    // From here the texture's size counts instead of the screen's: 40 x 20 has aspect 2, which
    // makes the half width 10 again.
    camera->SetTargetTexture(RenderTarget::Create(m_backend, 40, 20));
    EXPECT_EQ(camera->TargetSize(), (IntSize{40, 20}));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
    ExpectNear(camera->WorldToScreenPoint({10, 5, 0}), {40, 20, 10}, "target 40x20");
    EXPECT_EQ(camera->PixelRect(), (Rect{0, 0, 40, 20}));
}

TEST_F(CameraComponent, MainIsTheFirstMarkedEnabledCameraElseTheLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = Make("A");
    a->SetDepth(1);
    Camera* b = Make("B");
    b->SetDepth(-1);
    Camera* marked = Make("Marked");
    marked->SetDepth(5);
    marked->SetMain(true);
    marked->SetEnabled(false);
    // The marked camera is disabled and does not count, so the lowest depth decides: -1 before 1.
    EXPECT_EQ(Camera::Main(), b);
    // The list is in rising depth, not in order of creation, and leaves disabled cameras out.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a}));

    marked->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), marked);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, a, marked}));

    // An inactive object takes its camera out just as disabling the component does. With b
    // disabled too, only a is left.
    marked->GetGameObject()->SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), a);
}
