/*
 * Draws glyphs into an atlas, syncs them into textures and compares the bytes a NullBackend kept
 * with the atlas page. The page counts rows from its first row and the texture from the opposite
 * end, so the comparisons flip y. One atlas and one set of textures last the whole test, because
 * the later steps count on what the earlier syncs already uploaded.
 */
#include <gtest/gtest.h>

#include "engine/render/GlyphAtlasTextures.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Texture.h"
#include "engine/text/FontFace.h"
#include "engine/text/GlyphAtlas.h"

using namespace engine;

namespace {

constexpr int kPageSize = 64;

// The texture's texel for the atlas texel (x, y), y counted from the page's first row.
uint8_t TexelOf(const NullBackend& backend, const Texture& texture, int x, int y) {
    const auto* record = backend.FindTexture(texture.Handle());
    // With 64 rows, atlas row 0 is texture row 63, so texel (5, 0) is read at 63 * 64 + 5 = 4037.
    return record->pixels[static_cast<size_t>(kPageSize - 1 - y) * kPageSize + x];
}

} // namespace

TEST(GlyphAtlasTextures, NewPagesUploadWholeAndLaterGlyphsOnlyTheirRectangle) {
    auto face = FontFace::LoadFile(std::string(QM_TEST_RESOURCE_DIR) + "/fonts/DejaVuSans.ttf");
    ASSERT_NE(face, nullptr);
    NullBackend backend;
    GlyphAtlas atlas(kPageSize, 2);
    GlyphAtlasTextures textures(backend);

    AtlasGlyph a = atlas.Glyph(*face, face->GlyphIndex(U'A'), 20);
    ASSERT_TRUE(a.Drawable());
    textures.Sync(atlas);
    ASSERT_EQ(textures.PageCount(), 1);
    const Texture* page = textures.PageTexture(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Format(), PixelFormat::R8);
    const AtlasPage& data = atlas.Page(0);
    for (int y = 0; y < kPageSize; ++y) {
        for (int x = 0; x < kPageSize; ++x) {
            ASSERT_EQ(TexelOf(backend, *page, x, y), data.pixels[y * kPageSize + x]) << x << "," << y;
        }
    }
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());

    textures.Sync(atlas); // nothing changed: nothing uploaded
    EXPECT_EQ(textures.Uploads(), 1u);

    AtlasGlyph w = atlas.Glyph(*face, face->GlyphIndex(U'W'), 20);
    // The checks below read page 0, so the second glyph has to land there too.
    ASSERT_EQ(w.page, 0);
    textures.Sync(atlas);
    EXPECT_EQ(textures.Uploads(), 2u);
    const auto* record = backend.FindTexture(page->Handle());
    // The backend counts one update against two uploads, as the first sync's whole page is not an
    // update of an existing texture.
    EXPECT_EQ(record->updates, 1);
    EXPECT_EQ(record->lastUpdate.height, w.texels.height);
    // For a glyph at y 10 and 15 high this expects 64 - 10 - 15 = 39.
    EXPECT_EQ(record->lastUpdate.y, kPageSize - w.texels.y - w.texels.height);
    for (int y = w.texels.y; y < w.texels.y + w.texels.height; ++y) {
        for (int x = w.texels.x; x < w.texels.x + w.texels.width; ++x) {
            ASSERT_EQ(TexelOf(backend, *page, x, y), data.pixels[y * kPageSize + x]) << x << "," << y;
        }
    }

    // A quad's uv maps onto the same texels in texture space.
    Rect uv = GlyphAtlasTextures::ToTextureUv(w.uv);
    EXPECT_FLOAT_EQ(uv.y * kPageSize, static_cast<float>(kPageSize - w.texels.y - w.texels.height));
    EXPECT_FLOAT_EQ(uv.YMax() * kPageSize, static_cast<float>(kPageSize - w.texels.y));
}
