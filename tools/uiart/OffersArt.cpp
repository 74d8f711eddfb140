// The offers' pictures, one file each in resources/ui/offers: the soft sunburst behind an offer's hero
// picture, the honey count badge, two bulbs (the follow-up offer), the thank-you heart, the ad-free badge
// (a crossed-out screen under a clock), the open padlock of the unlock popups, the skip sign of the
// exit-level screen and the sliding panel of the idle-player offer. The same plum ink and pastels as the
// atlas's icons, drawn larger for the popups.
#include "UiArt.h"

namespace uiart {
namespace {

void Body(cairo_t* cr, Rgb fill, double ink = 10, Rgb inkColour = kPlum) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, inkColour, ink);
}

// Rays fading out from the centre, then a soft disc: the light an offer stands in.
void Burst(cairo_t* cr) {
    constexpr double kSize = 460, c = kSize / 2;
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * 2 * kPi / 16, a1 = a0 + kPi / 16;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c - 4, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(c, c, 40, c, c, c - 4);
    cairo_pattern_add_color_stop_rgba(rays, 0, kButter.r, kButter.g, kButter.b, 0.95);
    cairo_pattern_add_color_stop_rgba(rays, 1, kButter.r, kButter.g, kButter.b, 0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_arc(cr, c, c, c * 0.62, 0, 2 * kPi);
    cairo_pattern_t* disc = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.62);
    cairo_pattern_add_color_stop_rgba(disc, 0, 1, 0.98, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(disc, 0.8, kButter.r, kButter.g, kButter.b, 0.75);
    cairo_pattern_add_color_stop_rgba(disc, 1, kButter.r, kButter.g, kButter.b, 0);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
}

void CountBadge(cairo_t* cr) {
    constexpr double c = 65;
    cairo_arc(cr, c, c + 3, 58, 0, 2 * kPi);
    SetColor(cr, kRoseDeep);
    cairo_fill(cr);
    cairo_arc(cr, c, c - 1, 56, 0, 2 * kPi);
    VerticalGradient(cr, 8, 122, kRose, kRoseDeep);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kWhite);
    cairo_stroke(cr);
    cairo_arc(cr, c - 18, c - 22, 14, kPi, kPi * 1.5);
    Stroke(cr, kWhite, 6, 0.7);
}

// A bulb of the atlas's hint icon, at `scale` times its size, its top-left at (x, y).
void Bulb(cairo_t* cr, double x, double y, double scale, Rgb glass, Rgb rays) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    constexpr double kC = 64;
    for (int i = 0; i < 7; ++i) {
        const double a = kPi + i * kPi / 6;
        cairo_move_to(cr, kC + 46 * std::cos(a), 52 + 46 * std::sin(a));
        cairo_line_to(cr, kC + 58 * std::cos(a), 52 + 58 * std::sin(a));
    }
    Stroke(cr, rays, 6);
    cairo_new_path(cr);
    cairo_arc(cr, kC, 52, 30, kPi * 0.78, kPi * 2.22);
    cairo_line_to(cr, kC + 14, 92);
    cairo_line_to(cr, kC - 14, 92);
    cairo_close_path(cr);
    SetColor(cr, glass);
    cairo_fill_preserve(cr);
    Stroke(cr, kPlum, 7);
    RoundedRect(cr, kC - 16, 94, 32, 18, 6);
    SetColor(cr, kLavender);
    cairo_fill_preserve(cr);
    Stroke(cr, kPlum, 7);
    cairo_move_to(cr, kC - 12, 103);
    cairo_line_to(cr, kC + 12, 103);
    Stroke(cr, kPlum, 4);
    cairo_new_path(cr);
    cairo_arc(cr, kC - 10, 44, 9, kPi, kPi * 1.5);
    Stroke(cr, kWhite, 5, 0.9);
    cairo_restore(cr);
}

void HintsTwo(cairo_t* cr) {
    Bulb(cr, 10, 40, 1.9, kHoney, kHoneyDeep);
    Bulb(cr, 126, 10, 1.9, kHoney, kHoneyDeep);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 1.15);
    cairo_curve_to(cr, cx - s * 1.9, cy + s * 0.1, cx - s * 1.1, cy - s * 1.3, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 1.1, cy - s * 1.3, cx + s * 1.9, cy + s * 0.1, cx, cy + s * 1.15);
    cairo_close_path(cr);
}

void Sparkles(cairo_t* cr, std::initializer_list<std::array<double, 3>> points, Rgb colour) {
    for (const auto& [x, y, r] : points) {
        StarPath(cr, x, y, r, r * 0.38, 4);
        SetColor(cr, colour);
        cairo_fill(cr);
    }
}

void Thanks(cairo_t* cr) {
    constexpr double c = 150;
    Badge(cr, c, c, 140, kRoseLight, kRose, 10);
    HeartPath(cr, c, c + 4, 70);
    VerticalGradient(cr, 60, 240, kRose, kRoseDeep);
    Stroke(cr, kPlum, 10);
    cairo_new_path(cr);
    cairo_arc(cr, c - 44, c - 30, 20, kPi * 1.05, kPi * 1.5);
    Stroke(cr, kWhite, 9, 0.85);
    Sparkles(cr, {{58, 62, 22}, {246, 80, 16}, {236, 236, 20}, {64, 230, 12}}, kHoney);
}

// A screen crossed out under a little clock: ads are off for a while.
void NoAds(cairo_t* cr) {
    constexpr double c = 150;
    Badge(cr, c, c, 140, kMintLight, kMint, 10);
    RoundedRect(cr, 56, 84, 188, 136, 26);
    VerticalGradient(cr, 84, 220, kSky, kSkyDeep);
    Stroke(cr, kPlum, 10);
    cairo_move_to(cr, 132, 118);
    cairo_line_to(cr, 178, 152);
    cairo_line_to(cr, 132, 186);
    cairo_close_path(cr);
    Body(cr, kWhite, 8);
    // The slash.
    cairo_move_to(cr, 72, 66);
    cairo_line_to(cr, 228, 238);
    Stroke(cr, kPlum, 24);
    cairo_move_to(cr, 72, 66);
    cairo_line_to(cr, 228, 238);
    Stroke(cr, kRose, 12);
    // The clock.
    cairo_arc(cr, 226, 222, 44, 0, 2 * kPi);
    Body(cr, kPaper, 9);
    cairo_move_to(cr, 226, 222);
    cairo_line_to(cr, 226, 196);
    cairo_move_to(cr, 226, 222);
    cairo_line_to(cr, 244, 232);
    Stroke(cr, kPlum, 8);
}

// An open padlock with a star: a picture to open.
void Unlock(cairo_t* cr) {
    constexpr double c = 150;
    Badge(cr, c, c, 140, kLavender, kViolet, 10);
    // The shackle, swung open to the left.
    cairo_new_path(cr);
    cairo_arc(cr, c - 46, 108, 44, kPi, 2 * kPi);
    cairo_line_to(cr, c - 2, 126);
    cairo_move_to(cr, c - 90, 108);
    cairo_line_to(cr, c - 90, 128);
    Stroke(cr, kPlum, 24);
    cairo_new_path(cr);
    cairo_arc(cr, c - 46, 108, 44, kPi, 2 * kPi);
    cairo_line_to(cr, c - 2, 126);
    cairo_move_to(cr, c - 90, 108);
    cairo_line_to(cr, c - 90, 128);
    Stroke(cr, kViolet, 10);
    cairo_new_path(cr);
    RoundedRect(cr, c - 52, 136, 140, 104, 24);
    VerticalGradient(cr, 136, 240, kHoney, kHoneyDeep);
    Stroke(cr, kPlum, 10);
    StarPath(cr, c + 18, 188, 30, 13);
    Body(cr, kButter, 6);
    Sparkles(cr, {{230, 70, 18}, {252, 130, 11}}, kHoney);
}

// Two chevrons over a small picture frame: on to the next picture.
void Skip(cairo_t* cr) {
    constexpr double c = 150;
    Badge(cr, c, c, 140, kSky, kSkyDeep, 10);
    RoundedRect(cr, 64, 86, 172, 128, 20);
    Body(cr, kPaper, 10);
    cairo_move_to(cr, 80, 200);
    cairo_line_to(cr, 126, 146);
    cairo_line_to(cr, 160, 184);
    cairo_line_to(cr, 184, 160);
    cairo_line_to(cr, 220, 200);
    cairo_close_path(cr);
    Body(cr, kMint, 6, kMintDeep);
    cairo_arc(cr, 196, 118, 14, 0, 2 * kPi);
    SetColor(cr, kHoney);
    cairo_fill(cr);
    for (double x : {150.0, 196.0}) {
        cairo_move_to(cr, x, 196);
        cairo_line_to(cr, x + 34, 232);
        cairo_line_to(cr, x, 268);
        Stroke(cr, kPlum, 26);
        cairo_move_to(cr, x, 196);
        cairo_line_to(cr, x + 34, 232);
        cairo_line_to(cr, x, 268);
        Stroke(cr, x < 160 ? kMint : kViolet, 12);
    }
}

// The idle-player panel: a paper tab rounded on its left, open to the screen's right edge.
void IdlePanel(cairo_t* cr) {
    constexpr int kWidth = 192, kHeight = 192;
    SoftShadow(cr, 26, 22, kWidth, kHeight - 44, 56, 18, 0.35);
    RoundedRect(cr, 20, 14, kWidth + 40, kHeight - 32, 60);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kViolet);
    cairo_stroke(cr);
}

std::vector<Picture> MakeOfferPictures() {
    return {
        {"burst", 460, 460, {}, Burst},
        {"badge", 130, 130, {}, CountBadge},
        {"icon_hints_two", 380, 300, {}, HintsTwo},
        {"icon_thanks", 300, 300, {}, Thanks},
        {"icon_no_ads", 300, 300, {}, NoAds},
        {"icon_unlock", 300, 300, {}, Unlock},
        {"icon_skip", 300, 300, {}, Skip},
        {"idle_panel", 192, 192, {90, 80, 40, 80}, IdlePanel},
    };
}

} // namespace

UIART_GROUP(Offers, Destination::Files, "offers", MakeOfferPictures);

} // namespace uiart
