#pragma once
// The findable objects of a picture. Each kind draws itself centred on the origin inside the box
// (-50, -50) to (50, 50), y pointing down, in either look of the canvas; the variant stream picks its
// colours and small shape changes, so drawing twice with copies of one stream gives the same object.
#include <string>
#include <vector>

#include "levelgen/Canvas.h"
#include "levelgen/LevelRandom.h"

namespace levelgen {

class ItemArt {
public:
    static const std::vector<std::string>& Kinds();
    static bool Has(const std::string& kind);
    static void Draw(const std::string& kind, Canvas& canvas, LevelRandom variant);
    // The kinds that suit a theme, most fitting first; themes fall back to a general set.
    static const std::vector<std::string>& KindsForTheme(const std::string& theme);
    // The small sparkle used by finish animations (not a findable item).
    static void DrawSparkle(Canvas& canvas);
};

} // namespace levelgen
