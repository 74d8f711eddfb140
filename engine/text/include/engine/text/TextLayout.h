#pragma once
// The result of laying out a TextSettings: glyph quads ready for the renderer plus line metrics and bounds.
//
// Coordinates are layout pixels with y up and the box's lower-left corner at (0, 0), so the box spans
// (0, 0) to (width, height); an unconstrained box is the text's own preferred size. Rects follow
// engine::Rect (x, y is the lower-left corner). A quad's top edge samples uv.y and its bottom edge
// uv.y + uv.height (uv.y is the bitmap's first row in the page data). Glyph origins and baselines are
// snapped to whole pixels, so bitmaps map texel to pixel when layout pixels are screen pixels.
#include "engine/base/Math.h"
#include "engine/text/TextSettings.h"

#include <cstdint>
#include <vector>

namespace engine {

struct GlyphQuad {
    Rect rect;            // where the bitmap goes, layout pixels
    Rect uv;              // normalised page coordinates (see above)
    int page = -1;        // atlas page; -1 only in a measure-only layout (rect from the outline)
    Color color;          // the tag colour, or TextSettings::color
    uint32_t faceId = 0;  // FontFace::Id of the face that shaped it
    uint32_t glyphId = 0; // glyph index in that face
    int pixelSize = 0;    // whole pixel size it was rasterised at
    int line = 0;         // index into TextLayout::lines
    int sourceIndex = 0;  // byte offset in TextSettings::text of the (first) character it draws
};

struct TextLine {
    int firstQuad = 0; // quads[firstQuad, firstQuad + quadCount) in visual order, left to right
    int quadCount = 0;
    int sourceStart = 0; // byte range of TextSettings::text the line shows (tags and hanging spaces
    int sourceEnd = 0;   // inside it included)
    float x = 0;         // left edge after alignment
    float width = 0;     // advance width without trailing spaces
    float top = 0;       // top of the line's slot (lineHeight * lineSpacing tall)
    float height = 0;
    float baseline = 0;
    float ascent = 0; // of the primary faces at the sizes on the line (fallback faces do not count)
    float descent = 0;
    bool rightToLeft = false; // the paragraph's direction
};

struct TextLayout {
    std::vector<GlyphQuad> quads; // line by line, each left to right; blank glyphs have none
    std::vector<TextLine> lines;  // top to bottom
    Rect bounds;                  // union of the lines' slots (x .. x + width); empty text: all zero
    float fontSize = 0;           // the size used: TextSettings::fontSize rounded, or best fit's choice
    float preferredWidth = 0;     // widest paragraph on one line at fontSize
    float preferredHeight = 0;    // height of every line at fontSize with the box's wrapping
    bool truncated = false;       // Truncate dropped lines
    bool brokeWord = false;       // a word longer than the box width was broken
    uint64_t atlasEpoch = 0;      // GlyphAtlas::Epoch the quads belong to
};

// Lays out the text. Without a font (or with an empty one) the result is empty and an error is logged.
TextLayout Layout(const TextSettings& settings);

} // namespace engine
