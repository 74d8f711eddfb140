// The pictures of the simulated ad network's drawn ads, in resources/ui/ads: the full-screen ad's backdrop
// and its picture (a sunny scene with a play badge), the round close button, the countdown badge and the
// bottom banner's strip.
#include "UiArt.h"

namespace uiart {
namespace {

void Backdrop(cairo_t* cr) {
    constexpr int kW = 64, kH = 256;
    cairo_rectangle(cr, 0, 0, kW, kH);
    VerticalGradient(cr, 0, kH, Hex(0x2c2440), Hex(0x161223));
    cairo_new_path(cr);
}

// A landscape under a sun with a round play badge: what an ad for another game might show.
void Creative(cairo_t* cr) {
    constexpr int kS = 640;
    RoundedRect(cr, 4, 4, kS - 8, kS - 8, 56);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    VerticalGradient(cr, 0, kS, kSky, Hex(0xfbe7c6));
    cairo_new_path(cr);
    // The sun with its rays.
    SetColor(cr, kHoney);
    cairo_arc(cr, 460, 190, 78, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 460 + std::cos(a) * 100, 190 + std::sin(a) * 100);
        cairo_line_to(cr, 460 + std::cos(a) * 128, 190 + std::sin(a) * 128);
    }
    Stroke(cr, kHoneyDeep, 10);
    // Two hills.
    cairo_move_to(cr, 0, 470);
    cairo_curve_to(cr, 160, 360, 300, 380, 420, 470);
    cairo_line_to(cr, 420, kS);
    cairo_line_to(cr, 0, kS);
    cairo_close_path(cr);
    SetColor(cr, kMint);
    cairo_fill(cr);
    cairo_move_to(cr, 200, kS);
    cairo_curve_to(cr, 320, 430, 520, 400, kS, 480);
    cairo_line_to(cr, kS, kS);
    cairo_close_path(cr);
    SetColor(cr, kMintDeep);
    cairo_fill(cr);
    // A cloud.
    CloudPath(cr, 170, 170, 80);
    SetColor(cr, kWhite, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
    // The play badge in the middle.
    Badge(cr, kS / 2.0, 390, 92, kRose, kWhite, 12);
    cairo_move_to(cr, kS / 2.0 - 26, 390 - 44);
    cairo_line_to(cr, kS / 2.0 + 46, 390);
    cairo_line_to(cr, kS / 2.0 - 26, 390 + 44);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // The frame.
    RoundedRect(cr, 4, 4, kS - 8, kS - 8, 56);
    cairo_set_line_width(cr, 8);
    SetColor(cr, kWhite, 0.85);
    cairo_stroke(cr);
}

void CloseButton(cairo_t* cr) {
    constexpr int kS = 128;
    Badge(cr, kS / 2.0, kS / 2.0, kS / 2.0 - 6, Hex(0x000000), kWhite, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 42, 42);
    cairo_line_to(cr, 86, 86);
    cairo_move_to(cr, 86, 42);
    cairo_line_to(cr, 42, 86);
    Stroke(cr, kWhite, 11);
}

void CountdownBadge(cairo_t* cr) {
    constexpr int kS = 128;
    Badge(cr, kS / 2.0, kS / 2.0, kS / 2.0 - 6, kPlum, kHoney, 8);
}

void BannerStrip(cairo_t* cr) {
    constexpr int kW = 192, kH = 96;
    RoundedRect(cr, 3, 3, kW - 6, kH - 6, 24);
    VerticalGradient(cr, 0, kH, kButter, kHoney);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kHoneyDeep);
    cairo_stroke(cr);
}

std::vector<Picture> MakeAdsPictures() {
    return {
        {"backdrop", 64, 256, {}, Backdrop},
        {"creative", 640, 640, {}, Creative},
        {"close_button", 128, 128, {}, CloseButton},
        {"countdown_badge", 128, 128, {}, CountdownBadge},
        {"banner_strip", 192, 96, {40, 40, 40, 40}, BannerStrip},
    };
}

} // namespace

UIART_GROUP(Ads, Destination::Files, "ads", MakeAdsPictures);

} // namespace uiart
