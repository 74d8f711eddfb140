// Index
// [Palette and helpers]
// [Fruit and food]     apple, pear, orange, cherries, strawberry, lemon, cupcake, acorn
// [Plants]             flower, tulip, mushroom, leaf
// [Creatures]          fish, butterfly, snail, bird, starfish, shell
// [Household]          cup, teapot, books, lamp, clock, candle, key, bell, gift, umbrella, lantern
// [Wearables and toys] hat, balloon, crown, feather, heart
// [Sky and magic]      star, moon, planet, rocket, crystal, potion
// [Registry]
#include "levelgen/ItemArt.h"

#include <cairo.h>
#include <cmath>
#include <map>
#include <numbers>

namespace levelgen {

using namespace paths;

namespace {

// [Palette and helpers]

constexpr Rgb kRed = Hex(0xe5484d);
constexpr Rgb kCoral = Hex(0xf27a6b);
constexpr Rgb kOrange = Hex(0xf7a03c);
constexpr Rgb kYellow = Hex(0xfbd34d);
constexpr Rgb kLemon = Hex(0xf7e15a);
constexpr Rgb kGreen = Hex(0x6cc26a);
constexpr Rgb kLeafGreen = Hex(0x5fb35a);
constexpr Rgb kMint = Hex(0x8fd9c0);
constexpr Rgb kTeal = Hex(0x42b8b0);
constexpr Rgb kSky = Hex(0x79c1f2);
constexpr Rgb kBlue = Hex(0x5b8ee6);
constexpr Rgb kPurple = Hex(0x9a72d9);
constexpr Rgb kLilac = Hex(0xc7a6ef);
constexpr Rgb kPink = Hex(0xf59ac0);
constexpr Rgb kRose = Hex(0xe86a9a);
constexpr Rgb kBrown = Hex(0x9a6440);
constexpr Rgb kWood = Hex(0xc48a55);
constexpr Rgb kCream = Hex(0xf8ecd2);
constexpr Rgb kWhite = Hex(0xfbf8f2);
constexpr Rgb kGold = Hex(0xf0c350);
constexpr Rgb kSilver = Hex(0xc9d1dc);
constexpr Rgb kCharcoal = Hex(0x4b4a5c);
constexpr Rgb kEye = Hex(0x2e2a3a);

// Everything except colour and gradient keeps the defaults of FillStyle. Callers change the
// outline, hatch, evenOdd or colourTo of the returned copy before they draw with it.
FillStyle Fill(Rgb c, Gradient g = Gradient::Radial) {
    FillStyle s;
    s.colour = c;
    s.gradient = g;
    return s;
}

FillStyle Flat(Rgb c) {
    return Fill(c, Gradient::Flat);
}

// Takes its choice from the generator shared by the whole drawing. Adding, removing or reordering
// picks therefore changes the later choices too, and a known seed then gives a different picture.
Rgb PickColour(LevelRandom& rng, std::vector<Rgb> colours) {
    return rng.Pick(colours);
}

// Tiny marks (seeds, sprinkles, dots): a flat fleck in colour, a light pencil ring in the sketch.
void Dot(Canvas& c, double x, double y, double r, Rgb colour) {
    if (c.IsSketch()) {
        c.Detail(Circle(x, y, r), colour, 1.0, 0.55);
        return;
    }
    FillStyle f = Flat(colour);
    // A mark of one or two units would disappear under an outline, so it has none.
    f.outline = false;
    c.Shape(Circle(x, y, r), f);
}

// The highlight sits up and to the left by 0.35 of the radius. An eye of radius 5 at (18, -8) gets
// one of radius 1.75 at (16.25, -9.75).
void Eye(Canvas& c, double x, double y, double r) {
    FillStyle f = Flat(kEye);
    f.hatch = 0.3;
    c.Shape(Circle(x, y, r), f);
    c.Shine(Circle(x - r * 0.35, y - r * 0.35, r * 0.35), 0.9);
}

void Blush(Canvas& c, double x, double y, double rx) {
    // The soft glow belongs to the coloured picture, so the sketch gets no cheeks at all.
    if (!c.IsSketch()) {
        c.Glow(x, y, rx, kRose, 0.45);
    }
}

void Stem(Canvas& c, std::vector<Point> pts, double width) {
    c.Tube(SmoothOpen(std::move(pts)), width, Fill(kBrown, Gradient::Vertical));
}

// The vein runs along the line from base to tip, from 10% to 80% of its length, so it touches
// neither end. A leaf from (0, 44) to (-28, 4) has its vein from (-2.8, 40) to (-22.4, 12).
void LeafWithVein(Canvas& c, double x0, double y0, double x1, double y1, double hw, Rgb colour) {
    c.Shape(Leaf(x0, y0, x1, y1, hw), Fill(colour, Gradient::Diagonal));
    c.Detail(Line(x0 + (x1 - x0) * 0.1, y0 + (y1 - y0) * 0.1, x0 + (x1 - x0) * 0.8, y0 + (y1 - y0) * 0.8),
             colour, 1.4);
}

// [Fruit and food]

void Apple(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kRed, Hex(0x9fd45a), Hex(0xf5c54a), kCoral});
    // Item coordinates are centred on the origin, reach to about 50 units on each side and have y
    // pointing down. This outline starts at the dip at the top, goes down the right side and
    // returns up the left, with mirrored control points; a change on one side needs its mirror on
    // the other.
    PathFn shape = [](cairo_t* cr) {
        cairo_move_to(cr, 0, -30);
        cairo_curve_to(cr, 14, -44, 46, -38, 44, -4);
        cairo_curve_to(cr, 42, 28, 20, 46, 0, 40);
        cairo_curve_to(cr, -20, 46, -42, 28, -44, -4);
        cairo_curve_to(cr, -46, -38, -14, -44, 0, -30);
        cairo_close_path(cr);
    };
    // Drawing order is depth order: the body covers the foot of the stem, while the leaf drawn
    // after it lies on top.
    Stem(c, {{0, -28}, {1, -38}, {5, -47}}, 5);
    c.Shape(shape, Fill(body));
    c.Detail(SmoothOpen({{-6, -32}, {0, -27}, {6, -32}}), body, 1.6);
    LeafWithVein(c, 3, -40, 30, -49, 8, kLeafGreen);
    c.Shine(Ellipse(-23, -10, 6, 12, 20), 0.5);
}

void Pear(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0xc8d85a), Hex(0xe9c55a), Hex(0xe0915a)});
    Stem(c, {{0, -38}, {3, -45}, {6, -50}}, 4.5);
    // The points run clockwise from the top, and those on the left mirror those on the right. The
    // top at y = -41 covers the stem's foot at -38, which is why the stem is drawn before it.
    c.Shape(SmoothClosed({{0, -41},
                          {12, -35},
                          {15, -16},
                          {32, 6},
                          {36, 27},
                          {20, 44},
                          {0, 47},
                          {-20, 44},
                          {-36, 27},
                          {-32, 6},
                          {-15, -16},
                          {-12, -35}}),
            Fill(body));
    LeafWithVein(c, 4, -44, 26, -40, 7, kLeafGreen);
    c.Shine(Ellipse(-18, 16, 6, 13, 15), 0.45);
    Dot(c, 8, 18, 1.4, Darken(body, 0.3));
    Dot(c, 16, 30, 1.4, Darken(body, 0.3));
    Dot(c, -4, 34, 1.4, Darken(body, 0.3));
}

void Orange(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kOrange, Hex(0xf8b546), Hex(0xf58b4a)});
    c.Shape(Circle(0, 5, 41), Fill(body));
    for (int i = 0; i < 9; ++i) {
        // Steps of 2.39 radians, about 137 degrees, spread the pores without visible rows. Their
        // distance from the pattern's centre is 14 to 30, for example 14 + 21 % 20 = 15 for i = 3.
        // The pattern's centre is 5 units from the fruit's, so even the outermost pore is at most
        // 35 from the middle and inside the radius of 41.
        double a = i * 2.39;
        double r = 14 + (i * 7) % 20;
        Dot(c, std::cos(a) * r + 4, 8 + std::sin(a) * r, 1.1, Darken(body, 0.2));
    }
    Stem(c, {{0, -33}, {1, -39}}, 4);
    LeafWithVein(c, 1, -37, 26, -47, 9, kLeafGreen);
    c.Shine(Ellipse(-20, -10, 7, 12, 30), 0.5);
}

void Cherries(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0xd9344a), Hex(0xe8475a), Hex(0xb8324a)});
    // Both stalks end at (3, -40), where the leaf also starts, so the three parts hang together.
    // They are drawn before the cherries, which cover the lower ends: the left stalk stops at y =
    // 12 and its cherry begins at y = 7.
    c.Line(SmoothOpen({{-19, 12}, {-12, -14}, {3, -40}}), 3.5, Hex(0x6d9a3a));
    c.Line(SmoothOpen({{20, 16}, {15, -12}, {3, -40}}), 3.5, Hex(0x6d9a3a));
    LeafWithVein(c, 3, -40, 30, -38, 8, kLeafGreen);
    c.Shape(Circle(-20, 26, 19), Fill(body));
    c.Shape(Circle(20, 30, 18), Fill(body));
    c.Shine(Ellipse(-27, 19, 4, 7, 30), 0.6);
    c.Shine(Ellipse(13, 23, 4, 7, 30), 0.6);
}

void Strawberry(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0xea4b5a), Hex(0xf0605a), Hex(0xe23d55)});
    // The outline is kept in a variable because it is used twice, once to fill the fruit and once
    // as the clip that cuts the seeds at its edge.
    PathFn shape = SmoothClosed({{0, 47},
                                 {-20, 33},
                                 {-37, 6},
                                 {-37, -16},
                                 {-20, -28},
                                 {0, -26},
                                 {20, -28},
                                 {37, -16},
                                 {37, 6},
                                 {20, 33}});
    c.Shape(shape, Fill(body));
    c.Save();
    c.ClipTo(shape);
    for (int row = 0; row < 5; ++row) {
        for (int col = -3; col <= 3; ++col) {
            // Seeds stand 11 units apart, and odd rows are shifted by half of that so they fall
            // between the seeds of the row above.
            double x = col * 11 + (row % 2) * 5.5;
            double y = -12 + row * 12;
            // The limit shrinks by 5 per row to follow the tapering fruit. Row 0 allows x from -33
            // to 33, which is seven seeds; row 4 allows -11, 0 and 11.
            if (std::fabs(x) < 34 - row * 5) {
                FillStyle seed = Flat(Hex(0xf9e27a));
                seed.hatch = 0.1;
                if (c.IsSketch()) {
                    c.Detail(Ellipse(x, y, 1.6, 2.6), body, 1.0, 0.6);
                } else {
                    seed.outline = false;
                    c.Shape(Ellipse(x, y, 1.8, 2.8), seed);
                }
            }
        }
    }
    // The clip has to end here, because the green star and the stem reach above the fruit's
    // outline and would be cut off.
    c.Restore();
    c.Shape(Star(0, -28, 24, 9, 6, 0, 0.3), Fill(kLeafGreen, Gradient::Diagonal));
    Stem(c, {{0, -30}, {1, -42}}, 4);
    c.Shine(Ellipse(-22, -8, 5, 10, 20), 0.4);
}

void LemonFruit(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kLemon, Hex(0xb8dc5a), Hex(0xf9cf4a)});
    // The outline is symmetric under a half turn: negate both coordinates of a point and the
    // result is also in the list, as with (-48, 2) and (48, -2). That gives the two pointed ends
    // their slight slant.
    c.Shape(SmoothClosed({{-48, 2},
                          {-38, -17},
                          {-14, -30},
                          {14, -30},
                          {38, -17},
                          {48, -2},
                          {38, 17},
                          {14, 30},
                          {-14, 30},
                          {-38, 17}}),
            Fill(body));
    LeafWithVein(c, 30, -20, 46, -40, 7, kLeafGreen);
    c.Shine(Ellipse(-16, -14, 14, 5, -10), 0.5);
}

void Cupcake(Canvas& c, LevelRandom& rng) {
    Rgb wrapper = PickColour(rng, {kSky, kPink, kMint, kLemon});
    Rgb frosting = PickColour(rng, {kCream, Hex(0xf8b8cf), Hex(0x9a6a4a), Hex(0xd8c2f5)});
    c.Shape(Polygon({{-32, 4}, {32, 4}, {24, 46}, {-24, 46}}), Fill(wrapper, Gradient::Diagonal));
    for (int i = -2; i <= 2; ++i) {
        // The pleats lean inwards with the wrapper. The outer ones run from x = 22 at the top to
        // 17 at the bottom, while the wrapper's edge goes from 32 to 24.
        c.Detail(Line(i * 11.0, 8, i * 8.5, 42), wrapper, 1.6);
    }
    // Drawn after the wrapper so that its lower edge at y = 8 hides the wrapper's upper edge at y
    // = 4.
    c.Shape(
        SmoothClosed(
            {{-38, 8}, {-41, -8}, {-29, -20}, {-17, -31}, {0, -35}, {17, -31}, {29, -20}, {41, -8}, {38, 8}}),
        Fill(frosting));
    c.Detail(SmoothOpen({{-30, -6}, {-10, -14}, {12, -10}, {28, -16}}), frosting, 1.6);
    if (!c.IsSketch()) {
        std::vector<Rgb> sprinkles{kRed, kBlue, kYellow, kGreen, kPurple};
        for (int i = 0; i < 10; ++i) {
            double x = -28 + i * 6.2;
            // The sine spreads the sprinkles over heights from -4 up to -22 without using the
            // generator. The generator must not be used inside a colour-only block, or the sketch
            // and the coloured picture of the same item would take different picks afterwards.
            double y = -4 - std::fabs(std::sin(i * 1.7)) * 18;
            FillStyle s = Flat(sprinkles[static_cast<size_t>(i) % sprinkles.size()]);
            s.outline = false;
            c.Shape(Ellipse(x, y, 3.2, 1.2, i * 47.0), s);
        }
    }
    // The cherry drawn next covers the lower end of this stalk, which starts inside its circle.
    c.Line(SmoothOpen({{0, -40}, {4, -48}}), 2.5, kBrown);
    c.Shape(Circle(0, -38, 9), Fill(kRed));
    c.Shine(Circle(-3, -41, 2.5), 0.8);
}

void Acorn(Canvas& c, LevelRandom& rng) {
    Rgb nut = PickColour(rng, {Hex(0xd0914e), Hex(0xc47f44), Hex(0xdba05a)});
    Stem(c, {{0, -34}, {4, -47}}, 5);
    c.Shape(SmoothClosed({{-28, -10}, {28, -10}, {26, 14}, {12, 38}, {0, 47}, {-12, 38}, {-26, 14}}),
            Fill(nut));
    // The cap is filled after the nut, so its curved lower edge hides the nut's flat top at y =
    // -10. The same path then clips the pattern.
    PathFn cap = [](cairo_t* cr) {
        cairo_move_to(cr, -35, -6);
        cairo_curve_to(cr, -36, -42, 36, -42, 35, -6);
        cairo_curve_to(cr, 20, 0, -20, 0, -35, -6);
        cairo_close_path(cr);
    };
    c.Shape(cap, Fill(Hex(0x8d5e3c)));
    c.Save();
    c.ClipTo(cap);
    for (int i = -4; i <= 4; ++i) {
        // Two lines per step lean in opposite directions, each moving 24 units sideways over a
        // height of 40, and cross to form the scale pattern. They run past the cap on purpose and
        // the clip trims them.
        c.Detail(Line(i * 9.0 - 12, -40, i * 9.0 + 12, 0), Hex(0x8d5e3c), 1.2, 0.6);
        c.Detail(Line(i * 9.0 + 12, -40, i * 9.0 - 12, 0), Hex(0x8d5e3c), 1.2, 0.6);
    }
    c.Restore();
    c.Shine(Ellipse(-12, 12, 5, 11, 15), 0.4);
}

// [Plants]

void Flower(Canvas& c, LevelRandom& rng) {
    Rgb petal = PickColour(rng, {kWhite, kPink, kLilac, kLemon, kCoral, Hex(0x9ec8f5)});
    Rgb heart = PickColour(rng, {kYellow, kOrange, Hex(0xe8a33c)});
    int n = rng.Int(6, 10);
    // The random turn keeps flowers with the same number of petals from looking alike.
    double turn = rng.Range(0, 40);
    for (int i = 0; i < n; ++i) {
        double a = (turn + i * 360.0 / n) * std::numbers::pi / 180.0;
        // Petals reach from radius 8 to 48, and their inner ends are hidden by the heart of radius
        // 15 drawn later. Fewer petals are wider to close the ring: the half-width is 15.5 for six
        // petals and 14.25 for eight.
        c.Shape(Leaf(std::cos(a) * 8, std::sin(a) * 8, std::cos(a) * 48, std::sin(a) * 48, 10.5 + 30.0 / n),
                Fill(petal, Gradient::Diagonal));
    }
    c.Shape(Circle(0, 0, 15), Fill(heart));
    for (int i = 0; i < 7; ++i) {
        double a = i * 2.4;
        Dot(c, std::cos(a) * 8, std::sin(a) * 8, 1.3, Darken(heart, 0.35));
    }
    c.Shine(Circle(-5, -5, 4), 0.5);
}

void Tulip(Canvas& c, LevelRandom& rng) {
    Rgb bloom = PickColour(rng, {kRed, kPink, kYellow, kPurple, kCoral});
    c.Tube(SmoothOpen({{0, 8}, {-2, 28}, {0, 48}}), 5, Fill(kGreen, Gradient::Flat));
    LeafWithVein(c, 0, 44, -28, 4, 9, kLeafGreen);
    LeafWithVein(c, 0, 46, 26, 14, 8, kGreen);
    // The two outer petals are slightly darker and lie behind the middle one. Their common base at
    // y = 16 is below the top of the stem at y = 8, so the bloom covers the place where the stem
    // ends.
    c.Shape(Leaf(0, 16, -26, -34, 14), Fill(Darken(bloom, 0.08)));
    c.Shape(Leaf(0, 16, 26, -34, 14), Fill(Darken(bloom, 0.08)));
    c.Shape(Leaf(0, 18, 0, -44, 18), Fill(bloom));
    c.Shine(Ellipse(-6, -12, 3.5, 10, 5), 0.45);
}

void Mushroom(Canvas& c, LevelRandom& rng) {
    Rgb capColour = PickColour(rng, {Hex(0xe0483e), Hex(0xc9804a), Hex(0xb574d6), Hex(0xf08a3a)});
    // The stalk comes first. The cap's lower edge hangs down to about y = 13 in the middle and
    // hides the stalk's top at y = 0.
    c.Shape(SmoothClosed({{-12, 0}, {12, 0}, {17, 36}, {0, 45}, {-17, 36}}), Fill(kCream));
    PathFn cap = [](cairo_t* cr) {
        cairo_move_to(cr, -47, 6);
        cairo_curve_to(cr, -48, -44, 48, -44, 47, 6);
        cairo_curve_to(cr, 30, 15, -30, 15, -47, 6);
        cairo_close_path(cr);
    };
    c.Shape(cap, Fill(capColour));
    c.Save();
    // Spots near the rim, such as the one at (-34, 0), are cut along the cap's edge instead of
    // sticking out. The highlight comes after the restore and is drawn without the clip.
    c.ClipTo(cap);
    FillStyle spot = Fill(kWhite, Gradient::Flat);
    spot.hatch = 0.2;
    c.Shape(Ellipse(-20, -14, 8, 6), spot);
    c.Shape(Ellipse(6, -24, 9, 6), spot);
    c.Shape(Ellipse(26, -6, 7, 5), spot);
    c.Shape(Ellipse(-34, 0, 5, 4), spot);
    c.Shape(Ellipse(-2, -4, 5, 4), spot);
    c.Restore();
    c.Shine(Ellipse(-22, -26, 9, 4, -25), 0.35);
}

void LeafItem(Canvas& c, LevelRandom& rng) {
    Rgb colour = PickColour(rng, {kLeafGreen, Hex(0xf0a03a), Hex(0xe0603a), Hex(0xe9c040)});
    c.Line(Line(-32, 36, -45, 48), 3.5, Darken(colour, 0.3));
    c.Shape(Leaf(-33, 36, 36, -44, 25), Fill(colour, Gradient::Diagonal));
    c.Detail(SmoothOpen({{-31, 33}, {0, -2}, {31, -38}}), colour, 1.8);
    for (int i = 1; i <= 4; ++i) {
        // The side veins start on the straight line between the ends of the midrib, (-31, 33) and
        // (31, -38), at 1/5 to 4/5 of its length. For t = 0.2 that is (-18.6, 18.8). The terms
        // with t shorten the veins towards the tip.
        double t = i / 5.0;
        double x = -31 + 62 * t;
        double y = 33 - 71 * t;
        c.Detail(Line(x, y, x - 12 + 6 * t, y - 18 + 4 * t), colour, 1.3, 0.8);
        c.Detail(Line(x, y, x + 17 - 4 * t, y + 8 - 2 * t), colour, 1.3, 0.8);
    }
}

// [Creatures]

void Fish(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kOrange, kSky, kYellow, kPink, kTeal, kCoral});
    // Decided right after the colour, before the first shape, so the sketch and the coloured
    // picture agree on the stripes.
    bool stripes = rng.Chance(0.5);
    PathFn bodyPath =
        SmoothClosed({{-46, 0}, {-30, -23}, {0, -29}, {25, -16}, {33, 0}, {25, 16}, {0, 27}, {-30, 21}});
    // The back fin and the tail are drawn before the body, which hides their roots; the tail
    // starts at x = 26 and the body ends at 33. The small side fin comes later because it lies on
    // the body.
    c.Shape(Leaf(-6, -24, 12, -43, 9), Fill(Darken(body, 0.12), Gradient::Diagonal));
    c.Shape(SmoothClosed({{26, 0}, {48, -24}, {43, 0}, {48, 24}}),
            Fill(Darken(body, 0.1), Gradient::Diagonal));
    c.Shape(bodyPath, Fill(body));
    if (stripes) {
        c.Save();
        c.ClipTo(bodyPath);
        FillStyle band = Fill(kWhite, Gradient::Flat);
        band.hatch = 0.2;
        // The stripes are taller than the body, and the clip to the body's path ends them at its
        // outline.
        c.Shape(Ellipse(-12, 0, 6, 32, 8), band);
        c.Shape(Ellipse(12, 0, 5, 30, 8), band);
        c.Restore();
    } else {
        c.Detail(SmoothOpen({{-14, -18}, {-8, 0}, {-14, 18}}), body, 1.6);
    }
    c.Shape(Leaf(-2, 8, 14, 18, 5), Fill(Darken(body, 0.1), Gradient::Flat));
    FillStyle white = Flat(kWhite);
    // The white of the eye carries no hatching, so the pupil stands out in the sketch as well. The
    // pupil is one unit further left, towards the mouth.
    white.hatch = 0;
    c.Shape(Circle(-28, -6, 7.5), white);
    Eye(c, -29, -6, 4);
    c.Detail(SmoothOpen({{-43, 6}, {-39, 9}, {-35, 7}}), body, 1.6);
}

void Butterfly(Canvas& c, LevelRandom& rng) {
    Rgb wing = PickColour(rng, {kSky, kOrange, kPink, kPurple, kLemon, kTeal});
    Rgb spot = Lighten(wing, 0.6);
    // One set of numbers serves both sides: the factor mirrors the x positions and also the tilt
    // of the wings. The lower wing comes first so that the upper one overlaps it.
    for (double side : {-1.0, 1.0}) {
        c.Shape(Ellipse(side * 18, 16, 15, 12, side * 25), Fill(Darken(wing, 0.08)));
        c.Shape(Ellipse(side * 23, -13, 23, 18, side * -25), Fill(wing));
        FillStyle s = Flat(spot);
        s.hatch = 0.2;
        c.Shape(Circle(side * 28, -16, 7), s);
        c.Shape(Circle(side * 19, 18, 4.5), s);
    }
    c.Line(SmoothOpen({{-2, -22}, {-8, -34}, {-14, -42}}), 2.2, kCharcoal);
    c.Line(SmoothOpen({{2, -22}, {8, -34}, {14, -42}}), 2.2, kCharcoal);
    c.Shape(Circle(-14, -43, 3), Flat(kCharcoal));
    c.Shape(Circle(14, -43, 3), Flat(kCharcoal));
    // Drawn last to cover the inner edges of the wings and the lower ends of the feelers.
    c.Shape(Ellipse(0, 2, 5, 26), Fill(Hex(0x5a4a5a), Gradient::Vertical));
}

void Snail(Canvas& c, LevelRandom& rng) {
    Rgb shell = PickColour(rng, {kCoral, kOrange, kLilac, kTeal, Hex(0xe7b35a)});
    Rgb skin = Hex(0xe6d49a);
    // The eye stalks go first: the small circles cover their tips and the body covers their feet.
    c.Line(Line(34, -2, 30, -26), 2.5, Darken(skin, 0.3));
    c.Line(Line(42, -2, 46, -24), 2.5, Darken(skin, 0.3));
    c.Shape(Circle(30, -27, 3.5), Fill(skin, Gradient::Flat));
    c.Shape(Circle(46, -25, 3.5), Fill(skin, Gradient::Flat));
    c.Shape(SmoothClosed({{-47, 36}, {-40, 24}, {8, 24}, {28, 16}, {36, -6}, {47, -4}, {46, 18}, {36, 36}}),
            Fill(skin));
    c.Shape(Circle(-6, 2, 30), Fill(shell));
    std::vector<Point> spiral;
    for (int i = 0; i <= 40; ++i) {
        double t = i / 40.0;
        // The angle grows to 4.2 pi, a little over two turns, while the radius grows from 3 to 25.
        // That leaves a margin inside the shell's radius of 30. The 41 points are close enough for
        // a smooth curve.
        double a = t * 4.2 * std::numbers::pi;
        double r = 3 + 22 * t;
        spiral.emplace_back(-6 + std::cos(a) * r, 2 + std::sin(a) * r);
    }
    c.Detail(SmoothOpen(spiral), shell, 2.0);
    Eye(c, 38, 8, 2.5);
    c.Detail(SmoothOpen({{40, 16}, {43, 19}, {46, 16}}), skin, 1.5);
    c.Shine(Ellipse(-18, -14, 7, 4, -30), 0.4);
}

void Bird(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kSky, kRed, kYellow, kTeal, kCoral, kLilac});
    // Legs and tail precede the body, which overlaps their upper ends; the legs start at y = 32
    // and the body reaches down to 36.
    c.Line(Line(-4, 32, -7, 45), 2.6, kOrange);
    c.Line(Line(8, 32, 11, 45), 2.6, kOrange);
    c.Shape(SmoothClosed({{-30, 4}, {-50, -8}, {-46, 16}}), Fill(Darken(body, 0.12), Gradient::Diagonal));
    PathFn bodyPath = Ellipse(0, 4, 36, 32);
    c.Shape(bodyPath, Fill(body));
    c.Save();
    c.ClipTo(bodyPath);
    FillStyle belly = Fill(kCream);
    belly.hatch = 0.3;
    // The belly ellipse reaches x = 38 and y = 42, beyond the body's 36 in both directions, so
    // without the clip it would stick out at the lower right.
    c.Shape(Ellipse(12, 22, 26, 20), belly);
    c.Restore();
    c.Shape(Ellipse(-8, 8, 17, 11, -20), Fill(Darken(body, 0.1)));
    c.Shape(Polygon({{31, -4}, {47, 2}, {31, 9}}), Fill(kOrange, Gradient::Flat));
    Eye(c, 18, -8, 5);
    Blush(c, 22, 4, 6);
    c.Shine(Ellipse(-12, -16, 8, 4, -25), 0.4);
}

void Starfish(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0xf59a6a), kCoral, Hex(0xf7b84a), kPink});
    double tilt = rng.Range(-12, 12);
    c.Shape(Star(0, 3, 49, 21, 5, tilt, 0.45), Fill(body));
    for (int arm = 0; arm < 5; ++arm) {
        // Uses the same tilt as the star outline, so the dots stay on the arms whichever way the
        // star is turned. The arms are 72 degrees apart, starting at the top, and the dots sit
        // 10.5, 21 and 31.5 units from the centre.
        double a = (tilt - 90 + arm * 72) * std::numbers::pi / 180.0;
        for (int k = 1; k <= 3; ++k) {
            Dot(c, std::cos(a) * (k * 10.5), 3 + std::sin(a) * (k * 10.5), 2.0, Lighten(body, 0.5));
        }
    }
    c.Shine(Ellipse(-8, -8, 5, 3, -30), 0.45);
}

void Shell(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0xf6b48a), Hex(0xf2a0b4), Hex(0xf6dcb0), kLilac});
    std::vector<Point> outline;
    const int ribs = 7;
    double cx = 0;
    double cy = 38;
    outline.emplace_back(cx - 12, cy);
    for (int i = 0; i <= ribs * 2; ++i) {
        // The fan spreads from -165 to -15 degrees in 14 steps. Odd steps use the larger radius
        // and form the seven bumps of the rim. At the top, i = 7, the point is (0, 38 - 78 *
        // 1.02), about y = -41.6.
        double a = (-165 + i * (150.0 / (ribs * 2))) * std::numbers::pi / 180.0;
        double r = (i % 2 == 0) ? 72 : 78;
        outline.emplace_back(cx + std::cos(a) * r * 0.66, cy + std::sin(a) * r * 1.02);
    }
    outline.emplace_back(cx + 12, cy);
    c.Shape(Polygon({{-16, 32}, {-6, 46}, {6, 46}, {16, 32}}), Fill(Darken(body, 0.08), Gradient::Flat));
    c.Shape(SmoothClosed(outline), Fill(body));
    // Only odd steps get a rib, so each one runs towards the middle of a bump. The factors 46 and
    // 72 are smaller than the rim's, about 51 and 80, and end the rib short of the edge.
    for (int i = 1; i < ribs * 2; i += 2) {
        double a = (-165 + i * (150.0 / (ribs * 2))) * std::numbers::pi / 180.0;
        c.Detail(Line(cx, cy - 2, cx + std::cos(a) * 46, cy + std::sin(a) * 72), body, 1.6);
    }
    c.Shine(Ellipse(-14, -10, 5, 12, 20), 0.4);
}

// [Household]

void Cup(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kTeal, kCoral, kBlue, kYellow, kPink, kMint});
    Rgb deco = PickColour(rng, {kWhite, kRed, kYellow});
    FillStyle handle = Fill(body, Gradient::Diagonal);
    // The ring path holds an outer and an inner contour; the even-odd rule leaves the inside
    // empty, so the background shows through the handle.
    handle.evenOdd = true;
    c.Shape(Ellipse(-2, 40, 46, 8), Fill(kWhite, Gradient::Vertical));
    // The handle begins at x = 11, and the cup drawn over it reaches to 25. That hides the inner
    // part and makes the handle look attached.
    c.Shape(Ring(28, 4, 17, 16, 6.5), handle);
    c.Shape(RoundRect(-33, -26, 58, 64, 12), Fill(body, Gradient::Diagonal));
    // The drink is an ellipse centred on the cup's upper edge, at half its width, and it turns the
    // flat top into an opening seen from slightly above.
    c.Shape(Ellipse(-4, -26, 29, 6.5), Fill(Hex(0x7a4a32), Gradient::Flat));
    c.Shape(Heart(-4, 7, 10), Fill(deco, Gradient::Flat));
    c.Shine(RoundRect(-27, -16, 6, 36, 3), 0.35);
    // Steam is left out of the sketch.
    if (!c.IsSketch()) {
        c.Line(SmoothOpen({{-14, -36}, {-8, -42}, {-14, -48}}), 2.4, kWhite, 0.7);
        c.Line(SmoothOpen({{2, -36}, {8, -43}, {2, -49}}), 2.4, kWhite, 0.7);
    }
}

void Teapot(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0x6f9be0), kPink, kMint, kCream, kLilac});
    FillStyle handle = Fill(body, Gradient::Diagonal);
    handle.evenOdd = true;
    // Spout, handle and foot go first so that the belly covers where they join it. The lid, the
    // knob and the heart follow, since they lie in front.
    c.Tube(SmoothOpen({{20, 10}, {36, 0}, {47, -20}}), 9, Fill(body, Gradient::Diagonal));
    c.Shape(Ring(-32, 4, 15, 17, 6), handle);
    c.Shape(RoundRect(-20, 30, 40, 9, 4), Fill(Darken(body, 0.1), Gradient::Flat));
    c.Shape(Ellipse(0, 8, 37, 30), Fill(body));
    c.Detail(SmoothOpen({{-34, 10}, {0, 18}, {34, 10}}), body, 1.8);
    c.Shape(Ellipse(0, -20, 21, 7), Fill(Darken(body, 0.06), Gradient::Vertical));
    c.Shape(Circle(0, -30, 6), Fill(kGold));
    c.Shape(Heart(-2, 2, 8), Fill(kWhite, Gradient::Flat));
    c.Shine(Ellipse(-18, -2, 5, 10, 25), 0.45);
}

void Books(Canvas& c, LevelRandom& rng) {
    std::vector<Rgb> covers{kRed, kBlue, kGreen, kPurple, kOrange, kTeal, kCoral};
    int count = rng.Int(2, 4);
    double y = 44;
    for (int i = 0; i < count; ++i) {
        Rgb cover = rng.Pick(covers);
        double w = 88 - i * 10 - rng.Range(0, 6);
        // Three books are thinner to keep the pile in the frame: 3 * 22 = 66 units, against 2 * 27
        // = 54 for two.
        double h = count == 3 ? 22 : 27;
        // Each book is centred around a random shift of up to 5 units, and its width shrinks by 10
        // per level, so the pile looks uneven but still gets narrower upwards.
        double x = rng.Range(-5, 5) - w / 2;
        c.Shape(RoundRect(x, y - h, w, h, 4), Fill(cover, Gradient::Vertical));
        FillStyle pages = Fill(kCream, Gradient::Flat);
        pages.hatch = 0.3;
        c.Shape(RoundRect(x + w - 12, y - h + 4, 9, h - 8, 2), pages);
        c.Detail(Line(x + w - 10, y - h / 2, x + w - 4, y - h / 2), kCream, 1.0, 0.7);
        c.Detail(Line(x + 10, y - h + 2, x + 10, y - 2), cover, 1.6);
        c.Detail(Line(x + 15, y - h + 2, x + 15, y - 2), cover, 1.6);
        c.Shine(RoundRect(x + 20, y - h + 3, w - 40, 3, 1.5), 0.3);
        // y is the lower edge of the next book. Moving it up by h puts that book directly on this
        // one.
        y -= h;
    }
}

void Lamp(Canvas& c, LevelRandom& rng) {
    Rgb shade = PickColour(rng, {kCream, kLemon, kMint, kPink, Hex(0xf6c58a)});
    // The glow is drawn before everything else and therefore lies behind the lamp.
    c.Glow(0, -4, 46, Hex(0xfff2b0), 0.6);
    c.Shape(RoundRect(-26, 32, 52, 11, 5), Fill(Hex(0xd4a94a), Gradient::Vertical));
    c.Shape(RoundRect(-4, -8, 8, 42, 3), Fill(Hex(0xd4a94a), Gradient::Diagonal));
    c.Shape(Ellipse(0, 30, 16, 5), Fill(Hex(0xc99a40), Gradient::Flat));
    PathFn shadePath = SmoothClosed({{-33, -6}, {-20, -44}, {20, -44}, {33, -6}});
    // Covers the top of the pole, which ends at y = -8, just above the shade's lower edge at -6.
    c.Shape(Polygon({{-34, -6}, {-20, -45}, {20, -45}, {34, -6}}), Fill(shade, Gradient::Diagonal));
    c.Detail(Line(-30, -14, 30, -14), shade, 1.6);
    c.Detail(Line(-22, -38, 22, -38), shade, 1.6);
    c.Shine(Polygon({{-22, -38}, {-17, -38}, {-24, -12}, {-29, -12}}), 0.35);
    (void)shadePath;
}

void Clock(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kRed, kTeal, kBlue, kPink, kYellow});
    // Feet, bells and the hammer are drawn before the case, which covers their inner ends.
    c.Line(Line(-22, 32, -31, 46), 5, Darken(body, 0.2));
    c.Line(Line(22, 32, 31, 46), 5, Darken(body, 0.2));
    c.Shape(Circle(-25, -33, 12), Fill(kGold));
    c.Shape(Circle(25, -33, 12), Fill(kGold));
    c.Line(Line(0, -36, 0, -46), 4, Darken(kGold, 0.2));
    c.Shape(Circle(0, 4, 39), Fill(body));
    FillStyle face = Fill(kWhite, Gradient::Radial);
    face.hatch = 0.25;
    c.Shape(Circle(0, 4, 30), face);
    for (int i = 0; i < 12; ++i) {
        double a = i * std::numbers::pi / 6;
        // The marks at 12, 3, 6 and 9 begin further in and are drawn thicker. Long and short marks
        // end at the same radius of 27.
        double r0 = (i % 3 == 0) ? 21 : 24;
        c.Detail(Line(std::cos(a) * r0, 4 + std::sin(a) * r0, std::cos(a) * 27, 4 + std::sin(a) * 27),
                 kCharcoal, i % 3 == 0 ? 2.0 : 1.2);
    }
    // The two hands are turned independently, up to almost a full turn in radians, so they need
    // not show a real time. With sine for x and minus cosine for y, angle 0 points up, and a
    // quarter turn puts the hour hand's tip at (13, 4).
    double hour = rng.Range(0, 6.28);
    double minute = rng.Range(0, 6.28);
    c.Line(Line(0, 4, std::sin(hour) * 13, 4 - std::cos(hour) * 13), 3.5, kCharcoal);
    c.Line(Line(0, 4, std::sin(minute) * 20, 4 - std::cos(minute) * 20), 2.5, kCharcoal);
    c.Shape(Circle(0, 4, 3), Flat(kRed));
    c.Shine(Ellipse(-22, -14, 5, 9, 35), 0.45);
}

void Candle(Canvas& c, LevelRandom& rng) {
    Rgb wax = PickColour(rng, {kCream, kPink, Hex(0xbfe0f5), kLemon});
    c.Glow(0, -28, 30, Hex(0xffe08a), 0.7);
    c.Shape(Ellipse(0, 40, 36, 8), Fill(kGold, Gradient::Vertical));
    c.Shape(RoundRect(-15, -10, 30, 50, 4), Fill(wax, Gradient::Diagonal));
    // The melted edge repeats the candle's top corners and hangs down in uneven drips. It is
    // lighter than the wax so that it can be told apart.
    c.Shape(
        SmoothClosed(
            {{-15, -10}, {15, -10}, {15, 0}, {9, 2}, {7, 12}, {3, 4}, {-5, 6}, {-9, 16}, {-12, 2}, {-15, 0}}),
        Fill(Lighten(wax, 0.3), Gradient::Flat));
    c.Line(Line(0, -10, 0, -17), 2, kCharcoal);
    FillStyle flame = Fill(kOrange, Gradient::Vertical);
    // The second gradient colour makes the flame run from orange to yellow.
    flame.colourTo = kYellow;
    flame.hatch = 0.2;
    // The flame's lower end at y = -15 overlaps the wick, which reaches up to -17, so no gap shows
    // between them.
    c.Shape(SmoothClosed({{0, -47}, {8, -30}, {6, -19}, {0, -15}, {-6, -19}, {-8, -30}}), flame);
    FillStyle inner = Flat(Hex(0xfff6c0));
    inner.outline = false;
    if (!c.IsSketch()) {
        c.Shape(Ellipse(0, -23, 3, 6), inner);
    }
    c.Shine(RoundRect(-10, -4, 4, 36, 2), 0.35);
}

void Key(Canvas& c, LevelRandom& rng) {
    Rgb metal = PickColour(rng, {kGold, kSilver, Hex(0xe6a95a)});
    c.Save();
    // The key is laid out along the x axis, which keeps the numbers simple, and turned as a whole.
    // The restore at the end undoes the rotation for the caller.
    c.Rotate(-28);
    c.Shape(RoundRect(-10, -5, 58, 10, 4), Fill(metal, Gradient::Vertical));
    // The teeth start at y = 3, inside the shaft that ends at 5, so they join it without a gap.
    c.Shape(RoundRect(30, 3, 7, 14, 2), Fill(metal, Gradient::Flat));
    c.Shape(RoundRect(40, 3, 7, 10, 2), Fill(metal, Gradient::Flat));
    FillStyle bow = Fill(metal);
    bow.evenOdd = true;
    // Drawn after the shaft to cover its left end: the shaft starts at x = -10, and the ring
    // extends to -7.
    c.Shape(Ring(-28, 0, 21, 21, 9), bow);
    c.Shine(Ellipse(-36, -8, 5, 3, -40), 0.6);
    c.Restore();
}

void Bell(Canvas& c, LevelRandom& rng) {
    Rgb metal = PickColour(rng, {kGold, kSilver, Hex(0xf0a85a)});
    FillStyle loop = Fill(metal, Gradient::Flat);
    loop.evenOdd = true;
    c.Shape(Ring(0, -40, 8, 8, 3.5), loop);
    // The clapper is drawn before the body and the rim. The rim ends at y = 31, so the lower part
    // of the circle, down to 42, shows beneath it.
    c.Shape(Circle(0, 34, 8), Fill(Darken(metal, 0.15)));
    PathFn body = [](cairo_t* cr) {
        cairo_move_to(cr, -9, -33);
        cairo_curve_to(cr, -32, -30, -28, 8, -42, 24);
        cairo_line_to(cr, 42, 24);
        cairo_curve_to(cr, 28, 8, 32, -30, 9, -33);
        cairo_close_path(cr);
    };
    c.Shape(body, Fill(metal));
    c.Shape(RoundRect(-45, 20, 90, 11, 5), Fill(Darken(metal, 0.08), Gradient::Vertical));
    c.Shine(Ellipse(-14, -8, 4, 14, 12), 0.5);
}

void Gift(Canvas& c, LevelRandom& rng) {
    Rgb box = PickColour(rng, {kRed, kBlue, kPurple, kTeal, kPink, kYellow});
    Rgb ribbon = PickColour(rng, {kGold, kWhite, kYellow, kPink});
    // The loops of the bow come first, and the lid covers their lower ends.
    c.Shape(Ellipse(-15, -31, 15, 9, -25), Fill(ribbon));
    c.Shape(Ellipse(15, -31, 15, 9, 25), Fill(ribbon));
    c.Shape(RoundRect(-36, -8, 72, 52, 4), Fill(box, Gradient::Diagonal));
    // The lid is 5 units wider than the box on both sides and ends at y = -5, overlapping the box
    // that starts at -8.
    c.Shape(RoundRect(-41, -22, 82, 17, 4), Fill(Lighten(box, 0.1), Gradient::Vertical));
    FillStyle band = Fill(ribbon, Gradient::Vertical);
    band.hatch = 0.4;
    // One band crosses both lid and box, from y = -22 to 44, the bottom of the box. It must follow
    // them, as they would cover it otherwise.
    c.Shape(RoundRect(-7, -22, 14, 66, 2), band);
    c.Shape(Circle(0, -26, 6.5), Fill(ribbon));
    c.Shine(RoundRect(-30, -2, 5, 36, 2.5), 0.3);
}

void Umbrella(Canvas& c, LevelRandom& rng) {
    Rgb canopy = PickColour(rng, {kRed, kYellow, kTeal, kPurple, kPink, kBlue});
    c.Line(Line(0, -40, 0, 32), 3, kCharcoal);
    c.Tube(SmoothOpen({{0, 30}, {0, 40}, {7, 46}, {14, 40}}), 5, Fill(kBrown, Gradient::Flat));
    PathFn top = [](cairo_t* cr) {
        cairo_move_to(cr, -48, 4);
        cairo_curve_to(cr, -48, -50, 48, -50, 48, 4);
        // Closes the lower edge with four scallops from right to left, each 24 units wide. The
        // first goes from x = 48 to 24, the last from -24 to -48. Control points at y = -6 lift
        // the middle of each above its ends at 4.
        for (int k = 0; k < 4; ++k) {
            double xa = 48 - k * 24.0;
            double xb = xa - 24;
            cairo_curve_to(cr, xa - 6, -6, xb + 6, -6, xb, 4);
        }
        cairo_close_path(cr);
    };
    c.Shape(top, Fill(canopy));
    for (int k = 1; k < 4; ++k) {
        // The ribs end at x = 24, 0 and -24, the points where two scallops meet. If the scallop
        // width changes, this has to change with it.
        double x = 48 - k * 24.0;
        c.Detail(SmoothOpen({{0, -38}, {x * 0.6, -20}, {x, 4}}), canopy, 1.7);
    }
    c.Shape(Circle(0, -42, 3.5), Fill(kCharcoal, Gradient::Flat));
    c.Shine(Ellipse(-24, -20, 10, 4, -40), 0.35);
}

void Lantern(Canvas& c, LevelRandom& rng) {
    Rgb metal = PickColour(rng, {Hex(0x4a5a6a), Hex(0x7a5a3a), Hex(0x3f6a5a)});
    c.Glow(0, 4, 50, Hex(0xffe08a), 0.7);
    FillStyle ring = Fill(metal, Gradient::Flat);
    ring.evenOdd = true;
    c.Shape(Ring(0, -40, 11, 9, 3), ring);
    FillStyle glass = Fill(Hex(0xfde38a), Gradient::Radial);
    glass.hatch = 0.15;
    c.Shape(RoundRect(-19, -24, 38, 52, 4), glass);
    FillStyle flame = Fill(kOrange, Gradient::Vertical);
    flame.colourTo = kYellow;
    flame.hatch = 0.2;
    c.Shape(SmoothClosed({{0, -10}, {6, 4}, {0, 12}, {-6, 4}}), flame);
    // The middle bar comes after the flame, so the flame appears to burn behind it, inside the
    // glass.
    c.Shape(RoundRect(-2.5, -24, 5, 52, 1.5), Fill(metal, Gradient::Flat));
    // Cap and base overlap the ends of the glass by one or two units and hide its edges; the cap
    // also covers the bottom of the ring.
    c.Shape(Polygon({{-24, -22}, {24, -22}, {13, -35}, {-13, -35}}), Fill(metal, Gradient::Diagonal));
    c.Shape(RoundRect(-25, 27, 50, 11, 3), Fill(metal, Gradient::Vertical));
    c.Shine(RoundRect(-15, -18, 4, 38, 2), 0.4);
}

// [Wearables and toys]

void Hat(Canvas& c, LevelRandom& rng) {
    // The style is chosen first, and the colours are picked inside the branch, so the styles may
    // use different numbers of picks. Every value other than 0 and 1 gives the straw hat.
    int style = rng.Int(0, 3);
    if (style == 0) {
        Rgb felt = PickColour(rng, {Hex(0x4a4a6a), Hex(0x6a4a7a), Hex(0x3f5a7a)});
        Rgb band = PickColour(rng, {kRed, kGold, kPink});
        c.Shape(Ellipse(0, 30, 48, 11), Fill(Darken(felt, 0.1), Gradient::Vertical));
        // The tall crown ends at y = 30, the middle line of the brim drawn before it, so the front
        // half of the brim stays visible.
        c.Shape(RoundRect(-28, -44, 56, 74, 7), Fill(felt, Gradient::Diagonal));
        c.Shape(Ellipse(0, -44, 28, 6), Fill(Lighten(felt, 0.1), Gradient::Flat));
        c.Shape(RoundRect(-28, 10, 56, 11, 2), Fill(band, Gradient::Vertical));
        c.Shine(RoundRect(-22, -34, 5, 40, 2.5), 0.25);
    } else if (style == 1) {
        Rgb felt = PickColour(rng, {kPurple, Hex(0x5a5a9a), Hex(0x3f7a6a)});
        c.Shape(Ellipse(0, 34, 49, 11), Fill(Darken(felt, 0.1), Gradient::Vertical));
        // The upper points lean to the right and bend the tip over. The base at y = 33 rests on
        // the brim's centre at 34.
        c.Shape(SmoothClosed({{-30, 33}, {-16, -6}, {0, -34}, {22, -48}, {16, -30}, {18, -4}, {30, 33}}),
                Fill(felt, Gradient::Diagonal));
        c.Shape(SmoothClosed({{-26, 22}, {26, 22}, {28, 30}, {-28, 30}}), Fill(kGold, Gradient::Flat));
        FillStyle star = Fill(kYellow);
        c.Shape(Star(-2, 4, 8, 3.5, 5, 0, 0.3), star);
    } else {
        Rgb straw = Hex(0xead08a);
        Rgb ribbon = PickColour(rng, {kRed, kSky, kPink, kGreen});
        c.Shape(Ellipse(0, 16, 50, 19), Fill(straw, Gradient::Vertical));
        PathFn crown = [](cairo_t* cr) {
            cairo_move_to(cr, -27, 14);
            cairo_curve_to(cr, -30, -34, 30, -34, 27, 14);
            cairo_curve_to(cr, 12, 20, -12, 20, -27, 14);
            cairo_close_path(cr);
        };
        c.Shape(crown, Fill(straw));
        // The ribbon's upper and lower edges sag in the middle to follow the round crown. The two
        // circles after it make a small flower on top of the ribbon.
        c.Shape(SmoothClosed({{-28, 2}, {0, 6}, {28, 2}, {27, 12}, {0, 17}, {-27, 12}}),
                Fill(ribbon, Gradient::Flat));
        c.Shape(Circle(18, 6, 7), Fill(kWhite));
        c.Shape(Circle(18, 6, 3), Fill(kYellow, Gradient::Flat));
        c.Detail(SmoothOpen({{-40, 18}, {0, 28}, {40, 18}}), straw, 1.2, 0.7);
    }
}

void Balloon(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kRed, kBlue, kYellow, kPink, kPurple, kTeal, kOrange});
    // String, knot and balloon are drawn from back to front: the knot hides the string's start at
    // y = 30, and the balloon's bottom at 27 hides the knot's tip at 24.
    c.Line(SmoothOpen({{0, 30}, {-6, 38}, {4, 44}, {-2, 50}}), 1.8, kCharcoal, 0.8);
    c.Shape(Polygon({{0, 24}, {-6, 32}, {6, 32}}), Fill(Darken(body, 0.1), Gradient::Flat));
    c.Shape(
        SmoothClosed({{0, 27}, {-26, 8}, {-34, -18}, {-22, -42}, {0, -49}, {22, -42}, {34, -18}, {26, 8}}),
        Fill(body));
    c.Shine(Ellipse(-15, -24, 5, 11, 25), 0.55);
}

void Crown(Canvas& c, LevelRandom& rng) {
    Rgb metal = PickColour(rng, {kGold, Hex(0xf5d66a), kSilver});
    // The balls sit at the three points of the crown and are drawn before it, so the points
    // overlap them. Moving a point of the polygon means moving its ball too.
    c.Shape(Circle(-45, -21, 5), Fill(metal));
    c.Shape(Circle(0, -34, 6), Fill(metal));
    c.Shape(Circle(45, -21, 5), Fill(metal));
    c.Shape(Polygon({{-40, 30}, {-45, -18}, {-22, 2}, {0, -30}, {22, 2}, {45, -18}, {40, 30}}), Fill(metal));
    c.Shape(RoundRect(-41, 16, 82, 15, 3), Fill(Darken(metal, 0.08), Gradient::Vertical));
    c.Shape(Circle(-22, 23, 5), Fill(kRed));
    c.Shape(Ellipse(0, 23, 6, 6.5), Fill(kBlue));
    c.Shape(Circle(22, 23, 5), Fill(kGreen));
    c.Shine(Polygon({{-34, 8}, {-30, 8}, {-33, -10}}), 0.5);
}

void Feather(Canvas& c, LevelRandom& rng) {
    Rgb vane = PickColour(rng, {kTeal, kPurple, kPink, kSky, kCoral});
    FillStyle f = Fill(vane, Gradient::Diagonal);
    // The vane's colour shifts halfway towards lemon along the gradient, whichever base colour was
    // picked.
    f.colourTo = Mix(vane, kLemon, 0.5);
    c.Shape(SmoothClosed({{-30, 42}, {-37, 10}, {-22, -26}, {10, -46}, {22, -42}, {12, -8}, {-6, 22}}), f);
    c.Line(SmoothOpen({{-40, 50}, {-26, 18}, {-6, -16}, {16, -42}}), 2.6, Lighten(vane, 0.5));
    for (int i = 1; i <= 5; ++i) {
        // The barbs start at 1/6 to 5/6 of the way along a straight line near the quill, so none
        // sits at the very end. For i = 3 the start is (-11, 0).
        double t = i / 6.0;
        double x = -36 + 50 * t;
        double y = 40 - 80 * t;
        c.Detail(Line(x, y, x - 14, y - 4), vane, 1.3, 0.8);
        c.Detail(Line(x, y, x + 10, y + 8), vane, 1.3, 0.8);
    }
}

void HeartItem(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kRed, kPink, kRose, kCoral});
    c.Shape(Heart(0, 2, 47), Fill(body));
    c.Shine(Ellipse(-24, -18, 7, 11, 35), 0.5);
}

// [Sky and magic]

void StarItem(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {kYellow, Hex(0xfbc14d), Hex(0xf9e07a)});
    c.Shape(Star(0, 3, 50, 23, 5, rng.Range(-8, 8), 0.35), Fill(body));
    // The face is optional and drawn upright, as the star's tilt of at most 8 degrees does not
    // affect it. The mouth uses Detail and the cheeks use Blush, so the sketch shows eyes and
    // mouth without cheeks.
    if (rng.Chance(0.6)) {
        Eye(c, -8, 2, 3.2);
        Eye(c, 8, 2, 3.2);
        c.Detail(SmoothOpen({{-5, 10}, {0, 13}, {5, 10}}), body, 1.8);
        Blush(c, -15, 9, 5);
        Blush(c, 15, 9, 5);
    }
    c.Shine(Ellipse(-8, -20, 3, 8, 20), 0.5);
}

void Moon(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0xfbe38a), Hex(0xf8d36a), Hex(0xf2efe0)});
    // Crescent = disc A without disc B, built from the two arcs between their intersection points.
    double R = 45;
    double bx = 20;
    double by = -12;
    double r = 38;
    double d = std::hypot(bx, by);
    // Distance from the centre of A, along the line to the centre of B, to the chord through both
    // intersections. Here d is about 23.3, a about 24.1, and half the chord, h, about 38.
    double a = (R * R - r * r + d * d) / (2 * d);
    // The lower limit of 0 keeps the square root defined if changed radii no longer cross.
    double h = std::sqrt(std::max(0.0, R * R - a * a));
    double ux = bx / d;
    double uy = by / d;
    double px = ux * a;
    double py = uy * a;
    // From the chord's middle, h is added at a right angle to the centre line, once in each
    // direction. The points are about (40.2, 20.2) and (1.1, -45).
    Point i1{px - uy * h, py + ux * h};
    Point i2{px + uy * h, py - ux * h};
    double a1 = std::atan2(i1.second, i1.first);
    double a2 = std::atan2(i2.second, i2.first);
    // The same two points are measured again from the centre of B, because the inner arc is drawn
    // around that centre.
    double b1 = std::atan2(i1.second - by, i1.first - bx);
    double b2 = std::atan2(i2.second - by, i2.first - bx);
    PathFn crescent = [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // Outer arc goes the long way round, away from disc B; inner arc comes back through B's side.
        cairo_arc(cr, 0, 0, R, a1, a2 < a1 ? a2 + 2 * std::numbers::pi : a2);
        // The end angle has to lie below the start, so a full turn is subtracted when needed: from
        // about -120 degrees the arc runs down to 58 - 360 = -302. This sweeps the side of B that
        // faces into A.
        cairo_arc_negative(cr, bx, by, r, b2, b1 > b2 ? b1 - 2 * std::numbers::pi : b1);
        cairo_close_path(cr);
    };
    c.Shape(crescent, Fill(body));
    c.Detail(SmoothOpen({{-28, -2}, {-23, 3}, {-18, -2}}), body, 2.0);
    Blush(c, -26, 12, 6);
    c.Shine(Ellipse(-30, -18, 3, 9, 30), 0.45);
}

void Planet(Canvas& c, LevelRandom& rng) {
    Rgb body = PickColour(rng, {Hex(0xf4a96a), Hex(0x8fb8ef), Hex(0xc99ae8), Hex(0x8fd9b0)});
    Rgb ringColour = PickColour(rng, {Hex(0xf7dca0), Hex(0xf7b8d0), Hex(0xbfe6f5)});
    FillStyle ring = Fill(ringColour, Gradient::Diagonal);
    ring.evenOdd = true;
    const double tilt = -18;
    c.Save();
    c.Rotate(tilt);
    // Clips to the upper half in rotated coordinates, so the first pass draws the far side of the
    // ring. The disc then covers its middle, and a second pass below adds the near half in front.
    // Both passes need the same rotation and ring measures, or the halves would not meet.
    c.ClipTo(RoundRect(-60, -60, 120, 60, 0));
    c.Shape(Ring(0, 0, 50, 15, 8), ring);
    c.Restore();
    PathFn disc = Circle(0, 0, 31);
    c.Shape(disc, Fill(body));
    c.Save();
    c.ClipTo(disc);
    FillStyle band = Fill(Darken(body, 0.12), Gradient::Flat);
    band.outline = false;
    band.hatch = 0.6;
    // The bands are wider than the disc, 40 against 31, and the clip ends them at its edge. They
    // share the ring's tilt so that planet and ring lean alike.
    c.Shape(Ellipse(0, -10, 40, 5, tilt), band);
    c.Shape(Ellipse(0, 9, 40, 6, tilt), band);
    c.Restore();
    c.Save();
    c.Rotate(tilt);
    c.ClipTo(RoundRect(-60, 0, 120, 60, 0));
    c.Shape(Ring(0, 0, 50, 15, 8), ring);
    c.Restore();
    c.Shine(Ellipse(-14, -16, 6, 4, -35), 0.5);
}

void Rocket(Canvas& c, LevelRandom& rng) {
    Rgb trim = PickColour(rng, {kRed, kBlue, kTeal, kPurple, kOrange});
    FillStyle flame = Fill(kOrange, Gradient::Vertical);
    flame.colourTo = kYellow;
    flame.hatch = 0.2;
    // Flame and fins go first; the body hides the top of the flame and the inner edges of the
    // fins.
    c.Shape(SmoothClosed({{-10, 28}, {0, 49}, {10, 28}}), flame);
    c.Shape(Polygon({{-13, 8}, {-30, 32}, {-13, 28}}), Fill(trim, Gradient::Diagonal));
    c.Shape(Polygon({{13, 8}, {30, 32}, {13, 28}}), Fill(trim, Gradient::Diagonal));
    PathFn body = SmoothClosed({{0, -49}, {14, -29}, {17, 0}, {14, 30}, {-14, 30}, {-17, 0}, {-14, -29}});
    c.Shape(body, Fill(kWhite));
    c.Save();
    c.ClipTo(body);
    // The nose is a plain rectangle clipped to the body, so its sides follow the curve of the hull
    // and it ends in a straight line at y = -30.
    c.Shape(RoundRect(-25, -55, 50, 25, 0), Fill(trim, Gradient::Diagonal));
    c.Restore();
    c.Shape(Circle(0, -6, 11), Fill(kSilver));
    c.Shape(Circle(0, -6, 7.5), Fill(kSky));
    c.Shine(Circle(-2.5, -8.5, 2.5), 0.8);
    c.Shape(RoundRect(-5, 24, 10, 8, 2), Fill(trim, Gradient::Flat));
}

void Crystal(Canvas& c, LevelRandom& rng) {
    Rgb base = PickColour(rng, {Hex(0x6fd6e0), Hex(0xb48ef0), Hex(0xf38fb8), Hex(0x7fe0a0), Hex(0x8fb0f5)});
    struct Facet {
        std::vector<Point> pts;
        double tone; // >0 lighter, <0 darker
    };
    // Neighbouring facets repeat the same corner points, so they fit together without gaps. Moving
    // a shared corner, such as (0, 46), means changing it in every facet that uses it. The tones
    // make the left and upper faces lighter than the right ones.
    std::vector<Facet> facets{
        {{{-24, -31}, {24, -31}, {14, -11}, {-14, -11}}, 0.35},
        {{{-24, -31}, {-43, -11}, {-14, -11}}, 0.15},
        {{{24, -31}, {43, -11}, {14, -11}}, -0.05},
        {{{-43, -11}, {-14, -11}, {0, 46}}, 0.05},
        {{{-14, -11}, {14, -11}, {0, 46}}, -0.08},
        {{{14, -11}, {43, -11}, {0, 46}}, -0.22},
    };
    for (const Facet& f : facets) {
        // The sign selects the direction and the amount is passed on as positive: -0.22 darkens by
        // 0.22.
        Rgb colour = f.tone > 0 ? Lighten(base, f.tone) : Darken(base, -f.tone);
        FillStyle s = Fill(colour, Gradient::Diagonal);
        // The shading inside a facet is set by hand so that the differences between the facets
        // remain clear.
        s.light = 0.15;
        s.shadow = 0.1;
        c.Shape(Polygon(f.pts), s);
    }
    if (!c.IsSketch()) {
        FillStyle glint = Flat(kWhite);
        glint.outline = false;
        c.Shape(Star(-14, -22, 9, 2, 4, 0, 0.2), glint);
    }
}

void Potion(Canvas& c, LevelRandom& rng) {
    Rgb liquid = PickColour(rng, {kPink, kPurple, kGreen, kTeal, kRed, kOrange});
    FillStyle glass = Fill(Hex(0xdcecf2), Gradient::Radial);
    glass.hatch = 0.15;
    c.Shape(RoundRect(-9, -34, 18, 26, 3), glass);
    PathFn bottle = Circle(0, 16, 31);
    c.Shape(bottle, glass);
    c.Save();
    c.ClipTo(bottle);
    // The liquid is a wide shape with a wavy top that extends past the bottle on the sides and
    // below. The clip gives it the bottle's round form, so its level can be changed by the top
    // points alone.
    c.Shape(SmoothClosed({{-40, 12}, {-20, 6}, {0, 11}, {20, 6}, {40, 12}, {40, 60}, {-40, 60}}),
            Fill(liquid));
    c.Restore();
    FillStyle bubble = Flat(Lighten(liquid, 0.5));
    bubble.hatch = 0.1;
    c.Shape(Circle(-8, 24, 4), bubble);
    c.Shape(Circle(6, 32, 3), bubble);
    c.Shape(Circle(10, 20, 2.5), bubble);
    // The cork is drawn after the neck and reaches down to y = -31, which covers the neck's upper
    // edge at -34.
    c.Shape(RoundRect(-11, -44, 22, 13, 4), Fill(kWood, Gradient::Vertical));
    c.Shine(Ellipse(-17, 6, 4, 11, 25), 0.6);
}

// [Registry]

using DrawFn = void (*)(Canvas&, LevelRandom&);

// Maps the kind names used by the rest of the class to their drawing functions. A new item needs a
// row here to be drawable at all. The map sorts by name, so the order of the rows has no effect,
// and it is built on first use.
const std::map<std::string, DrawFn>& Registry() {
    static const std::map<std::string, DrawFn> kRegistry{
        {"acorn", Acorn},
        {"apple", Apple},
        {"balloon", Balloon},
        {"bell", Bell},
        {"bird", Bird},
        {"books", Books},
        {"butterfly", Butterfly},
        {"candle", Candle},
        {"cherries", Cherries},
        {"clock", Clock},
        {"crown", Crown},
        {"crystal", Crystal},
        {"cup", Cup},
        {"cupcake", Cupcake},
        {"feather", Feather},
        {"fish", Fish},
        {"flower", Flower},
        {"gift", Gift},
        {"hat", Hat},
        {"heart", HeartItem},
        {"key", Key},
        {"lamp", Lamp},
        {"lantern", Lantern},
        {"leaf", LeafItem},
        {"lemon", LemonFruit},
        {"moon", Moon},
        {"mushroom", Mushroom},
        {"orange", Orange},
        {"pear", Pear},
        {"planet", Planet},
        {"potion", Potion},
        {"rocket", Rocket},
        {"shell", Shell},
        {"snail", Snail},
        {"star", StarItem},
        {"starfish", Starfish},
        {"strawberry", Strawberry},
        {"teapot", Teapot},
        {"tulip", Tulip},
        {"umbrella", Umbrella},
    };
    return kRegistry;
}

} // namespace

const std::vector<std::string>& ItemArt::Kinds() {
    // Copies the registry's keys once, in sorted order, so a pick by index from this list does not
    // depend on how the registry is written down.
    static const std::vector<std::string> kKinds = [] {
        std::vector<std::string> names;
        for (const auto& [name, fn] : Registry()) {
            names.push_back(name);
        }
        return names;
    }();
    return kKinds;
}

bool ItemArt::Has(const std::string& kind) {
    return Registry().count(kind) != 0;
}

// The generator comes by value and the drawing function advances this copy. Two calls with equal
// generators thus make the same choices, on a sketch canvas as well as on a coloured one, provided
// the draw functions take the same picks in both modes. An unknown kind draws nothing and raises
// no error; Has can tell beforehand.
void ItemArt::Draw(const std::string& kind, Canvas& canvas, LevelRandom variant) {
    auto it = Registry().find(kind);
    if (it != Registry().end()) {
        it->second(canvas, variant);
    }
}

const std::vector<std::string>& ItemArt::KindsForTheme(const std::string& theme) {
    // The names must match keys of the registry. A misspelt one would be handed out like the
    // others and then leave an empty place, because Draw ignores kinds it does not know. A kind
    // may appear under several themes.
    static const std::map<std::string, std::vector<std::string>> kPools{
        {"garden",
         {"flower", "tulip", "mushroom", "butterfly", "snail", "bird", "apple", "pear", "strawberry",
          "cherries", "leaf", "acorn", "hat", "umbrella", "balloon", "heart", "lemon"}},
        {"room",
         {"books", "lamp", "clock", "cup", "teapot", "candle", "key", "gift", "balloon", "hat", "crown",
          "cupcake", "bell", "heart", "feather", "apple", "star"}},
        {"kitchen",
         {"cup", "teapot", "apple", "orange", "lemon", "cherries", "strawberry", "pear", "cupcake",
          "mushroom", "clock", "candle", "bell", "heart", "acorn", "key"}},
        {"sky",
         {"balloon", "bird", "star", "umbrella", "butterfly", "feather", "moon", "heart", "leaf", "hat",
          "gift", "flower", "rocket", "bell"}},
        {"underwater",
         {"fish", "shell", "starfish", "crystal", "key", "crown", "potion", "bell", "clock", "heart", "star",
          "snail", "feather"}},
        {"space",
         {"planet", "rocket", "star", "moon", "crystal", "clock", "potion", "balloon", "heart", "bell",
          "crown", "lamp"}},
        {"fantasy",
         {"crown", "potion", "crystal", "star", "mushroom", "key", "candle", "lantern", "bell", "hat",
          "butterfly", "moon", "feather", "heart", "books", "gift"}},
        {"mystery",
         {"lantern", "candle", "key", "clock", "moon", "potion", "books", "crystal", "bell", "mushroom",
          "hat", "feather", "star", "acorn", "leaf"}},
    };
    auto it = kPools.find(theme);
    // An unknown theme falls back to the full list of kinds, so the result is not empty.
    return it != kPools.end() ? it->second : Kinds();
}

// Takes no generator, so every sparkle looks the same, and it is not part of the registry, so it
// cannot turn up as an item. Two four-pointed stars lie over a soft glow, the smaller one turned
// by 45 degrees to fill the gaps between the long rays.
void ItemArt::DrawSparkle(Canvas& canvas) {
    canvas.Glow(0, 0, 50, Hex(0xfff4c0), 0.8);
    FillStyle s = Fill(Hex(0xfffbe8), Gradient::Radial);
    s.outline = false;
    canvas.Shape(Star(0, 0, 46, 9, 4, 0, 0.15), s);
    canvas.Shape(Star(0, 0, 22, 6, 4, 45, 0.15), s);
}

} // namespace levelgen
