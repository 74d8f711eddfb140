#pragma once
// One TrueType/OpenType face, loaded from a file or from bytes: FreeType rasterises its glyphs and HarfBuzz
// shapes text with it. Faces are shared (std::shared_ptr) by fonts and keyed in the glyph atlas by Id().
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Vertical metrics at a pixel size.
struct FontMetrics {
    float ascent = 0;     // baseline to the top of the tallest glyphs, pixels
    float descent = 0;    // baseline to the bottom of the deepest glyphs, pixels (positive)
    float lineHeight = 0; // baseline to baseline (ascent + descent + the face's line gap), pixels
};

// A glyph rasterised to 8-bit coverage.
struct GlyphBitmap {
    int width = 0, height = 0;
    int bearingX = 0;            // pen origin to the bitmap's left edge, pixels
    int bearingY = 0;            // baseline up to the bitmap's top edge, pixels
    std::vector<uint8_t> pixels; // width * height, rows top to bottom, tightly packed
};

class FontFace {
public:
    struct Impl; // FreeType and HarfBuzz handles; defined in the module's sources

    // nullptr (and an error logged) when the file cannot be read or is not a font.
    static std::shared_ptr<FontFace> LoadFile(const std::string& path);
    static std::shared_ptr<FontFace> LoadBytes(std::vector<uint8_t> bytes,
                                               const std::string& name = "memory");

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    uint32_t Id() const;             // unique in the process, never 0
    const std::string& Name() const; // the path or the name given to LoadBytes (for logs)
    const std::string& FamilyName() const;
    const std::string& StyleName() const;
    bool IsBold() const;
    int UnitsPerEm() const;

    uint32_t GlyphIndex(char32_t codepoint) const; // 0 when the face has no glyph for it
    bool HasGlyph(char32_t codepoint) const { return GlyphIndex(codepoint) != 0; }
    FontMetrics Metrics(float pixelSize) const;
    // Rasterises a glyph at a whole pixel size; false when FreeType fails. Blank glyphs (space) give a
    // 0x0 bitmap and true.
    bool RenderGlyph(uint32_t glyphId, int pixelSize, GlyphBitmap& out) const;

    Impl& GetImpl() const { return *m_impl; }

private:
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
