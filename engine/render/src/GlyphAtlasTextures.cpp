/*
 * Mirrors the pages of a glyph atlas into R8 textures. Sync compares generations page by page and
 * uploads a whole page when its texture is new or the wrong size, otherwise just the dirty
 * rectangle; PageTexture then hands out the result.
 */
#include "engine/render/GlyphAtlasTextures.h"

#include <cstring>

#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

GlyphAtlasTextures::GlyphAtlasTextures(RenderBackend& backend) : m_backend(backend) {}

GlyphAtlasTextures::~GlyphAtlasTextures() = default;

void GlyphAtlasTextures::Sync(GlyphAtlas& atlas) {
    const int size = atlas.PageSize();
    if (static_cast<int>(m_pages.size()) > atlas.PageCount()) {
        m_pages.resize(atlas.PageCount()); // the atlas started over with fewer pages
    }
    for (int index = 0; index < atlas.PageCount(); ++index) {
        const AtlasPage& page = atlas.Page(index);
        if (index >= static_cast<int>(m_pages.size())) {
            m_pages.push_back({});
        }
        Page& mirror = m_pages[index];
        if (mirror.texture && mirror.generation == page.generation) {
            continue;
        }
        if (!mirror.texture || mirror.texture->Width() != size) {
            mirror.texture = Texture::FromPixels(m_backend, size, size, PixelFormat::R8, page.pixels.data());
            ++m_uploads;
        } else if (!page.dirty.Empty()) {
            // For a 256 pixel page, a dirty area at y 10 with height 20 lands at y 256 - 10 - 20 =
            // 226.
            const AtlasRect& d = page.dirty;
            // Page rows are size bytes apart, so the area is packed into tight rows first.
            m_scratch.resize(static_cast<size_t>(d.width) * d.height);
            for (int row = 0; row < d.height; ++row) {
                std::memcpy(m_scratch.data() + static_cast<size_t>(row) * d.width,
                            page.pixels.data() + static_cast<size_t>(d.y + row) * size + d.x, d.width);
            }
            // Atlas rows count from the top; texture space counts from the bottom.
            mirror.texture->Update({d.x, size - d.y - d.height, d.width, d.height}, m_scratch.data());
            ++m_uploads;
        }
        mirror.generation = page.generation;
        // The dirty area is shared state in the atlas, so a second mirror of the same atlas would
        // miss this change.
        atlas.ClearDirty(index);
    }
}

// The pointer is borrowed, and a later Sync may replace or drop the texture.
const Texture* GlyphAtlasTextures::PageTexture(int page) const {
    return page >= 0 && page < static_cast<int>(m_pages.size()) ? m_pages[page].texture.get() : nullptr;
}

} // namespace engine
