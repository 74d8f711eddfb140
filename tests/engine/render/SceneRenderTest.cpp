// Cameras and sprite renderers drawn by the runtime's Graphics into a NullBackend: pass order, sorting,
// culling masks, per-renderer materials and overlays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RenderSceneFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Tests build a scene with AddCamera and AddSprite, render it with Frame, then compare DrawnInto
// or the backend's recorded passes with what they expect. The backend records vertices and no
// names, so a sprite's x position is its identity and must differ between the sprites of one test.
class SceneRender : public rendertest::RenderSceneTest {
protected:
    // The default z of -10 puts the camera in front of sprites at z 0, looking towards larger z.
    Camera* AddCamera(const std::string& name, float depth, Color background, Vec3 position = {0, 0, -10}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        Camera* camera = go->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->SetBackgroundColor(background);
        return camera;
    }
    // A white sprite renderer whose lower-left corner x identifies it in the recorded vertices.
    SpriteRenderer* AddSprite(const std::string& name, float x, int sortingLayer = 0, int sortingOrder = 0,
                              float z = 0, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform().SetPosition({x, 0, z});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(Gfx().WhiteSprite());
        r->SetSortingLayer(sortingLayer);
        r->SetSortingOrder(sortingOrder);
        // The x is stored once, here. A sprite moved afterwards no longer matches its entry and
        // would show up as "?" if it were drawn.
        m_byX.push_back({x, name});
        return r;
    }
    // Returns the first entry within 0.001 of x, so float rounding in the vertices does no harm
    // while sprites stay 0.1 apart. An unknown position gives "?", which makes the list comparison
    // fail visibly.
    std::string NameAt(float x) const {
        for (auto& [px, name] : m_byX) {
            if (std::abs(px - x) < 1e-3f) {
                return name;
            }
        }
        return "?";
    }
    // Names of the sprites drawn into a target, in drawing order (every quad is six indexed vertices whose
    // first is the lower-left corner of the 1x1 white sprite).
    std::vector<std::string> DrawnInto(RenderTargetHandle target) const {
        // The white sprite is one pixel wide and centred on its transform, so its left corner lies
        // half a pixel's width left of the x given to AddSprite. Adding that back recovers the x;
        // a scaled or flipped sprite would break this.
        const float halfWidth = 0.5f / Sprite::kDefaultPixelsPerUnit;
        std::vector<std::string> names;
        for (const auto& draw : m_backend.Draws()) {
            if (draw.target == target) {
                // Written as i + 5 < size because size() - 5 would wrap around for an empty,
                // unsigned size.
                for (size_t i = 0; i + 5 < draw.vertices.size(); i += 6) {
                    names.push_back(NameAt(draw.vertices[i].x + halfWidth));
                }
            }
        }
        return names;
    }
    // Clearing first means the records describe this one frame, so a test can call Frame
    // repeatedly and compare each result separately.
    void Frame() {
        m_backend.ClearRecords();
        Gfx().RenderFrame();
    }

    // Pairs of x and name in creation order, searched by NameAt.
    std::vector<std::pair<float, std::string>> m_byX;
};

} // namespace

TEST_F(SceneRender, RenderersDrawBySortingLayerThenOrderThenDepthThenEnableOrder) {
    AddCamera("Cam", 0, Color::Black());
    // Enabled in this order; x tells them apart.
    AddSprite("front_layer", 0.0f, 2, -100);
    AddSprite("order_5", 0.1f, 0, 5);
    // Seen from the camera at z -10, this sprite is 9 units away, the two "mid" ones 10 and
    // "order_1_far" 14. Farther sprites draw first so that nearer ones cover them.
    AddSprite("order_1_near", 0.2f, 0, 1, -1.0f);
    AddSprite("order_1_far", 0.3f, 0, 1, 4.0f);
    AddSprite("order_1_mid_first", 0.4f, 0, 1, 0.0f);
    AddSprite("order_1_mid_second", 0.5f, 0, 1, 0.0f);
    AddSprite("back_layer", 0.6f, -1, 50);
    Frame();
    // The layer outranks the order: "back_layer" leads with order 50 because its layer is -1, and
    // "front_layer" comes last despite order -100 because its layer is 2. The two "mid" sprites
    // tie on layer, order and depth, which leaves the order of enabling to decide.
    const std::vector<std::string> expected = {"back_layer",         "order_1_far",  "order_1_mid_first",
                                               "order_1_mid_second", "order_1_near", "order_5",
                                               "front_layer"};
    EXPECT_EQ(DrawnInto({}), expected);
    // One texture, one material: the whole sorted run is a single draw call.
    EXPECT_EQ(Gfx().LastFrame().drawCalls, 1u);
    EXPECT_EQ(Gfx().LastFrame().sprites, 7u);
}

TEST_F(SceneRender, CullingMaskPicksLayersPerCamera) {
    Camera* worldCam = AddCamera("World", 0, Color::Black());
    // Bit n of the mask stands for game object layer n, so this camera sees layer 0 alone.
    worldCam->SetCullingMask(1u << 0);
    Camera* effectsCam = AddCamera("Effects", 1, Color::Black());
    effectsCam->SetCullingMask((1u << 3) | (1u << 5));
    // This camera draws second onto the same screen; clearing there would wipe what the World
    // camera drew.
    effectsCam->SetClearFlags(CameraClear::Nothing);
    AddSprite("ground", 0.0f, 0, 0, 0, 0);
    AddSprite("spark", 0.1f, 0, 0, 0, 3);
    AddSprite("ui_only", 0.2f, 0, 0, 0, 7);
    AddSprite("glow", 0.3f, 0, 0, 0, 5);
    Frame();
    // One batch per camera: "ground" for the first, "spark" and "glow" together for the second.
    // "ui_only" is on layer 7, which neither mask contains.
    ASSERT_EQ(m_backend.Draws().size(), 2u);
    std::vector<std::string> names = DrawnInto({});
    EXPECT_EQ(names, (std::vector<std::string>{"ground", "spark", "glow"}));

    effectsCam->SetCullingMask(Camera::kAllLayers);
    // An empty mask draws nothing, so the whole list below comes from the Effects camera, and the
    // changed masks take effect in the next frame.
    worldCam->SetCullingMask(0);
    Frame();
    EXPECT_EQ(DrawnInto({}), (std::vector<std::string>{"ground", "spark", "ui_only", "glow"}));
}

TEST_F(SceneRender, OnlyEnabledActiveRenderersInViewAreDrawn) {
    AddCamera("Cam", 0, Color::Black());
    AddSprite("visible", 0.0f);
    SpriteRenderer* disabled = AddSprite("disabled", 0.1f);
    SpriteRenderer* inactive = AddSprite("inactive", 0.2f);
    SpriteRenderer* far = AddSprite("far", 0.3f);
    SpriteRenderer* empty = AddSprite("empty", 0.4f);
    disabled->SetEnabled(false);
    inactive->GetGameObject()->SetActive(false);
    // The camera is centred on x 0, so the view ends at x 10 and a sprite at 50 is well outside.
    far->GetGameObject()->GetTransform().SetPosition({50, 0, 0}); // the view is 20 x 10 units
    empty->SetSprite(nullptr);
    Frame();
    EXPECT_EQ(DrawnInto({}), (std::vector<std::string>{"visible"}));
    // The culled count covers the sprite outside the view. The disabled, inactive and spriteless
    // renderers are not counted.
    EXPECT_EQ(Gfx().LastFrame().culled, 1u);

    Object::DestroyImmediate(disabled->GetGameObject());
    // Reactivating the object is enough to bring its renderer back, while the object destroyed
    // just before must leave nothing behind in the drawing list.
    inactive->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(DrawnInto({}), (std::vector<std::string>{"visible", "inactive"}));
}

TEST_F(SceneRender, CamerasWithTargetsDrawFirstThenScreenCamerasByDepthThenOverlays) {
    const Color targetBg{0.1f, 0, 0, 1}, lowBg{0.2f, 0, 0, 1}, highBg{0.3f, 0, 0, 1};
    AddCamera("High", 3, highBg);
    AddCamera("Low", -1, lowBg);
    // Depth 2 would place this camera between Low (-1) and High (3), but a camera with a target
    // texture goes ahead of the screen cameras, so that they could show its picture in the same
    // frame.
    Camera* toTexture = AddCamera("ToTexture", 2, targetBg);
    std::shared_ptr<RenderTarget> texture = RenderTarget::Create(m_backend, 64, 32);
    toTexture->SetTargetTexture(texture);
    std::vector<std::string> overlayCalls;
    Gfx().AddOverlay(10, [&](SpriteBatcher& b, IntSize screen) {
        overlayCalls.push_back("ten");
        EXPECT_EQ(screen, kScreen);
        PassDesc pass;
        pass.viewport = {0, 0, screen.width, screen.height};
        b.BeginPass(pass, Mat4::Identity()); // left open: Graphics ends it
    });
    Graphics::OverlayId removed =
        Gfx().AddOverlay(0, [&](SpriteBatcher&, IntSize) { overlayCalls.push_back("x"); });
    // Added after the overlay of order 10 yet called first: overlays run by ascending order, and
    // the two of order 10 keep the order in which they were added.
    Gfx().AddOverlay(-5, [&](SpriteBatcher&, IntSize) { overlayCalls.push_back("minus_five"); });
    Gfx().AddOverlay(10, [&](SpriteBatcher&, IntSize) { overlayCalls.push_back("ten_again"); });
    Gfx().RemoveOverlay(removed);
    Frame();

    const auto& passes = m_backend.Passes();
    ASSERT_EQ(passes.size(), 5u); // screen clear, three cameras, the open overlay pass
    // The whole screen is cleared to black before any camera, even though no camera here has a
    // black background.
    EXPECT_TRUE(passes[0].target.IsScreen());
    EXPECT_EQ(passes[0].clearColor, Color::Black());
    EXPECT_EQ(passes[1].target, texture->Handle());
    // The viewport comes from the 64 x 32 texture, not from the screen size.
    EXPECT_EQ(passes[1].viewport, (IntRect{0, 0, 64, 32}));
    EXPECT_EQ(passes[1].clearColor, targetBg);
    EXPECT_EQ(passes[2].clearColor, lowBg);
    EXPECT_EQ(passes[3].clearColor, highBg);
    // The overlay's PassDesc sets no clear colour, so its pass keeps the cameras' picture
    // underneath.
    EXPECT_FALSE(passes[4].clearColor.has_value());
    EXPECT_EQ(overlayCalls, (std::vector<std::string>{"minus_five", "ten", "ten_again"}));
    EXPECT_EQ(Gfx().LastFrame().cameras, 3u);
}

TEST_F(SceneRender, CamerasOfEqualDepthDrawInTheOrderTheyWereEnabled) {
    // Recorded passes carry no camera name, so each background colour identifies its camera.
    const Color a{0.1f, 0, 0, 1}, b{0.2f, 0, 0, 1}, c{0.3f, 0, 0, 1}, d{0.4f, 0, 0, 1};
    AddCamera("A", 1, a);
    AddCamera("B", 0, b);
    AddCamera("C", 1, c);
    AddCamera("D", 0, d);
    Frame();
    const auto& passes = m_backend.Passes();
    ASSERT_EQ(passes.size(), 5u); // the screen clear, then the cameras
    // Depth 0 comes first with B then D, followed by depth 1 with A then C. An unstable sort could
    // swap the members of a pair.
    EXPECT_EQ(passes[1].clearColor, b);
    EXPECT_EQ(passes[2].clearColor, d);
    EXPECT_EQ(passes[3].clearColor, a);
    EXPECT_EQ(passes[4].clearColor, c);
}

TEST_F(SceneRender, OverlayRemovedDuringTheFrameIsNotDrawnAndOneAddedWaitsForTheNext) {
    std::vector<std::string> calls;
    // Zero means "no overlay" in this test: the first callback tests second against it and resets
    // it, so its removal and addition happen in one frame only.
    Graphics::OverlayId second = 0, self = 0;
    Gfx().AddOverlay(0, [&](SpriteBatcher&, IntSize) {
        calls.push_back("first");
        if (second) {
            Gfx().RemoveOverlay(second); // its owner is gone: it must not be called any more
            second = 0;
            Gfx().AddOverlay(5, [&](SpriteBatcher&, IntSize) { calls.push_back("added"); });
        }
    });
    second = Gfx().AddOverlay(1, [&](SpriteBatcher&, IntSize) { calls.push_back("second"); });
    // self receives its id after this lambda has been created. Capturing it by reference lets the
    // callback see the assigned id when the frame runs.
    self =
        Gfx().AddOverlay(2, [&, captured = std::make_shared<std::string>("self")](SpriteBatcher&, IntSize) {
            Gfx().RemoveOverlay(self); // removing itself leaves what it captured alive until it returns
            calls.push_back(*captured);
        });
    Frame();
    // "second" had yet to run when it was removed, so its turn is skipped. "added" has order 5,
    // after everything still to come, and nevertheless waits a frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(SceneRender, RenderFrameRunsInTheRenderPhaseOfEveryStep) {
    AddCamera("Cam", 0, Color::Black());
    AddSprite("one", 0.0f);
    m_backend.ClearRecords();
    // Nothing calls RenderFrame directly here: two steps must give two frames, each with one draw
    // for the single sprite.
    Step(2);
    EXPECT_EQ(m_backend.Draws().size(), 2u);
}

TEST_F(SceneRender, RenderCameraDrawsAnyCameraIntoTheGivenTarget) {
    Camera* camera = AddCamera("Cam", 0, Color::Black());
    // The rect is in fractions of the target. On the 40 x 20 target below, the right half becomes
    // x 20, width 20 and height 20.
    camera->SetViewportRect({0.5f, 0, 0.5f, 1});
    AddSprite("one", 0.0f);
    std::unique_ptr<RenderTarget> shot = RenderTarget::Create(m_backend, 40, 20);
    m_backend.ClearRecords();
    Gfx().RenderCamera(*camera, shot->Handle(), shot->Size());
    // Rendering one camera adds neither the screen clear nor overlay passes that RenderFrame would
    // bring.
    ASSERT_EQ(m_backend.Passes().size(), 1u);
    EXPECT_EQ(m_backend.Passes()[0].target, shot->Handle());
    EXPECT_EQ(m_backend.Passes()[0].viewport, (IntRect{20, 0, 20, 20}));
    EXPECT_EQ(DrawnInto(shot->Handle()), (std::vector<std::string>{"one"}));
}

TEST_F(SceneRender, MaterialInstanceChangesLeaveTheSharedMaterialAlone) {
    AddCamera("Cam", 0, Color::Black());
    std::shared_ptr<Material> shared = Gfx().Materials().Get(MaterialLibrary::kDissolveAndLinearDodge);
    ASSERT_NE(shared, nullptr);
    SpriteRenderer* a = AddSprite("a", 0.0f);
    SpriteRenderer* b = AddSprite("b", 0.1f);
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // GetMaterial makes the renderer's private copy on first use, whereas SharedMaterial reads the
    // current material without copying.
    Material& own = a->GetMaterial();
    EXPECT_EQ(&own, &a->GetMaterial()); // one copy, made once
    own.SetFloat("_Level", 0.75f);
    EXPECT_TRUE(a->HasInstanceMaterial());
    EXPECT_EQ(a->SharedMaterial().get(), &own);
    // The second argument is the fallback for an absent property. Getting 0 instead of -1 shows
    // that the shared material has the property and that it was not changed.
    EXPECT_EQ(shared->GetFloat("_Level", -1), 0.0f);
    EXPECT_EQ(b->SharedMaterial(), shared);
    EXPECT_EQ(Gfx().Materials().Get(MaterialLibrary::kDissolveAndLinearDodge)->GetFloat("_Level", -1), 0.0f);

    // The level is a vertex property: both sprites still share one draw call, each with its own value.
    Frame();
    ASSERT_EQ(m_backend.Draws().size(), 1u);
    const auto& vertices = m_backend.Draws()[0].vertices;
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_FLOAT_EQ(vertices[0].params[0], 0.75f);
    EXPECT_FLOAT_EQ(vertices[6].params[0], 0.0f);

    // Assigning a shared material discards the private copy, so the reference own must not be used
    // from here on.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasInstanceMaterial());
    // A fresh copy of the shared material (the old copy is gone, so its address may well be reused: compare
    // with the shared one and the values instead).
    EXPECT_NE(&a->GetMaterial(), shared.get());
    EXPECT_TRUE(a->HasInstanceMaterial());
    EXPECT_EQ(a->GetMaterial().GetFloat("_Level", -1), 0.0f);
}

TEST_F(SceneRender, RendererWithoutMaterialUsesTheDefaultSpriteMaterial) {
    SpriteRenderer* r = AddSprite("a", 0.0f);
    EXPECT_EQ(r->SharedMaterial(), Gfx().Materials().Get(MaterialLibrary::kDefaultSprite));
    // Writing through GetMaterial goes to a private copy even when no material was assigned;
    // otherwise the tint would colour everything that uses the default material.
    r->GetMaterial().SetColor("_Tint", Color{1, 0, 0, 1});
    EXPECT_FALSE(Gfx().Materials().Get(MaterialLibrary::kDefaultSprite)->HasProperty("_Tint"));
}

TEST_F(SceneRender, SpriteBoundsFollowTheTransformPivotAndFlip) {
    WritePicture("sprites/bar.png", 40, 20, Color::White());
    // At 10 pixels per unit the 40 x 20 picture measures 4 x 2 units, with its pivot at the
    // lower-left corner.
    WriteResource("sprites/bar.sprite.json", R"({"pivot": [0, 0], "pixelsPerUnit": 10})");
    SpriteRenderer* r = AddSprite("bar", 0.0f);
    r->SetSprite(Gfx().LoadSprite("sprites/bar"));
    ASSERT_NE(r->GetSprite(), nullptr);
    Transform& t = r->GetGameObject()->GetTransform();
    t.SetPosition({1, 2, 0});
    t.SetLocalScale({2, 1, 1});
    // The x scale of 2 widens 4 units to 8, starting at the pivot (1, 2). Flipping then makes it
    // reach from 1 - 8 = -7 to 1.
    EXPECT_EQ(r->Bounds(), (Rect{1, 2, 8, 2}));
    r->SetFlipX(true); // mirrored about the pivot
    EXPECT_EQ(r->Bounds(), (Rect{-7, 2, 8, 2}));
    r->SetFlipX(false);
    t.SetRotationZ(90);
    const Rect rotated = r->Bounds();
    // A quarter turn about (1, 2) sends the 8 units of width upwards, y 2 to 10, and the 2 units
    // of height to the left, x 1 to -1. Sine and cosine round, hence the tolerance.
    EXPECT_NEAR(rotated.x, -1, 1e-4);
    EXPECT_NEAR(rotated.y, 2, 1e-4);
    EXPECT_NEAR(rotated.width, 2, 1e-4);
    EXPECT_NEAR(rotated.height, 8, 1e-4);
}
