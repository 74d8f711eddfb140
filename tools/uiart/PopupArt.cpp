// The shared popup pictures of resources/ui/popups, one file each: the rounded window with its shadow and
// header band, the two button colours, the info card, the icons of the cloud-save popups, the no-internet
// banner with its icon, and the consent art (the privacy notice's shield, the consent dialog's checklist and
// the link chip).
#include "UiArt.h"

namespace uiart {
namespace {

// The 6 px outline is centred on its path, so the inset of 3 keeps its outer half inside the
// picture. Corners end at 3 + 64 = 67, within the 80 px border, so stretching leaves them round; a
// radius above 77 would reach the stretched middle.
void Window(cairo_t* cr) {
    constexpr int kSize = 192;
    constexpr double kRadius = 64;
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, kRadius);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kPaperEdge);
    cairo_stroke(cr);
    // A faint inner line, as on a card of good paper.
    RoundedRect(cr, 16, 16, kSize - 32, kSize - 32, kRadius - 13);
    // The path has moved in by 13, from 3 to 16, and its radius has shrunk by the same 13 to 51,
    // which keeps the gap to the edge even around the corners.
    cairo_set_line_width(cr, 2);
    SetColor(cr, kLavender, 0.7);
    cairo_stroke(cr);
}

// The 160 px box stands 48 px in from each side to leave room for the blur. Its corners end at 48
// + 64 = 112, inside the 120 px border, which leaves 16 px in the middle to stretch.
void WindowShadow(cairo_t* cr) {
    constexpr int kSize = 256;
    SoftShadow(cr, 48, 48, kSize - 96, kSize - 96, 64, 44, 0.55);
}

// The radius of 61 is the window's 64 less half of its 6 px outline, so the band follows the
// inside of that outline. Change the two together.
void Header(cairo_t* cr) {
    constexpr int kWidth = 192, kHeight = 160;
    TopRoundedRect(cr, 0, 0, kWidth, kHeight, 61);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.94, 0.9, 0.99);
    cairo_pattern_add_color_stop_rgb(g, 1, kLavender.r, kLavender.g, kLavender.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this drops only ours; without it each
    // call would leak a pattern.
    cairo_pattern_destroy(g);
    // A thin violet line along the lower edge sets the band off the paper below.
    SetColor(cr, kViolet, 0.35);
    // The line fills y 156 to 160, inside the 20 px bottom border, so it keeps its thickness when
    // the header is stretched.
    cairo_rectangle(cr, 0, kHeight - 4, kWidth, 4);
    cairo_fill(cr);
}

// [Consent]

// A shield with a heart: the privacy notice.
void PrivacyIcon(cairo_t* cr) {
    constexpr int kSize = 288;
    Badge(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 6, kLavender, kViolet, 8);
    // Sparkles, as on the cloud icon.
    SetColor(cr, kHoney);
    for (auto [x, y, r] : {std::array<double, 3>{58, 84, 8}, {232, 76, 7}, {226, 206, 6}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        // Filling inside the loop clears the path, so the next arc starts afresh instead of being
        // joined to this one by a line.
        cairo_fill(cr);
    }
    const double cx = kSize / 2.0, top = 62, shoulder = 92, bottom = 232, half = 74;
    // The outline runs down the right side from the top point and back up the left as its mirror
    // image about cx, so a change to one side needs the same change on the other. It spans x 70 to
    // 218 and y 62 to 232.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + 30, top + 18, cx + half - 8, shoulder - 6, cx + half, shoulder);
    cairo_curve_to(cr, cx + half, shoulder + 70, cx + 46, bottom - 34, cx, bottom);
    cairo_curve_to(cr, cx - 46, bottom - 34, cx - half, shoulder + 70, cx - half, shoulder);
    cairo_curve_to(cr, cx - half + 8, shoulder - 6, cx - 30, top + 18, cx, top);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, kMintLight.r, kMintLight.g, kMintLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kMint.r, kMint.g, kMint.b);
    cairo_set_source(cr, g);
    // Keeps the path, so that the outline below follows the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kMintDeep);
    cairo_stroke(cr);
    // The heart in the middle.
    const double hy = 150, hs = 30;
    // All offsets are multiples of hs, so hs alone resizes the heart. The path begins and ends at
    // the lower tip, y 184.5, and the notch between the lobes is at 136.5.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, hy + hs * 1.15);
    cairo_curve_to(cr, cx - hs * 1.9, hy + hs * 0.1, cx - hs * 1.1, hy - hs * 1.3, cx, hy - hs * 0.45);
    cairo_curve_to(cr, cx + hs * 1.1, hy - hs * 1.3, cx + hs * 1.9, hy + hs * 0.1, cx, hy + hs * 1.15);
    cairo_close_path(cr);
    SetColor(cr, kRose);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kRoseDeep);
    cairo_stroke(cr);
}

// A card with ticked rows: the consent dialog.
void ConsentIcon(cairo_t* cr) {
    constexpr int kSize = 240;
    Badge(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 6, kSky, kSkyDeep, 8);
    RoundedRect(cr, 62, 52, 116, 140, 18);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kSkyDeep);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int row = 0; row < 3; ++row) {
        // The rows lie at y 88, 124 and 160, inside the card, which runs from 52 to 192.
        const double y = 88 + row * 36;
        // The tick.
        cairo_set_line_width(cr, 7);
        // The last row's tick is rose, the other two are mint.
        SetColor(cr, row == 2 ? kRoseDeep : kMintDeep);
        cairo_move_to(cr, 80, y);
        cairo_line_to(cr, 88, y + 8);
        cairo_line_to(cr, 102, y - 8);
        cairo_stroke(cr);
        // The row's line of text.
        cairo_set_line_width(cr, 8);
        SetColor(cr, kPlumLight, 0.55);
        cairo_move_to(cr, 116, y);
        // Each line is 8 px shorter than the one above: 44, 36 and 28. The round cap adds 4 px, so
        // the longest ends at 164, short of the card's edge at 178.
        cairo_line_to(cr, 160 - row * 8, y);
        cairo_stroke(cr);
    }
}

// An outlined pill behind a link, so that it reads as something to tap without competing with the button.
void LinkChip(cairo_t* cr) {
    // The pill is 88 px high, so a radius of 44 makes its ends full half circles. They finish at 4
    // + 44 = 48, exactly the side border, so only the straight part stretches sideways.
    constexpr int kWidth = 160, kHeight = 96;
    RoundedRect(cr, 4, 4, kWidth - 8, kHeight - 8, 44);
    SetColor(cr, kLavender, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kViolet);
    cairo_stroke(cr);
}

} // namespace

// A pill button with a darker lip below and a gloss along the top; shared with the atlas's buttons.
void DrawButtonFace(cairo_t* cr, int width, int height, Rgb face, Rgb edge) {
    // The radius follows the height alone, 64 at a height of 160, so a wider button keeps the same
    // ends.
    const double radius = 64.0 * height / 160;
    // The lip goes first because the face covers most of it. At a height of 160 the lip reaches
    // down to 156 and the face to 142, which leaves 14 px showing.
    RoundedRect(cr, 4, 14, width - 8, height - 18, radius);
    SetColor(cr, edge);
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, width - 8, height - 22, radius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, height - 18);
    // The top is the face colour lightened by 8 % in red and 6 % in green and blue, capped at 1
    // for colours that are already bright; it fades to the plain face colour at the bottom.
    cairo_pattern_add_color_stop_rgb(g, 0, std::fmin(1, face.r * 1.08), std::fmin(1, face.g * 1.06),
                                     std::fmin(1, face.b * 1.06));
    cairo_pattern_add_color_stop_rgb(g, 1, face.r, face.g, face.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The gloss scales in height and radius, but its 26 px side insets are fixed, so the width
    // must be more than 52.
    RoundedRect(cr, 26, 14, width - 52, 26.0 * height / 160, 13.0 * height / 160);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

namespace {

// Corners end at 3 + 36 = 39, inside the 44 px border, and the middle 40 px stretch.
void Card(cairo_t* cr) {
    constexpr int kSize = 128;
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, 36);
    SetColor(cr, kButter);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kButterEdge);
    cairo_stroke(cr);
}

void CloudIcon(cairo_t* cr) {
    constexpr int kSize = 288;
    Badge(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 6, kMintLight, kMint, 8);
    // Sparkles around the cloud.
    SetColor(cr, kHoney);
    for (auto [x, y, r] : {std::array<double, 3>{62, 78, 9}, {226, 70, 7}, {236, 196, 6}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    CloudPath(cr, kSize / 2.0, kSize / 2.0 + 4, 92);
    SetColor(cr, kSky);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 9);
    // Stays in force for the arrow below, whose head needs the round join at its point too.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kSkyDeep);
    cairo_stroke(cr);
    // A down arrow: the save comes to this device.
    const double ax = kSize / 2.0, top = 118, tip = 206;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 18);
    SetColor(cr, kPlum);
    cairo_move_to(cr, ax, top);
    // The shaft stops short of the head's point so that its round cap stays hidden: the cap
    // reaches 196 + 9 = 205, the head 202 + 9 = 211.
    cairo_line_to(cr, ax, tip - 10);
    cairo_stroke(cr);
    cairo_move_to(cr, ax - 34, tip - 38);
    cairo_line_to(cr, ax, tip - 4);
    cairo_line_to(cr, ax + 34, tip - 38);
    cairo_stroke(cr);
}

void AttentionIcon(cairo_t* cr) {
    constexpr int kSize = 240;
    Badge(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 6, kButter, kHoney, 8);
    const double cx = kSize / 2.0;
    RoundedRect(cr, cx - 14, 52, 28, 94, 14);
    SetColor(cr, kHoneyDeep);
    cairo_fill(cr);
    // The dot keeps the bar's colour. It starts at 176 - 17 = 159, which leaves 13 px below the
    // bar's end at 146.
    cairo_arc(cr, cx, 176, 17, 0, 2 * kPi);
    cairo_fill(cr);
}

// Corners end at 4 + 64 = 68, within the 76 px border on all sides. That leaves 40 px to stretch
// across and only 8 px down.
void Banner(cairo_t* cr) {
    constexpr int kWidth = 192, kHeight = 160;
    RoundedRect(cr, 4, 4, kWidth - 8, kHeight - 8, 64);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, kPlumLight.r, kPlumLight.g, kPlumLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kPlum.r, kPlum.g, kPlum.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kViolet, 0.8);
    cairo_stroke(cr);
}

void NoWifiIcon(cairo_t* cr) {
    constexpr int kSize = 128;
    cairo_arc(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 3, 0, 2 * kPi);
    SetColor(cr, kRose);
    cairo_fill(cr);
    const double cx = kSize / 2.0, base = 92;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 9);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (double r : {22.0, 40.0}) {
        // Cairo's y axis points down, so 1.5 pi is straight up and these angles span about 101
        // degrees around it. Both arcs share their centre with the dot, and each is stroked
        // separately so that no line joins them.
        cairo_arc(cr, cx, base, r, kPi * 1.22, kPi * 1.78);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, base, 7, 0, 2 * kPi);
    cairo_fill(cr);
    // The slash.
    cairo_set_line_width(cr, 10);
    // The wide dark stroke leaves 2.5 px on either side of the white one drawn over it, which
    // keeps the slash apart from the white arcs it crosses.
    SetColor(cr, kRoseDeep);
    cairo_move_to(cr, 34, 30);
    cairo_line_to(cr, 94, 100);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 34, 30);
    cairo_line_to(cr, 94, 100);
    cairo_stroke(cr);
}

// The sizes must match the constants in each drawing function, because the surface is made from
// this list and a smaller one would cut the picture. Borders run left, bottom, right, top; icons
// leave them empty and so get no .sprite.json.
std::vector<Picture> MakePopupPictures() {
    return {
        {"window", 192, 192, {80, 80, 80, 80}, Window},
        {"window_shadow", 256, 256, {120, 120, 120, 120}, WindowShadow},
        {"header", 192, 160, {80, 20, 80, 80}, Header},
        {"button_mint",
         192,
         160,
         {76, 76, 76, 70},
         [](cairo_t* cr) { DrawButtonFace(cr, 192, 160, kMint, kMintDeep); }},
        {"button_rose",
         192,
         160,
         {76, 76, 76, 70},
         [](cairo_t* cr) { DrawButtonFace(cr, 192, 160, kRose, kRoseDeep); }},
        {"card", 128, 128, {44, 44, 44, 44}, Card},
        {"icon_cloud_restore", 288, 288, {}, CloudIcon},
        {"icon_attention", 240, 240, {}, AttentionIcon},
        {"banner", 192, 160, {76, 76, 76, 76}, Banner},
        {"icon_no_internet", 128, 128, {}, NoWifiIcon},
        {"icon_privacy", 288, 288, {}, PrivacyIcon},
        {"icon_consent", 240, 240, {}, ConsentIcon},
        {"link_chip", 160, 96, {48, 44, 48, 44}, LinkChip},
    };
}

} // namespace

// The names above become file names in this folder. main reaches the group through the registry
// and sorts by name, so its place in the link order does not matter.
UIART_GROUP(Popups, Destination::Files, "popups", MakePopupPictures);

} // namespace uiart
