/*
 * Builds the artwork of one level from its seed as recorded cairo drawings: a background and a set
 * of items, both in a coloured and a sketched look, plus a sparkle. LevelArt::Create draws the
 * backgrounds, picks the item kinds, then records and places the items in turn, testing a new item
 * against those already kept. RecordItem draws and measures one look, and the two measurements
 * together give the item's local box. Paint replays the recordings at the stored positions.
 */
#include "levelgen/LevelArt.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

#include "levelgen/BackgroundArt.h"
#include "levelgen/Canvas.h"
#include "levelgen/ItemArt.h"

namespace levelgen {

namespace {
constexpr double kItemAreaShare = 0.30; // part of the picture the items cover together, before gaps
// These limits hold for the base size alone. The random factor and the shrink steps come later, so
// a base of 92 can still start an item at 92 * 0.85 = 78.2 pixels.
constexpr double kMinItemPx = 92;
constexpr double kMaxItemPx = 190;
constexpr double kMaxTiltDeg = 14;
constexpr double kSparkleScale = 0.6;
constexpr double kItemReach =
    0.8; // items keep inside a circle of half their size; this leaves room for glows
// A soft contact shadow under coloured items: the silhouette stamped a few times around an offset.
constexpr double kShadowOffsetX = 3.5;
constexpr double kShadowOffsetY = 5.5;
constexpr double kShadowSpreadPx = 2.2;
constexpr int kShadowTaps = 8;
constexpr double kShadowTapAlpha = 0.032;
constexpr Rgb kShadowColour = Hex(0x3a2a50);

InkStyle ItemInk() {
    InkStyle ink;
    ink.outlinePx = 3.0;
    ink.pencilPx = 1.6;
    ink.hatchSpacingPx = 4.5;
    ink.hatchStrength = 1.25;
    ink.pencil = 1.15;
    return ink;
}

// Records one look of an item and returns its ink box (a shadow's mask would only report its bounds).
Box RecordItem(Drawing& out, Look look, const std::string& kind, double size, double tilt, uint64_t variant,
               uint64_t jitter) {
    double reach = size * kItemReach;
    Drawing item(Box{-reach, -reach, reach, reach});
    cairo_t* cr = item.Begin();
    Canvas canvas(cr, look, jitter);
    canvas.SetInk(ItemInk());
    // Items are drawn in units of a hundredth of their size, so a size of 150 scales by 1.5.
    canvas.Scale(size / 100.0, size / 100.0);
    canvas.Rotate(tilt);
    // Both looks start a fresh LevelRandom from the same variant, so the sketch and the coloured
    // picture see the same sequence of choices.
    ItemArt::Draw(kind, canvas, LevelRandom(variant));
    item.End();
    Box ink = item.InkBox();
    if (look == Look::Sketch) {
        out = std::move(item);
        return ink;
    }
    // The shadow stamps go down before the item is replayed, which keeps them beneath it.
    cairo_t* target = out.Begin();
    cairo_set_source_rgb(target, kShadowColour.r, kShadowColour.g, kShadowColour.b);
    for (int k = 0; k < kShadowTaps; ++k) {
        double a = k * 2 * std::numbers::pi / kShadowTaps;
        item.Mask(target, kShadowOffsetX + std::cos(a) * kShadowSpreadPx,
                  kShadowOffsetY + std::sin(a) * kShadowSpreadPx, kShadowTapAlpha);
    }
    item.Replay(target, 0, 0);
    out.End();
    // Left and top stay unchanged because the offsets 3.5 and 5.5 exceed the spread of 2.2, so the
    // shadow cannot pass those edges. The right edge grows by 6.7 and the bottom by 8.7, which
    // includes one spare pixel.
    return Box{ink.x0, ink.y0, ink.x1 + kShadowOffsetX + kShadowSpreadPx + 1,
               ink.y1 + kShadowOffsetY + kShadowSpreadPx + 1};
}

// Boxes exactly gap apart do not overlap: with a gap of 10, one ending at 100 and one starting at
// 110 are both accepted.
bool Overlaps(const Box& a, const Box& b, double gap) {
    return a.x0 < b.x1 + gap && b.x0 < a.x1 + gap && a.y0 < b.y1 + gap && b.y0 < a.y1 + gap;
}

// Deals kinds in shuffled rounds of the whole pool, so a kind repeats only once the pool is used
// up. A pool of 5 and a count of 12 give two full rounds and 2 kinds from a third.
std::vector<std::string> ChooseKinds(const std::string& theme, int count, LevelRandom rng) {
    std::vector<std::string> pool = ItemArt::KindsForTheme(theme);
    std::vector<std::string> chosen;
    while (static_cast<int>(chosen.size()) < count) {
        std::vector<std::string> round = pool;
        for (size_t i = round.size(); i > 1; --i) {
            std::swap(round[i - 1], round[static_cast<size_t>(rng.Int(0, static_cast<int>(i)))]);
        }
        for (const std::string& k : round) {
            if (static_cast<int>(chosen.size()) < count) {
                chosen.push_back(k);
            }
        }
    }
    return chosen;
}
} // namespace

LevelArt LevelArt::Create(const LevelSpec& levelInput, int width, int height) {
    LevelArt art;
    art.m_width = width;
    art.m_height = height;
    LevelRandom root(levelInput.seed);

    for (Look look : {Look::Colour, Look::Sketch}) {
        Drawing& d = look == Look::Colour ? art.m_bgColour : art.m_bgSketch;
        cairo_t* cr = d.Begin();
        // The clip keeps strokes that run over the edge out of the recording.
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, Canvas::kPaper.r, Canvas::kPaper.g, Canvas::kPaper.b);
        cairo_paint(cr);
        // The two looks differ in this seed but share Fork(10) for the scene itself, so both show
        // the same background.
        Canvas canvas(cr, look, root.Fork(look == Look::Colour ? 11 : 12).Next());
        BackgroundArt::Draw(levelInput.theme, canvas, root.Fork(10), width, height);
        d.End();
    }

    std::vector<std::string> kinds = ChooseKinds(levelInput.theme, levelInput.items, root.Fork(20));
    // For a 1000 by 1000 picture with 12 items this is sqrt(300000 / 12), about 158. With 8 items
    // it would be 194 and is cut to 190.
    double baseSize =
        std::clamp(std::sqrt(kItemAreaShare * width * height / levelInput.items), kMinItemPx, kMaxItemPx);
    LevelRandom place = root.Fork(30);
    for (int i = 0; i < levelInput.items; ++i) {
        // Size, tilt and seeds come from the item's own fork, so the number of placement tries
        // spent on earlier items does not change them.
        LevelRandom itemRng = root.Fork(100 + static_cast<uint64_t>(i));
        ArtItem item;
        item.kind = kinds[static_cast<size_t>(i)];
        char name[64];
        std::snprintf(name, sizeof name, "%s_%02d", item.kind.c_str(), i + 1);
        item.name = name;
        double size = baseSize * itemRng.Range(0.85, 1.15);
        double tilt = itemRng.Range(-kMaxTiltDeg, kMaxTiltDeg);
        uint64_t variant = itemRng.Next();
        uint64_t jitter = itemRng.Next();
        bool placed = false;
        // A size that finds no free spot is recorded again 10 percent smaller, since the boxes
        // have to be measured anew.
        for (int shrink = 0; shrink <= kShrinkSteps && !placed; ++shrink) {
            item.colour = Drawing();
            item.sketch = Drawing();
            Box a = RecordItem(item.colour, Look::Colour, item.kind, size, tilt, variant, jitter);
            Box b = RecordItem(item.sketch, Look::Sketch, item.kind, size, tilt, variant, jitter);
            // One box covers both looks, so they can share a position and a sprite size. Edges are
            // rounded outwards to avoid cutting off ink.
            item.local = Box{std::floor(std::min(a.x0, b.x0)) - kSpritePadPx,
                             std::floor(std::min(a.y0, b.y0)) - kSpritePadPx,
                             std::ceil(std::max(a.x1, b.x1)) + kSpritePadPx,
                             std::ceil(std::max(a.y1, b.y1)) + kSpritePadPx};
            // Bounds for the origin, not for the box edge: with local.x0 at -60 and a margin of
            // 10, the smallest x is 70. If the item is too big, max falls below min and the loop
            // goes straight on to shrinking.
            int minX = kEdgeMarginPx - static_cast<int>(item.local.x0);
            int maxX = width - kEdgeMarginPx - static_cast<int>(item.local.x1);
            int minY = kEdgeMarginPx - static_cast<int>(item.local.y0);
            int maxY = height - kEdgeMarginPx - static_cast<int>(item.local.y1);
            for (int t = 0; t < kPlaceTries && maxX >= minX && maxY >= minY; ++t) {
                item.cx = place.Int(minX, maxX + 1);
                item.cy = place.Int(minY, maxY + 1);
                Box box = item.SceneBox();
                bool free = std::none_of(art.m_items.begin(), art.m_items.end(), [&](const ArtItem& o) {
                    return Overlaps(box, o.SceneBox(), kItemGapPx);
                });
                if (free) {
                    placed = true;
                    break;
                }
            }
            size *= 0.9;
        }
        if (!placed) {
            throw std::runtime_error("level " + ContentNames::TypeName(levelInput.type) + " " +
                                     std::to_string(levelInput.number) + ": no room for item " + item.name);
        }
        art.m_items.push_back(std::move(item));
    }

    cairo_t* cr = art.m_sparkle.Begin();
    Canvas canvas(cr, Look::Colour, 1);
    canvas.Scale(kSparkleScale, kSparkleScale);
    ItemArt::DrawSparkle(canvas);
    art.m_sparkle.End();
    Box s = art.m_sparkle.InkBox();
    art.m_sparkleBox = Box{std::floor(s.x0) - kSpritePadPx, std::floor(s.y0) - kSpritePadPx,
                           std::ceil(s.x1) + kSpritePadPx, std::ceil(s.y1) + kSpritePadPx};
    return art;
}

void LevelArt::Paint(cairo_t* cr, bool colourBackground, bool itemSketches, int colouredItems) const {
    (colourBackground ? m_bgColour : m_bgSketch).Replay(cr, 0, 0);
    if (itemSketches) {
        for (const ArtItem& item : m_items) {
            item.sketch.Replay(cr, item.cx, item.cy);
        }
    }
    // A count above the number of items is cut to it, and zero or less paints none.
    for (int i = 0; i < colouredItems && i < static_cast<int>(m_items.size()); ++i) {
        m_items[static_cast<size_t>(i)].colour.Replay(cr, m_items[static_cast<size_t>(i)].cx,
                                                      m_items[static_cast<size_t>(i)].cy);
    }
}

} // namespace levelgen
