// The play screen's pictures of resources/ui/gameplay, one file each: the slot card of an item-strip element,
// the strip's bar, the play frame that borders the picture (its middle stays transparent: the picture shows
// through), the start curtain, the HUD's top bar, the pointing hand of the tutorial and the hint in its two
// poses, the glow and sparkle of the finish screen's shine, the rays of its daily-quest state, and the
// rewards that fly to their counters.
#include "UiArt.h"

namespace uiart {
namespace {

constexpr Rgb kPaperWarm = Hex(0xfbf3e2);
constexpr Rgb kCurtainPaper = Hex(0xf6eee1); // the main scene's background

// A soft shadow: the shape drawn many times, growing and fading, shifted down by `dy`.
void ShiftedShadow(cairo_t* cr, double x, double y, double w, double h, double r, double blur, double alpha,
                   double dy) {
    const int steps = 20;
    for (int i = steps; i >= 1; --i) {
        const double t = static_cast<double>(i) / steps;
        const double grow = blur * t;
        RoundedRect(cr, x - grow, y - grow + dy, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, 0.27, 0.2, 0.35, alpha * (1 - t) * (1 - t) / steps * 6);
        cairo_fill(cr);
    }
}

// The card under an item in the strip: warm paper with a lavender rim and a faint inner line.
void Slot(cairo_t* cr) {
    constexpr int kSize = 160;
    constexpr double kInset = 14;
    constexpr double kRadius = 34;
    ShiftedShadow(cr, kInset, kInset, kSize - 2 * kInset, kSize - 2 * kInset, kRadius, 12, 0.35, 3);
    RoundedRect(cr, kInset, kInset, kSize - 2 * kInset, kSize - 2 * kInset, kRadius);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, kInset, 0, kSize - kInset);
    cairo_pattern_add_color_stop_rgb(fill, 0, kPaper.r, kPaper.g, kPaper.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, kPaperWarm.r, kPaperWarm.g, kPaperWarm.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kPaperEdge);
    cairo_stroke(cr);
    RoundedRect(cr, kInset + 9, kInset + 9, kSize - 2 * kInset - 18, kSize - 2 * kInset - 18, kRadius - 9);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kButterEdge, 0.55);
    cairo_stroke(cr);
}

// The strip's bar along the bottom of the screen.
void Panel(cairo_t* cr) {
    constexpr int kSize = 160;
    constexpr double kTop = 24;
    constexpr double kRadius = 48;
    for (int i = 12; i >= 1; --i) { // a shadow cast upwards onto the picture area
        const double t = i / 12.0;
        TopRoundedRect(cr, 0, kTop - 18 * t, kSize, kSize, kRadius + 18 * t);
        cairo_set_source_rgba(cr, 0.27, 0.2, 0.35, 0.3 * (1 - t) * (1 - t) / 12 * 6);
        cairo_fill(cr);
    }
    TopRoundedRect(cr, 0, kTop, kSize, kSize - kTop, kRadius);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, kTop, 0, kSize);
    cairo_pattern_add_color_stop_rgb(fill, 0, kLavender.r, kLavender.g, kLavender.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.35, kPaper.r, kPaper.g, kPaper.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, kPaperWarm.r, kPaperWarm.g, kPaperWarm.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    TopRoundedRect(cr, 1.5, kTop + 1.5, kSize - 3, kSize, kRadius - 1.5);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kViolet, 0.5);
    cairo_stroke(cr);
}

// The border around the picture: a paper mat with a violet inner line; the middle stays clear.
void Frame(cairo_t* cr) {
    constexpr int kSize = 192;
    constexpr double kOuter = 10;
    constexpr double kRadius = 44;
    constexpr double kMat = 22; // width of the paper mat
    ShiftedShadow(cr, kOuter, kOuter, kSize - 2 * kOuter, kSize - 2 * kOuter, kRadius, 10, 0.4, 3);
    // Clear the middle again so the shadow does not darken the picture.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, kOuter + kMat, kOuter + kMat, kSize - 2 * (kOuter + kMat), kSize - 2 * (kOuter + kMat),
                kRadius - kMat);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    RoundedRect(cr, kOuter, kOuter, kSize - 2 * kOuter, kSize - 2 * kOuter, kRadius);
    RoundedRect(cr, kOuter + kMat, kOuter + kMat, kSize - 2 * (kOuter + kMat), kSize - 2 * (kOuter + kMat),
                kRadius - kMat);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColor(cr, kPaper);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, kOuter + 1.5, kOuter + 1.5, kSize - 2 * kOuter - 3, kSize - 2 * kOuter - 3,
                kRadius - 1.5);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kPaperEdge);
    cairo_stroke(cr);
    RoundedRect(cr, kOuter + kMat - 1, kOuter + kMat - 1, kSize - 2 * (kOuter + kMat) + 2,
                kSize - 2 * (kOuter + kMat) + 2, kRadius - kMat + 1);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kViolet, 0.85);
    cairo_stroke(cr);
}

// The start curtain: plain paper in the main scene's colour, stretched over the whole screen; the dissolve
// edge colours make its edge as it gives way to the picture.
void Curtain(cairo_t* cr) {
    constexpr int kSize = 64;
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    SetColor(cr, kCurtainPaper);
    cairo_fill(cr);
}

// The HUD's top bar: warm paper with a rounded lower edge and a faint violet line, its shadow cast down
// onto the picture area.
void TopBar(cairo_t* cr) {
    constexpr int kSize = 160;
    constexpr double kBottom = 136;
    constexpr double kRadius = 48;
    for (int i = 12; i >= 1; --i) {
        const double t = i / 12.0;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, kSize, 0);
        cairo_arc(cr, kSize - kRadius - 18 * t, kBottom - kRadius + 18 * t, kRadius + 18 * t, 0, kPi / 2);
        cairo_arc(cr, kRadius + 18 * t, kBottom - kRadius + 18 * t, kRadius + 18 * t, kPi / 2, kPi);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.27, 0.2, 0.35, 0.25 * (1 - t) * (1 - t) / 12 * 6);
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, kSize, 0);
    cairo_arc(cr, kSize - kRadius, kBottom - kRadius, kRadius, 0, kPi / 2);
    cairo_arc(cr, kRadius, kBottom - kRadius, kRadius, kPi / 2, kPi);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, kBottom);
    cairo_pattern_add_color_stop_rgb(fill, 0, kPaperWarm.r, kPaperWarm.g, kPaperWarm.b);
    cairo_pattern_add_color_stop_rgb(fill, 0.65, kPaper.r, kPaper.g, kPaper.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, kLavender.r, kLavender.g, kLavender.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kViolet, 0.5);
    cairo_stroke(cr);
}

// A cartoon hand pointing up-left with its index finger; `tap` bends it a little and adds the tap rings.
void Hand(cairo_t* cr, bool tap) {
    constexpr int kSize = 200;
    cairo_save(cr);
    if (tap) {
        SetColor(cr, kHoney, 0.9);
        cairo_set_line_width(cr, 6);
        for (double r : {22.0, 38.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 46, 34, r, 0, 2 * kPi);
            cairo_stroke(cr);
        }
    }
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, tap ? 0.94 : 1.0, tap ? 0.94 : 1.0);
    cairo_translate(cr, -kSize / 2.0, -kSize / 2.0);
    auto shape = [cr] {
        cairo_new_path(cr);
        // Index finger.
        RoundedRect(cr, 78, 14, 34, 96, 17);
        // Palm with the folded fingers.
        RoundedRect(cr, 70, 84, 92, 84, 30);
        // Thumb.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 66, 116);
        cairo_rotate(cr, -0.6);
        RoundedRect(cr, -16, -34, 32, 64, 16);
        cairo_restore(cr);
        // Cuff.
        RoundedRect(cr, 80, 160, 78, 30, 10);
    };
    // Shadow, then the hand with a plum outline.
    cairo_save(cr);
    cairo_translate(cr, 4, 6);
    shape();
    cairo_set_source_rgba(cr, 0.27, 0.2, 0.35, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    shape();
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kPlum);
    cairo_stroke(cr);
    // Knuckle lines and the cuff's colour.
    RoundedRect(cr, 80, 160, 78, 30, 10);
    SetColor(cr, kSky);
    cairo_fill_preserve(cr);
    SetColor(cr, kPlum);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {112.0, 136.0}) {
        cairo_move_to(cr, x, 96);
        cairo_line_to(cr, x, 116);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A soft round glow, white at the centre fading to nothing.
void Glow(cairo_t* cr) {
    constexpr double kSize = 256;
    cairo_pattern_t* g =
        cairo_pattern_create_radial(kSize / 2, kSize / 2, 0, kSize / 2, kSize / 2, kSize / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, kButter.r, kButter.g, kButter.b, 0.65);
    cairo_pattern_add_color_stop_rgba(g, 1, kButter.r, kButter.g, kButter.b, 0);
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A four-pointed sparkle with a small glow.
void Sparkle(cairo_t* cr) {
    constexpr double kSize = 96;
    const double c = kSize / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    StarPath(cr, c, c, c - 6, 9, 4);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kHoney, 0.8);
    cairo_stroke(cr);
}

// [Flying rewards] A coin (gold; tinted grey in the template for silver), a lightning bolt for energy and a
// round drop for karma (tinted per kind).
void Coin(cairo_t* cr) {
    constexpr double c = 48;
    Badge(cr, c, c, 42, kHoney, kHoneyDeep, 6);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 28, 0, 2 * kPi);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kButter, 0.9);
    cairo_stroke(cr);
    StarPath(cr, c, c, 17, 7, 5);
    SetColor(cr, kButter);
    cairo_fill(cr);
}

void Bolt(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 56, 6);
    cairo_line_to(cr, 20, 54);
    cairo_line_to(cr, 44, 54);
    cairo_line_to(cr, 34, 90);
    cairo_line_to(cr, 76, 38);
    cairo_line_to(cr, 50, 38);
    cairo_close_path(cr);
    SetColor(cr, kHoney);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kPlum);
    cairo_stroke(cr);
}

void Drop(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 6);
    cairo_curve_to(cr, 62, 30, 84, 46, 84, 62);
    cairo_arc(cr, 48, 62, 36, 0, kPi);
    cairo_curve_to(cr, 12, 46, 34, 30, 48, 6);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kPlum);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 36, 60, 8, 0, 2 * kPi);
    SetColor(cr, kWhite, 0.8);
    cairo_fill(cr);
}

// The rays behind the finished picture in the daily-quest state: soft butter wedges fading outwards.
void Rays(cairo_t* cr) {
    constexpr double kSize = 512;
    const double c = kSize / 2;
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const double a0 = 2 * kPi * i / kRays, a1 = a0 + kPi / kRays;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a0, a1);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
        cairo_pattern_add_color_stop_rgba(g, 0, kButter.r, kButter.g, kButter.b, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, kButter.r, kButter.g, kButter.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

std::vector<Picture> MakeGameplayPictures() {
    return {
        {"strip_slot", 160, 160, {56, 56, 56, 56}, Slot},
        {"strip_panel", 160, 160, {64, 8, 64, 80}, Panel},
        {"play_frame", 192, 192, {72, 72, 72, 72}, Frame},
        {"curtain", 64, 64, {}, Curtain},
        {"top_bar", 160, 160, {64, 60, 64, 8}, TopBar},
        {"hand_idle", 200, 200, {}, [](cairo_t* cr) { Hand(cr, false); }},
        {"hand_tap", 200, 200, {}, [](cairo_t* cr) { Hand(cr, true); }},
        {"shine_glow", 256, 256, {}, Glow},
        {"shine_sparkle", 96, 96, {}, Sparkle},
        {"fly_coin", 96, 96, {}, Coin},
        {"fly_bolt", 96, 96, {}, Bolt},
        {"fly_drop", 96, 96, {}, Drop},
        {"dq_rays", 512, 512, {}, Rays},
    };
}

} // namespace

UIART_GROUP(gameplay, Destination::Files, "gameplay", MakeGameplayPictures);

} // namespace uiart
