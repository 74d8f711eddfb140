// Pixel tests on the real GL backend, rendered offscreen (SDL's offscreen driver on Mesa). Skipped when
// no GL context can be created. Set QM_TEST_IMAGE_DIR to keep the rendered pictures as PNG files.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

constexpr int kTargetSize = 128;
constexpr int kSpritePixels = 64; // drawn 1:1: pixels 32..95 of the target
// (128 - 64) / 2 = 32 is the first covered pixel; the last one, 32 + 64 - 1 = 95, is inclusive,
// which is why loops over the sprite use <=.
constexpr int kSpriteMin = (kTargetSize - kSpritePixels) / 2;
constexpr int kSpriteMax = kSpriteMin + kSpritePixels - 1;
// Half the target height in world units. Changing the target size or the pixels per unit without
// this would break the 1:1 mapping that the exact pixel counts need.
constexpr float kOrthoSize = kTargetSize / 2 / Sprite::kDefaultPixelsPerUnit; // one world pixel a pixel

// Channels are int so that failed checks print numbers; gtest would print uint8_t values as
// characters.
struct Rgba {
    int r, g, b, a;
};

// Needs a four-channel image and coordinates inside it.
Rgba At(const Bitmap& image, int x, int y) { // y from the top, as the image stores it
    const uint8_t* p = image.PixelAt(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is ignored, so a pixel drawn in pure black counts as background. Test sprites need at
// least one channel that is not zero.
bool IsBackground(const Bitmap& image, int x, int y) {
    Rgba p = At(image, x, y);
    return p.r == 0 && p.g == 0 && p.b == 0;
}

int CountDrawn(const Bitmap& image) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            count += IsBackground(image, x, y) ? 0 : 1;
        }
    }
    return count;
}

// An empty path means that pictures are not kept. The result of the save is ignored, so a failed
// write does not fail a test.
void Keep(const Bitmap& image, const std::string& name) {
    if (const std::string kept = testsupport::KeptPicturePath(name + ".png"); !kept.empty()) {
        image.SavePng(kept);
    }
}

// The context and the material library are made once for the suite, while the target, texture and
// sprite are new for each test. State changed on the shared context therefore has to be put back
// by the test that changed it.
class GlRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GraphicsOptions options;
        options.headless = true;
        options.width = kTargetSize;
        options.height = kTargetSize;
        s_context = GraphicsContext::Create(options, &s_error);
        // Without a context there is no backend to load materials for; s_error keeps the reason
        // for the skip message.
        if (s_context) {
            s_library = std::make_unique<MaterialLibrary>(s_context->Backend(), QM_TEST_RESOURCE_DIR);
            s_libraryLoaded = s_library->LoadAll();
        }
    }
    static void TearDownTestSuite() {
        // The library was built on the context's backend, so it has to go first.
        s_library.reset();
        s_context.reset();
    }

    void SetUp() override {
        if (!s_context) {
            // Skipping in SetUp also keeps the test body from running, so the bodies may use the
            // context without checking it.
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        ASSERT_TRUE(s_libraryLoaded) << s_library->Errors().front();
        m_target = RenderTarget::Create(Backend(), kTargetSize, kTargetSize);
        ASSERT_NE(m_target, nullptr);
        // Four bytes a pixel, all 255: opaque white, so a drawn pixel shows exactly what the
        // material or vertex colour made of it.
        std::vector<uint8_t> white(kSpritePixels * kSpritePixels * 4, 255);
        m_white =
            Texture::FromPixels(Backend(), kSpritePixels, kSpritePixels, PixelFormat::RGBA8, white.data());
        m_sprite = Sprite(m_white, {0, 0, kSpritePixels, kSpritePixels});
    }

    // Valid only while the suite's context exists.
    static RenderBackend& Backend() { return s_context->Backend(); }
    static MaterialLibrary& Library() { return *s_library; }

    static CameraView Camera() {
        CameraView camera;
        camera.orthographicSize = kOrthoSize;
        camera.backgroundColor = {0, 0, 0, 1};
        return camera;
    }

    // The white test sprite through a material into the target, read back.
    Bitmap Render(const Material& material, const Sprite& sprite, Color color = Color::White()) {
        SpriteBatcher batcher(Backend());
        // Starting the camera also clears the target to black, so nothing from an earlier Render
        // call in the same test remains.
        batcher.BeginCamera(Camera(), m_target->Handle());
        batcher.DrawSprite(sprite, Mat4::Identity(), color, material, 0);
        // The pass has to end before the capture reads the target back.
        batcher.EndPass();
        return Screenshot::Capture(Backend(), m_target->Handle());
    }
    Bitmap Render(const Material& material) { return Render(material, m_sprite); }

    static inline std::unique_ptr<GraphicsContext> s_context;
    static inline std::unique_ptr<MaterialLibrary> s_library;
    static inline bool s_libraryLoaded = false;
    static inline std::string s_error;
    std::unique_ptr<RenderTarget> m_target;
    std::shared_ptr<Texture> m_white;
    Sprite m_sprite;
};

} // namespace

TEST_F(GlRenderTest, ContextIsHeadlessWithTheRequestedScreenSize) {
    EXPECT_TRUE(s_context->GetWindow().IsHeadless());
    EXPECT_EQ(s_context->GetWindow().DrawableSize(), (IntSize{kTargetSize, kTargetSize}));
    // An empty handle stands for the screen rather than a render target.
    EXPECT_EQ(Backend().TargetSize({}), (IntSize{kTargetSize, kTargetSize}));
    EXPECT_FALSE(s_context->Description().empty());
}

TEST_F(GlRenderTest, DefaultMaterialDrawsTheSpriteExactlyOnItsPixels) {
    Bitmap image = Render(*Library().Get(MaterialLibrary::kDefaultSprite));
    Keep(image, "default_sprite");
    // The count alone would miss a sprite shifted by a whole pixel, so the corners are checked
    // too: 32 and 95 are drawn, 31 and 96 are not.
    EXPECT_EQ(CountDrawn(image), kSpritePixels * kSpritePixels);
    EXPECT_FALSE(IsBackground(image, kSpriteMin, kSpriteMin));
    EXPECT_FALSE(IsBackground(image, kSpriteMax, kSpriteMax));
    EXPECT_TRUE(IsBackground(image, kSpriteMin - 1, kSpriteMin));
    EXPECT_TRUE(IsBackground(image, kSpriteMax + 1, kSpriteMax));
}

TEST_F(GlRenderTest, CircleRevealDrawsByRadius) {
    struct Case {
        const char* name;
        float radiusX, radiusY;
        // Whether the sprite is expected to show at these places.
        bool centre, corners, sideMiddles, topMiddle;
    };
    // Radius 0 hides everything, 0.5 shows the centre but not the sides, and 1.4 reaches the
    // corners. In the ellipse the x radius reaches both side middles, while the small y radius
    // leaves the top and the corners hidden.
    const Case cases[] = {
        {"circle_0", 0, 0, false, false, false, false},
        {"circle_0_5", 0.5f, 0.5f, true, false, false, false},
        {"circle_1_4", 1.4f, 1.4f, true, true, true, true},
        {"ellipse_wide", 1.4f, 0.3f, true, false, true, false},
    };
    const int mid = kTargetSize / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets its radii on an instance of its own, so no value carries over from the
        // case before.
        auto material = Library().Instantiate(MaterialLibrary::kCircleMask);
        material->SetVector("_UsedSpriteRect", m_sprite.UsedSpriteRect());
        material->SetFloat("_RadiusX", c.radiusX);
        material->SetFloat("_RadiusY", c.radiusY);
        Bitmap image = Render(*material);
        Keep(image, c.name);
        EXPECT_EQ(!IsBackground(image, mid, mid), c.centre);
        // The four corner pixels of the sprite, not of the image.
        for (auto [x, y] : {std::pair{kSpriteMin, kSpriteMin}, std::pair{kSpriteMax, kSpriteMin},
                            std::pair{kSpriteMin, kSpriteMax}, std::pair{kSpriteMax, kSpriteMax}}) {
            EXPECT_EQ(!IsBackground(image, x, y), c.corners) << x << "," << y;
        }
        EXPECT_EQ(!IsBackground(image, kSpriteMin, mid), c.sideMiddles);
        EXPECT_EQ(!IsBackground(image, kSpriteMax, mid), c.sideMiddles);
        EXPECT_EQ(!IsBackground(image, mid, kSpriteMin), c.topMiddle);
        if (c.radiusX >= 1.4f && c.radiusY >= 1.4f) {
            // Fully open: every pixel of the sprite unchanged, nothing outside it.
            EXPECT_EQ(CountDrawn(image), kSpritePixels * kSpritePixels);
            Rgba corner = At(image, kSpriteMin, kSpriteMin);
            EXPECT_EQ(corner.r, 255);
            EXPECT_EQ(corner.g, 255);
        }
    }
}

// No radii are set here, so the second half also relies on the material's defaults showing the
// whole sprite.
TEST_F(GlRenderTest, CircleRevealColourAlphaZeroHidesTheSprite) {
    auto material = Library().Instantiate(MaterialLibrary::kCircleMask);
    material->SetColor("_Color", {1, 1, 1, 0});
    EXPECT_EQ(CountDrawn(Render(*material)), 0);
    material->SetColor("_Color", {1, 1, 1, 1});
    EXPECT_EQ(CountDrawn(Render(*material)), kSpritePixels * kSpritePixels);
}

TEST_F(GlRenderTest, DissolveLevelDrawsAllPartOrNothingIncludingTheEdgeBand) {
    const Color edge1{1, 0, 0, 1};
    const Color edge2{0, 1, 0, 1};
    auto makeMaterial = [&](float level, int reverse) {
        auto m = Library().Instantiate(MaterialLibrary::kDissolveScreenFade);
        m->SetVector("_UsedSpriteRect", m_sprite.UsedSpriteRect());
        m->SetFloat("_Edges", 0.15f);
        m->SetColor("_EdgeColour1", edge1);
        m->SetColor("_EdgeColour2", edge2);
        m->SetFloat("_Level", level);
        m->SetInt("_ReverseDissolve", reverse);
        return m;
    };
    // An edge pixel is neither pure white nor background. This works only because the sprite is
    // white and the edge colours are not.
    auto isEdge = [](const Bitmap& image, int x, int y) {
        Rgba p = At(image, x, y);
        return !(p.r == 255 && p.g == 255 && p.b == 255) && !(p.r == 0 && p.g == 0 && p.b == 0);
    };
    const int total = kSpritePixels * kSpritePixels;

    Bitmap none = Render(*makeMaterial(0, 0));
    Keep(none, "dissolve_0");
    int white = 0;
    for (int y = kSpriteMin; y <= kSpriteMax; ++y) {
        for (int x = kSpriteMin; x <= kSpriteMax; ++x) {
            Rgba p = At(none, x, y);
            white += (p.r == 255 && p.g == 255 && p.b == 255) ? 1 : 0;
        }
    }
    // With _Edges at 0.15 a band could already show at level 0; counting only pure white pixels
    // rules that out.
    EXPECT_EQ(white, total) << "level 0: every pixel drawn, none in the edge colours";

    Bitmap half = Render(*makeMaterial(0.5f, 0));
    Keep(half, "dissolve_0_5");
    int drawn = CountDrawn(half);
    int edges = 0;
    for (int y = kSpriteMin; y <= kSpriteMax; ++y) {
        for (int x = kSpriteMin; x <= kSpriteMax; ++x) {
            edges += isEdge(half, x, y) ? 1 : 0;
        }
    }
    // Of 4096 pixels, more than 1024 and fewer than 3072 may be drawn, and more than 204 must
    // belong to the edge band. The wide limits leave room for the shape of the pattern.
    EXPECT_GT(drawn, total / 4);
    EXPECT_LT(drawn, total * 3 / 4);
    EXPECT_GT(edges, total / 20) << "a visible edge band";

    Bitmap reversed = Render(*makeMaterial(0.5f, 1));
    Keep(reversed, "dissolve_0_5_reversed");
    int both = 0;
    for (int y = kSpriteMin; y <= kSpriteMax; ++y) {
        for (int x = kSpriteMin; x <= kSpriteMax; ++x) {
            // Counts pixels drawn in both directions. An unreversed second picture would overlap
            // completely and exceed the limit of 1024.
            both += (!IsBackground(half, x, y) && !IsBackground(reversed, x, y)) ? 1 : 0;
        }
    }
    EXPECT_LT(both, total / 4) << "the reversed pattern keeps mostly the other pixels";

    Bitmap gone = Render(*makeMaterial(1, 0));
    Keep(gone, "dissolve_1");
    EXPECT_EQ(CountDrawn(gone), 0) << "level 1: nothing, not even the edge band";
    // Level 1 hides everything in the reversed direction as well.
    EXPECT_EQ(CountDrawn(Render(*makeMaterial(1, 1))), 0);
}

TEST_F(GlRenderTest, LinearDodgeAddsColourAndAlphaValueFades) {
    std::vector<uint8_t> grey(kSpritePixels * kSpritePixels * 4, 128);
    // Starts at 3 and steps by 4 to reach only the alpha bytes, which leaves an opaque grey of
    // 128.
    for (size_t i = 3; i < grey.size(); i += 4) {
        grey[i] = 255;
    }
    auto texture =
        Texture::FromPixels(Backend(), kSpritePixels, kSpritePixels, PixelFormat::RGBA8, grey.data());
    Sprite sprite(texture, {0, 0, kSpritePixels, kSpritePixels});
    auto m = Library().Instantiate(MaterialLibrary::kDissolveAndLinearDodge);
    // Level 0 dissolves nothing, so only the dodge and the alpha value affect the pixel.
    m->SetFloat("_Level", 0);
    m->SetColor("_LinearDodgeColor", {0.5f, 0, 0, 1});
    m->SetFloat("_LinearDodge", 0.5f);
    m->SetFloat("_AlphaValue", 1);
    Bitmap dodged = Render(*m, sprite);
    Rgba p = At(dodged, 64, 64);
    // The colour 0.5 times the strength 0.5 adds 0.25, about 64 of 255, to red: 128 + 64 = 192.
    // Green has nothing added and stays at 128.
    EXPECT_NEAR(p.r, 128 + 64, 2);
    EXPECT_NEAR(p.g, 128, 1);
    m->SetFloat("_AlphaValue", 0.5f);
    p = At(Render(*m, sprite), 64, 64);
    EXPECT_NEAR(p.r, 96, 2) << "half of the dodged red over black";
    // With the dodge off, the main colour multiplies the texture: red 128 * 0 = 0, green 128 * 1 =
    // 128.
    m->SetFloat("_LinearDodge", 0);
    m->SetFloat("_AlphaValue", 1);
    m->SetColor("_MainColor", {0, 1, 0, 1});
    p = At(Render(*m, sprite), 64, 64);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.g, 128, 1);
}

TEST_F(GlRenderTest, VertexColourMultipliesEveryShader) {
    for (std::string_view path : {MaterialLibrary::kDefaultSprite, MaterialLibrary::kUIDefault,
                                  MaterialLibrary::kCircleMask, MaterialLibrary::kDissolveAtlasSupport}) {
        SCOPED_TRACE(std::string(path));
        // White times the vertex colour gives 255, about 127.5 and 0; the tolerance of 1 for green
        // allows rounding either way.
        Rgba p = At(Render(*Library().Get(path), m_sprite, Color{1, 0.5f, 0, 1}), 64, 64);
        EXPECT_EQ(p.r, 255);
        EXPECT_NEAR(p.g, 128, 1);
        EXPECT_EQ(p.b, 0);
    }
}

TEST_F(GlRenderTest, TextMaterialTakesCoverageFromAnR8AtlasAndColourFromTheVertex) {
    // R8 has one byte a pixel, so there is no factor of 4 here.
    std::vector<uint8_t> coverage(kSpritePixels * kSpritePixels, 0);
    for (int y = 0; y < kSpritePixels; ++y) {
        for (int x = 0; x < kSpritePixels / 2; ++x) {
            coverage[y * kSpritePixels + x] = 255; // left half covered
        }
    }
    // Nearest filtering keeps the edge between the halves sharp; blended pixels along it would
    // upset the exact count of 2048.
    auto atlas = Texture::FromPixels(Backend(), kSpritePixels, kSpritePixels, PixelFormat::R8,
                                     coverage.data(), {TextureFilter::Nearest, TextureWrap::Clamp});
    Sprite glyph(atlas, {0, 0, kSpritePixels, kSpritePixels});
    Bitmap image = Render(*Library().Get(MaterialLibrary::kTextDefault), glyph, Color{0, 1, 0, 1});
    Keep(image, "text_r8");
    // Column 36 lies in the covered half, column 91 in the empty one.
    Rgba left = At(image, kSpriteMin + 4, 64);
    EXPECT_EQ(left.g, 255);
    EXPECT_EQ(left.r, 0);
    EXPECT_TRUE(IsBackground(image, kSpriteMax - 4, 64));
    EXPECT_EQ(CountDrawn(image), kSpritePixels * kSpritePixels / 2);

    // A glyph added later lands where its sub-rectangle says.
    std::vector<uint8_t> block(8 * 8, 255);
    ASSERT_TRUE(atlas->Update({48, 0, 8, 8}, block.data())); // texture space: bottom rows
    image = Render(*Library().Get(MaterialLibrary::kTextDefault), glyph, Color{0, 1, 0, 1});
    // The block fills columns 48 to 55 and rows 0 to 7 of the texture. Image pixel (82, 93) is
    // column 50, two rows above the sprite's last one, so it falls in the block. The same column
    // near the top stays empty, which shows that row 0 is at the bottom.
    EXPECT_FALSE(IsBackground(image, kSpriteMin + 50, kSpriteMax - 2)) << "near the sprite's bottom edge";
    EXPECT_TRUE(IsBackground(image, kSpriteMin + 50, kSpriteMin + 2));
}

TEST_F(GlRenderTest, ImagesAndRenderTargetsKeepTheirTopUp) {
    // Top half red, bottom half blue, as an image file would store it.
    Bitmap picture(4, 4, PixelFormat::RGBA8);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = picture.PixelAt(x, y);
            p[0] = y < 2 ? 255 : 0;
            p[2] = y < 2 ? 0 : 255;
            p[3] = 255;
        }
    }
    // Nearest filtering keeps the enlarged red and blue halves pure, with each texel covering 16 x
    // 16 pixels.
    auto texture = Texture::FromBitmap(Backend(), picture, {TextureFilter::Nearest, TextureWrap::Clamp});
    Sprite sprite(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f / 0.64f); // 0.64 units: 64 pixels
    Bitmap image = Render(*Library().Get(MaterialLibrary::kDefaultSprite), sprite);
    EXPECT_EQ(At(image, 64, kSpriteMin + 2).r, 255);
    EXPECT_EQ(At(image, 64, kSpriteMax - 2).b, 255);

    // The target's colour texture drawn as a sprite shows the same way up.
    Sprite fromTarget(m_target->ColorTexture(), {0, 0, kTargetSize, kTargetSize});
    // A second target is needed because GL does not define the result of sampling a texture while
    // drawing into it.
    auto second = RenderTarget::Create(Backend(), kTargetSize, kTargetSize);
    SpriteBatcher batcher(Backend());
    CameraView camera = Camera();
    batcher.BeginCamera(camera, second->Handle());
    batcher.DrawSprite(fromTarget, Mat4::Identity(), Color::White(),
                       *Library().Get(MaterialLibrary::kDefaultSprite), 0);
    batcher.EndPass();
    Bitmap copy = Screenshot::Capture(Backend(), second->Handle());
    EXPECT_EQ(At(copy, 64, kSpriteMin + 2).r, 255);
    EXPECT_EQ(At(copy, 64, kSpriteMax - 2).b, 255);
}

TEST_F(GlRenderTest, ViewportRectCameraDrawsOnlyIntoItsRect) {
    SpriteBatcher batcher(Backend());
    CameraView full = Camera();
    full.backgroundColor = {1, 0, 0, 1};
    // Fills the whole screen red. The second camera's clear must then leave the left half alone.
    batcher.BeginCamera(full, {});
    CameraView right = Camera();
    right.viewportRect = {0.5f, 0, 0.5f, 1};
    right.backgroundColor = {0, 0, 1, 1};
    batcher.BeginCamera(right, {});
    Sprite small(m_white, {0, 0, 8, 8});
    auto material = Library().Get(MaterialLibrary::kDefaultSprite);
    // The green band is submitted after the white square but has the lower sort key, so the square
    // must end up on top. Scaled by 100 and 2, the 8 x 8 sprite becomes 800 x 16 pixels, reaching
    // far beyond both sides of the right half.
    batcher.DrawSprite(small, Mat4::Identity(), Color::White(), *material, SpriteBatcher::SortKey(0, 0));
    // Far larger than the view: still clipped to the camera's rectangle.
    batcher.DrawSprite(small, Mat4::TRS({-3, 0, 0}, 0, {100, 2, 1}), Color{0, 1, 0, 1}, *material,
                       SpriteBatcher::SortKey(0, -1));
    batcher.EndPass();
    Bitmap image = Screenshot::Capture(Backend());
    Keep(image, "viewport_rect");
    // Samples a grid over the left half; any blue or green there means that the clear or the band
    // left the camera's rectangle.
    for (int y = 0; y < kTargetSize; y += 7) {
        for (int x = 0; x < kTargetSize / 2; x += 5) {
            Rgba p = At(image, x, y);
            ASSERT_TRUE(p.r == 255 && p.g == 0 && p.b == 0) << x << "," << y;
        }
    }
    Rgba centre = At(image, 96, 64); // the middle of the right half
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.b, 255);
    // Beside the white square but inside the band, which covers rows 56 to 71.
    Rgba band = At(image, 70, 64);
    EXPECT_EQ(band.g, 255);
    EXPECT_EQ(band.r, 0);
    // Above the band, where only the second camera's background shows.
    Rgba above = At(image, 70, 10);
    EXPECT_EQ(above.b, 255);
    EXPECT_EQ(above.r, 0);
}

TEST_F(GlRenderTest, ScreenshotPngRoundTripKeepsEveryPixelTopUp) {
    SpriteBatcher batcher(Backend());
    batcher.BeginCamera(Camera(), {});
    Sprite quarter(m_white, {0, 0, 32, 32});
    // 0.32 units are 32 pixels, so the square is centred on image pixel (32, 32) and covers 16 to
    // 47 both ways. Being off centre, it would expose a picture stored upside down.
    batcher.DrawSprite(quarter, Mat4::Translate({-0.32f, 0.32f, 0}), Color{1, 0, 0, 1},
                       *Library().Get(MaterialLibrary::kDefaultSprite), 0);
    batcher.EndPass();
    testsupport::TempDir dir;
    const std::string path = dir.File("shot.png");
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(Backend(), {}, path, &error)) << error;
    // Nothing is drawn between writing the file and this capture, so both must hold the same
    // pixels.
    Bitmap captured = Screenshot::Capture(Backend());
    std::optional<Bitmap> loaded = Bitmap::DecodeFile(path, &error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->Width(), kTargetSize);
    EXPECT_EQ(loaded->Height(), kTargetSize);
    EXPECT_EQ(loaded->Pixels(), captured.Pixels());
    // The red square sits in the upper-left quarter of the world, so near the file's first rows.
    EXPECT_EQ(At(*loaded, 32, 32).r, 255);
    // The mirrored position below the centre must be black.
    EXPECT_EQ(At(*loaded, 32, 96).r, 0);
}

TEST_F(GlRenderTest, HeadlessScreenFollowsAResize) {
    s_context->GetWindow().Resize(64, 32);
    EXPECT_EQ(Backend().TargetSize({}), (IntSize{64, 32}));
    SpriteBatcher batcher(Backend());
    CameraView camera = Camera();
    camera.backgroundColor = {0, 1, 0, 1};
    batcher.BeginCamera(camera, {});
    // No sprite is drawn: the camera's clear alone has to fill the resized screen.
    batcher.EndPass();
    Bitmap image = Screenshot::Capture(Backend());
    EXPECT_EQ(image.Width(), 64);
    EXPECT_EQ(image.Height(), 32);
    // The last pixel shows that the clear covered the full new size.
    EXPECT_EQ(At(image, 63, 31).g, 255);
    // The context is shared by the suite, and other tests expect a 128 x 128 screen. The checks
    // above are not fatal, so a failed one still gets here.
    s_context->GetWindow().Resize(kTargetSize, kTargetSize);
}

TEST_F(GlRenderTest, RenderTargetOfAnySizeClearsToItsColour) {
    auto target = RenderTarget::Create(Backend(), 37, 5);
    ASSERT_NE(target, nullptr);
    target->SetClearColor({0, 0.5f, 1, 1});
    target->Clear();
    Bitmap image = Screenshot::Capture(Backend(), target->Handle());
    ASSERT_EQ(image.Width(), 37);
    ASSERT_EQ(image.Height(), 5);
    Rgba p = At(image, 36, 4);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.b, 255);
    // A size of zero gives null instead of a target, so callers have to check the result.
    EXPECT_EQ(RenderTarget::Create(Backend(), 0, 5), nullptr);
}

TEST_F(GlRenderTest, BrokenShaderSourceReportsTheCompilerLog) {
    ShaderSource source;
    source.name = "Broken";
    // The vertex stage is valid, so the failure can come only from the undeclared name in the
    // fragment stage.
    source.vertexSource =
        "#version 300 es\nin vec2 a_position; void main() { gl_Position = vec4(a_position, 0, 1); }";
    source.fragmentSource =
        "#version 300 es\nprecision highp float; out vec4 c; void main() { c = undefinedThing; }";
    std::string error;
    EXPECT_EQ(Shader::Compile(Backend(), source, {}, &error), nullptr);
    // The message has to name the failing stage and carry the driver's log, which mentions the
    // unknown identifier.
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << error;
}
