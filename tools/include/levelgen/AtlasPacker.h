#pragma once
// Shelf packing of sprite rectangles into an atlas of fixed width: tallest first, left to right, a new
// shelf when a row is full. Ties keep the input order, so the layout only depends on the sizes.
#include <vector>

namespace levelgen {

struct PackRect {
    int w = 0;
    int h = 0;
    int x = 0; // set by Pack
    int y = 0;
};

class AtlasPacker {
public:
    // Places every rectangle with `padding` pixels between neighbours and around the border; returns
    // the atlas height (rounded up to a multiple of 4). A rectangle wider than the atlas is an error.
    static int Pack(std::vector<PackRect>& rects, int atlasWidth, int padding);
};

} // namespace levelgen
