#pragma once
// The GPU side of a text GlyphAtlas: one R8 texture per page, brought up to date by uploading only the
// dirty rectangle of each changed page. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class GlyphAtlas;
class RenderBackend;
class Texture;

class GlyphAtlasTextures {
public:
    explicit GlyphAtlasTextures(RenderBackend& backend);
    ~GlyphAtlasTextures();

    // Creates textures for new pages and uploads what changed; clears the pages' dirty rectangles.
    void Sync(GlyphAtlas& atlas);
    // Null for a page that has not been synced.
    const Texture* PageTexture(int page) const;
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    uint64_t Uploads() const { return m_uploads; }

    // A glyph quad's uv (first row at uv.y, as the atlas stores pages) in texture space (y-up).
    static Rect ToTextureUv(const Rect& atlasUv) {
        return {atlasUv.x, 1.0f - atlasUv.y - atlasUv.height, atlasUv.width, atlasUv.height};
    }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        uint64_t generation = 0;
    };
    RenderBackend& m_backend;
    std::vector<Page> m_pages;
    std::vector<uint8_t> m_scratch;
    uint64_t m_uploads = 0;
};

} // namespace engine
