/*
 * Checks the glyph cache that packs rendered glyphs into square pages, first directly and then
 * through Layout. A lookup either returns the stored place or rasterises the glyph, copies it into
 * a page and raises the generation. When no page has room a new one opens, and once the page limit
 * is reached the atlas empties itself and raises its epoch. Places handed out under an earlier
 * epoch no longer hold, which is why the last test compares the layout's epoch with the atlas's.
 */
#include "TextFixture.h"

#include "engine/text/GlyphAtlas.h"

#include <set>

namespace engine::test {
namespace {

const FontFace& Latin() {
    return *DefaultFont().Primary();
}

uint32_t Glyph(char32_t c) {
    return Latin().GlyphIndex(c);
}

TEST(GlyphAtlas, ReusesGlyphAlreadyRasterised) {
    GlyphAtlas atlas;
    const AtlasGlyph first = atlas.Glyph(Latin(), Glyph(U'A'), 32);
    ASSERT_TRUE(first.Drawable());
    // Taken after the first lookup, so the checks below tell a cache hit, which leaves the
    // generation alone, from a new glyph, which raises it.
    const uint64_t generation = atlas.Generation();
    const AtlasGlyph again = atlas.Glyph(Latin(), Glyph(U'A'), 32);
    EXPECT_EQ(again.texels, first.texels);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(atlas.RasterizedCount(), 1u);
    EXPECT_EQ(atlas.Generation(), generation);
    // Another size is another glyph.
    const AtlasGlyph larger = atlas.Glyph(Latin(), Glyph(U'A'), 48);
    EXPECT_EQ(atlas.GlyphCount(), 2u);
    EXPECT_GT(larger.texels.height, first.texels.height);
    EXPECT_GT(atlas.Generation(), generation);
}

TEST(GlyphAtlas, CopiesBitmapIntoPageAndMarksItDirty) {
    GlyphAtlas atlas(256);
    atlas.Glyph(Latin(), Glyph(U'A'), 32);
    ASSERT_EQ(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.Page(0).dirty, (AtlasRect{0, 0, 256, 256})); // a new page uploads whole
    // Without this the dirty area would still be the whole 256 by 256 page, and the check on "B"
    // could not show that just its own rectangle was added.
    atlas.ClearDirty(0);
    EXPECT_TRUE(atlas.Page(0).dirty.Empty());

    const AtlasGlyph b = atlas.Glyph(Latin(), Glyph(U'B'), 32);
    EXPECT_EQ(atlas.Page(0).dirty, b.texels);
    EXPECT_EQ(atlas.Page(0).generation, atlas.Generation());
    GlyphBitmap bitmap;
    // Renders the same glyph straight from the face, as an independent reference for the pixels in
    // the page.
    ASSERT_TRUE(Latin().RenderGlyph(Glyph(U'B'), 32, bitmap));
    ASSERT_EQ(bitmap.width, b.texels.width);
    ASSERT_EQ(bitmap.height, b.texels.height);
    const AtlasPage& page = atlas.Page(0);
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // The two buffers have different row lengths: the page steps 256 pixels per row, the
            // bitmap just its own width. Pixel (2, 3) of a glyph placed at (10, 20) is page index
            // 23 * 256 + 12 = 5900.
            ASSERT_EQ(page.pixels[static_cast<size_t>((b.texels.y + y) * 256 + b.texels.x + x)],
                      bitmap.pixels[static_cast<size_t>(y * bitmap.width + x)]);
        }
    }
    EXPECT_FLOAT_EQ(b.uv.x, static_cast<float>(b.texels.x) / 256.0f);
    EXPECT_FLOAT_EQ(b.uv.height, static_cast<float>(b.texels.height) / 256.0f);
    EXPECT_EQ(b.bearingX, bitmap.bearingX);
    EXPECT_EQ(b.bearingY, bitmap.bearingY);
}

TEST(GlyphAtlas, BlankGlyphTakesNoSpace) {
    GlyphAtlas atlas;
    const AtlasGlyph space = atlas.Glyph(Latin(), Glyph(U' '), 32);
    EXPECT_FALSE(space.Drawable());
    EXPECT_EQ(atlas.PageCount(), 0);
    // A blank glyph is remembered even though it has no texels, so no page is opened for it.
    EXPECT_TRUE(atlas.Contains(Latin().Id(), Glyph(U' '), 32));
}

// Distinct glyphs of the Latin face at one size, enough to fill small pages.
std::vector<uint32_t> ManyGlyphs() {
    std::vector<uint32_t> glyphs;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        glyphs.push_back(Glyph(c));
    }
    for (char32_t c = U'a'; c <= U'z'; ++c) {
        glyphs.push_back(Glyph(c));
    }
    return glyphs;
}

TEST(GlyphAtlas, FullPageOpensNewPageAndKeepsOldGlyphs) {
    // Pages are 64 pixels square and up to 8 may open, which is enough room for the 52 letters
    // without starting over.
    GlyphAtlas atlas(64, 8);
    std::vector<AtlasGlyph> placed;
    std::vector<uint32_t> glyphs = ManyGlyphs();
    for (uint32_t g : glyphs) {
        placed.push_back(atlas.Glyph(Latin(), g, 24));
    }
    ASSERT_GT(atlas.PageCount(), 1);
    EXPECT_EQ(atlas.Epoch(), 0u);
    EXPECT_EQ(atlas.GlyphCount(), glyphs.size());
    // Nothing overlaps on a page, and every glyph keeps its first place.
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(atlas.Glyph(Latin(), glyphs[i], 24).texels, placed[i].texels);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[i].page != placed[j].page) {
                continue;
            }
            const AtlasRect& a = placed[i].texels;
            const AtlasRect& b = placed[j].texels;
            // Two rectangles are apart if one ends at or before the start of the other on either
            // axis. Shared edges are allowed: x 0 with width 10 does not overlap x 10.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
    // The lookups in the loop above are counted too, so this also proves that they were all cache
    // hits.
    EXPECT_EQ(atlas.RasterizedCount(), glyphs.size());
}

TEST(GlyphAtlas, StartsOverWhenLastPageIsFull) {
    GlyphAtlas atlas(64, 1);
    std::vector<uint32_t> glyphs = ManyGlyphs();
    for (uint32_t g : glyphs) {
        atlas.Glyph(Latin(), g, 24);
    }
    EXPECT_GT(atlas.Epoch(), 0u);
    EXPECT_EQ(atlas.PageCount(), 1);
    EXPECT_LT(atlas.GlyphCount(), glyphs.size());
    // The first letter went when the page was emptied, while the last one was placed after that
    // and is still there.
    EXPECT_FALSE(atlas.Contains(Latin().Id(), glyphs.front(), 24));
    EXPECT_TRUE(atlas.Contains(Latin().Id(), glyphs.back(), 24));
}

TEST(GlyphAtlas, LayoutQuadsPointAtAtlasGlyphs) {
    GlyphAtlas atlas;
    TextSettings s = Settings("Hello, world");
    s.atlas = &atlas;
    const TextLayout layout = Layout(s);
    // The text has 12 characters, but the space produces no quad.
    ASSERT_EQ(layout.quads.size(), 11u);
    const uint64_t rasterized = atlas.RasterizedCount();
    EXPECT_EQ(rasterized, 9u); // H e l o , w r d and the space; "l" and "o" repeat
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_EQ(q.page, 0);
        const AtlasGlyph g = atlas.Glyph(Latin(), q.glyphId, q.pixelSize);
        EXPECT_EQ(q.uv, g.uv);
        EXPECT_EQ(q.rect.width, static_cast<float>(g.texels.width));
        EXPECT_EQ(q.rect.height, static_cast<float>(g.texels.height));
    }
    // The same text again rasterises nothing.
    Layout(s);
    EXPECT_EQ(atlas.RasterizedCount(), rasterized);

    // Quads land on whole pixels and match the measure-only layout's glyphs.
    s.atlas = nullptr;
    // Without an atlas the layout only measures: it yields the same glyphs, but their page is -1.
    const TextLayout measured = Layout(s);
    ASSERT_EQ(measured.quads.size(), layout.quads.size());
    for (size_t i = 0; i < layout.quads.size(); ++i) {
        EXPECT_EQ(layout.quads[i].rect.x, std::round(layout.quads[i].rect.x));
        EXPECT_EQ(measured.quads[i].glyphId, layout.quads[i].glyphId);
        EXPECT_NEAR(measured.quads[i].rect.x, layout.quads[i].rect.x, 1.5f);
        EXPECT_EQ(measured.quads[i].page, -1);
    }
}

TEST(GlyphAtlas, LayoutRebuildsQuadsWhenAtlasStartsOverMidway) {
    GlyphAtlas atlas(128, 1);
    TextSettings s = Settings("abcdefghijklmnopqrstuvwxyz", 24);
    s.atlas = &atlas;
    Layout(s); // fills most of the page
    const uint64_t epoch = atlas.Epoch();
    // All 26 small letters must fit on the one page, or the atlas would have started over before
    // the text under test.
    ASSERT_EQ(atlas.GlyphCount(), 26u);
    s.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const TextLayout layout = Layout(s);
    ASSERT_GT(atlas.Epoch(), epoch) << "the second text must not fit next to the first";
    EXPECT_EQ(layout.atlasEpoch, atlas.Epoch());
    ASSERT_EQ(layout.quads.size(), 26u);
    std::set<std::pair<int, int>> corners;
    for (const GlyphQuad& q : layout.quads) {
        // Asked before the Glyph call below, which would rasterise a missing glyph and so hide
        // that it was gone.
        EXPECT_TRUE(atlas.Contains(q.faceId, q.glyphId, q.pixelSize));
        const AtlasGlyph g = atlas.Glyph(Latin(), q.glyphId, q.pixelSize);
        EXPECT_EQ(q.uv, g.uv);
        corners.insert({g.texels.x, g.texels.y});
    }
    // Quads left over from before the restart could share a place with newer glyphs; 26 different
    // corners rule that out.
    EXPECT_EQ(corners.size(), 26u);
}

} // namespace
} // namespace engine::test
