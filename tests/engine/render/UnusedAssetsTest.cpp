#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "RenderSceneFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UnusedAssets.h"

using engine::Color;
using engine::Graphics;

namespace {

class UnusedAssetsTest : public rendertest::RenderSceneTest {
protected:
    UnusedAssetsTest() {
        WritePicture("sprites/kept.png", 4, 4, Color::White());
        WritePicture("sprites/dropped.png", 4, 4, Color::White());
        WritePicture("atlases/items.png", 8, 8, Color::White());
        WriteResource("atlases/items.atlas.json", R"({"regions": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    }
};

engine::Task<void> AwaitRelease(std::optional<Graphics::ReleasedAssets>* out) {
    *out = co_await engine::UnloadUnusedAssets();
}

} // namespace

// A sprite a renderer still draws stays, with its texture; what only the cache holds goes, device memory
// included, and loads again when asked for.
TEST_F(UnusedAssetsTest, ReleasesWhatOnlyTheCacheHoldsAndKeepsWhatIsStillDrawn) {
    const size_t texturesBefore = m_backend.LiveTextures();
    auto* kept = engine::GameObject::Create("Kept")->AddComponent<engine::SpriteRenderer>();
    kept->SetSprite(Gfx().LoadSprite("sprites/kept"));
    ASSERT_NE(Gfx().LoadSprite("sprites/dropped"), nullptr);
    ASSERT_NE(Gfx().LoadSprite("atlases/items#a"), nullptr);
    ASSERT_EQ(m_backend.LiveTextures(), texturesBefore + 3);

    Graphics::ReleasedAssets released = Gfx().ReleaseUnusedAssets();
    EXPECT_EQ(released.sprites, 2u);
    EXPECT_EQ(released.atlases, 1u);
    // The dropped picture's and the atlas's (cached as a picture too); the kept sprite's is still held.
    EXPECT_EQ(released.textures, 2u);
    EXPECT_EQ(m_backend.LiveTextures(), texturesBefore + 1);
    EXPECT_EQ(Gfx().LoadSprite("sprites/kept"), kept->GetSprite());

    // Nothing is left to release a second time.
    released = Gfx().ReleaseUnusedAssets();
    EXPECT_EQ(released.sprites + released.atlases + released.textures, 0u);
    EXPECT_NE(Gfx().LoadSprite("sprites/dropped"), nullptr); // loads again
}

// The awaitable form sweeps after the frame's deferred destroys, so a sprite whose renderer was destroyed in
// the same frame is released too.
TEST_F(UnusedAssetsTest, TheAwaitableFormSweepsAfterTheFramesDestroys) {
    const size_t texturesBefore = m_backend.LiveTextures();
    engine::GameObject* go = engine::GameObject::Create("Drawn");
    go->AddComponent<engine::SpriteRenderer>()->SetSprite(Gfx().LoadSprite("sprites/kept"));
    engine::Object::Destroy(go);

    std::optional<Graphics::ReleasedAssets> result;
    auto awaited = AwaitRelease(&result);
    std::move(awaited).Forget();
    EXPECT_FALSE(result.has_value()); // waits for the frame's end
    Step();
    EXPECT_FALSE(result.has_value());
    Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->sprites + result->textures, 2u);
    EXPECT_EQ(m_backend.LiveTextures(), texturesBefore);
}
