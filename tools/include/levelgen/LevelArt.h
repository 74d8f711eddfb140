#pragma once
// One level's artwork: the scenery in both looks and the findable items, each recorded in both looks
// and laid out over the picture without overlap. Everything follows from the level's seed.
#include <string>
#include <vector>

#include "levelgen/Drawing.h"
#include "levelgen/LevelInputs.h"

typedef struct _cairo cairo_t;

namespace levelgen {

struct ArtItem {
    std::string name; // unique within the level: kind + "_" + two-digit index
    std::string kind;
    int cx = 0; // centre in picture pixels, y pointing down
    int cy = 0;
    Box local;      // the sprite's box around the centre, whole pixels, covering both looks
    Drawing colour; // drawn around (0, 0)
    Drawing sketch;

    Box SceneBox() const { return Box{cx + local.x0, cy + local.y0, cx + local.x1, cy + local.y1}; }
};

class LevelArt {
public:
    static constexpr int kItemGapPx = 8;     // free space between two items' sprites
    static constexpr int kEdgeMarginPx = 14; // free space between a sprite and the picture's edge
    static constexpr int kSpritePadPx = 2;   // transparent border around each item's ink
    static constexpr int kPlaceTries = 400;
    static constexpr int kShrinkSteps = 8;

    // Throws std::runtime_error when the items cannot be laid out.
    static LevelArt Create(const LevelSpec& levelInput, int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const Drawing& BackgroundColour() const { return m_bgColour; }
    const Drawing& BackgroundSketch() const { return m_bgSketch; }
    const std::vector<ArtItem>& Items() const { return m_items; }
    const Drawing& Sparkle() const { return m_sparkle; }
    const Box& SparkleBox() const { return m_sparkleBox; }

    // Paints the picture as the player sees it: the coloured or the sketched scenery, every item's
    // sketch (when asked) and the first `colouredItems` items in colour.
    void Paint(cairo_t* cr, bool colourBackground, bool itemSketches, int colouredItems) const;

private:
    int m_width = 0;
    int m_height = 0;
    Drawing m_bgColour;
    Drawing m_bgSketch;
    std::vector<ArtItem> m_items;
    Drawing m_sparkle;
    Box m_sparkleBox;
};

} // namespace levelgen
