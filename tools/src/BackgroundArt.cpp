// Index
// [Shared scenery]  sky, sun, clouds, hills, trees, bushes, grass tufts, sparkles
// [Themes]          garden, room, kitchen, sky, underwater, space, fantasy, mystery
// [Registry]
#include "levelgen/BackgroundArt.h"

#include <cairo.h>
#include <cmath>
#include <map>
#include <numbers>

namespace levelgen {

using namespace paths;

namespace {

// The area a painter works in, in picture pixels. It is usually the whole picture, but Kitchen
// hands Hills a shorter one to fit a view into a window.
struct Size {
    double w;
    double h;
};

// The base of the other style helpers: soft light and shadow, with outline and hatching left at
// the defaults of FillStyle. Callers adjust the returned copy.
FillStyle Fill(Rgb c, Gradient g = Gradient::Vertical) {
    FillStyle s;
    s.colour = c;
    s.gradient = g;
    s.light = 0.15;
    s.shadow = 0.12;
    return s;
}

// A blend from top to bottom for skies and glass. Outline and hatching are off so that a large
// area stays quiet; the window panes switch the outline back on after calling this.
FillStyle Wash(Rgb top, Rgb bottom) {
    FillStyle s = Fill(top);
    s.colourTo = bottom;
    s.outline = false;
    s.hatch = 0;
    return s;
}

// One even colour with neither outline nor hatching, used for stars, light rays, wall stripes and
// fog, where an edge line would be heavier than the shape itself.
FillStyle Plain(Rgb c) {
    FillStyle s = Fill(c, Gradient::Flat);
    s.outline = false;
    s.hatch = 0;
    return s;
}

// [Shared scenery]

void Sky(Canvas& c, Size s, Rgb top, Rgb bottom, double toY) {
    // Runs 2 px past the left, top and right edges so no border shows there. The lower end is toY
    // + 2, so a theme that stops the sky early has to cover the rest with ground or floor.
    c.Shape(RoundRect(-2, -2, s.w + 4, toY + 4, 0), Wash(top, bottom));
}

// The glow goes first so that the disc sits on top of it. It reaches 3.2 times the radius: a sun
// of 46 gets a glow of about 147 px.
void Sun(Canvas& c, double x, double y, double r, Rgb colour) {
    c.Glow(x, y, r * 3.2, Lighten(colour, 0.4), 0.55);
    FillStyle f = Fill(colour, Gradient::Radial);
    f.hatch = 0.15;
    c.Shape(Circle(x, y, r), f);
}

// All offsets are multiples of s around (x, y), so s alone sets the size. With s = 50 the flat
// base lies 20 px below y and runs from x - 55 to x + 55.
void Cloud(Canvas& c, double x, double y, double s, double alpha = 1.0) {
    FillStyle f = Fill(Hex(0xffffff), Gradient::Vertical);
    f.colourTo = Hex(0xe9eef7);
    f.hatch = 0.2;
    f.alpha = alpha;
    // Captures by value, because the path function may be called after the local variables it uses
    // have changed or gone.
    PathFn puffs = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - 1.1 * s, y + 0.4 * s);
        cairo_curve_to(cr, x - 1.4 * s, y + 0.35 * s, x - 1.3 * s, y - 0.2 * s, x - 0.85 * s, y - 0.1 * s);
        cairo_curve_to(cr, x - 0.8 * s, y - 0.6 * s, x - 0.2 * s, y - 0.7 * s, x - 0.05 * s, y - 0.35 * s);
        cairo_curve_to(cr, x + 0.1 * s, y - 0.85 * s, x + 0.85 * s, y - 0.75 * s, x + 0.75 * s, y - 0.15 * s);
        cairo_curve_to(cr, x + 1.25 * s, y - 0.25 * s, x + 1.45 * s, y + 0.35 * s, x + 1.1 * s, y + 0.4 * s);
        cairo_close_path(cr);
    };
    c.Shape(puffs, f);
}

// A band of rolling ground from y = baseY down to the bottom edge.
void Hills(Canvas& c, LevelRandom& rng, Size s, double baseY, double amplitude, FillStyle style) {
    // Seven points make the ridge, the first and last 40 px outside the picture so that the band's
    // side edges stay out of sight. Each call takes one phase and seven jitter values from the
    // shared stream, so adding or removing a call changes everything drawn from that stream
    // afterwards.
    std::vector<Point> pts;
    int n = 6;
    double phase = rng.Range(0, 6.28);
    for (int i = 0; i <= n; ++i) {
        double x = -40 + (s.w + 80) * i / n;
        // The sine part lies between baseY - amplitude and baseY, and the jitter adds up to a
        // fifth of the amplitude either way. With baseY 450 and amplitude 70 the ridge stays
        // between 366 and 464, which tells how far down whatever is behind it must reach.
        double y =
            baseY - amplitude * (0.5 + 0.5 * std::sin(phase + i * 1.3)) + rng.Range(-0.2, 0.2) * amplitude;
        pts.emplace_back(x, y);
    }
    // Starts and ends 40 px below the given height, so the closing edge is hidden too. The points
    // are copied into the function, which keeps it valid on its own.
    PathFn ridge = [pts, s](cairo_t* cr) {
        cairo_move_to(cr, -40, s.h + 40);
        cairo_line_to(cr, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) {
            double mx = (pts[i - 1].first + pts[i].first) / 2;
            // Both control points sit halfway in x and take the y of their own end. The curve is
            // therefore level at every ridge point and never rises above or dips below the two
            // points it joins.
            cairo_curve_to(cr, mx, pts[i - 1].second, mx, pts[i].second, pts[i].first, pts[i].second);
        }
        cairo_line_to(cr, s.w + 40, s.h + 40);
        cairo_close_path(cr);
    };
    c.Shape(ridge, style);
}

// Everything scales with size and stands on groundY. The crown's top is 1.47 sizes above the
// ground, so a size of 170 gives a tree about 250 px tall.
void Tree(Canvas& c, double x, double groundY, double size, Rgb leaves) {
    c.Shape(RoundRect(x - size * 0.09, groundY - size * 0.7, size * 0.18, size * 0.7, size * 0.05),
            Fill(Hex(0xa07050), Gradient::Diagonal));
    FillStyle crown = Fill(leaves, Gradient::Radial);
    crown.light = 0.25;
    // The crown comes after the trunk and hides its upper end: the trunk stops at 0.7 of the size
    // while the middle circle reaches down to 0.63. One joined path lets the three circles share a
    // single gradient.
    c.Shape(Union({Circle(x, groundY - size * 1.05, size * 0.42),
                   Circle(x - size * 0.3, groundY - size * 0.8, size * 0.3),
                   Circle(x + size * 0.32, groundY - size * 0.82, size * 0.32)}),
            crown);
    c.Shine(Ellipse(x - size * 0.15, groundY - size * 1.2, size * 0.12, size * 0.07, -30), 0.2);
}

// Three circles over a low rectangle that fills the gaps between them at the foot. The top is
// exactly one size above groundY, while the outer circles dip slightly below it, by up to 0.08 of
// the size.
void Bush(Canvas& c, double x, double groundY, double size, Rgb colour) {
    FillStyle f = Fill(colour, Gradient::Radial);
    f.light = 0.25;
    c.Shape(Union({Circle(x - size * 0.45, groundY - size * 0.3, size * 0.38),
                   Circle(x, groundY - size * 0.5, size * 0.5),
                   Circle(x + size * 0.5, groundY - size * 0.32, size * 0.36),
                   RoundRect(x - size * 0.8, groundY - size * 0.35, size * 1.6, size * 0.35, size * 0.1)}),
            f);
}

// Scatters tufts of three blades, the middle one tallest. A single factor k scales the whole tuft,
// so the middle blade is between 14 and 26 px high. fromY limits the roots only; blades can stand
// above it.
void GrassTufts(Canvas& c, LevelRandom& rng, Size s, double fromY, Rgb colour, int count) {
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(20, s.w - 20);
        double y = rng.Range(fromY, s.h - 10);
        double k = rng.Range(0.7, 1.3);
        c.Detail(SmoothOpen({{x - 8 * k, y}, {x - 6 * k, y - 8 * k}, {x - 9 * k, y - 16 * k}}), colour, 1.6,
                 0.7);
        c.Detail(SmoothOpen({{x, y}, {x + 1 * k, y - 11 * k}, {x - 1 * k, y - 20 * k}}), colour, 1.6, 0.7);
        c.Detail(SmoothOpen({{x + 8 * k, y}, {x + 7 * k, y - 8 * k}, {x + 11 * k, y - 15 * k}}), colour, 1.6,
                 0.7);
    }
}

void TinyFlowers(Canvas& c, LevelRandom& rng, Size s, double fromY, int count) {
    std::vector<Rgb> colours{Hex(0xffffff), Hex(0xf8c8dc), Hex(0xfbe28a), Hex(0xd9c8f5)};
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(20, s.w - 20);
        double y = rng.Range(fromY, s.h - 10);
        Rgb col = rng.Pick(colours);
        FillStyle f = Fill(col, Gradient::Flat);
        f.hatch = 0;
        // A five-pointed star looks the same after a turn of 72 degrees, so a range of 0 to 70
        // covers nearly every distinct position.
        c.Shape(Star(x, y, 7, 3.5, 5, rng.Range(0, 70), 0.9), f);
        FillStyle m = Plain(Hex(0xf4b840));
        // The yellow centre is only 2 px in radius and is left out of the sketch. It takes nothing
        // from the stream, so both looks leave this loop with the stream in the same state.
        if (!c.IsSketch()) {
            c.Shape(Circle(x, y, 2), m);
        }
    }
}

void Sparkles(Canvas& c, LevelRandom& rng, Size s, double maxY, int count, Rgb colour) {
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(10, s.w - 10);
        double y = rng.Range(10, maxY);
        double r = rng.Range(2, 6);
        // Position and size are taken before the look is tested, so this function advances the
        // stream equally in both looks. Keep new random values above this test. The sketch then
        // shows every second sparkle, as an outline detail without glow.
        if (c.IsSketch()) {
            if (i % 2 == 0) {
                c.Detail(Star(x, y, r * 1.6, r * 0.4, 4, 0, 0.2), colour, 1.0, 0.5);
            }
            continue;
        }
        c.Glow(x, y, r * 3, colour, 0.5);
        c.Shape(Star(x, y, r * 1.6, r * 0.35, 4, 0, 0.2), Plain(Lighten(colour, 0.6)));
    }
}

// [Themes]

void Garden(Canvas& c, LevelRandom& rng, Size s) {
    // Paints from back to front: sky, sun, clouds, far hills, trees, fence, near hills, bushes and
    // small plants. About three gardens in ten are evening scenes, which changes only the sky and
    // sun colours.
    bool evening = rng.Chance(0.3);
    Sky(c, s, evening ? Hex(0xa9b8f0) : Hex(0x96d3f5), evening ? Hex(0xfcd8b8) : Hex(0xe8f7f2), s.h * 0.7);
    Sun(c, s.w * rng.Range(0.65, 0.88), s.h * rng.Range(0.12, 0.22), 46,
        evening ? Hex(0xfbb86a) : Hex(0xfde68a));
    for (int i = 0; i < 3; ++i) {
        // One cloud per third of the picture, at 12, 45 and 78 percent of the width, each moved by
        // up to 40 px. This keeps them from bunching as fully random positions could.
        Cloud(c, s.w * (0.12 + 0.33 * i) + rng.Range(-40, 40), s.h * rng.Range(0.1, 0.26), rng.Range(48, 70));
    }
    // These hills run down to the bottom edge and so are also the ground behind the trees and
    // fence. Their ridge is at most 14 px below half height, well above the end of the sky at 70
    // percent. The reduced saturation makes them look distant.
    Hills(c, rng, s, s.h * 0.5, 70, Fill(Desaturate(Hex(0xa8d88a), 0.25)));
    Tree(c, s.w * rng.Range(0.08, 0.2), s.h * 0.58, 170, Hex(0x7cc46a));
    Tree(c, s.w * rng.Range(0.78, 0.92), s.h * 0.6, 150, Hex(0x8bcf6a));
    // A picket fence across the middle distance.
    double fy = s.h * 0.6;
    FillStyle wood = Fill(Hex(0xf6efe2), Gradient::Vertical);
    wood.hatch = 0.4;
    // The two rails come before the pickets, which have to cross in front of them.
    c.Shape(RoundRect(-10, fy + 18, s.w + 20, 12, 3), wood);
    c.Shape(RoundRect(-10, fy + 52, s.w + 20, 12, 3), wood);
    // Pickets are 24 px wide and start every 46 px, leaving gaps of 22. The last one may be cut by
    // the right edge.
    for (double x = 10; x < s.w; x += 46) {
        c.Shape(Polygon({{x, fy + 90}, {x, fy + 8}, {x + 12, fy - 6}, {x + 24, fy + 8}, {x + 24, fy + 90}}),
                wood);
    }
    Hills(c, rng, s, s.h * 0.78, 50, Fill(Hex(0x86c86a)));
    Bush(c, s.w * 0.3, s.h * 0.74, 80, Hex(0x6ab85a));
    Bush(c, s.w * 0.66, s.h * 0.75, 95, Hex(0x74bf5e));
    GrassTufts(c, rng, s, s.h * 0.8, Hex(0x5a9a4a), 26);
    TinyFlowers(c, rng, s, s.h * 0.82, 22);
}

void Room(Canvas& c, LevelRandom& rng, Size s) {
    Rgb wall = rng.Pick(std::vector<Rgb>{Hex(0xf5dcc4), Hex(0xd9ecf0), Hex(0xf0e0f0), Hex(0xe4efd6)});
    double floorY = s.h * 0.72;
    Sky(c, s, Lighten(wall, 0.2), Darken(wall, 0.05), floorY);
    // Wallpaper stripes 34 px wide, one every 90 px. They end 2 px under floorY, and the floor
    // painted later covers that end.
    for (double x = 30; x < s.w; x += 90) {
        c.Shape(RoundRect(x, -2, 34, floorY + 2, 0), Plain(Lighten(wall, 0.35)));
    }
    // Window with curtains.
    double wx = s.w * rng.Range(0.56, 0.66);
    double wy = s.h * 0.1;
    double ww = 300;
    double wh = 260;
    FillStyle frame = Fill(Hex(0xfbfaf6), Gradient::Vertical);
    frame.hatch = 0.3;
    // The frame is a full panel 14 px larger than the glass on each side; the glass and its view
    // are painted over it, and the two crossing bars come after them.
    c.Shape(RoundRect(wx - 14, wy - 14, ww + 28, wh + 28, 10), frame);
    FillStyle glass = Wash(Hex(0x9fd6f5), Hex(0xe8f6f5));
    glass.outline = true;
    c.Shape(RoundRect(wx, wy, ww, wh, 6), glass);
    Cloud(c, wx + ww * 0.35, wy + wh * 0.35, 34);
    c.Shape(RoundRect(wx + ww / 2 - 6, wy, 12, wh, 2), frame);
    c.Shape(RoundRect(wx, wy + wh / 2 - 6, ww, 12, 2), frame);
    Rgb curtain = rng.Pick(std::vector<Rgb>{Hex(0xf29aa8), Hex(0x8fcfc0), Hex(0xf5c46a), Hex(0xb8a0e8)});
    double top = wy - 34;
    double bottom = wy + wh + 60;
    // Both curtains come from one set of offsets. With d = 1 the left one is drawn; d = -1 mirrors
    // each offset around the right window edge.
    for (double d : {1.0, -1.0}) {
        double e = d > 0 ? wx : wx + ww; // the window edge the curtain hangs over; d points inwards
        // The drape hangs 62 px outwards from the window edge. Its inner side starts 46 px inside
        // the window, is drawn in to 8 px outside it at 0.56 of the window height, and opens again
        // to 24 px inside at the bottom.
        PathFn drape = [=](cairo_t* cr) {
            cairo_move_to(cr, e - d * 62, top);
            cairo_line_to(cr, e + d * 46, top);
            cairo_curve_to(cr, e + d * 36, top + wh * 0.3, e - d * 6, top + wh * 0.42, e - d * 8,
                           top + wh * 0.56);
            cairo_curve_to(cr, e - d * 6, top + wh * 0.72, e + d * 26, bottom - 50, e + d * 24, bottom);
            cairo_line_to(cr, e - d * 62, bottom);
            cairo_close_path(cr);
        };
        c.Shape(drape, Fill(curtain, Gradient::Diagonal));
        // Two fold lines follow the drape and bend outwards at the same height as its narrowest
        // point. They stop 6 px short of both ends.
        c.Detail(SmoothOpen({{e - d * 30, top + 6}, {e - d * 34, top + wh * 0.56}, {e - d * 28, bottom - 6}}),
                 curtain, 1.6);
        c.Detail(SmoothOpen({{e + d * 10, top + 6}, {e - d * 20, top + wh * 0.56}, {e - d * 2, bottom - 6}}),
                 curtain, 1.6);
        // The tie band is a rectangle given by its left side and a positive width, so its mirror
        // image needs its own start: e - 64 on the left, e + 6 on the right. It covers the height
        // where the drape is narrowest.
        c.Shape(RoundRect(d > 0 ? e - 64 : e + 6, top + wh * 0.53, 58, 13, 6.5),
                Fill(Lighten(curtain, 0.4), Gradient::Flat));
    }
    // The rod follows the curtains because it hides their upper edges: it spans wy - 40 to wy - 26
    // and the fabric begins at wy - 34. It sticks out 18 px past the fabric on both sides.
    c.Shape(RoundRect(wx - 80, wy - 40, ww + 160, 14, 7), Fill(Hex(0xb88a5a)));
    // Shelf with a picture above it.
    double sx = s.w * 0.08;
    c.Shape(RoundRect(sx, s.h * 0.1, 190, 150, 8), Fill(Hex(0xc9955a)));
    c.Shape(RoundRect(sx + 14, s.h * 0.1 + 14, 162, 122, 4), Wash(Hex(0xbfe3f5), Hex(0xfbe9c8)));
    c.Shape(SmoothClosed({{sx + 14, s.h * 0.1 + 136},
                          {sx + 60, s.h * 0.1 + 80},
                          {sx + 110, s.h * 0.1 + 110},
                          {sx + 176, s.h * 0.1 + 70},
                          {sx + 176, s.h * 0.1 + 136}}),
            Fill(Hex(0x9fd08a)));
    c.Shape(RoundRect(sx - 20, s.h * 0.44, 260, 16, 5), Fill(Hex(0xb07a4a)));
    // Floor boards and a rug.
    c.Shape(RoundRect(-4, floorY, s.w + 8, s.h - floorY + 4, 0), Fill(Hex(0xd0a070)));
    for (double y = floorY + 40; y < s.h; y += 44) {
        c.Detail(Line(0, y, s.w, y), Hex(0xd0a070), 1.6, 0.8);
    }
    // Short joints between boards, spread over the first four rows. Each is 40 px long so that it
    // ends on a board line: row 1 runs from floorY + 44 to floorY + 84, where the second line
    // lies.
    for (int i = 0; i < 10; ++i) {
        double y = floorY + 44 * (i % 4);
        double x = rng.Range(0, s.w);
        c.Detail(Line(x, y, x, y + 40), Hex(0xd0a070), 1.4, 0.7);
    }
    // The skirting board covers the seam between wall and floor, from floorY - 12 to floorY + 4,
    // so it has to follow both.
    c.Shape(RoundRect(-4, floorY - 12, s.w + 8, 16, 2), Fill(Hex(0xfbf5ea)));
    Rgb rug = rng.Pick(std::vector<Rgb>{Hex(0xe57a7a), Hex(0x7aaee5), Hex(0x9ad08a), Hex(0xc8a0e8)});
    // Three ellipses on one centre, each smaller than the last; the lighter middle one remains
    // visible as a stripe around the rug.
    c.Shape(Ellipse(s.w * 0.45, s.h * 0.88, 330, 70), Fill(rug, Gradient::Radial));
    c.Shape(Ellipse(s.w * 0.45, s.h * 0.88, 270, 50), Fill(Lighten(rug, 0.35), Gradient::Radial));
    c.Shape(Ellipse(s.w * 0.45, s.h * 0.88, 200, 32), Fill(rug, Gradient::Radial));
}

void Kitchen(Canvas& c, LevelRandom& rng, Size s) {
    Rgb tile = rng.Pick(std::vector<Rgb>{Hex(0xe4f1f2), Hex(0xf6ecd8), Hex(0xeae6f6)});
    double counterY = s.h * 0.66;
    Sky(c, s, Lighten(tile, 0.2), tile, counterY);
    // A grid of 60 px tiles that stops at the counter. Its lines are darkened from the tile
    // colour, so they suit whichever colour was picked.
    for (double x = 0; x < s.w; x += 60) {
        c.Detail(Line(x, 0, x, counterY), Darken(tile, 0.15), 1.2, 0.45);
    }
    for (double y = 0; y < counterY; y += 60) {
        c.Detail(Line(0, y, s.w, y), Darken(tile, 0.15), 1.2, 0.45);
    }
    // Window with a little view.
    double wx = s.w * 0.36;
    FillStyle frame = Fill(Hex(0xfbfaf6));
    frame.hatch = 0.3;
    c.Shape(RoundRect(wx - 12, 50, 344, 234, 10), frame);
    FillStyle view = Wash(Hex(0x9fd6f5), Hex(0xeaf8ef));
    view.outline = true;
    c.Shape(RoundRect(wx, 62, 320, 210, 6), view);
    // The hills are as wide as the whole picture, so the view is clipped to the pane. The clip
    // must be undone by Restore, or everything painted afterwards would be confined to the window.
    c.Save();
    c.ClipTo(RoundRect(wx, 62, 320, 210, 6));
    Sun(c, wx + 250, 110, 26, Hex(0xfde68a));
    // The height of 272 is the pane's lower edge, 62 + 210, so the hills fill the view to its
    // bottom. Their ridge stays between 182 and 238, inside the pane.
    Hills(c, rng, Size{s.w, 272}, 230, 40, Fill(Hex(0xa8d88a)));
    c.Restore();
    // Painted after the clip is lifted so that it lies over the view. It starts at 154 because
    // (320 - 12) / 2 centres it in the pane.
    c.Shape(RoundRect(wx + 154, 62, 12, 210, 2), frame);
    // Hanging shelf and a clock-free wall: items will fill it.
    c.Shape(RoundRect(s.w * 0.05, s.h * 0.3, 250, 14, 4), Fill(Hex(0xb88a5a)));
    c.Shape(RoundRect(s.w * 0.74, s.h * 0.36, 250, 14, 4), Fill(Hex(0xb88a5a)));
    // Counter and cupboards.
    Rgb wood = rng.Pick(std::vector<Rgb>{Hex(0x9fc8e0), Hex(0xa8d4b0), Hex(0xf0c890), Hex(0xe8a8a0)});
    c.Shape(RoundRect(-10, counterY + 18, s.w + 20, s.h - counterY, 0), Fill(wood));
    // Cupboard doors are 200 px wide with 30 px between them. A picture 1200 px wide gets five,
    // starting at 20, 250, 480, 710 and 940; no door starts within 100 px of the right edge.
    for (double x = 20; x < s.w - 100; x += 230) {
        c.Shape(RoundRect(x, counterY + 44, 200, s.h - counterY - 60, 10), Fill(Lighten(wood, 0.15)));
        FillStyle knob = Fill(Hex(0xf0c350), Gradient::Radial);
        c.Shape(Circle(x + 180, counterY + 90, 8), knob);
    }
    // The worktop goes last because it overlaps the cupboard front, which begins 18 px below
    // counterY while the worktop is 26 px thick.
    c.Shape(RoundRect(-10, counterY, s.w + 20, 26, 6), Fill(Hex(0xf6f0e6)));
}

void SkyTheme(Canvas& c, LevelRandom& rng, Size s) {
    bool sunset = rng.Chance(0.4);
    Sky(c, s, sunset ? Hex(0x9a9ae8) : Hex(0x79c1f2), sunset ? Hex(0xfcc8a8) : Hex(0xfde7cf), s.h + 2);
    Sun(c, s.w * rng.Range(0.2, 0.8), s.h * rng.Range(0.15, 0.3), 56, sunset ? Hex(0xfba86a) : Hex(0xfde68a));
    // The rainbow appears in about six pictures out of ten. Nothing random is taken inside this
    // block, so the clouds, hills and birds that follow are the same for a given stream state
    // whether it is drawn or not.
    if (rng.Chance(0.6)) {
        std::vector<Rgb> bands{Hex(0xf58a8a), Hex(0xf8c070), Hex(0xf6e27a),
                               Hex(0x9ad88a), Hex(0x8ac0f0), Hex(0xb89ae8)};
        double cx = s.w * 0.5;
        double cy = s.h * 1.05;
        for (size_t i = 0; i < bands.size(); ++i) {
            FillStyle f = Fill(bands[i], Gradient::Flat);
            f.alpha = 0.55;
            // The radius shrinks by 18 per band, the same number that is given as the tube's
            // thickness, so neighbouring bands touch. The six radii run from 520 down to 430.
            c.Tube(Arc(cx, cy, 520 - 18.0 * static_cast<double>(i), 190, 350), 18, f);
        }
    }
    for (int i = 0; i < 6; ++i) {
        Cloud(c, rng.Range(60, s.w - 60), rng.Range(60, s.h * 0.75), rng.Range(40, 90), 0.95);
    }
    Hills(c, rng, s, s.h * 0.9, 90, Fill(Desaturate(Hex(0xb8b0e8), 0.2)));
    Hills(c, rng, s, s.h * 0.98, 50, Fill(Hex(0x9ad08a)));
    for (int i = 0; i < 5; ++i) {
        double x = rng.Range(40, s.w - 40);
        double y = rng.Range(40, s.h * 0.5);
        // A bird is two small arcs that meet at (x, y), one for each wing.
        c.Detail(SmoothOpen({{x - 10, y}, {x - 4, y - 5}, {x, y}}), Hex(0x5a5a7a), 1.6, 0.8);
        c.Detail(SmoothOpen({{x, y}, {x + 4, y - 5}, {x + 10, y}}), Hex(0x5a5a7a), 1.6, 0.8);
    }
}

// Three colours that are picked together, so a random choice never mixes shades from different
// sets. The painter decides their roles: the first two colour the sky or water from top to bottom,
// and the third, where a theme uses it, colours reefs, a glow or castle roofs.
struct Palette {
    Rgb a;
    Rgb b;
    Rgb c;
};

void Underwater(Canvas& c, LevelRandom& rng, Size s) {
    Palette water = rng.Pick(std::vector<Palette>{{Hex(0x6fd6e6), Hex(0x2f72b0), Hex(0x3f8ab8)},
                                                  {Hex(0x7fe0c8), Hex(0x2a8a9a), Hex(0x3a9a9a)},
                                                  {Hex(0x8ac8f0), Hex(0x3a58a8), Hex(0x4a6ab8)}});
    // The water fills the whole picture, since the reef and sand painted later only cover its
    // lower part.
    Sky(c, s, water.a, water.b, s.h + 2);
    for (int i = 0; i < 5; ++i) {
        double x = rng.Range(0, s.w);
        FillStyle ray = Plain(Hex(0xffffff));
        ray.alpha = 0.1;
        // A light ray slants to the right and widens from 70 px at the top to 160 px at the
        // bottom. Its top begins above the picture so that no end is visible.
        c.Shape(Polygon({{x - 30, -10}, {x + 40, -10}, {x + 220, s.h}, {x + 60, s.h}}), ray);
    }
    // Distant reef silhouettes, then rocks, weed and sand in front.
    FillStyle far = Fill(Desaturate(water.c, 0.2));
    far.hatch = 0.3;
    Hills(c, rng, s, s.h * 0.78, 90, far);
    Rgb sand = Hex(0xf2dca0);
    Hills(c, rng, s, s.h * 0.86, 40, Fill(sand));
    for (int i = 0; i < 7; ++i) {
        double x = rng.Range(0, s.w);
        double h = rng.Range(120, 260);
        std::vector<Point> pts;
        double sway = rng.Range(10, 22);
        for (int k = 0; k <= 5; ++k) {
            // Six points climb from the root at 90 percent of the height to the tip; a weed 200 px
            // tall gets one every 40 px. Adding i to the sine shifts the bend, so neighbouring
            // weeds do not sway alike. The 5.0 keeps the arithmetic in floating point.
            pts.emplace_back(x + std::sin(k * 1.2 + i) * sway, s.h * 0.9 - h * k / 5.0);
        }
        FillStyle weed =
            Fill(rng.Pick(std::vector<Rgb>{Hex(0x5abf7a), Hex(0x7ad08a), Hex(0x48a87a)}), Gradient::Flat);
        c.Tube(SmoothOpen(pts), rng.Range(10, 16), weed);
    }
    for (int i = 0; i < 4; ++i) {
        double x = rng.Range(40, s.w - 40);
        c.Shape(Ellipse(x, s.h * 0.93, rng.Range(50, 90), rng.Range(28, 44)),
                Fill(Hex(0x9aa8c0), Gradient::Radial));
    }
    for (int i = 0; i < 3; ++i) {
        double x = rng.Range(60, s.w - 60);
        double base = s.h * 0.95;
        Rgb coral = rng.Pick(std::vector<Rgb>{Hex(0xf58a8a), Hex(0xf7b05a), Hex(0xe88ac8)});
        FillStyle f = Fill(coral, Gradient::Flat);
        // The first branch carries the other two, which start close to its curve, 40 and 60 px
        // above the base. Moving its points means moving those starts as well, or the branches
        // come apart.
        c.Tube(SmoothOpen({{x, base}, {x - 4, base - 50}, {x - 26, base - 90}}), 12, f);
        c.Tube(SmoothOpen({{x - 3, base - 40}, {x + 24, base - 70}, {x + 30, base - 110}}), 11, f);
        c.Tube(SmoothOpen({{x - 4, base - 60}, {x + 2, base - 130}}), 10, f);
    }
    for (int i = 0; i < 22; ++i) {
        FillStyle bubble = Fill(Hex(0xffffff), Gradient::Radial);
        bubble.alpha = 0.35;
        // The even-odd rule leaves the inside of the ring unpainted, so the water shows through
        // the bubble.
        bubble.evenOdd = true;
        double r = rng.Range(4, 13);
        double x = rng.Range(10, s.w - 10);
        double y = rng.Range(10, s.h * 0.8);
        c.Shape(Ring(x, y, r, r, 2.2), bubble);
    }
}

void Space(Canvas& c, LevelRandom& rng, Size s) {
    Palette night = rng.Pick(std::vector<Palette>{{Hex(0x1f2356), Hex(0x5a3c7e), Hex(0xc86ab8)},
                                                  {Hex(0x142a4a), Hex(0x2a5a7a), Hex(0x5ad0c0)},
                                                  {Hex(0x2a1a4a), Hex(0x6a3a6a), Hex(0xf08a7a)}});
    Sky(c, s, night.a, night.b, s.h + 2);
    // Two wide, faint glows, one on each side of the middle, break up the plain sky. They precede
    // the stars so that they do not veil them.
    c.Glow(s.w * rng.Range(0.2, 0.4), s.h * rng.Range(0.3, 0.5), 380, night.c, 0.35);
    c.Glow(s.w * rng.Range(0.6, 0.8), s.h * rng.Range(0.2, 0.4), 320, Hex(0x5a9ae8), 0.35);
    for (int i = 0; i < 90; ++i) {
        double x = rng.Range(0, s.w);
        double y = rng.Range(0, s.h * 0.85);
        double r = rng.Range(0.8, 2.4);
        // The star's values are taken before this test, so both looks use up the same amount of
        // the stream here. The sketch keeps every third star, 30 of the 90, to avoid clutter.
        if (c.IsSketch()) {
            if (i % 3 == 0) {
                c.Detail(Circle(x, y, r), Hex(0x888888), 1.0, 0.5);
            }
        } else {
            c.Shape(Circle(x, y, r), Plain(Hex(0xfdf8e8)));
        }
    }
    Sparkles(c, rng, s, s.h * 0.8, 10, Hex(0xfff0b0));
    // A big ringed planet near a corner and a cratered ground.
    double px = rng.Chance(0.5) ? s.w * 0.12 : s.w * 0.88;
    double py = s.h * 0.2;
    Rgb planetColour = rng.Pick(std::vector<Rgb>{Hex(0xf0a0a8), Hex(0x8ac8a0), Hex(0xf0c080), Hex(0x9ab0f0)});
    FillStyle planet = Fill(planetColour, Gradient::Radial);
    planet.light = 0.35;
    planet.shadow = 0.4;
    FillStyle ring = Fill(Hex(0xf8d8a8), Gradient::Diagonal);
    ring.evenOdd = true;
    // The ring's far half goes behind the planet, its near half in front.
    for (bool front : {false, true}) {
        // The first pass paints only the ring's far half. The second paints the planet over it and
        // then the near half, so the order inside the loop matters as much as the order of the
        // passes.
        if (front) {
            c.Shape(Circle(px, py, 120), planet);
            c.Save();
            // The cloud bands have a half width of 160 while the planet's radius is 120, so the
            // clip is what gives them ends that follow the planet's edge.
            c.ClipTo(Circle(px, py, 120));
            FillStyle band = Fill(Darken(planetColour, 0.1), Gradient::Flat);
            band.outline = false;
            band.hatch = 0.5;
            c.Shape(Ellipse(px, py - 30, 160, 16, -15), band);
            c.Shape(Ellipse(px, py + 40, 160, 22, -15), band);
            c.Restore();
        }
        c.Save();
        // Moving and turning come before the clip, so the cutting line tilts together with the
        // ring. The clip box keeps y from -120 to 0 for the far half and from 0 to 120 for the
        // near one; both are roomy enough for a ring of 200 by 56.
        c.Translate(px, py);
        c.Rotate(-15);
        c.ClipTo(RoundRect(-260, front ? 0 : -120, 520, 120, 0));
        c.Shape(Ring(0, 0, 200, 56, 18), ring);
        c.Restore();
    }
    FillStyle ground = Fill(Hex(0x8a86b8));
    ground.shadow = 0.3;
    Hills(c, rng, s, s.h * 0.9, 60, ground);
    for (int i = 0; i < 6; ++i) {
        double x = rng.Range(40, s.w - 40);
        double y = rng.Range(s.h * 0.9, s.h - 20);
        double r = rng.Range(16, 40);
        FillStyle crater = Fill(Hex(0x74709e), Gradient::Diagonal);
        crater.hatch = 0.6;
        // Craters are flattened to 0.4 of their width so that they seem to lie on the ground
        // rather than face the viewer.
        c.Shape(Ellipse(x, y, r, r * 0.4), crater);
    }
}

// Paints the main wall, then three towers with roofs and windows, then the door. All measures are
// parts of size: at 200 the middle tower is 52 px wide and 210 tall, and its roof adds about 68
// more.
void Castle(Canvas& c, double x, double groundY, double size, Rgb stone, Rgb roof) {
    FillStyle wall = Fill(stone, Gradient::Diagonal);
    FillStyle top = Fill(roof, Gradient::Diagonal);
    FillStyle window = Fill(Hex(0xfde28a), Gradient::Radial);
    window.hatch = 0.2;
    c.Shape(RoundRect(x - size * 0.5, groundY - size * 0.55, size, size * 0.55, 4), wall);
    for (double tx : {-0.55, 0.0, 0.55}) {
        // The exact comparison with 0.0 works because tx is copied straight from the list above
        // and never calculated. It makes the middle tower taller and wider than the two at the
        // sides.
        double th = tx == 0.0 ? 1.05 : 0.8;
        double tw = size * (tx == 0.0 ? 0.26 : 0.2);
        double cx = x + tx * size;
        c.Shape(RoundRect(cx - tw / 2, groundY - size * th, tw, size * th, 3), wall);
        // The roof is 1.3 times as wide as its tower, so it overhangs by 0.15 of the tower's width
        // on each side, and it is as high as it is wide.
        c.Shape(Polygon({{cx - tw * 0.65, groundY - size * th},
                         {cx, groundY - size * th - tw * 1.3},
                         {cx + tw * 0.65, groundY - size * th}}),
                top);
        c.Shape(RoundRect(cx - tw * 0.15, groundY - size * th + tw * 0.5, tw * 0.3, tw * 0.45, tw * 0.15),
                window);
    }
    // The door must follow the towers, because the middle one stands right behind it and would
    // otherwise cover it.
    c.Shape(RoundRect(x - size * 0.1, groundY - size * 0.28, size * 0.2, size * 0.28, size * 0.1),
            Fill(Hex(0x9a6a4a), Gradient::Vertical));
}

void Fantasy(Canvas& c, LevelRandom& rng, Size s) {
    Palette dusk = rng.Pick(std::vector<Palette>{{Hex(0x8f80dc), Hex(0xfcd2b8), Hex(0xe88ab8)},
                                                 {Hex(0x6ab0d8), Hex(0xfbe0b0), Hex(0x8a8ae8)},
                                                 {Hex(0xa878c8), Hex(0xf8c0c8), Hex(0x58b8a8)}});
    Sky(c, s, dusk.a, dusk.b, s.h * 0.8);
    c.Glow(s.w * 0.5, s.h * 0.55, 500, Lighten(dusk.b, 0.2), 0.45);
    Sun(c, s.w * rng.Range(0.7, 0.85), s.h * 0.18, 60, Hex(0xfdf0c0));
    Sparkles(c, rng, s, s.h * 0.45, 16, Hex(0xfff0c0));
    // These hills form the ground under the castle. At a height of 900 their ridge is never lower
    // than 517 and the castle stands at 540, so no sky shows beneath its walls.
    Hills(c, rng, s, s.h * 0.55, 110, Fill(Desaturate(Hex(0xa898e0), 0.15)));
    Castle(c, s.w * rng.Range(0.25, 0.75), s.h * 0.6, rng.Range(180, 240), Hex(0xf2e8f8), dusk.c);
    Hills(c, rng, s, s.h * 0.74, 60, Fill(Hex(0x9ad4a0)));
    Tree(c, s.w * 0.1, s.h * 0.78, 160, Hex(0xe89ac8));
    Tree(c, s.w * 0.9, s.h * 0.8, 140, Hex(0x9ac8f0));
    Hills(c, rng, s, s.h * 0.88, 40, Fill(Hex(0x84c890)));
    TinyFlowers(c, rng, s, s.h * 0.86, 18);
}

void Mystery(Canvas& c, LevelRandom& rng, Size s) {
    Palette night = rng.Pick(std::vector<Palette>{{Hex(0x1f2a4e), Hex(0x56689a), Hex(0)},
                                                  {Hex(0x2a1f4e), Hex(0x6a5a9a), Hex(0)},
                                                  {Hex(0x14303a), Hex(0x4a7a8a), Hex(0)}});
    Sky(c, s, night.a, night.b, s.h * 0.8);
    double mx = s.w * rng.Range(0.55, 0.75);
    c.Glow(mx, s.h * 0.2, 260, Hex(0xd8e0ff), 0.35);
    FillStyle moon = Fill(Hex(0xf4f0dc), Gradient::Radial);
    moon.hatch = 0.1;
    c.Shape(Circle(mx, s.h * 0.2, 70), moon);
    for (int i = 0; i < 40; ++i) {
        double x = rng.Range(0, s.w);
        double y = rng.Range(0, s.h * 0.5);
        if (!c.IsSketch()) {
            c.Shape(Circle(x, y, rng.Range(0.8, 2.0)), Plain(Hex(0xf4f0dc)));
        }
    }
    // Two rows of pines in the distance, the far one paler.
    for (int row = 0; row < 2; ++row) {
        FillStyle pine = Fill(row == 0 ? Hex(0x3f5f7a) : Hex(0x2f4f62));
        pine.hatch = 0.4;
        double baseY = s.h * (row == 0 ? 0.66 : 0.72);
        // The step is random, so the trees stand at uneven distances. The far row starts 40 px
        // further left than the near one and its trees are 15 percent shorter.
        for (double x = row == 0 ? -30 : 10; x < s.w + 60; x += rng.Range(70, 110)) {
            double h = rng.Range(120, 190) * (row == 0 ? 0.85 : 1.0);
            double w = h * 0.42;
            // The outline starts at the tip, goes down the right side over two notches, crosses
            // the foot and climbs the left side with the same offsets negated. A tree 150 px tall
            // has w = 63 and a foot about 113 px wide; change both sides together to keep it even.
            c.Shape(Polygon({{x, baseY - h},
                             {x + w * 0.42, baseY - h * 0.6},
                             {x + w * 0.22, baseY - h * 0.6},
                             {x + w * 0.7, baseY - h * 0.28},
                             {x + w * 0.4, baseY - h * 0.28},
                             {x + w * 0.9, baseY + 10},
                             {x - w * 0.9, baseY + 10},
                             {x - w * 0.4, baseY - h * 0.28},
                             {x - w * 0.7, baseY - h * 0.28},
                             {x - w * 0.22, baseY - h * 0.6},
                             {x - w * 0.42, baseY - h * 0.6}}),
                    pine);
        }
    }
    // A little house with warm windows.
    double hx = s.w * rng.Range(0.25, 0.4);
    double hy = s.h * 0.7;
    c.Shape(RoundRect(hx - 90, hy - 110, 180, 110, 4), Fill(Hex(0x7a6a8a), Gradient::Diagonal));
    // The roof overhangs the walls by 20 px on each side and begins 6 px below their top, so no
    // gap can open between the two.
    c.Shape(Polygon({{hx - 110, hy - 104}, {hx, hy - 190}, {hx + 110, hy - 104}}),
            Fill(Hex(0x5a4a6a), Gradient::Diagonal));
    FillStyle lit = Fill(Hex(0xfde08a), Gradient::Radial);
    lit.hatch = 0.1;
    c.Glow(hx - 45, hy - 62, 60, Hex(0xfde08a), 0.4);
    c.Shape(RoundRect(hx - 62, hy - 84, 34, 40, 4), lit);
    c.Shape(RoundRect(hx + 26, hy - 84, 34, 40, 4), lit);
    c.Shape(RoundRect(hx - 16, hy - 60, 32, 60, 14), Fill(Hex(0x5a3a3a), Gradient::Vertical));
    FillStyle grass = Fill(Hex(0x4a7a6a));
    Hills(c, rng, s, s.h * 0.8, 40, grass);
    // Framing trunks on both sides.
    FillStyle trunk = Fill(Hex(0x5a4a4a), Gradient::Diagonal);
    trunk.hatch = 0.6;
    // The outer points lie 20 px outside the picture, and the ends 10 px above and below it, so
    // only the trunk's inner side is seen.
    c.Shape(SmoothClosed({{-20, -10}, {60, -10}, {50, s.h * 0.5}, {80, s.h + 10}, {-20, s.h + 10}}), trunk);
    // The branch starts at x = 40, inside the trunk, whose inner side is at about 55 there, so the
    // two look joined.
    c.Tube(SmoothOpen({{40, s.h * 0.2}, {110, s.h * 0.12}, {170, s.h * 0.14}}), 14, trunk);
    c.Shape(SmoothClosed({{s.w + 20, -10},
                          {s.w - 50, -10},
                          {s.w - 40, s.h * 0.5},
                          {s.w - 70, s.h + 10},
                          {s.w + 20, s.h + 10}}),
            trunk);
    // Two faint, very wide ellipses, painted after the trunks so that the haze drifts in front of
    // them. Where they overlap it becomes slightly denser.
    FillStyle fog = Plain(Hex(0xffffff));
    fog.alpha = 0.12;
    c.Shape(Ellipse(s.w * 0.3, s.h * 0.78, 420, 40), fog);
    c.Shape(Ellipse(s.w * 0.75, s.h * 0.84, 380, 36), fog);
    GrassTufts(c, rng, s, s.h * 0.84, Hex(0x2f5a4a), 20);
}

// [Registry]

using PaintFn = void (*)(Canvas&, LevelRandom&, Size);

// The single list of themes: name lookup, the list of names and drawing all use it, so a new theme
// needs only its painter and an entry here. The map is built on first use, which C++ guarantees to
// happen once even when several threads draw levels at the same time.
const std::map<std::string, PaintFn>& Registry() {
    static const std::map<std::string, PaintFn> kRegistry{
        {"fantasy", Fantasy}, {"garden", Garden}, {"kitchen", Kitchen}, {"mystery", Mystery},
        {"room", Room},       {"sky", SkyTheme},  {"space", Space},     {"underwater", Underwater},
    };
    return kRegistry;
}

} // namespace

const std::vector<std::string>& BackgroundArt::Themes() {
    // Filled once from the registry by a function called on the spot. The names come out in
    // alphabetical order because the map is sorted, and the returned reference stays valid for the
    // rest of the run.
    static const std::vector<std::string> kThemes = [] {
        std::vector<std::string> names;
        for (const auto& [name, fn] : Registry()) {
            names.push_back(name);
        }
        return names;
    }();
    return kThemes;
}

bool BackgroundArt::Has(const std::string& theme) {
    return Registry().count(theme) != 0;
}

// The stream is taken by value, so painting does not advance the caller's copy, while the painter
// and its helpers share this one by reference. An unknown theme paints nothing and leaves the
// canvas's ink unchanged; callers can ask Has first.
void BackgroundArt::Draw(const std::string& theme, Canvas& canvas, LevelRandom variant, double width,
                         double height) {
    auto it = Registry().find(theme);
    if (it == Registry().end()) {
        return;
    }
    // Set before the painter runs so that its shapes use the background's ink instead of whatever
    // the canvas had before. It stays set after the call returns.
    canvas.SetInk(Ink(canvas.GetLook()));
    it->second(canvas, variant, Size{width, height});
}

InkStyle BackgroundArt::Ink(Look look) {
    InkStyle ink;
    ink.outlinePx = 2.2;
    ink.outlineContrast = 0.55;
    ink.pencil = look == Look::Sketch ? 0.62 : 1.0;
    ink.pencilPx = 1.3;
    ink.hatchSpacingPx = 6.5;
    ink.hatchStrength = 0.5;
    return ink;
}

} // namespace levelgen
