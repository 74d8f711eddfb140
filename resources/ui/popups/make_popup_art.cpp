// Draws the shared popup art into this folder: the rounded window with its shadow and header band, the two
// button colours, the info card, the icons of the cloud-save popups, the no-internet banner with its icon,
// and the consent art (the privacy notice's shield, the consent dialog's checklist and the link chip). Soft
// pastel shapes in the palette of the splash and the level artwork; 9-slice borders are written beside the
// stretchable pictures. Run it after changing the art, then commit the pictures:
//
//   g++ -std=c++20 -O2 make_popup_art.cpp $(pkg-config --cflags --libs cairo) -o /tmp/make_popup_art
//   /tmp/make_popup_art resources/ui/popups
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into channels from 0 to 1, the range cairo takes: 0xb8a0e8 gives 184/255,
// 160/255 and 232/255, about 0.72, 0.63 and 0.91.
constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// The palette of the splash and the level artwork.
constexpr Rgb kPaper = Hex(0xfffdf7);
constexpr Rgb kPaperEdge = Hex(0xeadff4);
constexpr Rgb kLavender = Hex(0xe9defa);
constexpr Rgb kViolet = Hex(0xb8a0e8);
constexpr Rgb kMint = Hex(0x8fd3bd);
constexpr Rgb kMintDeep = Hex(0x5fb29a);
constexpr Rgb kMintLight = Hex(0xdcf3ea);
constexpr Rgb kRose = Hex(0xf4a3b1);
constexpr Rgb kRoseDeep = Hex(0xd97b8e);
constexpr Rgb kButter = Hex(0xfff4d2);
constexpr Rgb kButterEdge = Hex(0xf3dc9c);
constexpr Rgb kHoney = Hex(0xf5c46a);
constexpr Rgb kHoneyDeep = Hex(0xe0a245);
constexpr Rgb kSky = Hex(0xcfe9f8);
constexpr Rgb kSkyDeep = Hex(0x86bfe0);
constexpr Rgb kPlum = Hex(0x5b4b72);
constexpr Rgb kPlumLight = Hex(0x76659a);

void SetColor(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Adds a closed outline to the current path and leaves filling or stroking to the caller. The
// radius must not exceed half the width or height, or the corner arcs would overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps cairo from drawing a line from an earlier current point to the first arc.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so growing angles turn clockwise: -kPi / 2 is the top and 0 the
    // right. Each later arc is joined to the one before by a straight line, which makes the sides
    // without any calls for them.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Top corners rounded, bottom square (a header band that sits on the window's top edge).
void TopRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    // The two lower corners are plain points; the last arc then draws the left side up to its own
    // start.
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Owns an image and the context that draws on it. The Draw functions keep one as a local, so both
// are released on return whether or not the writing succeeded.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h) {
        // A new ARGB32 image starts fully transparent, so whatever no shape covers stays clear in
        // the PNG.
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    bool Write(const std::string& folder, const char* name) const {
        const std::string path = folder + "/" + name + ".png";
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
        return true;
    }
};

// Writes the 9-slice margins beside the picture of the same name, in the order left, bottom,
// right, top. The header's 80, 20, 80, 80 on a 192 by 160 picture leave a middle of 32 by 60 to
// stretch. Opposite margins must add up to less than the picture's size.
bool WriteBorder(const std::string& folder, const char* name, int left, int bottom, int right, int top) {
    const std::string path = folder + "/" + name + ".sprite.json";
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(f, "{\"border\": [%d, %d, %d, %d]}\n", left, bottom, right, top);
    std::fclose(f);
    return true;
}

// A soft shadow: the shape drawn many times, growing and fading.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double blur, double alpha) {
    const int steps = 24;
    // Goes from the largest shape to the smallest; the overlaps add up, so the shadow darkens
    // towards the shape.
    for (int i = steps; i >= 1; --i) {
        const double t = static_cast<double>(i) / steps;
        const double grow = blur * t;
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        // Opacity falls to nothing at the outermost layer, where t is 1, so the shadow has no hard
        // rim. Dividing by the number of steps keeps the overall darkness about the same if that
        // number changes. With blur 44 and alpha 0.55, step 12 grows the shape by 22 and paints it
        // at 0.55 * 0.25 / 24 * 6, about 0.034.
        cairo_set_source_rgba(cr, 0.27, 0.2, 0.35, alpha * (1 - t) * (1 - t) / steps * 6);
        cairo_fill(cr);
    }
}

// [Window]

bool DrawWindow(const std::string& folder) {
    constexpr int kSize = 192;
    constexpr double kRadius = 64;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, kRadius);
    SetColor(cr, kPaper);
    // Keeps the path, so that the rim is stroked along the very outline just filled. The 6 wide
    // stroke is centred 3 in from the edge and so covers 0 to 6 without being cut off.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kPaperEdge);
    cairo_stroke(cr);
    // A faint inner line, as on a card of good paper.
    RoundedRect(cr, 16, 16, kSize - 32, kSize - 32, kRadius - 13);
    // This line lies 13 further in than the rim's path and its radius is 13 smaller, so both
    // corners turn about the same centre: 3 + 64 and 16 + 51 are both 67.
    cairo_set_line_width(cr, 2);
    SetColor(cr, kLavender, 0.7);
    cairo_stroke(cr);
    // The corners end at 67, inside the margin of 80, so stretching does not distort them; the
    // middle is 32 wide.
    return c.Write(folder, "window") && WriteBorder(folder, "window", 80, 80, 80, 80);
}

bool DrawWindowShadow(const std::string& folder) {
    constexpr int kSize = 256;
    Canvas c(kSize, kSize);
    // The shape starts 48 in and the blur reaches out 44, which leaves 4 clear pixels around the
    // shadow. Its corners end at 48 + 64 = 112, within the margin of 120.
    SoftShadow(c.cr, 48, 48, kSize - 96, kSize - 96, 64, 44, 0.55);
    return c.Write(folder, "window_shadow") && WriteBorder(folder, "window_shadow", 120, 120, 120, 120);
}

bool DrawHeader(const std::string& folder) {
    constexpr int kWidth = 192, kHeight = 160;
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr;
    // 61 is the radius of the window rim's inner edge: 64 less half of the 6 wide stroke.
    TopRoundedRect(cr, 0, 0, kWidth, kHeight, 61);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.94, 0.9, 0.99);
    cairo_pattern_add_color_stop_rgb(g, 1, kLavender.r, kLavender.g, kLavender.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to its source, so the pattern can be released once it is
    // set.
    cairo_pattern_destroy(g);
    // A thin violet line along the lower edge sets the band off the paper below.
    SetColor(cr, kViolet, 0.35);
    // Lies within the bottom margin of 20, so it keeps its thickness when the band is stretched in
    // height.
    cairo_rectangle(cr, 0, kHeight - 4, kWidth, 4);
    cairo_fill(cr);
    return c.Write(folder, "header") && WriteBorder(folder, "header", 80, 20, 80, 80);
}

// [Buttons and card]

bool DrawButton(const std::string& folder, const char* name, Rgb face, Rgb edge) {
    // Both button colours share this shape; face and edge must come as a pair, with edge the
    // darker one.
    constexpr int kWidth = 192, kHeight = 160;
    constexpr double kRadius = 64;
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr;
    // The darker lip below gives the button its depth.
    RoundedRect(cr, 4, 14, kWidth - 8, kHeight - 18, kRadius);
    SetColor(cr, edge);
    cairo_fill(cr);
    // The face ends at 142 and the lip at 156, so 14 pixels of the edge colour show below it.
    RoundedRect(cr, 4, 4, kWidth - 8, kHeight - 22, kRadius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, kHeight - 18);
    // Brightens the top of the face and caps each channel at 1. The rose's red is 244/255, about
    // 0.957, and times 1.08 would be 1.033.
    cairo_pattern_add_color_stop_rgb(g, 0, std::fmin(1, face.r * 1.08), std::fmin(1, face.g * 1.06),
                                     std::fmin(1, face.b * 1.06));
    cairo_pattern_add_color_stop_rgb(g, 1, face.r, face.g, face.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Gloss along the top.
    RoundedRect(cr, 26, 14, kWidth - 52, 26, 13);
    // The gloss is 26 high with a radius of 13, which makes its ends half circles.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // Leaves a middle of 40 by 14 to stretch.
    return c.Write(folder, name) && WriteBorder(folder, name, 76, 76, 76, 70);
}

bool DrawCard(const std::string& folder) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, 36);
    SetColor(cr, kButter);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kButterEdge);
    cairo_stroke(cr);
    // The corners end at 3 + 36 = 39, inside the margin of 44.
    return c.Write(folder, "card") && WriteBorder(folder, "card", 44, 44, 44, 44);
}

// [Icons]

void CloudPath(cairo_t* cr, double cx, double cy, double s) {
    // Three lobes over a flat base.
    cairo_new_sub_path(cr);
    // The outer lobes must end at the same height for the closing line to be level: 0.1 + 0.38 and
    // 0.02 + 0.46 both give 0.48 * s below cy. Change an offset and its radius together.
    cairo_arc(cr, cx - 0.55 * s, cy + 0.1 * s, 0.38 * s, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, cx - 0.12 * s, cy - 0.28 * s, 0.5 * s, kPi * 1.05, kPi * 1.9);
    cairo_arc(cr, cx + 0.5 * s, cy + 0.02 * s, 0.46 * s, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
}

// Meant for an empty path, since cairo_arc would draw a line from an existing current point; the
// icons call it first. The ring is 8 wide around a radius of size / 2 - 6, so it stops 2 short of
// the picture's edge.
void Badge(cairo_t* cr, double size, Rgb fill, Rgb ring) {
    cairo_arc(cr, size / 2, size / 2, size / 2 - 6, 0, 2 * kPi);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 8);
    SetColor(cr, ring);
    cairo_stroke(cr);
}

bool DrawCloudIcon(const std::string& folder) {
    constexpr int kSize = 288;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    Badge(cr, kSize, kMintLight, kMint);
    // Sparkles around the cloud.
    SetColor(cr, kHoney);
    // Entries are centre x, centre y and radius. The first one names its type so that the element
    // type can be deduced for the rest.
    for (auto [x, y, r] : {std::array<double, 3>{62, 78, 9}, {226, 70, 7}, {236, 196, 6}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        // Filling clears the path, so no line links one sparkle to the next.
        cairo_fill(cr);
    }
    CloudPath(cr, kSize / 2.0, kSize / 2.0 + 4, 92);
    SetColor(cr, kSky);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 9);
    // Drawing settings stay in force on the context, so the arrow's head below gets a rounded
    // corner as well.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kSkyDeep);
    cairo_stroke(cr);
    // A down arrow: the save comes to this device.
    const double ax = kSize / 2.0, top = 118, tip = 206;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 18);
    SetColor(cr, kPlum);
    cairo_move_to(cr, ax, top);
    // The shaft stops at 196, a little above the head's point at 202, so its round end stays
    // hidden in the head.
    cairo_line_to(cr, ax, tip - 10);
    cairo_stroke(cr);
    // The head's arms go 34 across and 34 up from the point, which makes them slope at 45 degrees.
    cairo_move_to(cr, ax - 34, tip - 38);
    cairo_line_to(cr, ax, tip - 4);
    cairo_line_to(cr, ax + 34, tip - 38);
    cairo_stroke(cr);
    return c.Write(folder, "icon_cloud_restore");
}

bool DrawAttentionIcon(const std::string& folder) {
    constexpr int kSize = 240;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    Badge(cr, kSize, kButter, kHoney);
    const double cx = kSize / 2.0;
    // The bar runs from 52 to 146 and the dot from 159 to 193, so 13 pixels separate them. The
    // radius is half the bar's width and rounds its ends fully.
    RoundedRect(cr, cx - 14, 52, 28, 94, 14);
    SetColor(cr, kHoneyDeep);
    cairo_fill(cr);
    cairo_arc(cr, cx, 176, 17, 0, 2 * kPi);
    cairo_fill(cr);
    return c.Write(folder, "icon_attention");
}

// [No-internet banner]

bool DrawBanner(const std::string& folder) {
    constexpr int kWidth = 192, kHeight = 160;
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr;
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
    // Corners end at 4 + 64 = 68, inside the margin of 76, and a middle of 40 by 8 is left to
    // stretch.
    return c.Write(folder, "banner") && WriteBorder(folder, "banner", 76, 76, 76, 76);
}

bool DrawNoWifiIcon(const std::string& folder) {
    constexpr int kSize = 128;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    cairo_arc(cr, kSize / 2.0, kSize / 2.0, kSize / 2.0 - 3, 0, 2 * kPi);
    SetColor(cr, kRose);
    cairo_fill(cr);
    const double cx = kSize / 2.0, base = 92;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 9);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The angles lie equally far on either side of 1.5 * kPi, which points straight up, so the
    // waves are symmetric over the dot. They are stroked one at a time because arcs in one path
    // would be joined by a line.
    for (double r : {22.0, 40.0}) {
        cairo_arc(cr, cx, base, r, kPi * 1.22, kPi * 1.78);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, base, 7, 0, 2 * kPi);
    cairo_fill(cr);
    // The slash.
    cairo_set_line_width(cr, 10);
    SetColor(cr, kRoseDeep);
    cairo_move_to(cr, 34, 30);
    cairo_line_to(cr, 94, 100);
    cairo_stroke(cr);
    // The white line goes over the same path at half the width, which leaves 2.5 pixels of dark
    // rose on either side. That rim sets the slash off from the white waves it crosses.
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 34, 30);
    cairo_line_to(cr, 94, 100);
    cairo_stroke(cr);
    return c.Write(folder, "icon_no_internet");
}

// [Consent]

// A shield with a heart: the privacy notice.
bool DrawPrivacyIcon(const std::string& folder) {
    constexpr int kSize = 288;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    Badge(cr, kSize, kLavender, kViolet);
    // Sparkles, as on the cloud icon.
    SetColor(cr, kHoney);
    for (auto [x, y, r] : {std::array<double, 3>{58, 84, 8}, {232, 76, 7}, {226, 206, 6}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    const double cx = kSize / 2.0, top = 62, shoulder = 92, bottom = 232, half = 74;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top);
    // The outline runs clockwise from the top point through the right shoulder at 218, the bottom
    // point and the left shoulder at 70. The control points mirror each other about cx, so a
    // change on one side needs the same change on the other.
    cairo_curve_to(cr, cx + 30, top + 18, cx + half - 8, shoulder - 6, cx + half, shoulder);
    cairo_curve_to(cr, cx + half, shoulder + 70, cx + 46, bottom - 34, cx, bottom);
    cairo_curve_to(cr, cx - 46, bottom - 34, cx - half, shoulder + 70, cx - half, shoulder);
    cairo_curve_to(cr, cx - half + 8, shoulder - 6, cx - 30, top + 18, cx, top);
    cairo_close_path(cr);
    // The gradient spans the shield from top to bottom, not the whole picture, so both end colours
    // show in full.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0, kMintLight.r, kMintLight.g, kMintLight.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kMint.r, kMint.g, kMint.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kMintDeep);
    cairo_stroke(cr);
    // The heart in the middle.
    const double hy = 150, hs = 30;
    cairo_new_sub_path(cr);
    // Two mirrored curves make the heart, from the lower point at 184.5 up to the notch at 136.5
    // and back. All offsets scale with hs, so its size can change without redrawing the shape.
    cairo_move_to(cr, cx, hy + hs * 1.15);
    cairo_curve_to(cr, cx - hs * 1.9, hy + hs * 0.1, cx - hs * 1.1, hy - hs * 1.3, cx, hy - hs * 0.45);
    cairo_curve_to(cr, cx + hs * 1.1, hy - hs * 1.3, cx + hs * 1.9, hy + hs * 0.1, cx, hy + hs * 1.15);
    cairo_close_path(cr);
    SetColor(cr, kRose);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kRoseDeep);
    cairo_stroke(cr);
    return c.Write(folder, "icon_privacy");
}

// A card with ticked rows: the consent dialog.
bool DrawConsentIcon(const std::string& folder) {
    constexpr int kSize = 240;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    Badge(cr, kSize, kSky, kSkyDeep);
    // The card spans 62 to 178, centred on the badge's middle at 120.
    RoundedRect(cr, 62, 52, 116, 140, 18);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kSkyDeep);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int row = 0; row < 3; ++row) {
        // The rows lie at 88, 124 and 160, and the ticks and text lines are placed relative to
        // them.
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
        // The text lines get shorter down the card: 44, 36 and 28 long.
        cairo_line_to(cr, 160 - row * 8, y);
        cairo_stroke(cr);
    }
    return c.Write(folder, "icon_consent");
}

// An outlined pill behind a link, so that it reads as something to tap without competing with the button.
bool DrawLinkChip(const std::string& folder) {
    constexpr int kWidth = 160, kHeight = 96;
    Canvas c(kWidth, kHeight);
    cairo_t* cr = c.cr;
    // The radius of 44 is half the height of 88, so the ends are full half circles.
    RoundedRect(cr, 4, 4, kWidth - 8, kHeight - 8, 44);
    SetColor(cr, kLavender, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kViolet);
    cairo_stroke(cr);
    return c.Write(folder, "link_chip") && WriteBorder(folder, "link_chip", 48, 44, 48, 44);
}

} // namespace

// Exits with 0 when all pictures are written, 1 when one fails and 2 on a wrong argument count.
// The folder must already exist, as nothing here creates it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // The chain stops at the first failure; pictures written before it stay in the folder.
    const bool ok = DrawWindow(folder) && DrawWindowShadow(folder) && DrawHeader(folder) &&
                    DrawButton(folder, "button_mint", kMint, kMintDeep) &&
                    DrawButton(folder, "button_rose", kRose, kRoseDeep) && DrawCard(folder) &&
                    DrawCloudIcon(folder) && DrawAttentionIcon(folder) && DrawBanner(folder) &&
                    DrawNoWifiIcon(folder) && DrawPrivacyIcon(folder) && DrawConsentIcon(folder) &&
                    DrawLinkChip(folder);
    return ok ? 0 : 1;
}
