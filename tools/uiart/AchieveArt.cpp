// The achievements' pictures, files of resources/ui/achieves: a medal per kind in two states (won: its own
// colour and a gold rim; not yet: paper grey), the tab icon, the badge behind the menu counter, the check
// mark of a finished row, the sparkle of the menu badge, the reward chest with its glow and rays, and the
// cross-promotion button icon and store badge.
#include "UiArt.h"

namespace uiart {
namespace {

// Side of a medal's square canvas. The shapes are laid out in fixed units around the centre (rim
// radius 62, disc radius 50), so another number here would move the centre and the ribbon ends
// without scaling the rest.
constexpr int kMedal = 160;
// Centre of the medal's square on both axes, 80. Emblem() places by it as well, so TabIcon() has
// to subtract it again to put an emblem on a canvas of another size.
constexpr double kM = kMedal / 2.0;

// One row of the table below gives one medal, drawn twice: in these colours when won, and in their
// Grey() versions when not.
struct Kind {
    // Becomes the middle of the picture's name: the row "retention" gives medal_retention_active
    // and medal_retention_disable.
    const char* name; // the file name's part, lower case
    // Top colour of the disc's gradient, and the colour of the right ribbon.
    Rgb face;
    // Bottom colour of the disc's gradient, and the colour of the left ribbon.
    Rgb deep;
    // The case that Emblem() draws. The rows number it in step with their position, but nothing
    // derives it, so a row that moves keeps its emblem only if it keeps this number.
    int emblem;
};

// In kind order (the achievement kinds' numbers).
const Kind kKinds[] = {
    {"regular_levels_total", kSky, kSkyDeep, 0},
    {"rare_levels_total", kRose, kRoseDeep, 1},
    {"vip_levels_total", kHoney, kHoneyDeep, 2},
    {"levels_without_hints", kMint, kMintDeep, 3},
    {"rare_levels_without_hints", kRose, kRoseDeep, 4},
    {"use_n_hints_in_one_level", kHoney, kHoneyDeep, 5},
    {"levels_with_hints", kViolet, kVioletDeep, 6},
    {"retention", kSky, kSkyDeep, 7},
    {"any_levels_today", kHoney, kHoneyDeep, 8},
    {"puzzle_pieces", kMint, kMintDeep, 9},
    {"dc_levels_total", kViolet, kVioletDeep, 10},
    {"dc_gold_cups", kHoney, kHoneyDeep, 11},
    {"any_levels_without_mistakes", kMint, kMintDeep, 12},
};

// Reduces a colour to its brightness and squeezes that into the light range from 0.4 to 0.95, so a
// medal not yet won stays pale while its face and deep tones still differ. Black gives 0.4 and
// white 0.55 + 0.4 = 0.95.
Rgb Grey(Rgb c) {
    const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    // Blue is raised by 0.02 over the other two channels, which gives the grey a slightly cool
    // tint.
    return {0.55 * l + 0.4, 0.55 * l + 0.4, 0.55 * l + 0.42};
}

void Bulb(cairo_t* cr, double cx, double cy, double s, Rgb fill, Rgb ink) {
    // An arc is joined by a straight line to any current point, so the path has to start empty.
    cairo_new_path(cr);
    // With y pointing down, this sweep goes from the lower left over the top to the lower right.
    // The gap left at the bottom is closed by the neck, which narrows to 7 * s on either side.
    cairo_arc(cr, cx, cy, 14 * s, kPi * 0.78, kPi * 2.22);
    cairo_line_to(cr, cx + 7 * s, cy + 19 * s);
    cairo_line_to(cr, cx - 7 * s, cy + 19 * s);
    cairo_close_path(cr);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, ink, 3.5 * s);
    RoundedRect(cr, cx - 8 * s, cy + 20 * s, 16 * s, 8 * s, 3 * s);
    SetColor(cr, kLavender);
    cairo_fill_preserve(cr);
    Stroke(cr, ink, 3 * s);
}

// The line is drawn twice, white at 11 and then ink at 6, which leaves a white edge of 2.5 on each
// side and keeps the slash apart from the emblem under it.
void Slash(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    Stroke(cr, kWhite, 11);
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    Stroke(cr, ink, 6);
}

// The widest points lie a quarter of r above the centre and 0.8 * r to the sides, so the lower
// part is longer, as in a cut stone. For r = 28 they are 22.4 out and 7 up.
void Diamond(cairo_t* cr, double cx, double cy, double r, Rgb fill, Rgb ink) {
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.25);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r * 0.8, cy - r * 0.25);
    cairo_close_path(cr);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, ink, 4);
    // A thinner line between the two widest points divides the crown of the stone from its lower
    // part.
    cairo_move_to(cr, cx - r * 0.8, cy - r * 0.25);
    cairo_line_to(cr, cx + r * 0.8, cy - r * 0.25);
    Stroke(cr, ink, 3);
}

// Draws the page, then the coloured band across its top, and then either a tick or a grid of days.
// The daily emblem and the retention emblem share everything but that last step.
void Calendar(cairo_t* cr, double cx, double cy, Rgb fill, Rgb ink, bool tick) {
    RoundedRect(cr, cx - 26, cy - 22, 52, 48, 8);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    Stroke(cr, ink, 4);
    // The band is painted after the outline, so it covers the inner half of the line along the top
    // edge.
    cairo_rectangle(cr, cx - 26, cy - 22, 52, 13);
    SetColor(cr, fill);
    cairo_fill(cr);
    // The tick takes the place of the day grid, hence the return before the loop.
    if (tick) {
        cairo_move_to(cr, cx - 13, cy + 6);
        cairo_line_to(cr, cx - 3, cy + 15);
        cairo_line_to(cr, cx + 14, cy - 3);
        Stroke(cr, ink, 6);
        return;
    }
    // Six days in two rows of three, gathered into one path and filled once after the loop. For i
    // = 4 the column is 1 and the row is 1, which puts the cell at cx - 5, cy + 10.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, cx - 18 + (i % 3) * 13, cy - 2 + (i / 3) * 12, 8, 7);
    }
    SetColor(cr, ink);
    cairo_fill(cr);
}

// Draws at a fixed place on the medal's canvas, so a caller with another canvas must transform the
// context first. The fill colours the main body and the ink its outlines; some parts stay paper
// coloured whatever the fill. A number without its own case gets the target.
void Emblem(cairo_t* cr, int emblem, Rgb fill, Rgb ink) {
    // The centre is (80, 76), 2 units below the centre of the disc that Medal() draws.
    const double cx = kM, cy = kM - 4;
    switch (emblem) {
    case 0: // a framed picture
        RoundedRect(cr, cx - 26, cy - 22, 52, 44, 6);
        SetColor(cr, kPaper);
        cairo_fill_preserve(cr);
        Stroke(cr, ink, 5);
        // A mountain line with peaks at cy - 4 and cy and a dip at cy + 6, kept 6 units inside the
        // frame's sides.
        cairo_move_to(cr, cx - 20, cy + 16);
        cairo_line_to(cr, cx - 4, cy - 4);
        cairo_line_to(cr, cx + 6, cy + 6);
        cairo_line_to(cr, cx + 12, cy);
        cairo_line_to(cr, cx + 20, cy + 16);
        cairo_close_path(cr);
        SetColor(cr, fill);
        cairo_fill(cr);
        break;
    case 1:
        Diamond(cr, cx, cy, 28, fill, ink);
        break;
    case 2: // a crown
        cairo_move_to(cr, cx - 28, cy + 16);
        cairo_line_to(cr, cx - 30, cy - 14);
        cairo_line_to(cr, cx - 14, cy);
        cairo_line_to(cr, cx, cy - 22);
        cairo_line_to(cr, cx + 14, cy);
        cairo_line_to(cr, cx + 30, cy - 14);
        cairo_line_to(cr, cx + 28, cy + 16);
        cairo_close_path(cr);
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        Stroke(cr, ink, 4);
        break;
    case 3:
        // The glass is always paper here, while case 6 draws the same bulb in the fill colour and
        // without the slash.
        Bulb(cr, cx, cy - 8, 1.2, kPaper, ink);
        Slash(cr, cx, cy, 24, ink);
        break;
    case 4:
        Diamond(cr, cx, cy, 26, fill, ink);
        Slash(cr, cx, cy, 24, ink);
        break;
    case 5: // three bulbs
        // The side bulbs come first, so the larger middle one overlaps them: its glass reaches
        // 12.6 from cx, and theirs begin at 11.5.
        Bulb(cr, cx - 22, cy - 2, 0.75, fill, ink);
        Bulb(cr, cx + 22, cy - 2, 0.75, fill, ink);
        Bulb(cr, cx, cy - 12, 0.9, kPaper, ink);
        break;
    case 6:
        Bulb(cr, cx, cy - 8, 1.2, fill, ink);
        break;
    case 7:
        Calendar(cr, cx, cy, fill, ink, false);
        break;
    case 8: // a sun
        // Eight rays, 45 degrees apart, from radius 20 to 31. The disc's outline ends at 15 + 2 =
        // 17, so a gap of 3 separates it from the rays.
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            cairo_move_to(cr, cx + 20 * std::cos(a), cy + 20 * std::sin(a));
            cairo_line_to(cr, cx + 31 * std::cos(a), cy + 31 * std::sin(a));
        }
        Stroke(cr, ink, 5);
        cairo_arc(cr, cx, cy, 15, 0, 2 * kPi);
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        Stroke(cr, ink, 4);
        break;
    case 9: // a puzzle piece
        cairo_move_to(cr, cx - 22, cy - 22);
        cairo_line_to(cr, cx - 7, cy - 22);
        // The knob's arc starts and ends about 6.5 from its centre line although its radius is 8,
        // which gives it a narrower neck where it meets the edge.
        cairo_arc(cr, cx, cy - 24, 8, kPi * 0.8, kPi * 2.2);
        cairo_line_to(cr, cx + 22, cy - 22);
        cairo_line_to(cr, cx + 22, cy - 7);
        // The same knob turned by a quarter, on the right side. The left and bottom edges stay
        // straight.
        cairo_arc(cr, cx + 24, cy, 8, kPi * 1.3, kPi * 2.7);
        cairo_line_to(cr, cx + 22, cy + 22);
        cairo_line_to(cr, cx - 22, cy + 22);
        cairo_close_path(cr);
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        Stroke(cr, ink, 4);
        break;
    case 10:
        Calendar(cr, cx, cy, fill, ink, true);
        break;
    case 11: // a cup
        cairo_move_to(cr, cx - 22, cy - 22);
        cairo_line_to(cr, cx + 22, cy - 22);
        // Two mirrored curves meet at the bottom of the bowl, at cy + 8.
        cairo_curve_to(cr, cx + 22, cy + 2, cx + 10, cy + 8, cx, cy + 8);
        cairo_curve_to(cr, cx - 10, cy + 8, cx - 22, cy + 2, cx - 22, cy - 22);
        cairo_close_path(cr);
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        Stroke(cr, ink, 4);
        cairo_new_path(cr);
        // From half pi to one and a half pi the arc passes through pi, so it bulges to the left.
        cairo_arc(cr, cx - 24, cy - 12, 8, kPi * 0.5, kPi * 1.5);
        Stroke(cr, ink, 4);
        cairo_new_path(cr);
        // The right handle has to sweep backwards through zero. The plain arc call would raise the
        // end angle by a full turn and draw the left half again.
        cairo_arc_negative(cr, cx + 24, cy - 12, 8, kPi * 0.5, -kPi * 0.5);
        Stroke(cr, ink, 4);
        RoundedRect(cr, cx - 14, cy + 14, 28, 10, 3);
        SetColor(cr, fill);
        cairo_fill_preserve(cr);
        Stroke(cr, ink, 4);
        // The stem bridges the 6 units between the bowl and the foot and is drawn after both, so
        // it covers their outlines where it touches them.
        cairo_move_to(cr, cx, cy + 8);
        cairo_line_to(cr, cx, cy + 14);
        Stroke(cr, ink, 5);
        break;
    default: // a target hit in the middle
        // The rings go from large to small because each disc covers the middle of the one before.
        // Only the 18 ring is paper, which gives the alternating bands.
        for (double r : {28.0, 18.0, 8.0}) {
            cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
            SetColor(cr, r == 18.0 ? kPaper : fill);
            cairo_fill_preserve(cr);
            Stroke(cr, ink, 4);
        }
        break;
    }
}

// Paints from back to front: ribbons, rim, disc, emblem, shine. The state changes the colours and
// adds the shine but no other shape, so both pictures of a kind line up when one replaces the
// other.
void Medal(cairo_t* cr, const Kind& kind, bool active) {
    const Rgb face = active ? kind.face : Grey(kind.face);
    const Rgb deep = active ? kind.deep : Grey(kind.deep);
    const Rgb ink = active ? kPlum : Hex(0x8d8799);
    // Ribbons behind the medal.
    for (int side : {-1, 1}) {
        // The factor side mirrors the ribbon around the centre. The right one starts at x = 92 and
        // ends in a notch between 120 and 94; the left one starts at 68 and ends between 40 and
        // 66. Both reach 4 units across the middle, behind the disc.
        cairo_move_to(cr, kM + side * 12, kM + 30);
        cairo_line_to(cr, kM + side * 40, kMedal - 6);
        cairo_line_to(cr, kM + side * 26, kMedal - 16);
        cairo_line_to(cr, kM + side * 14, kMedal - 4);
        cairo_line_to(cr, kM + side * -4, kM + 34);
        cairo_close_path(cr);
        SetColor(cr, side < 0 ? deep : face);
        cairo_fill_preserve(cr);
        Stroke(cr, ink, 3);
    }
    // The centre is lifted by 6 to leave room for the ribbon ends. The disc of radius 50 goes on
    // top, so a ring of this badge stays visible around it.
    Badge(cr, kM, kM - 6, 62, active ? kHoney : Hex(0xd9d4e0), active ? kHoneyDeep : Hex(0xb4adbf), 7);
    cairo_new_path(cr);
    cairo_arc(cr, kM, kM - 6, 50, 0, 2 * kPi);
    // The gradient runs over exactly the disc's height, from 74 - 50 = 24 to 74 + 50 = 124.
    VerticalGradient(cr, kM - 56, kM + 44, face, deep);
    // Drops the disc's outline, so that it cannot become part of the emblem's first shape.
    cairo_new_path(cr);
    Emblem(cr, kind.emblem, active ? kPaper : Hex(0xeeeaf2), ink);
    // Only a won medal gets the shine, a quarter arc at the upper left.
    if (active) {
        cairo_new_path(cr);
        cairo_arc(cr, kM - 20, kM - 36, 12, kPi, kPi * 1.5);
        Stroke(cr, kWhite, 5, 0.8);
    }
}

void TabIcon(cairo_t* cr) {
    constexpr double c = 64;
    Kind cup{"", kHoney, kHoneyDeep, 11};
    cairo_save(cr);
    // Puts the emblem's centre near the middle of the 128 square. Scaled by 1.1, the point (80,
    // 76) becomes (88, 83.6), and the shift of (-24, -16) takes it to (64, 67.6), a little low to
    // leave room for the star.
    cairo_translate(cr, c - kM * 1.1, c - kM * 1.1 + 8);
    cairo_scale(cr, 1.1, 1.1);
    Emblem(cr, cup.emblem, kHoney, kPlum);
    // Ends the scaling, because the star's position is given in plain canvas units.
    cairo_restore(cr);
    SetColor(cr, kWhite, 0.9);
    StarPath(cr, 100, 26, 12, 5);
    cairo_fill(cr);
}

void CounterBadge(cairo_t* cr) {
    // Radius 28 in a 64 square leaves 4 units on each side for the rim.
    Badge(cr, 32, 32, 28, kRoseDeep, kWhite, 5);
}

void CheckMark(cairo_t* cr) {
    Badge(cr, 48, 48, 42, kMint, kMintDeep, 6);
    // Cap and join are read when a line is stroked, so they have to be set before the tick. The
    // tick is one path, which makes its corner a true join.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 28, 50);
    cairo_line_to(cr, 42, 64);
    cairo_line_to(cr, 68, 34);
    Stroke(cr, kWhite, 11);
}

void Sparkle(cairo_t* cr) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
    // Both stops share one colour and differ only in alpha, so the glow fades without a change of
    // hue. Beyond radius 30 the last stop carries on, which lets the paint call cover the whole
    // canvas and leave the corners clear.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context holds its own reference to the source, so this one can be released once it is
    // set.
    cairo_pattern_destroy(glow);
    StarPath(cr, 32, 32, 28, 6, 4);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// The lid is painted over the body's top edge, and the bands and the lock plate go over the body
// last.
void Chest(cairo_t* cr) {
    constexpr double w = 256, h = 224;
    // The body.
    RoundedRect(cr, 28, 100, w - 56, 104, 14);
    VerticalGradient(cr, 100, 204, Hex(0xc98b55), Hex(0x9a6338));
    Stroke(cr, kPlum, 7);
    // The open lid, leaning back.
    cairo_move_to(cr, 36, 100);
    // The curve only pulls towards y = 40 and tops out at 55, so the lid's gradient, which starts
    // at 40, is already a quarter of the way along at the highest point.
    cairo_curve_to(cr, 40, 40, w - 40, 40, w - 36, 100);
    cairo_close_path(cr);
    VerticalGradient(cr, 40, 100, Hex(0xe0a66c), Hex(0xb87944));
    Stroke(cr, kPlum, 7);
    // Bands and the lock plate.
    for (double x : {72.0, w - 72}) {
        // The bands are centred at 72 and 256 - 72 = 184, and span the body's height but not the
        // lid.
        cairo_rectangle(cr, x - 9, 100, 18, 104);
        SetColor(cr, kHoney);
        cairo_fill_preserve(cr);
        Stroke(cr, kHoneyDeep, 3);
    }
    RoundedRect(cr, w / 2 - 18, 112, 36, 40, 8);
    SetColor(cr, kHoney);
    cairo_fill_preserve(cr);
    Stroke(cr, kPlum, 5);
    (void)h;
}

void ChestGlow(cairo_t* cr) {
    cairo_pattern_t* glow = cairo_pattern_create_radial(128, 128, 0, 128, 128, 126);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.92, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.92, 0.6, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
}

void ChestRays(cairo_t* cr) {
    // Twelve wedges, 30 degrees apart and 0.2 radians (about 11.5 degrees) wide, collected in one
    // path so that a single fill colours them all.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 160, 160);
        cairo_line_to(cr, 160 + 158 * std::cos(a - 0.1), 160 + 158 * std::sin(a - 0.1));
        cairo_line_to(cr, 160 + 158 * std::cos(a + 0.1), 160 + 158 * std::sin(a + 0.1));
        cairo_close_path(cr);
    }
    // Alpha holds at 0.8 up to radius 10 and reaches zero at 160. At the wedges' outer corners,
    // 158 out, it is about 0.01, so their straight ends do not show.
    cairo_pattern_t* fade = cairo_pattern_create_radial(160, 160, 10, 160, 160, 160);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.95, 0.75, 0.8);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.95, 0.75, 0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

// A game pad in a gift bow: other games to try.
void CrossPromoIcon(cairo_t* cr) {
    Badge(cr, 64, 64, 58, kSky, kSkyDeep, 6);
    // The corner radius is half the height of 44, which makes the ends of the pad full half
    // circles.
    RoundedRect(cr, 22, 46, 84, 44, 22);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    Stroke(cr, kPlum, 5);
    // Two separate lines crossing at (40, 68) form the direction pad and share one stroke.
    cairo_move_to(cr, 40, 60);
    cairo_line_to(cr, 40, 76);
    cairo_move_to(cr, 32, 68);
    cairo_line_to(cr, 48, 68);
    Stroke(cr, kPlum, 5);
    // The first pair names its type, so that the element type of the list can be deduced for the
    // pair that follows.
    for (auto [x, y] : {std::array<double, 2>{82, 62}, {92, 72}}) {
        cairo_arc(cr, x, y, 5, 0, 2 * kPi);
        SetColor(cr, kRoseDeep);
        cairo_fill(cr);
    }
    StarPath(cr, 98, 30, 12, 5);
    SetColor(cr, kHoney);
    cairo_fill_preserve(cr);
    Stroke(cr, kHoneyDeep, 3);
}

// A store badge: a play triangle on a dark pill.
void StoreBadge(cairo_t* cr) {
    RoundedRect(cr, 2, 2, 156, 52, 14);
    SetColor(cr, kPlum);
    cairo_fill(cr);
    cairo_move_to(cr, 22, 12);
    cairo_line_to(cr, 50, 28);
    cairo_line_to(cr, 22, 44);
    cairo_close_path(cr);
    // The colours run diagonally, starting from the triangle's upper left corner.
    cairo_pattern_t* g = cairo_pattern_create_linear(22, 12, 50, 44);
    cairo_pattern_add_color_stop_rgb(g, 0, kMint.r, kMint.g, kMint.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, kSkyDeep.r, kSkyDeep.g, kSkyDeep.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kRose.r, kRose.g, kRose.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Two bars beside the triangle: the upper 80 wide at alpha 0.9, the lower 60 wide at 0.6.
    for (int i = 0; i < 2; ++i) {
        RoundedRect(cr, 64, 16 + i * 16, i ? 60 : 80, 8, 4);
        SetColor(cr, kWhite, i ? 0.6 : 0.9);
        cairo_fill(cr);
    }
}

// Yields two pictures for each of the 13 kinds and then nine single ones, 35 in all. Nothing is
// drawn yet: each entry carries the function that will draw it.
std::vector<Picture> MakeAchievePictures() {
    std::vector<Picture> out;
    for (const Kind& kind : kKinds) {
        for (bool active : {true, false}) {
            // The draw function runs later, outside this loop. It may keep a reference to the row
            // because kKinds lives as long as the program, but it needs its own copy of the loop
            // variable active.
            out.push_back(Picture{std::string("medal_") + kind.name + (active ? "_active" : "_disable"),
                                  kMedal,
                                  kMedal,
                                  {},
                                  [&kind, active](cairo_t* cr) { Medal(cr, kind, active); }});
        }
    }
    // The sizes here must agree with the coordinates written into the draw functions: TabIcon()
    // centres on 64 for a width of 128, and ChestRays() on 160 for 320.
    out.push_back(Picture{"icon_achieves", 128, 128, {}, TabIcon});
    out.push_back(Picture{"counter_badge", 64, 64, {}, CounterBadge});
    out.push_back(Picture{"check_mark", 96, 96, {}, CheckMark});
    out.push_back(Picture{"sparkle", 64, 64, {}, Sparkle});
    out.push_back(Picture{"chest", 256, 224, {}, Chest});
    out.push_back(Picture{"chest_glow", 256, 256, {}, ChestGlow});
    out.push_back(Picture{"chest_rays", 320, 320, {}, ChestRays});
    out.push_back(Picture{"icon_crosspromo", 128, 128, {}, CrossPromoIcon});
    out.push_back(Picture{"store_badge", 160, 56, {}, StoreBadge});
    return out;
}

} // namespace

UIART_GROUP(Achieves, Destination::Files, "achieves", MakeAchievePictures);

} // namespace uiart
