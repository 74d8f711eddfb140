#pragma once
// The scenery behind the items: one painter per theme, drawn over the whole picture (y pointing down,
// (0, 0) at the top left) in either look of the canvas.
#include <string>
#include <vector>

#include "levelgen/Canvas.h"
#include "levelgen/LevelRandom.h"

namespace levelgen {

class BackgroundArt {
public:
    static const std::vector<std::string>& Themes();
    static bool Has(const std::string& theme);
    static void Draw(const std::string& theme, Canvas& canvas, LevelRandom variant, double width,
                     double height);
    // The ink the scenery uses: lighter and thinner than the items', so that the items stand out.
    static InkStyle Ink(Look look);
};

} // namespace levelgen
