// The pictures of the level library and the level-complete screens, one file each in resources/ui/library:
// the card's backing and its frame (white, tinted per status by the card), the finish badge, the ribbons of
// the Rare and Vip sections, the vip section's picture, the level-complete screen's banner and the burst of
// light behind the finished picture.
#include "UiArt.h"

namespace uiart {
namespace {

// A soft paper card the picture sits on.
void CardBack(cairo_t* cr) {
    constexpr int kSize = 160;
    SoftShadow(cr, 10, 14, kSize - 20, kSize - 22, 40, 10, 0.25);
    RoundedRect(cr, 8, 6, kSize - 16, kSize - 18, 40);
    SetColor(cr, kPaper);
    cairo_fill(cr);
}

// The frame over the picture: a white ring the card tints with its border colour, and a faint inner line.
void CardFrame(cairo_t* cr) {
    constexpr int kSize = 160;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRect(cr, 4, 4, kSize - 8, kSize - 8, 42);
    RoundedRect(cr, 20, 20, kSize - 40, kSize - 40, 28);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, 21, 21, kSize - 42, kSize - 42, 27);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kWhite, 0.55);
    cairo_stroke(cr);
}

// A rounded mask of the card's inside, so the picture's corners follow the frame.
void CardInside(cairo_t* cr) {
    constexpr int kSize = 160;
    RoundedRect(cr, 18, 18, kSize - 36, kSize - 36, 30);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

// A mint disc with a white tick: the level is finished.
void FinishBadge(cairo_t* cr) {
    constexpr int kSize = 128;
    SoftShadow(cr, 14, 18, kSize - 28, kSize - 28, (kSize - 28) / 2.0, 8, 0.3);
    Badge(cr, kSize / 2.0, kSize / 2.0 - 2, kSize / 2.0 - 12, kMint, kWhite, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 38, 64);
    cairo_line_to(cr, 56, 82);
    cairo_line_to(cr, 90, 44);
    Stroke(cr, kWhite, 12);
}

// A ribbon with folded ends; `face` and `edge` are its colours.
void Ribbon(cairo_t* cr, Rgb face, Rgb edge, bool crown) {
    constexpr int kW = 320;
    // The folded ends behind the band.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 6 : kW - 6;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, 40);
        cairo_line_to(cr, x0 + dir * 46, 40);
        cairo_line_to(cr, x0 + dir * 46, 96);
        cairo_line_to(cr, x0, 96);
        cairo_line_to(cr, x0 + dir * 18, 68);
        cairo_close_path(cr);
        SetColor(cr, edge);
        cairo_fill(cr);
    }
    RoundedRect(cr, 30, 22, kW - 60, 64, 14);
    VerticalGradient(cr, 22, 86, face, edge);
    cairo_new_path(cr);
    RoundedRect(cr, 40, 28, kW - 80, 10, 5);
    SetColor(cr, kWhite, 0.35);
    cairo_fill(cr);
    if (crown) {
        // A small crown above the band.
        const double cx = kW / 2.0;
        cairo_move_to(cr, cx - 26, 24);
        cairo_line_to(cr, cx - 30, 2);
        cairo_line_to(cr, cx - 14, 14);
        cairo_line_to(cr, cx, 0);
        cairo_line_to(cr, cx + 14, 14);
        cairo_line_to(cr, cx + 30, 2);
        cairo_line_to(cr, cx + 26, 24);
        cairo_close_path(cr);
        SetColor(cr, kHoney);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        SetColor(cr, kHoneyDeep);
        cairo_stroke(cr);
    }
}

// The vip section: a crown on a velvet cushion under a starry plum sky.
void SectionVip(cairo_t* cr) {
    constexpr int kW = 360, kH = 240;
    cairo_save(cr);
    RoundedRect(cr, 8, 8, kW - 16, kH - 16, 36);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kW, kH);
    VerticalGradient(cr, 0, kH, Hex(0x4a3d66), Hex(0x8f76c9));
    cairo_new_path(cr);
    SetColor(cr, kButter, 0.9);
    for (auto [x, y, r] : {std::array<double, 3>{60, 50, 5}, {300, 40, 4}, {250, 80, 3}, {90, 100, 3}}) {
        StarPath(cr, x, y, r * 2.2, r);
        cairo_fill(cr);
    }
    // The cushion.
    cairo_move_to(cr, 70, 200);
    cairo_curve_to(cr, 70, 150, 290, 150, 290, 200);
    cairo_curve_to(cr, 290, 226, 70, 226, 70, 200);
    SetColor(cr, kRoseDeep);
    cairo_fill(cr);
    // The crown.
    const double cx = kW / 2.0;
    cairo_move_to(cr, cx - 70, 168);
    cairo_line_to(cr, cx - 82, 84);
    cairo_line_to(cr, cx - 38, 122);
    cairo_line_to(cr, cx, 66);
    cairo_line_to(cr, cx + 38, 122);
    cairo_line_to(cr, cx + 82, 84);
    cairo_line_to(cr, cx + 70, 168);
    cairo_close_path(cr);
    VerticalGradient(cr, 66, 168, Hex(0xffe39a), kHoneyDeep);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0xb9802e));
    cairo_stroke(cr);
    SetColor(cr, kRose);
    for (double x : {cx - 40, cx, cx + 40}) {
        cairo_arc(cr, x, 148, 9, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, kW - 16, kH - 16, 36);
    cairo_set_line_width(cr, 12);
    SetColor(cr, kHoneyDeep);
    cairo_stroke(cr);
}

// The level-complete banner: a wide ribbon with stars at its ends.
void CompleteBanner(cairo_t* cr) {
    constexpr int kW = 640;
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 8 : kW - 8;
        const double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, 70);
        cairo_line_to(cr, x0 + dir * 90, 70);
        cairo_line_to(cr, x0 + dir * 90, 176);
        cairo_line_to(cr, x0, 176);
        cairo_line_to(cr, x0 + dir * 34, 123);
        cairo_close_path(cr);
        SetColor(cr, kVioletDeep);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 60, 40);
    cairo_curve_to(cr, 220, 70, 420, 70, kW - 60, 40);
    cairo_line_to(cr, kW - 60, 150);
    cairo_curve_to(cr, 420, 180, 220, 180, 60, 150);
    cairo_close_path(cr);
    VerticalGradient(cr, 40, 180, Hex(0xcbb8f2), kVioletDeep);
    cairo_new_path(cr);
    SetColor(cr, kHoney);
    for (double x : {38.0, kW - 38.0}) {
        StarPath(cr, x, 28, 24, 10);
        cairo_fill(cr);
    }
}

// Soft rays of light behind the finished picture.
void CompleteBurst(cairo_t* cr) {
    constexpr int kSize = 512;
    const double c = kSize / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 20, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, kButter.r, kButter.g, kButter.b, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 1, kButter.r, kButter.g, kButter.b, 0);
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const double a0 = 2 * kPi * i / kRays;
        const double a1 = a0 + kPi / kRays;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_arc(cr, c, c, c * 0.45, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

std::vector<Picture> MakeLibraryPictures() {
    return {
        {"card_back", 160, 160, {60, 60, 60, 60}, CardBack},
        {"card_frame", 160, 160, {56, 56, 56, 56}, CardFrame},
        {"card_inside", 160, 160, {48, 48, 48, 48}, CardInside},
        {"finish_badge", 128, 128, {}, FinishBadge},
        {"ribbon_rare", 320, 104, {}, [](cairo_t* cr) { Ribbon(cr, Hex(0x9fdcf5), kSkyDeep, false); }},
        {"ribbon_vip", 320, 104, {}, [](cairo_t* cr) { Ribbon(cr, Hex(0xffe39a), kHoneyDeep, true); }},
        {"section_vip", 360, 240, {}, SectionVip},
        {"complete_banner", 640, 200, {}, CompleteBanner},
        {"complete_burst", 512, 512, {}, CompleteBurst},
    };
}

} // namespace

UIART_GROUP(Library, Destination::Files, "library", MakeLibraryPictures);

} // namespace uiart
