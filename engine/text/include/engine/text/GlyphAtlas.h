#pragma once
// Rasterised glyphs packed into square 8-bit (R8) pages, keyed by (face, glyph id, whole pixel size). The
// renderer owns the textures: it uploads each page's dirty rectangle when the page's generation moved on,
// then calls ClearDirty. When the last allowed page is full the atlas empties itself (Epoch() increases)
// and layouts built against an older epoch must be rebuilt. Main thread only.
#include "engine/base/Math.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// Texels of a page; y counts rows from the first row of AtlasPage::pixels.
struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const AtlasRect&) const = default;
};

struct AtlasGlyph {
    int page = -1;    // -1: nothing to draw (a blank glyph, or one larger than a page)
    AtlasRect texels; // the bitmap inside the page
    Rect uv;          // texels / page size: uv.x, uv.y is the bitmap's first (top) row, left column
    int bearingX = 0; // pen origin to the bitmap's left edge, pixels
    int bearingY = 0; // baseline up to the bitmap's top edge, pixels
    constexpr bool Drawable() const { return page >= 0 && !texels.Empty(); }
};

struct AtlasPage {
    std::vector<uint8_t> pixels; // PageSize() * PageSize(), one byte of coverage per texel, top row first
    AtlasRect dirty;             // union of the texels changed since ClearDirty; a new page is dirty whole
    uint64_t generation = 0;     // the atlas generation of this page's last change
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kDefaultMaxPages = 4; // 1 MB each; then the atlas starts over
    static constexpr int kGlyphPadding = 1;    // empty texels around each glyph so filtering does not bleed

    explicit GlyphAtlas(int pageSize = kDefaultPageSize, int maxPages = kDefaultMaxPages);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph at a whole pixel size, rasterised and packed the first time it is asked for.
    AtlasGlyph Glyph(const FontFace& face, uint32_t glyphId, int pixelSize);
    bool Contains(uint32_t faceId, uint32_t glyphId, int pixelSize) const;

    int PageSize() const { return m_pageSize; }
    int MaxPages() const { return m_maxPages; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const AtlasPage& Page(int index) const;
    size_t GlyphCount() const;
    uint64_t RasterizedCount() const { return m_rasterized; } // glyphs rasterised since construction

    uint64_t Generation() const { return m_generation; } // increases whenever any page changes or is added
    uint64_t Epoch() const { return m_epoch; }           // increases whenever the atlas is emptied
    void ClearDirty(int page);
    void Clear(); // drops every glyph and page; Epoch() increases

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct PagePacker {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    struct Key {
        uint32_t face = 0, glyph = 0;
        int size = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    bool Allocate(int width, int height, int& page, AtlasRect& out);
    bool AllocateOn(int page, int width, int height, AtlasRect& out);
    void AddPage();
    void MarkDirty(int page, const AtlasRect& rect);

    int m_pageSize;
    int m_maxPages;
    std::vector<AtlasPage> m_pages;
    std::vector<PagePacker> m_packers;
    std::unordered_map<Key, AtlasGlyph, KeyHash> m_glyphs;
    uint64_t m_generation = 0;
    uint64_t m_epoch = 0;
    uint64_t m_rasterized = 0;
};

} // namespace engine
