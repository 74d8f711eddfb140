/*
 * Submits sprites and meshes to a SpriteBatcher and checks the passes, draw calls and vertices
 * that arrive in a NullBackend. Submissions are made between the start of a pass and EndPass, and
 * the draws are examined after EndPass, when they have been sorted by key and merged wherever
 * their render state is equal. Submissions with equal keys may be regrouped by state, while a
 * sequence number in the key forces a strict order. The backend records vertices expanded through
 * the indices, so a quad appears as six vertices, with its lower-left corner at 0 and its
 * upper-right corner at 2.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Gives each test a fresh backend, material library and batcher, with a sprite that covers a 32 x
// 32 part of a 64 x 64 texture.
class SpriteBatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // dereference a material that failed to load.
        ASSERT_TRUE(m_library.LoadAll());
        // No pixels are supplied because the tests look at texture sizes and handles, never at
        // picture content.
        m_texture = Texture::FromPixels(m_backend, 64, 64, PixelFormat::RGBA8, nullptr);
        m_otherTexture = Texture::FromPixels(m_backend, 32, 32, PixelFormat::RGBA8, nullptr);
        m_sprite = Sprite(m_texture, {0, 0, 32, 32});
    }

    // Opens a pass with no clear colour and an identity view-projection. It does not call
    // BeginFrame; the tests that read FrameStats do that themselves first.
    void BeginScreenPass() {
        PassDesc pass;
        pass.viewport = {0, 0, 540, 960};
        m_batcher.BeginPass(pass, Mat4::Identity());
    }

    Mat4 At(float x, float y) const { return Mat4::Translate({x, y, 0}); }

    // Counts the recorded draw calls by shader id, which tells materials apart when each uses a
    // different shader.
    std::map<uint32_t, int> DrawsPerShader() const {
        std::map<uint32_t, int> draws;
        for (const auto& draw : m_backend.Draws()) {
            ++draws[draw.call.shader.id];
        }
        return draws;
    }

    // Declared first because the library and batcher are constructed with it. Members are
    // destroyed in reverse order, so the backend also outlives the textures and the sprite below.
    NullBackend m_backend;
    MaterialLibrary m_library{m_backend, QM_TEST_RESOURCE_DIR};
    SpriteBatcher m_batcher{m_backend};
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<Texture> m_otherTexture;
    Sprite m_sprite;
};

} // namespace

TEST_F(SpriteBatcherTest, TwoThousandSpritesOfThreeMaterialsTakeAtMostThreeDrawsPerMaterial) {
    auto plain = m_library.Get(MaterialLibrary::kDefaultSprite);
    std::vector<std::shared_ptr<Material>> circles;
    std::vector<std::shared_ptr<Material>> dissolves;
    constexpr int kSprites = 2000;
    // 2000 / 3 + 1 gives 667 copies of each effect. The highest index used below is 1999 / 3 =
    // 666, so the extra one is needed.
    for (int i = 0; i < kSprites / 3 + 1; ++i) {
        // Each effect sprite has its own copy with its own progress, as effect components keep them.
        auto circle = m_library.Instantiate(MaterialLibrary::kCircleMask);
        circle->SetFloat("_RadiusX", 0.001f * i);
        circle->SetFloat("_RadiusY", 0.001f * i);
        circle->SetColor("_Color", {1, 1, 1, 0.5f + 0.0001f * i});
        circles.push_back(circle);
        auto dissolve = m_library.Instantiate(MaterialLibrary::kDissolveAndLinearDodge);
        dissolve->SetFloat("_Level", 0.0005f * i);
        dissolve->SetFloat("_AlphaValue", 1.0f - 0.0001f * i);
        dissolves.push_back(dissolve);
    }
    m_batcher.BeginFrame();
    BeginScreenPass();
    for (int i = 0; i < kSprites; ++i) {
        // Neighbouring submissions never share a material, so merging in plain submission order
        // would give about one draw per sprite.
        const Material& material = i % 3 == 0 ? *plain : (i % 3 == 1 ? *circles[i / 3] : *dissolves[i / 3]);
        // Sprites 0 to 699 get order 0, 700 to 1399 order 1 and the remaining 600 order 2. Batches
        // cannot be merged across orders when other materials lie between, which is where the
        // limit of three draws per shader comes from.
        const int sortingOrder = i / 700; // three sorting orders, every material in each
        const Color tint{1, 1.0f - 0.0004f * i, 1, 1};
        m_batcher.DrawSprite(m_sprite, At(i * 0.01f, 0), tint, material,
                             SpriteBatcher::SortKey(0, sortingOrder));
    }
    m_batcher.EndPass();

    const auto draws = DrawsPerShader();
    ASSERT_EQ(draws.size(), 3u);
    for (const auto& [shader, count] : draws) {
        EXPECT_LE(count, 3) << "shader " << shader;
    }
    EXPECT_EQ(m_batcher.FrameStats().drawCalls, m_backend.Draws().size());
    // The statistics count four stored vertices per quad, 8000 in all, unlike the six expanded
    // ones per quad in the recorded draws.
    EXPECT_EQ(m_batcher.FrameStats().vertices, 4u * kSprites);
    EXPECT_EQ(m_batcher.FrameStats().indices, 6u * kSprites);
    EXPECT_EQ(m_batcher.FrameStats().items, static_cast<uint32_t>(kSprites));
}

TEST_F(SpriteBatcherTest, PerSpriteTintAndEffectProgressTravelInVerticesWithoutSplitting) {
    BeginScreenPass();
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 10; ++i) {
        auto m = m_library.Instantiate(MaterialLibrary::kCircleMask);
        m->SetFloat("_RadiusX", 0.1f * i);
        m->SetFloat("_RadiusY", 0.2f * i);
        m->SetColor("_Color", {1, 1, 1, 0.1f * i}); // a tint property: folded into the vertex colour
        materials.push_back(m);
        // Ten separate material objects share one sort key and differ in nothing but values
        // carried by the vertices, so a single draw is expected.
        m_batcher.DrawSprite(m_sprite, At(static_cast<float>(i), 0), Color{0.1f * i, 1, 1, 1}, *m,
                             SpriteBatcher::SortKey(0, 0));
    }
    m_batcher.EndPass();

    ASSERT_EQ(m_backend.Draws().size(), 1u);
    const auto& vertices = m_backend.Draws()[0].vertices;
    ASSERT_EQ(vertices.size(), 60u); // six indices a quad
    for (int i = 0; i < 10; ++i) {
        // Quad i starts at expanded vertex 6 * i, so i = 3 reads vertex 18 and expects radii of
        // 0.3 and 0.6.
        const SpriteVertex& v = vertices[i * 6];
        EXPECT_FLOAT_EQ(v.params[0], 0.1f * i);
        EXPECT_FLOAT_EQ(v.params[1], 0.2f * i);
        // Red comes from the sprite's tint and alpha from the material's colour, so this checks
        // their product. Packing the expected colour too applies the same rounding to both sides.
        EXPECT_EQ(v.color, SpriteBatcher::PackColor({0.1f * i, 1, 1, 0.1f * i}));
    }
}

TEST_F(SpriteBatcherTest, UniformPropertyDifferenceSplitsTheBatch) {
    auto narrow = m_library.Instantiate(MaterialLibrary::kDissolveScreenFade);
    auto wide = m_library.Instantiate(MaterialLibrary::kDissolveScreenFade);
    narrow->SetFloat("_Edges", 0.05f);
    wide->SetFloat("_Edges", 0.3f);
    // A clone is another object with equal values: it has to join the batch of narrow, which shows
    // that state is compared by content and not by address.
    auto sameAsNarrow = narrow->Clone();
    BeginScreenPass();
    m_batcher.DrawSprite(m_sprite, At(0, 0), Color::White(), *narrow, 0);
    m_batcher.DrawSprite(m_sprite, At(1, 0), Color::White(), *wide, 0);
    // All three sprites have key 0, so this one may move ahead of the wide sprite to join the
    // first. With increasing sequence numbers there would be three draws.
    m_batcher.DrawSprite(m_sprite, At(2, 0), Color::White(), *sameAsNarrow, 0);
    m_batcher.EndPass();
    ASSERT_EQ(m_backend.Draws().size(), 2u);
    EXPECT_EQ(m_backend.Draws()[0].call.indexCount, 12u); // both narrow copies together
    EXPECT_EQ(m_backend.Draws()[1].call.indexCount, 6u);
}

TEST_F(SpriteBatcherTest, ClipRectChangeSplitsTheBatch) {
    auto material = m_library.Get(MaterialLibrary::kUIDefault);
    const IntRect clipA{0, 0, 100, 100};
    const IntRect clipB{100, 0, 100, 100};
    BeginScreenPass();
    for (int i = 0; i < 30; ++i) {
        // Sprites 0 to 9 use clipA, 10 to 19 clipB and 20 to 29 none, giving three runs of ten
        // quads with 60 indices each.
        const IntRect* clip = i < 10 ? &clipA : (i < 20 ? &clipB : nullptr);
        // Strict order, as a UI canvas draws: the sequence is part of the key.
        m_batcher.DrawSprite(m_sprite, At(0, 0), Color::White(), *material, SpriteBatcher::SortKey(0, 0, i),
                             clip);
    }
    m_batcher.EndPass();
    const auto& draws = m_backend.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].call.scissor, clipA);
    EXPECT_EQ(draws[1].call.scissor, clipB);
    // A null clip has to switch clipping off, not carry on with the rectangle of the previous run.
    EXPECT_FALSE(draws[2].call.scissor.has_value());
    for (const auto& draw : draws) {
        EXPECT_EQ(draw.call.indexCount, 60u);
    }
}

TEST_F(SpriteBatcherTest, TextureOrBlendChangeSplitsTheBatch) {
    auto material = m_library.Get(MaterialLibrary::kDefaultSprite);
    // The blend mode is changed on a clone because Get returns the library's shared material,
    // which plain sprites use as well.
    auto additive = material->Clone();
    additive->SetBlend(BlendMode::Additive);
    Sprite other(m_otherTexture, {0, 0, 32, 32});
    BeginScreenPass();
    m_batcher.DrawSprite(m_sprite, At(0, 0), Color::White(), *material, SpriteBatcher::SortKey(0, 0, 0));
    // From the first draw to the second the texture alone changes, and from the second to the
    // third the blend mode alone, so each difference is shown to split a batch by itself.
    m_batcher.DrawSprite(other, At(0, 0), Color::White(), *material, SpriteBatcher::SortKey(0, 0, 1));
    m_batcher.DrawSprite(other, At(0, 0), Color::White(), *additive, SpriteBatcher::SortKey(0, 0, 2));
    m_batcher.EndPass();
    const auto& draws = m_backend.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].call.mainTexture, m_texture->Handle());
    EXPECT_EQ(draws[1].call.mainTexture, m_otherTexture->Handle());
    EXPECT_EQ(draws[2].call.blend, BlendMode::Additive);
}

TEST_F(SpriteBatcherTest, SortKeyOrdersDrawsAndEqualKeysKeepSubmissionOrder) {
    auto plain = m_library.Get(MaterialLibrary::kDefaultSprite);
    auto text = m_library.Get(MaterialLibrary::kTextDefault);
    BeginScreenPass();
    // Submitted back to front in reverse: layer 1 first, then layer -1, then layer 0.
    m_batcher.DrawSprite(m_sprite, At(1, 0), Color::White(), *plain, SpriteBatcher::SortKey(1, 0));
    // Layer -1 comes before layer 0 even though its order of 5 is higher than -3.
    m_batcher.DrawSprite(m_sprite, At(-1, 0), Color::White(), *text, SpriteBatcher::SortKey(-1, 5));
    m_batcher.DrawSprite(m_sprite, At(0, 0), Color::White(), *plain, SpriteBatcher::SortKey(0, -3));
    m_batcher.DrawSprite(m_sprite, At(0, 1), Color::White(), *plain, SpriteBatcher::SortKey(0, -3));
    m_batcher.EndPass();
    const auto& draws = m_backend.Draws();
    // Merging needs equal state, not equal keys: two sprites of layer 0 and one of layer 1 share a
    // draw because nothing with another state sorts between them.
    ASSERT_EQ(draws.size(), 2u); // the three plain sprites end up next to each other: one batch
    EXPECT_EQ(draws[0].call.shader, text->GetShader()->Handle());
    ASSERT_EQ(draws[1].vertices.size(), 18u);
    EXPECT_LT(draws[1].vertices[0].y, draws[1].vertices[6].y); // (0,0) before (0,1)
    EXPECT_GT(draws[1].vertices[12].x, 0.5f);                  // the layer-1 sprite last
    // These are the ends of the signed 16-bit range. The next check shows that the highest order,
    // even with a sequence of 9, cannot spill into the layer: layer 1 at its lowest order still
    // sorts later.
    EXPECT_LT(SpriteBatcher::SortKey(-32768, 0), SpriteBatcher::SortKey(-1, 0));
    EXPECT_LT(SpriteBatcher::SortKey(0, 32767, 9), SpriteBatcher::SortKey(1, -32768, 0));
}

TEST_F(SpriteBatcherTest, SpriteQuadFollowsPivotPixelsPerUnitAndTransform) {
    Sprite sprite(m_texture, {16, 0, 48, 32}, {0, 0}, 16); // 3 x 2 units, pivot at its lower-left corner
    auto material = m_library.Get(MaterialLibrary::kDefaultSprite);
    BeginScreenPass();
    // Scaling x by 2 makes the 3 x 2 sprite 6 x 2, so it spans from (10, 20) to (16, 22).
    m_batcher.DrawSprite(sprite, Mat4::TRS({10, 20, 0}, 0, {2, 1, 1}), Color::White(), *material, 0);
    m_batcher.EndPass();
    ASSERT_EQ(m_backend.Draws().size(), 1u);
    const auto& v = m_backend.Draws()[0].vertices; // index order: 0 1 2 0 2 3
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[0].y, 20);
    EXPECT_FLOAT_EQ(v[2].x, 16);
    EXPECT_FLOAT_EQ(v[2].y, 22);
    // Texture coordinates are pixels divided by 64: the left edge is 16 / 64 = 0.25, the right
    // edge (16 + 48) / 64 = 1 and the top 32 / 64 = 0.5.
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].u, 1.0f);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
    // Without its own sprite rect the material sees the sprite's rect as 0..1.
    EXPECT_FLOAT_EQ(v[0].lx, 0);
    EXPECT_FLOAT_EQ(v[2].lx, 1);
    EXPECT_FLOAT_EQ(v[2].ly, 1);
}

TEST_F(SpriteBatcherTest, UsedSpriteRectMapsAtlasCoordinatesIntoTheSpritesOwnSpace) {
    Sprite packed(m_texture, {32, 32, 32, 32}); // upper-right quarter of the atlas
    auto material = m_library.Instantiate(MaterialLibrary::kCircleMask);
    material->SetVector("_UsedSpriteRect", packed.UsedSpriteRect());
    // Offset and size as fractions of the atlas: 32 / 64 in all four components.
    EXPECT_EQ(packed.UsedSpriteRect(), (Vec4{0.5f, 0.5f, 0.5f, 0.5f}));
    BeginScreenPass();
    m_batcher.DrawSprite(packed, At(0, 0), Color::White(), *material, 0);
    m_batcher.EndPass();
    const auto& v = m_backend.Draws()[0].vertices;
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    // The local coordinate is (u - offset) / size: u 0.5 gives 0 here, and u 1 at the opposite
    // corner gives 1.
    EXPECT_FLOAT_EQ(v[0].lx, 0);
    EXPECT_FLOAT_EQ(v[2].lx, 1);
    EXPECT_FLOAT_EQ(v[2].ly, 1);
    EXPECT_TRUE(m_backend.Draws()[0].uniforms.empty()) << "the rect is consumed on the CPU, not as a uniform";
}

TEST_F(SpriteBatcherTest, MeshIndicesReferToTheirOwnVertices) {
    auto material = m_library.Get(MaterialLibrary::kUIDefault);
    const MeshVertex quad[4] = {{{0, 0}, {0, 0}, Color::White()},
                                {{1, 0}, {1, 0}, Color{1, 0, 0, 1}},
                                {{1, 1}, {1, 1}, Color::White()},
                                {{0, 1}, {0, 1}, Color::White()}};
    // Mesh indices count from the mesh's own first vertex. The batcher has to shift them past the
    // four sprite vertices that precede them in the same draw.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    BeginScreenPass();
    // Placed at (5, 5), away from the mesh near the origin, so an index that wrongly reached the
    // sprite's vertices would show in x.
    m_batcher.DrawSprite(m_sprite, At(5, 5), Color::White(), *material, SpriteBatcher::SortKey(0, 0, 0));
    m_batcher.DrawMesh(m_texture.get(), quad, indices, Color{1, 1, 1, 0.5f}, *material,
                       SpriteBatcher::SortKey(0, 0, 1));
    m_batcher.EndPass();
    ASSERT_EQ(m_backend.Draws().size(), 1u);
    const auto& v = m_backend.Draws()[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[6].x, 0); // the mesh's vertex 0, not the sprite's
    EXPECT_FLOAT_EQ(v[7].x, 1);
    // The vertex colour is multiplied by the tint of the whole mesh, so opaque red at half alpha
    // becomes (1, 0, 0, 0.5).
    EXPECT_EQ(v[7].color, SpriteBatcher::PackColor({1, 0, 0, 0.5f}));
}

TEST_F(SpriteBatcherTest, CameraPassClearsAndDrawsInsideItsViewportRect) {
    CameraView camera;
    camera.viewportRect = {0.5f, 0, 0.5f, 1};
    camera.backgroundColor = {0, 0, 1, 1};
    auto material = m_library.Get(MaterialLibrary::kDefaultSprite);
    m_batcher.BeginFrame();
    m_batcher.BeginCamera(camera, {});
    m_batcher.DrawSprite(m_sprite, At(0, 0), Color::White(), *material, 0);
    m_batcher.EndPass();
    ASSERT_EQ(m_backend.Passes().size(), 1u);
    // The right half of the 540 x 960 screen: 0.5 * 540 = 270 for both x and width, at full
    // height.
    EXPECT_EQ(m_backend.Passes()[0].viewport, (IntRect{270, 0, 270, 960}));
    EXPECT_EQ(m_backend.Passes()[0].clearColor, (Color{0, 0, 1, 1}));
    // The expected matrix is computed from the full screen size, not from the halved viewport.
    EXPECT_EQ(m_backend.Draws()[0].call.viewProjection, view::ViewProjection(camera, {540, 960}));
    EXPECT_EQ(m_batcher.FrameStats().passes, 1u);
}

TEST_F(SpriteBatcherTest, MaterialChangedAfterSubmissionStillBatchesCorrectly) {
    // Changing a uniform of a material between two submissions must not reuse the stale state.
    auto material = m_library.Instantiate(MaterialLibrary::kDissolveScreenFade);
    BeginScreenPass();
    material->SetFloat("_Edges", 0.1f);
    m_batcher.DrawSprite(m_sprite, At(0, 0), Color::White(), *material, SpriteBatcher::SortKey(0, 0, 0));
    // The material is the same object at the same address, so recognising it by pointer alone
    // would wrongly give both sprites the first value.
    material->SetFloat("_Edges", 0.2f);
    m_batcher.DrawSprite(m_sprite, At(1, 0), Color::White(), *material, SpriteBatcher::SortKey(0, 0, 1));
    m_batcher.EndPass();
    EXPECT_EQ(m_backend.Draws().size(), 2u);
}

TEST_F(SpriteBatcherTest, HundredsOfStatesInAPassEachDrawOnceAndTheNextPassStartsClean) {
    auto plain = m_library.Get(MaterialLibrary::kDefaultSprite);
    constexpr int kTextures = 300; // more states than the state table starts with
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<Sprite> sprites;
    for (int i = 0; i < kTextures; ++i) {
        // The vector keeps the textures alive through both passes and gives each one its own
        // handle, hence its own state.
        textures.push_back(Texture::FromPixels(m_backend, 4, 4, PixelFormat::RGBA8, nullptr));
        sprites.emplace_back(textures.back(), Rect{0, 0, 4, 4});
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Clearing here makes the counts below belong to one pass, so anything left over from the
        // first pass would show in the second.
        m_backend.ClearRecords();
        BeginScreenPass();
        for (int round = 0; round < 3; ++round) { // every texture again: equal keys join their state
            // Each round goes through all 300 textures before any repeats, so joining neighbours
            // alone would give 900 draws. Equal keys allow the three sprites of a texture to be
            // gathered into one.
            for (int i = 0; i < kTextures; ++i) {
                m_batcher.DrawSprite(sprites[i], At(i, round), Color::White(), *plain,
                                     SpriteBatcher::SortKey(0, 0));
            }
        }
        m_batcher.EndPass();
        ASSERT_EQ(m_backend.Draws().size(), static_cast<size_t>(kTextures)) << "pass " << pass;
        // The draw count alone would not notice one texture drawn twice and another left out; the
        // set of distinct ids does.
        std::set<uint32_t> drawn;
        for (const auto& draw : m_backend.Draws()) {
            EXPECT_EQ(draw.vertices.size(), 18u); // three quads of two triangles
            drawn.insert(draw.call.mainTexture.id);
        }
        EXPECT_EQ(drawn.size(), static_cast<size_t>(kTextures));
    }
}
