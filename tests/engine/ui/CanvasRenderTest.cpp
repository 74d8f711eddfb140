/*
 * Builds small canvases on the UiTest fixture, runs a frame and checks what reached the null
 * backend: draw order, vertices, scissors, shaders and textures. A test sets up the scene, calls
 * Frame() and reads that frame's records through DrawsOf() or UiVertices(). Expected numbers
 * follow from a 540 x 960 screen whose centre is (270, 480), which is also where a rectangle
 * without an offset is centred.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Shares the fixture's m_backend with the tests. The helpers only read its records; Frame() is the
// one that replaces them, so results gathered before a Frame() describe the older picture.
class CanvasRenderTest : public UiTest {
protected:
    // Draws of the last frame that used the given material's shader.
    std::vector<const NullBackend::DrawRecord*> DrawsOf(std::string_view material) const {
        // Matching goes by shader handle, so draws of two materials that share a shader would be
        // counted together.
        const auto shader = Graphics::Current().Materials().Get(material)->GetShader()->Handle();
        std::vector<const NullBackend::DrawRecord*> out;
        for (const auto& d : m_backend.Draws()) {
            if (d.call.shader == shader) {
                // Points into the backend's own records, so the result must be used before the
                // next Frame() clears them.
                out.push_back(&d);
            }
        }
        return out;
    }
    // The vertices of every UI draw in drawing order.
    std::vector<SpriteVertex> UiVertices() const {
        std::vector<SpriteVertex> all;
        for (const auto& d : m_backend.Draws()) {
            all.insert(all.end(), d.vertices.begin(), d.vertices.end());
        }
        return all;
    }
    // Reads the packed colour as bytes in memory order, where alpha is the fourth; copying avoids
    // casting the field to another type.
    static uint8_t Alpha(const SpriteVertex& v) {
        uint8_t bytes[4];
        std::memcpy(bytes, &v.color, 4);
        return bytes[3];
    }
    // Clears before stepping, so that front() and the draw counts refer to this frame and not to
    // draws left from an earlier one.
    void Frame() {
        m_backend.ClearRecords();
        Step();
    }
};

TEST_F(CanvasRenderTest, CanvasesDrawInSortingOrderAndTreesInHierarchyOrder) {
    Canvas* top = MakeCanvas("Top", {}, 0, 5);
    AddImage(MakeRect(top, "TopImage", {10, 10}, {-200, 0}));
    Canvas* bottom = MakeCanvas("Bottom", {}, 0, 1);
    RectTransform* parent = MakeRect(bottom, "Parent", {10, 10}, {0, 0});
    AddImage(parent);
    AddImage(MakeRect(parent->GetGameObject(), "Child", {10, 10}, {100, 0}));
    AddImage(MakeRect(bottom, "Sibling", {10, 10}, {200, 0}));
    Frame();
    std::vector<float> xs;
    // Reduces the vertices to one x per quad. A quad is 10 wide, so its other edge lies within 20
    // of the stored x and is skipped, while neighbouring quads are at least 100 apart and start a
    // new entry.
    for (const SpriteVertex& v : UiVertices()) {
        if (xs.empty() || std::abs(xs.back() - v.x) > 20) {
            xs.push_back(v.x);
        }
    }
    // Parent (centre 270), its child (+100), the sibling (+200), then the top canvas (-200).
    ASSERT_EQ(xs.size(), 4u);
    // The first vertex seen lies on the left edge: centre 270 less half of 10 gives 265.
    EXPECT_NEAR(xs[0], 265, 6);
    EXPECT_NEAR(xs[1], 365, 6);
    EXPECT_NEAR(xs[2], 465, 6);
    EXPECT_NEAR(xs[3], 65, 6);
    // Equal counts mean that no draw of the frame used another shader.
    EXPECT_EQ(DrawsOf(MaterialLibrary::kUIDefault).size(), m_backend.Draws().size());

    top->SetSortingOrder(0);
    Frame();
    EXPECT_NEAR(UiVertices().front().x, 65, 6) << "the top canvas now draws first";

    bottom->SetSortingOrder(0);
    Frame();
    EXPECT_NEAR(UiVertices().front().x, 65, 6) << "equal orders: the canvas enabled first draws first";
    // Turning the canvas off and on moves it behind the other one in the tie between equal orders.
    top->SetEnabled(false);
    top->SetEnabled(true);
    Frame();
    EXPECT_NEAR(UiVertices().front().x, 265, 6) << "enabled again, the top canvas now comes last";
}

TEST_F(CanvasRenderTest, GroupAlphaMultipliesDownTheTreeAndInvisibleGraphicsAreSkipped) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {100, 100});
    // The panel has no image of its own; it only contributes its factor to what lies below it.
    panel->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* inner = MakeRect(panel->GetGameObject(), "Inner", {50, 50});
    inner->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    AddImage(inner, {1, 1, 1, 0.8f});
    AddImage(MakeRect(canvas, "Blocker", {540, 960}), {0, 0, 0, 0});
    Frame();
    const auto verts = UiVertices();
    // Six vertices are the two triangles of a single quad, the inner image.
    ASSERT_EQ(verts.size(), 6u) << "the transparent blocker draws nothing";
    EXPECT_EQ(Alpha(verts[0]), 51); // 0.8 * 0.5 * 0.5 * 255
    // The group value is 0.5 * 0.5 and leaves out the image's own 0.8.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->GetGameObject()), 0.25f);
}

TEST_F(CanvasRenderTest, RectMaskClipsWithAScissorAndCullsWhatLiesOutside) {
    Canvas* canvas = MakeCanvas("C", {1080, 1920}); // half a pixel per unit
    RectTransform* view = MakeRect(canvas, "View", {400, 200});
    view->GetGameObject()->AddComponent<RectMask2D>();
    AddImage(MakeRect(view->GetGameObject(), "Inside", {600, 100}));
    // Spans 450 to 550 units above the centre, while the mask ends at 100, so it is culled as a
    // whole.
    AddImage(MakeRect(view->GetGameObject(), "Outside", {100, 100}, {0, 500}));
    AddImage(MakeRect(canvas, "Free", {50, 50}, {0, -600}));
    Frame();
    const auto draws = DrawsOf(MaterialLibrary::kUIDefault);
    ASSERT_EQ(draws.size(), 2u);
    ASSERT_TRUE(draws[0]->call.scissor.has_value());
    // 400 x 200 units are 200 x 100 pixels; centred on (270, 480) they start at 270 - 100 = 170
    // and 480 - 50 = 430.
    EXPECT_EQ(*draws[0]->call.scissor, (IntRect{170, 430, 200, 100}));
    EXPECT_EQ(draws[0]->vertices.size(), 6u) << "only the row inside the mask";
    // The free image is no child of the mask, so its draw must not inherit the scissor of the draw
    // before it.
    EXPECT_FALSE(draws[1]->call.scissor.has_value());
}

TEST_F(CanvasRenderTest, TextDrawsFromTheGlyphPagesWithTheTextMaterial) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect(canvas, "Label", {300, 60});
    Text* text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText("Hello");
    text->SetFontSize(30);
    Frame();
    const auto draws = DrawsOf(MaterialLibrary::kTextDefault);
    // One draw for the whole word: its five glyphs come from the same page, at six vertices each.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->vertices.size(), 5u * 6u);
    const auto* page = m_backend.FindTexture(draws[0]->call.mainTexture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->format, PixelFormat::R8);
    // Glyph bitmaps land on whole pixels at a scale of 1.
    for (const SpriteVertex& v : draws[0]->vertices) {
        EXPECT_EQ(v.x, std::round(v.x));
    }
}

TEST_F(CanvasRenderTest, MaterialOverrideAndSpriteSwapTakeEffectNextFrame) {
    Canvas* canvas = MakeCanvas();
    Image* image = AddImage(MakeRect(canvas, "Image", {100, 100}));
    // Draws once with the defaults, so that the changes below have to reach an image that was
    // already rendered.
    Frame();
    ASSERT_EQ(DrawsOf(MaterialLibrary::kUIDefault).size(), 1u);
    image->SetMaterial(std::string_view(MaterialLibrary::kCircleMask));
    auto texture = Texture::FromPixels(Graphics::Current().Backend(), 8, 8, PixelFormat::RGBA8, nullptr);
    image->SetSprite(Sprite::FromTexture(texture));
    Frame();
    const auto draws = DrawsOf(MaterialLibrary::kCircleMask);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->call.mainTexture, texture->Handle());
}

TEST_F(CanvasRenderTest, CameraCanvasFillsTheCameraViewInWorldSpace) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->GetTransform().SetPosition({10, 20, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);
    Canvas* canvas = MakeCanvas("C", {1080, 1920});
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Anchored at the canvas corner and moved by half its size, (54, 96), so its lower left corner
    // meets the canvas corner.
    RectTransform* corner = MakeRect(canvas, "Corner", {108, 192}, {54, 96}, {0, 0});
    AddImage(corner);
    Frame();
    // The canvas spans the camera's 5.4 x 9.6 world units: the corner rectangle is a tenth of each side.
    const Rect world = corner->WorldRect();
    // The orthographic size is half the view height: 4.8 up and down, and 4.8 * 540 / 960 = 2.7 to
    // each side of the camera at (10, 20).
    EXPECT_NEAR(world.x, 10 - 2.7f, 1e-4f);
    EXPECT_NEAR(world.y, 20 - 4.8f, 1e-4f);
    EXPECT_NEAR(world.width, 0.54f, 1e-4f);
    EXPECT_NEAR(world.height, 0.96f, 1e-4f);
    Vec2 local;
    // At half a pixel per unit the rectangle's centre (54, 96) is pixel (27, 48), which maps to
    // the local origin.
    ASSERT_TRUE(corner->ScreenPointToLocalPoint({27, 48}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    const auto verts = UiVertices();
    ASSERT_FALSE(verts.empty());
    EXPECT_NEAR(verts[0].x, 10 - 2.7f, 1e-4f) << "vertices are in the camera's world";
}

} // namespace
} // namespace uitest
