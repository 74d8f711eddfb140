#pragma once
// Paragraph analysis: bidi levels (FriBidi), script and face per character, runs of one level, script and
// face, each shaped by HarfBuzz in font units so that one analysis serves every size best fit tries.
#include "RichText.h"
#include "engine/text/Font.h"
#include "engine/text/TextSettings.h"

#include <cstdint>
#include <vector>

namespace engine {

struct ShapedGlyph {
    uint32_t glyphId = 0;
    int cluster = 0;   // index into StyledText::chars of the first character it draws
    float advance = 0; // font units
    float offsetX = 0; // font units
    float offsetY = 0;
};

struct ShapedRun {
    int start = 0, end = 0; // characters [start, end)
    int level = 0;          // bidi embedding level; odd is right to left
    uint32_t script = 0;
    const FontFace* face = nullptr;
    std::vector<ShapedGlyph> glyphs; // visual order, left to right
};

struct Paragraph {
    int start = 0, end = 0; // characters [start, end), the line feed excluded
    bool rightToLeft = false;
    std::vector<int> levels;            // per character, indexed from start
    std::vector<const FontFace*> faces; // per character
    std::vector<float> advanceEm;       // per character: its cluster's advance in ems (0 inside one)
    std::vector<uint8_t> clusterStart;  // per character: a line may break before it
    std::vector<ShapedRun> runs;        // logical order
};

class TextShaper {
public:
    static Paragraph Analyse(const StyledText& text, int start, int end, TextDirection direction,
                             const Font& font);
    // The paragraph's runs clipped to [from, to), in logical order; runs cut by the range are shaped again
    // with only the range as context (a word broken across lines takes its end forms).
    static std::vector<ShapedRun> ShapeRange(const StyledText& text, const Paragraph& paragraph, int from,
                                             int to);
    // Pieces of one line in visual order (bidi rule L2 over the pieces' levels).
    static void ReorderVisual(std::vector<ShapedRun>& pieces);
};

} // namespace engine
