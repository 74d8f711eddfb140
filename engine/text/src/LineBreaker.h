#pragma once
// Greedy line breaking over a paragraph's characters: breaks after spaces (which hang past the box edge)
// and between CJK characters; a word wider than the box is broken at the last cluster that fits.
#include "RichText.h"
#include "TextShaper.h"

#include <vector>

namespace engine {

struct LineRange {
    int paragraph = 0;
    int start = 0, end = 0; // characters [start, end); the next line starts at end
    int visibleEnd = 0;     // end without the trailing spaces
    bool brokeWord = false; // ends inside a word
};

class LineBreaker {
public:
    // widths: pixels per character of the whole text; maxWidth <= 0 breaks only at the paragraph's end.
    static void Break(const StyledText& text, const Paragraph& paragraph, int paragraphIndex,
                      const std::vector<float>& widths, float maxWidth, std::vector<LineRange>& out);
    static bool IsHangingSpace(char32_t c);
};

} // namespace engine
