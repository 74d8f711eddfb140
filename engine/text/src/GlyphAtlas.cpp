/*
 * Caches rasterised glyphs in square pages and hands out where each one lies. A lookup is keyed by
 * face id, glyph id and pixel size; on a miss the glyph is rasterised, given a rectangle on a
 * shelf of the newest page, copied in row by row and marked dirty. When the page limit is reached
 * everything is dropped and the epoch rises, which is how holders of older texture coordinates
 * learn that they are stale. Pages and packers grow and empty together, so one index serves both.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/base/Log.h"
#include "engine/text/FontFace.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// A shelf is reused for glyphs up to this much shorter than it, so small glyphs do not waste tall shelves.
constexpr float kShelfFitSlack = 1.3f;

// An empty rectangle adds nothing. Without these tests a cleared dirty area at 0,0 joined with
// {100, 50, 8, 8} would grow to {0, 0, 108, 58}.
AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
} // namespace

// The shifted fields overlap for sizes of 4096 and up or very large glyph ids. That costs only
// extra collisions, because the map still compares whole keys.
size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    uint64_t h = (static_cast<uint64_t>(k.face) << 40) ^ (static_cast<uint64_t>(k.glyph) << 12) ^
                 static_cast<uint64_t>(static_cast<uint32_t>(k.size));
    // Folds the face bits, which start at bit 40, down into the low bits before the multiply
    // spreads them.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<size_t>(h);
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : m_pageSize(std::max(pageSize, 16)), m_maxPages(std::max(maxPages, 1)) {}

const AtlasPage& GlyphAtlas::Page(int index) const {
    return m_pages.at(static_cast<size_t>(index));
}

size_t GlyphAtlas::GlyphCount() const {
    return m_glyphs.size();
}

bool GlyphAtlas::Contains(uint32_t faceId, uint32_t glyphId, int pixelSize) const {
    return m_glyphs.count(Key{faceId, glyphId, pixelSize}) != 0;
}

// An index that no longer exists is ignored, for example one taken before Clear dropped the pages.
void GlyphAtlas::ClearDirty(int page) {
    if (page >= 0 && page < PageCount()) {
        m_pages[static_cast<size_t>(page)].dirty = AtlasRect{};
    }
}

// The generation counter goes on rather than restarting, so a new page cannot carry the same stamp
// as a page dropped here.
void GlyphAtlas::Clear() {
    m_glyphs.clear();
    m_pages.clear();
    m_packers.clear();
    ++m_epoch;
    ++m_generation;
}

void GlyphAtlas::AddPage() {
    AtlasPage page;
    page.pixels.assign(static_cast<size_t>(m_pageSize) * static_cast<size_t>(m_pageSize), 0);
    m_pages.push_back(std::move(page));
    PagePacker packer;
    packer.nextY = kGlyphPadding;
    m_packers.push_back(packer);
    // The whole page starts dirty, so the zeroed texels around the glyphs are reported as changed
    // too.
    MarkDirty(PageCount() - 1, AtlasRect{0, 0, m_pageSize, m_pageSize});
}

void GlyphAtlas::MarkDirty(int page, const AtlasRect& rect) {
    AtlasPage& p = m_pages[static_cast<size_t>(page)];
    p.dirty = Union(p.dirty, rect);
    p.generation = ++m_generation;
}

// Picks the lowest shelf that fits. With a needed height of 20, shelves from 20 to 26 high qualify
// at first.
bool GlyphAtlas::AllocateOn(int page, int width, int height, AtlasRect& out) {
    PagePacker& packer = m_packers[static_cast<size_t>(page)];
    int needW = width + kGlyphPadding;
    int needH = height + kGlyphPadding;
    Shelf* best = nullptr;
    for (Shelf& shelf : packer.shelves) {
        if (shelf.height >= needH &&
            static_cast<float>(shelf.height) <= static_cast<float>(needH) * kShelfFitSlack &&
            shelf.x + needW <= m_pageSize && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (!best) {
        if (packer.nextY + needH > m_pageSize || kGlyphPadding + needW > m_pageSize) {
            // No room for a new shelf: take any shelf tall enough before giving up on the page.
            for (Shelf& shelf : packer.shelves) {
                if (shelf.height >= needH && shelf.x + needW <= m_pageSize &&
                    (!best || shelf.height < best->height)) {
                    best = &shelf;
                }
            }
            if (!best) {
                return false;
            }
        } else {
            // The pointer to the new shelf is taken after the push, since growing the vector may
            // move the shelves.
            packer.shelves.push_back(Shelf{packer.nextY, needH, kGlyphPadding});
            packer.nextY += needH;
            best = &packer.shelves.back();
        }
    }
    out = AtlasRect{best->x, best->y, width, height};
    // Padding is reserved to the right of and below each glyph; the left and top margins come from
    // the starting x and nextY.
    best->x += needW;
    return true;
}

bool GlyphAtlas::Allocate(int width, int height, int& page, AtlasRect& out) {
    // Must come before the Clear below, or a glyph that can fit on no page would empty the atlas
    // for nothing.
    if (width + 2 * kGlyphPadding > m_pageSize || height + 2 * kGlyphPadding > m_pageSize) {
        return false;
    }
    // Earlier pages are not revisited: once a page refuses a glyph it is close to full.
    if (!m_pages.empty() && AllocateOn(PageCount() - 1, width, height, out)) {
        page = PageCount() - 1;
        return true;
    }
    if (PageCount() >= m_maxPages) {
        Log::Info("[GlyphAtlas::Allocate] all pages full; starting over");
        Clear();
    }
    AddPage();
    page = PageCount() - 1;
    // Cannot fail for lack of space: the page is fresh and the size test above allowed for padding
    // on both sides.
    return AllocateOn(page, width, height, out);
}

AtlasGlyph GlyphAtlas::Glyph(const FontFace& face, uint32_t glyphId, int pixelSize) {
    Key key{face.Id(), glyphId, pixelSize};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) {
        return it->second;
    }
    AtlasGlyph glyph;
    GlyphBitmap bitmap;
    if (!face.RenderGlyph(glyphId, pixelSize, bitmap)) {
        Log::Warning("[GlyphAtlas::Glyph] cannot rasterise glyph " + std::to_string(glyphId) + " of " +
                     face.Name());
        // Failures are cached as well, so a bad glyph is tried and logged once per key until the
        // next Clear.
        m_glyphs.emplace(key, glyph);
        return glyph;
    }
    ++m_rasterized;
    glyph.bearingX = bitmap.bearingX;
    glyph.bearingY = bitmap.bearingY;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int page = -1;
        AtlasRect rect;
        if (Allocate(bitmap.width, bitmap.height, page, rect)) {
            // Looked up only now, because Allocate may have added pages or cleared them all.
            AtlasPage& p = m_pages[static_cast<size_t>(page)];
            for (int row = 0; row < rect.height; ++row) {
                std::memcpy(
                    p.pixels.data() + static_cast<size_t>(rect.y + row) * static_cast<size_t>(m_pageSize) +
                        static_cast<size_t>(rect.x),
                    bitmap.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width),
                    static_cast<size_t>(bitmap.width));
            }
            MarkDirty(page, rect);
            float inv = 1.0f / static_cast<float>(m_pageSize);
            glyph.page = page;
            glyph.texels = rect;
            glyph.uv = Rect(static_cast<float>(rect.x) * inv, static_cast<float>(rect.y) * inv,
                            static_cast<float>(rect.width) * inv, static_cast<float>(rect.height) * inv);
        } else {
            Log::Warning("[GlyphAtlas::Glyph] glyph larger than a page at size " + std::to_string(pixelSize));
        }
    }
    // Inserted after Allocate, whose Clear would have thrown an earlier entry away. Glyphs without
    // pixels, such as spaces, are stored too, with no page.
    m_glyphs.emplace(key, glyph);
    return glyph;
}

} // namespace engine
