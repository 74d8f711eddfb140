/*
 * Drawing primitives over a cairo context, plus the storage behind the picture registry. The shape
 * builders only append a closed outline to the current path, and a later fill or stroke paints it.
 * Source colour, line width, caps and joins set here stay on the context afterwards, since nothing
 * is saved or restored.
 */
#include "UiArt.h"

namespace uiart {

std::vector<PictureGroup>& Registry::Groups() {
    // Built on the first call, so groups registered by static objects in other source files work
    // whatever their initialisation order.
    static std::vector<PictureGroup> groups;
    return groups;
}

void SetColor(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    // Cairo joins consecutive arcs with straight edges, so only the corners are spelled out; r
    // must not exceed half the shorter side.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void TopRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double blur, double alpha) {
    const int steps = 24;
    for (int i = steps; i >= 1; --i) {
        const double t = static_cast<double>(i) / steps;
        const double grow = blur * t;
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
        // Fades to zero at the outermost step; halfway (i = 12, t = 0.5) a layer adds alpha / 16,
        // and overlapping layers build up inwards.
        cairo_set_source_rgba(cr, 0.27, 0.2, 0.35, alpha * (1 - t) * (1 - t) / steps * 6);
        cairo_fill(cr);
    }
}

void Badge(cairo_t* cr, double cx, double cy, double radius, Rgb fill, Rgb ring, double ringWidth) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, ringWidth);
    SetColor(cr, ring);
    cairo_stroke(cr);
}

void CloudPath(cairo_t* cr, double cx, double cy, double s) {
    // Three lobes over a flat base.
    cairo_new_sub_path(cr);
    // Starts at cy + 0.48 * s, the height where the last lobe ends, so closing the path draws the
    // flat base.
    cairo_arc(cr, cx - 0.55 * s, cy + 0.1 * s, 0.38 * s, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, cx - 0.12 * s, cy - 0.28 * s, 0.5 * s, kPi * 1.05, kPi * 1.9);
    cairo_arc(cr, cx + 0.5 * s, cy + 0.02 * s, 0.46 * s, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Starts at the top and alternates radii; five points give ten vertices, 36 degrees apart.
        const double a = -kPi / 2 + i * kPi / points;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference, so the gradient stays its source.
    cairo_pattern_destroy(g);
}

void Stroke(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    SetColor(cr, c, alpha);
    cairo_stroke(cr);
}

} // namespace uiart
