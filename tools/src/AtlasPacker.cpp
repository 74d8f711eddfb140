/*
 * Places rectangles in rows, tallest first, writing x and y back into the caller's vector without
 * reordering it, and returns the atlas height needed.
 */
#include "levelgen/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace levelgen {

int AtlasPacker::Pack(std::vector<PackRect>& rects, int atlasWidth, int padding) {
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal heights keep their input order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rects[a].h > rects[b].h; });
    int x = padding;
    int y = padding;
    int shelf = 0;
    for (size_t i : order) {
        PackRect& r = rects[i];
        if (r.w + 2 * padding > atlasWidth) {
            throw std::runtime_error("sprite wider than its atlas");
        }
        if (x + r.w + padding > atlasWidth) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + padding;
        shelf = std::max(shelf, r.h);
    }
    int height = y + shelf + padding;
    // Rounds up to a multiple of 4: 101 gives 104.
    return (height + 3) / 4 * 4;
}

} // namespace levelgen
