// Draws the art of the play screen into this folder: the slot card of an item-strip element, the strip's
// bar, the play frame that borders the picture (its middle stays transparent: the picture shows through) and
// the start curtain.
// Soft pastel shapes in the palette of the popups and the level artwork; 9-slice borders are written beside
// the pictures. Run it after changing the art, then commit the pictures:
//
//   g++ -std=c++20 -O2 make_gameplay_art.cpp $(pkg-config --cflags --libs cairo) -o /tmp/make_gameplay_art
//   /tmp/make_gameplay_art resources/ui/gameplay
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

constexpr Rgb kPaper = Hex(0xfffdf7);
constexpr Rgb kPaperWarm = Hex(0xfbf3e2);
constexpr Rgb kPaperEdge = Hex(0xeadff4);
constexpr Rgb kLavender = Hex(0xe9defa);
constexpr Rgb kViolet = Hex(0xb8a0e8);
constexpr Rgb kButterEdge = Hex(0xf3dc9c);
constexpr Rgb kCurtainPaper = Hex(0xf6eee1); // the main scene's background

void SetColor(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Top corners rounded, bottom square: a bar that sits on the screen's bottom edge.
void TopRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h) {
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

// A soft shadow: the shape drawn many times, growing and fading, shifted down by `dy`.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double blur, double alpha,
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
bool DrawSlot(const std::string& folder) {
    constexpr int kSize = 160;
    constexpr double kInset = 14;
    constexpr double kRadius = 34;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    SoftShadow(cr, kInset, kInset, kSize - 2 * kInset, kSize - 2 * kInset, kRadius, 12, 0.35, 3);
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
    return c.Write(folder, "strip_slot") && WriteBorder(folder, "strip_slot", 56, 56, 56, 56);
}

// The strip's bar along the bottom of the screen.
bool DrawPanel(const std::string& folder) {
    constexpr int kSize = 160;
    constexpr double kTop = 24;
    constexpr double kRadius = 48;
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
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
    return c.Write(folder, "strip_panel") && WriteBorder(folder, "strip_panel", 64, 8, 64, 80);
}

// The border around the picture: a paper mat with a violet inner line; the middle stays clear.
bool DrawFrame(const std::string& folder) {
    constexpr int kSize = 192;
    constexpr double kOuter = 10;
    constexpr double kRadius = 44;
    constexpr double kMat = 22; // width of the paper mat
    Canvas c(kSize, kSize);
    cairo_t* cr = c.cr;
    SoftShadow(cr, kOuter, kOuter, kSize - 2 * kOuter, kSize - 2 * kOuter, kRadius, 10, 0.4, 3);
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
    return c.Write(folder, "play_frame") && WriteBorder(folder, "play_frame", 72, 72, 72, 72);
}

// The start curtain: plain paper in the main scene's colour, stretched over the whole screen; the dissolve
// edge colours make its edge as it gives way to the picture.
bool DrawCurtain(const std::string& folder) {
    constexpr int kSize = 64;
    Canvas c(kSize, kSize);
    cairo_rectangle(c.cr, 0, 0, kSize, kSize);
    SetColor(c.cr, kCurtainPaper);
    cairo_fill(c.cr);
    return c.Write(folder, "curtain");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_gameplay_art <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    return DrawSlot(folder) && DrawPanel(folder) && DrawFrame(folder) && DrawCurtain(folder) ? 0 : 1;
}
