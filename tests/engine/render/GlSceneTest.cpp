// A scene of cameras and sprite renderers drawn by the runtime's Graphics on the real GL backend, rendered
// offscreen and read back. Skipped when no GL context can be created. Set QM_TEST_IMAGE_DIR to keep the
// picture.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr IntSize kScreen{100, 50};
constexpr float kPixel = 1.0f / Sprite::kDefaultPixelsPerUnit; // the white sprite is one pixel

class GlScene : public testsupport::EngineTest {
protected:
    static void SetUpTestSuite() {
        GraphicsOptions options;
        options.headless = true;
        options.width = kScreen.width;
        options.height = kScreen.height;
        s_context = GraphicsContext::Create(options, &s_error);
    }
    static void TearDownTestSuite() { s_context.reset(); }

    void SetUp() override {
        if (!s_context) {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        CopyResources({"shaders", "Materials"});
        Graphics::Current().Install(s_context->Backend(), s_context.get(), kScreen);
    }
    void TearDown() override { m_runtime.reset(); } // textures go while the context lives

    // Screen rows counted from the bottom, as the camera maps them.
    Color At(const Bitmap& image, int x, int yFromBottom) {
        const uint8_t* p = image.PixelAt(x, image.Height() - 1 - yFromBottom);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    Camera* AddCamera(Vec2 position, float orthographicSize, Color background) {
        GameObject* go = GameObject::Create("Camera");
        go->GetTransform().SetPosition({position, -10});
        Camera* camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(orthographicSize);
        camera->SetBackgroundColor(background);
        return camera;
    }
    // A square of `pixels` screen pixels (at one world pixel a screen pixel) centred on a point.
    SpriteRenderer* AddSquare(Vec2 centre, float pixels, Color color, int order = 0, int layer = 0) {
        GameObject* go = GameObject::Create("Square");
        go->SetLayer(layer);
        go->GetTransform().SetPosition({centre, 0});
        go->GetTransform().SetLocalScale({pixels, pixels, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(Graphics::Current().WhiteSprite());
        r->SetColor(color);
        r->SetSortingOrder(order);
        return r;
    }

    static inline std::unique_ptr<GraphicsContext> s_context;
    static inline std::string s_error;
};

void ExpectColor(Color actual, Color expected, const char* where) {
    constexpr float kTolerance = 2.0f / 255.0f;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

} // namespace

TEST_F(GlScene, CamerasSortingMasksAndRenderTexturesMakeTheExpectedPixels) {
    const Color blue{0, 0, 1, 1}, grey{0.25f, 0.25f, 0.25f, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1},
        yellow{1, 1, 0, 1}, magenta{1, 0, 1, 1};
    // The main camera: one world pixel a screen pixel across the whole 100 x 50 screen.
    Camera* main = AddCamera({0, 0}, kScreen.height * kPixel / 2, blue);
    main->SetCullingMask(~(1u << 3));
    // A second camera over the right half looks elsewhere.
    Camera* side = AddCamera({10, 0}, kScreen.height * kPixel / 2, grey);
    side->SetViewportRect({0.5f, 0, 0.5f, 1});
    side->SetDepth(1);
    // A camera into a 10 x 10 texture looks at a magenta square; a sprite of that texture shows it.
    Camera* mirror = AddCamera({-10, 0}, 5 * kPixel, Color::Black());
    std::shared_ptr<RenderTarget> texture = RenderTarget::Create(Graphics::Current().Backend(), 10, 10);
    mirror->SetTargetTexture(texture);
    AddSquare({-10, 0}, 20, magenta);

    AddSquare({-20 * kPixel, 0}, 20, red, 0);                        // pixels 20..39
    AddSquare({-10 * kPixel, 0}, 20, green, 1);                      // pixels 30..49, over the red one
    AddSquare({-40 * kPixel, 15 * kPixel}, 6, Color::White(), 5, 3); // layer 3: not for the main camera
    AddSquare({10 + 0 * kPixel, 0}, 10, yellow);                     // centre of the side camera
    SpriteRenderer* shown = AddSquare({-5 * kPixel, -15 * kPixel}, 1, Color::White(), 2);
    shown->SetSprite(Sprite::FromTexture(texture->ColorTexture()));
    shown->GetGameObject()->GetTransform().SetLocalScale({1, 1, 1}); // 10 x 10 pixels: 40..49, 5..14

    Step();
    Bitmap image = Screenshot::Capture(Graphics::Current().Backend(), Graphics::Current().ScreenTarget());
    if (const std::string kept = testsupport::KeptPicturePath("gl_scene.png"); !kept.empty()) {
        image.SavePng(kept);
    }
    ASSERT_EQ(image.Width(), kScreen.width);
    ASSERT_EQ(image.Height(), kScreen.height);
    ExpectColor(At(image, 25, 25), red, "red square alone");
    ExpectColor(At(image, 35, 25), green, "green over red (higher order)");
    ExpectColor(At(image, 45, 25), green, "green alone");
    ExpectColor(At(image, 5, 25), blue, "main background");
    ExpectColor(At(image, 10, 40), blue, "layer 3 is culled by the mask");
    ExpectColor(At(image, 75, 25), yellow, "side camera's square");
    ExpectColor(At(image, 60, 25), grey, "side camera's background");
    ExpectColor(At(image, 44, 9), magenta, "render texture shown by a sprite");
    EXPECT_EQ(Graphics::Current().LastFrame().cameras, 3u);

    // Any camera can be captured on its own: the side camera fills a picture of its own size.
    Bitmap sideView = Graphics::Current().CaptureCamera(*side, {20, 20});
    ASSERT_EQ(sideView.Width(), 20);
    ExpectColor(At(sideView, 10, 10), yellow, "captured side camera, centre");
    ExpectColor(At(sideView, 1, 1), grey, "captured side camera, corner");
}
