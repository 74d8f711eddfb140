/*
 * Loads a font from memory and opens it twice, in FreeType for metrics and glyph bitmaps and in
 * HarfBuzz for shaping. LoadFile reads the whole file and passes the bytes to LoadBytes, which
 * fills an Impl and wraps it in a FontFace only when every check has passed. Both libraries read
 * the same byte buffer, which the Impl keeps for as long as the face lives.
 */
#include "engine/text/FontFace.h"

#include "FontFaceImpl.h"
#include "engine/base/Log.h"

#include <atomic>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
std::atomic<uint32_t> s_nextFaceId{1};
} // namespace

FontFace::Impl::~Impl() {
    // Handles go in reverse order of creation; FT_Done_FreeType also frees the library's remaining
    // faces, so the face must be released before it. The null checks cover an Impl dropped halfway
    // through LoadBytes. The bytes member is destroyed after this body, so the data is still there
    // while the handles close.
    if (hbFont) {
        hb_font_destroy(hbFont);
    }
    if (hbFace) {
        hb_face_destroy(hbFace);
    }
    if (blob) {
        hb_blob_destroy(blob);
    }
    if (face) {
        FT_Done_Face(face);
    }
    if (library) {
        FT_Done_FreeType(library);
    }
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("[FontFace::LoadFile] cannot open " + path);
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, so this catches an unseekable file as well as an empty one,
    // before the cast to size_t.
    if (size <= 0) {
        Log::Error("[FontFace::LoadFile] empty or unreadable: " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::Error("[FontFace::LoadFile] cannot read " + path);
        return nullptr;
    }
    return LoadBytes(std::move(bytes), path);
}

std::shared_ptr<FontFace> FontFace::LoadBytes(std::vector<uint8_t> bytes, const std::string& name) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->name = name;
    if (impl->bytes.empty()) {
        Log::Error("[FontFace::LoadBytes] empty font data: " + name);
        return nullptr;
    }
    if (FT_Init_FreeType(&impl->library) != 0) {
        Log::Error("[FontFace::LoadBytes] FreeType failed to start");
        return nullptr;
    }
    // FreeType does not copy the data, so impl->bytes must not be resized or freed while the face
    // is open.
    if (FT_New_Memory_Face(impl->library, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0,
                           &impl->face) != 0 ||
        !FT_IS_SCALABLE(impl->face)) {
        Log::Error("[FontFace::LoadBytes] not a scalable font: " + name);
        return nullptr;
    }
    // The blob also points straight into impl->bytes. It gets no destroy callback because the Impl
    // owns the memory.
    impl->blob =
        hb_blob_create(reinterpret_cast<const char*>(impl->bytes.data()),
                       static_cast<unsigned>(impl->bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl->hbFace = hb_face_create(impl->blob, 0);
    impl->hbFont = hb_font_create(impl->hbFace);
    // One HarfBuzz unit equals one font unit, so shaped advances become pixels when multiplied by
    // pixelSize / UnitsPerEm(). The fallback of 1000 must match the one in UnitsPerEm().
    int upem = impl->face->units_per_EM > 0 ? impl->face->units_per_EM : 1000;
    hb_font_set_scale(impl->hbFont, upem, upem);
    impl->family = impl->face->family_name ? impl->face->family_name : "";
    impl->style = impl->face->style_name ? impl->face->style_name : "";
    // Taken only after loading has succeeded, so failed loads use up no ids.
    impl->id = s_nextFaceId.fetch_add(1);
    return std::shared_ptr<FontFace>(new FontFace(std::move(impl)));
}

uint32_t FontFace::Id() const {
    return m_impl->id;
}
const std::string& FontFace::Name() const {
    return m_impl->name;
}
const std::string& FontFace::FamilyName() const {
    return m_impl->family;
}
const std::string& FontFace::StyleName() const {
    return m_impl->style;
}
bool FontFace::IsBold() const {
    return (m_impl->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}
int FontFace::UnitsPerEm() const {
    return m_impl->face->units_per_EM > 0 ? m_impl->face->units_per_EM : 1000;
}

uint32_t FontFace::GlyphIndex(char32_t codepoint) const {
    return FT_Get_Char_Index(m_impl->face, static_cast<FT_ULong>(codepoint));
}

FontMetrics FontFace::Metrics(float pixelSize) const {
    const FT_Face face = m_impl->face;
    float scale = pixelSize / static_cast<float>(UnitsPerEm());
    FontMetrics m;
    m.ascent = static_cast<float>(face->ascender) * scale;
    m.descent = -static_cast<float>(face->descender) * scale;
    m.lineHeight = static_cast<float>(face->height) * scale;
    // Keeps lines from overlapping when the face declares too small a height. With 2048 units per
    // em at 32 pixels, an ascender of 1536, descender of -512 and height of 1920 give 24, 8 and
    // 30, and the line height is raised to 32.
    if (m.lineHeight < m.ascent + m.descent) {
        m.lineHeight = m.ascent + m.descent;
    }
    return m;
}

bool FontFace::RenderGlyph(uint32_t glyphId, int pixelSize, GlyphBitmap& out) const {
    out = GlyphBitmap{};
    FT_Face face = m_impl->face;
    if (pixelSize <= 0) {
        return false;
    }
    // The size is state on the shared FreeType face, so it is set only when it changes and
    // remembered only once FreeType accepts it. Other code that resizes this face must keep
    // currentPixelSize in step.
    if (m_impl->currentPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            return false;
        }
        m_impl->currentPixelSize = pixelSize;
    }
    // Light hinting only moves outlines vertically, so the unhinted advances the shaper uses still hold.
    if (FT_Load_Glyph(face, glyphId, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return false;
    }
    // This bitmap belongs to the face's glyph slot and is overwritten by the next load, hence the
    // copy into out.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.bearingX = face->glyph->bitmap_left;
    out.bearingY = face->glyph->bitmap_top;
    if (bitmap.width == 0 || bitmap.rows == 0) {
        return true;
    }
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return false;
    }
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
        // Pitch is the byte step between rows and may exceed the width, so rows are copied one by
        // one. When it is negative the bottom row comes first in memory: with 3 rows, output row 0
        // is read from stored row 2.
        const uint8_t* src = bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                                               : bitmap.buffer + (out.height - 1 - row) * -bitmap.pitch;
        std::memcpy(out.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(out.width), src,
                    static_cast<size_t>(out.width));
    }
    return true;
}

} // namespace engine
