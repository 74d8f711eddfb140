// The pictures of the daily-challenges screens (resources/ui/dc, one file each): the twelve month cups in
// colour and greyed, the four chests closed and opened (lid and base apart), the calendar cell states and
// the day's fill bar, the medal, the rays and glow behind a chest, a sparkle, and the help page's picture.
#include <cstdio>

#include "UiArt.h"

namespace uiart {
namespace {

// One colour per month for the cup's body; the greyed cup keeps the shape in stone tones.
constexpr Rgb kMonthColours[12] = {Hex(0x8fc9ef), Hex(0xf4a3b1), Hex(0x8fd3bd), Hex(0xb8e08c),
                                   Hex(0xf7d06b), Hex(0xf5b36a), Hex(0xf08f7f), Hex(0xe9b35f),
                                   Hex(0xc9a0e8), Hex(0xe09a5a), Hex(0xa9b4d9), Hex(0x9fd0e6)};
constexpr Rgb kGold = Hex(0xf5c46a);
constexpr Rgb kGoldDeep = Hex(0xd89a35);
constexpr Rgb kGoldLight = Hex(0xffe7a8);
constexpr Rgb kStone = Hex(0xc9c3cf);
constexpr Rgb kStoneDeep = Hex(0x9a93a3);
constexpr Rgb kStoneLight = Hex(0xe6e2ea);

// Blends each channel in a straight line: t = 0 gives `a`, t = 1 gives `b`. A channel going from
// 0.8 to 0.4 at t = 0.35 becomes 0.66. `t` is not clamped, so callers keep it within 0 to 1.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Number(cairo_t* cr, double cx, double cy, const char* text, double size, Rgb colour) {
    // Font and size are set before measuring, since the extents are those of the current font.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centres the inked box rather than the pen position, so the bearings are taken off. With
    // width 20 and x_bearing 2 around cx = 100, the pen starts at 88 and the ink covers 90 to 110.
    // y_bearing is negative for digits, which moves the baseline below the centre.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    SetColor(cr, colour);
    cairo_show_text(cr, text);
}

// [Cups] 200 x 220: handles, the bowl in the month's colour with a gold rim, a stem and a stepped base, and a
// medallion with the month's number.
void Cup(cairo_t* cr, int month, bool earned) {
    // `month` counts from 1 and indexes the table unchecked, so it must be 1 to 12; the loops in
    // MakeDailyChallengesPictures keep to that.
    const Rgb body = earned ? kMonthColours[month - 1] : kStone;
    const Rgb bodyDeep = earned ? Mix(body, kPlum, 0.35) : kStoneDeep;
    const Rgb metal = earned ? kGold : kStoneLight;
    const Rgb metalDeep = earned ? kGoldDeep : kStoneDeep;
    const double cx = 100;
    // Handles.
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The `side` sign mirrors one curve about the middle. Handles come first so that the bowl,
    // painted later, covers their round ends.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 58, 52);
        cairo_curve_to(cr, cx + side * 100, 50, cx + side * 100, 118, cx + side * 48, 124);
        SetColor(cr, metalDeep);
        cairo_stroke(cr);
    }
    // Base and stem.
    RoundedRect(cr, cx - 56, 188, 112, 26, 8);
    SetColor(cr, bodyDeep);
    cairo_fill(cr);
    RoundedRect(cr, cx - 42, 174, 84, 20, 6);
    SetColor(cr, metal);
    cairo_fill(cr);
    // The stem overlaps the step below it by 4 pixels, and its top at 140 disappears behind the
    // bowl, which reaches down to 148. Moving either part needs a look at these overlaps.
    cairo_move_to(cr, cx - 14, 140);
    cairo_line_to(cr, cx + 14, 140);
    cairo_line_to(cr, cx + 22, 178);
    cairo_line_to(cr, cx - 22, 178);
    cairo_close_path(cr);
    SetColor(cr, metalDeep);
    cairo_fill(cr);
    // Bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 66, 34);
    cairo_line_to(cr, cx + 66, 34);
    cairo_curve_to(cr, cx + 66, 110, cx + 40, 148, cx, 148);
    cairo_curve_to(cr, cx - 40, 148, cx - 66, 110, cx - 66, 34);
    cairo_close_path(cr);
    // The fill leaves the bowl's path in place, and the stroke below uses it for the outline.
    VerticalGradient(cr, 34, 148, Mix(body, kWhite, 0.35), body);
    cairo_set_line_width(cr, 5);
    SetColor(cr, bodyDeep);
    cairo_stroke(cr);
    // A highlight down the left of the bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 46, 48);
    cairo_curve_to(cr, cx - 48, 90, cx - 34, 120, cx - 18, 132);
    cairo_set_line_width(cr, 8);
    SetColor(cr, kWhite, 0.45);
    cairo_stroke(cr);
    // Rim.
    RoundedRect(cr, cx - 72, 24, 144, 18, 9);
    SetColor(cr, metal);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, metalDeep);
    cairo_stroke(cr);
    // Medallion with the month's number.
    Badge(cr, cx, 88, 30, earned ? kGoldLight : kStoneLight, metalDeep, 5);
    // Room for two digits and the terminator, with one byte spare.
    char text[4];
    std::snprintf(text, sizeof text, "%d", month);
    Number(cr, cx, 89, text, 30, earned ? kPlum : kStoneDeep);
    if (earned) {
        SetColor(cr, kWhite, 0.9);
        StarPath(cr, cx + 50, 26, 12, 5);
        cairo_fill(cr);
    }
}

// [Chests] Four kinds: wood, mint, violet and gold. Closed 240 x 220; the opened chest is its lid (240 x
// 120, tipped open) and its base (240 x 150, glowing inside).
struct ChestColours {
    Rgb wood, woodDeep, band, bandDeep;
};
constexpr ChestColours kChests[4] = {{Hex(0xc98f5a), Hex(0x8f5d34), Hex(0xd9dde3), Hex(0x9aa1ab)},
                                     {Hex(0x8fd3bd), Hex(0x4f9c86), Hex(0xf3dc9c), Hex(0xc9a65a)},
                                     {Hex(0xb8a0e8), Hex(0x7d64b5), Hex(0xf5c46a), Hex(0xc98f35)},
                                     {Hex(0xf5c46a), Hex(0xc98f35), Hex(0xfff4d2), Hex(0xe0a245)}};

// The bottom is fixed at 210 and only `top` varies. A caller with a shorter canvas has to shift
// the drawing, as ChestBaseOpen does.
void ChestBase(cairo_t* cr, const ChestColours& c, double top, bool open) {
    // Box from `top` to 210.
    RoundedRect(cr, 22, top, 196, 210 - top, 14);
    VerticalGradient(cr, top, 210, c.wood, c.woodDeep);
    cairo_set_line_width(cr, 5);
    SetColor(cr, c.woodDeep);
    cairo_stroke(cr);
    if (open) {
        // The glow of what is inside.
        cairo_pattern_t* g = cairo_pattern_create_radial(120, top, 4, 120, top, 110);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.8, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 22, top - 16, 196, 60);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up only the one from
        // creating it. Without it each drawing would leak a pattern.
        cairo_pattern_destroy(g);
    }
    // Painted after the glow so that the bands stay unlit. ChestLid uses the same two x positions,
    // which makes the bands run on from box to lid.
    for (double x : {48.0, 172.0}) {
        cairo_rectangle(cr, x, top, 20, 210 - top);
        SetColor(cr, c.band);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetColor(cr, c.bandDeep);
        cairo_stroke(cr);
    }
}

void ChestLid(cairo_t* cr, const ChestColours& c, double top, double bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, bottom);
    cairo_line_to(cr, 18, top + 40);
    // Both control points are at `top`, so the arch itself peaks 10 lower: with top 20 it reaches
    // y 30. At 18 to 222 the lid is 4 wider than the box on either side.
    cairo_curve_to(cr, 18, top, 222, top, 222, top + 40);
    cairo_line_to(cr, 222, bottom);
    cairo_close_path(cr);
    VerticalGradient(cr, top, bottom, Mix(c.wood, kWhite, 0.25), c.wood);
    cairo_set_line_width(cr, 5);
    SetColor(cr, c.woodDeep);
    cairo_stroke(cr);
    for (double x : {48.0, 172.0}) {
        cairo_rectangle(cr, x, top + 8, 20, bottom - top - 8);
        SetColor(cr, c.band);
        cairo_fill(cr);
    }
}

void ChestClosed(cairo_t* cr, int kind) {
    const ChestColours& c = kChests[kind];
    ChestBase(cr, c, 100, false);
    // The lid ends at 104 while the box starts at 100; drawn second, it hides the box's upper
    // edge. The lock then goes over the seam.
    ChestLid(cr, c, 20, 104);
    // The lock.
    RoundedRect(cr, 100, 86, 40, 46, 8);
    SetColor(cr, c.band);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColor(cr, c.bandDeep);
    cairo_stroke(cr);
    cairo_arc(cr, 120, 104, 6, 0, 2 * kPi);
    SetColor(cr, c.bandDeep);
    cairo_fill(cr);
}

void ChestLidOpen(cairo_t* cr, int kind) {
    cairo_save(cr);
    // Turns the lid about (120, 100) by roughly 7 degrees, raising its right side. The lower left
    // corner comes to about y 110, still inside the 120-high picture.
    cairo_translate(cr, 120, 100);
    cairo_rotate(cr, -0.12);
    cairo_translate(cr, -120, -100);
    ChestLid(cr, kChests[kind], 14, 98);
    cairo_restore(cr);
}

void ChestBaseOpen(cairo_t* cr, int kind) {
    cairo_save(cr);
    // Moves the fixed bottom from 210 to 150, the height of this picture. The opening at 84 lands
    // at 24, which leaves room above it for the glow.
    cairo_translate(cr, 0, -60);
    ChestBase(cr, kChests[kind], 84, true);
    cairo_restore(cr);
}

// [Calendar cells] 140 x 128.
void Cell(cairo_t* cr, Rgb fill, Rgb edge, double edgeWidth, double alpha) {
    // The 6-pixel margin has to hold the outer half of the edge line; the widest edge registered,
    // 6, takes 3 of it.
    RoundedRect(cr, 6, 6, 128, 116, 24);
    SetColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, edgeWidth);
    // With a clear `alpha` the edge's inner half lies over the fill and looks denser: 0.55 over
    // 0.55 comes to about 0.8.
    SetColor(cr, edge, alpha);
    cairo_stroke(cr);
}

void CellCompleted(cairo_t* cr) {
    Cell(cr, kButter, kButterEdge, 4, 1);
    // A small medal in the lower right corner, the day's number stays readable.
    Badge(cr, 104, 94, 20, kGold, kGoldDeep, 4);
    SetColor(cr, kWhite);
    StarPath(cr, 104, 94, 11, 5);
    cairo_fill(cr);
}

void CellRing(cairo_t* cr) {
    // The 8-wide line covers 0 to 8 from the canvas side, which takes in the completed cell's own
    // edge at 4 to 8. Both pictures have the same size, so they line up when laid on each other.
    RoundedRect(cr, 4, 4, 132, 120, 26);
    cairo_set_line_width(cr, 8);
    SetColor(cr, kVioletDeep);
    cairo_stroke(cr);
}

void ProgressTrack(cairo_t* cr) {
    RoundedRect(cr, 0, 0, 96, 16, 8);
    SetColor(cr, kPlum, 0.15);
    cairo_fill(cr);
}

void ProgressFill(cairo_t* cr) {
    // Same shape as the track, so a full bar covers it exactly. The radius is half the height,
    // giving round ends.
    RoundedRect(cr, 0, 0, 96, 16, 8);
    SetColor(cr, kMintDeep);
    cairo_fill(cr);
}

// [Medal] 128 x 128: a ribbon and a gold disc with a star.
void Medal(cairo_t* cr) {
    // The two strips cross near their lower ends, and the disc drawn afterwards hides the
    // crossing.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 64 + side * 6, 60);
        cairo_line_to(cr, 64 + side * 40, 4);
        cairo_line_to(cr, 64 + side * 18, 4);
        cairo_line_to(cr, 64 - side * 10, 56);
        cairo_close_path(cr);
        SetColor(cr, side < 0 ? kRose : kRoseDeep);
        cairo_fill(cr);
    }
    Badge(cr, 64, 78, 44, kGold, kGoldDeep, 6);
    cairo_arc(cr, 64, 78, 32, 0, 2 * kPi);
    SetColor(cr, kGoldLight, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    StarPath(cr, 64, 79, 24, 10);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// [Rays] 512 x 512: soft wedges from the centre.
void Rays(cairo_t* cr) {
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
        // Each ray fills half of its share of the circle: 14 shares of about 25.7 degrees, so ray
        // and gap are both about 12.9 degrees.
        const double a0 = 2 * kPi * i / kRays, a1 = a0 + kPi / kRays;
        cairo_new_path(cr);
        cairo_move_to(cr, 256, 256);
        cairo_arc(cr, 256, 256, 250, a0, a1);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 20, 256, 256, 250);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.75, 0.9);
        // Clear at 250, the wedge's own radius, so the rays end without a visible rim, 6 pixels
        // inside the picture.
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.75, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void Glow(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_radial(160, 160, 0, 160, 160, 160);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.92, 0.6, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, g);
    // Painting the whole canvas without a shape works because a gradient keeps its last stop
    // beyond its radius, and that stop is fully clear. The corners therefore stay empty.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// [Sparkle] 64 x 64: a four-pointed star with a soft halo.
void Sparkle(cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    StarPath(cr, 32, 32, 30, 6, 4);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// [Help] 400 x 320: a little calendar with medals on the first days.
void HelpCalendar(cairo_t* cr) {
    RoundedRect(cr, 20, 30, 360, 270, 36);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kPaperEdge);
    cairo_stroke(cr);
    // Has the card's radius of 36, so the upper corners match.
    TopRoundedRect(cr, 20, 30, 360, 60, 36);
    SetColor(cr, kLavender);
    cairo_fill(cr);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const double x = 48 + col * 64, y = 108 + row * 62;
            // Counts the cells row by row from 0. Cells 0 to 5 get medals, that is the whole first
            // row and one of the second; cell 6, at row 1 and column 1, gets the ring as the
            // current one.
            const int n = row * 5 + col;
            RoundedRect(cr, x, y, 52, 50, 12);
            SetColor(cr, n < 6 ? kButter : kWhite);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            SetColor(cr, n < 6 ? kButterEdge : kPaperEdge);
            cairo_stroke(cr);
            if (n < 6) {
                Badge(cr, x + 26, y + 25, 15, kGold, kGoldDeep, 3);
                SetColor(cr, kWhite);
                StarPath(cr, x + 26, y + 25, 8, 3.5);
                cairo_fill(cr);
            } else if (n == 6) {
                // The ring reaches 5.5 pixels out of its cell. The gaps are 12 wide, so the
                // neighbours drawn later do not cut into it.
                RoundedRect(cr, x - 3, y - 3, 58, 56, 14);
                cairo_set_line_width(cr, 5);
                SetColor(cr, kVioletDeep);
                cairo_stroke(cr);
            }
        }
    }
    // Two rings of the binding.
    for (double x : {120.0, 280.0}) {
        RoundedRect(cr, x - 8, 14, 16, 40, 8);
        SetColor(cr, kPlumLight);
        cairo_fill(cr);
    }
}

std::vector<Picture> MakeDailyChallengesPictures() {
    std::vector<Picture> pictures;
    for (int month = 1; month <= 12; ++month) {
        // The painter runs after this loop has ended, so `month` is captured by value; a reference
        // would dangle.
        pictures.push_back(
            {"cup_" + std::to_string(month), 200, 220, {}, [month](cairo_t* cr) { Cup(cr, month, true); }});
    }
    for (int month = 1; month <= 12; ++month) {
        pictures.push_back({"cup_grey_" + std::to_string(month), 200, 220, {}, [month](cairo_t* cr) {
                                Cup(cr, month, false);
                            }});
    }
    for (int kind = 0; kind < 4; ++kind) {
        // Chest names count from 0, like the rows of kChests, while the cup names count from 1.
        const std::string n = std::to_string(kind);
        pictures.push_back(
            {"chest_closed_" + n, 240, 220, {}, [kind](cairo_t* cr) { ChestClosed(cr, kind); }});
        pictures.push_back({"chest_lid_" + n, 240, 120, {}, [kind](cairo_t* cr) { ChestLidOpen(cr, kind); }});
        pictures.push_back(
            {"chest_base_" + n, 240, 150, {}, [kind](cairo_t* cr) { ChestBaseOpen(cr, kind); }});
    }
    // The sizes here are not passed to the painters, which repeat them as plain numbers, so a size
    // has to be changed in both places.
    pictures.push_back(
        {"cell_normal", 140, 128, {}, [](cairo_t* cr) { Cell(cr, kWhite, kPaperEdge, 4, 1); }});
    pictures.push_back(
        {"cell_selected", 140, 128, {}, [](cairo_t* cr) { Cell(cr, kLavender, kVioletDeep, 6, 1); }});
    pictures.push_back({"cell_completed", 140, 128, {}, CellCompleted});
    pictures.push_back(
        {"cell_future", 140, 128, {}, [](cairo_t* cr) { Cell(cr, kPaperEdge, kPaperEdge, 2, 0.55); }});
    pictures.push_back({"cell_completed_ring", 140, 128, {}, CellRing});
    pictures.push_back({"cell_progress_track", 96, 16, {}, ProgressTrack});
    pictures.push_back({"cell_progress_fill", 96, 16, {}, ProgressFill});
    pictures.push_back({"medal", 128, 128, {}, Medal});
    pictures.push_back({"rays", 512, 512, {}, Rays});
    pictures.push_back({"glow", 320, 320, {}, Glow});
    pictures.push_back({"sparkle", 64, 64, {}, Sparkle});
    pictures.push_back({"help_calendar", 400, 320, {}, HelpCalendar});
    return pictures;
}

} // namespace

UIART_GROUP(DailyChallenges, Destination::Files, "dc", MakeDailyChallengesPictures);

} // namespace uiart
