/*
 * Draws vector art through cairo in one of two looks: coloured fills with gradients and outlines,
 * or a pencil sketch on paper. Shapes arrive as path callbacks that run under the caller's
 * transform; the matrix is then reset to identity, so pen widths, gradients and hatching are
 * worked out in device pixels. In the sketch look a path may be filled with paper and hatched,
 * then FlattenDevice turns it into polylines that Pencil strokes with a wobble. Hatching and
 * pencil lines draw from one shared random generator, so adding or reordering sketch calls changes
 * the jitter of what follows.
 */
#include "levelgen/Canvas.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <numbers>

namespace levelgen {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr Rgb kWarmLight = Hex(0xfff7e4);
constexpr Rgb kCoolShadow = Hex(0x3b2d5c);
constexpr Rgb kInk = Hex(0x3a2530);
// Spacing of the wobble samples in device pixels, far below the shortest wobble wavelength of 22
// px that Pencil uses, so the sine curves stay smooth.
constexpr double kResampleStepPx = 3.0;
constexpr double kOvershootPx = 7.0;
constexpr double kHatchAngleDeg = -58.0; // strokes rise to the right, as a right hand draws them

void SetRgba(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double a) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, a);
}
} // namespace

// The context is borrowed: ContactSheet puts several canvases on one cairo_t and destroys it
// itself. Equal seeds and equal call sequences repeat the same strokes.
Canvas::Canvas(cairo_t* cr, Look look, uint64_t jitterSeed) : m_cr(cr), m_look(look), m_rng(jitterSeed) {}

// Saves cairo's state, which includes transform and clip but neither the current path nor the
// position of m_rng. Calls must pair with Restore.
void Canvas::Save() {
    cairo_save(m_cr);
}
void Canvas::Restore() {
    cairo_restore(m_cr);
}
void Canvas::Translate(double x, double y) {
    cairo_translate(m_cr, x, y);
}
// Positive angles turn from the x axis towards the y axis, which is clockwise on a surface whose y
// grows downwards.
void Canvas::Rotate(double degrees) {
    cairo_rotate(m_cr, degrees * kDeg);
}
void Canvas::Scale(double sx, double sy) {
    cairo_scale(m_cr, sx, sy);
}

// The new clip is intersected with the existing one, so it can only shrink; a surrounding Save and
// Restore is the way to widen it again.
void Canvas::ClipTo(const PathFn& path, bool evenOdd) {
    cairo_new_path(m_cr);
    path(m_cr);
    cairo_set_fill_rule(m_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(m_cr);
    // The fill rule is lasting context state, so it goes back to winding; otherwise a later fill
    // such as Shine would inherit even-odd.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_WINDING);
}

// Blends the fill towards a darkened, ink-tinted version of itself, so outlines keep the hue of
// their shape. Contrast is clamped to 0..1 before it weights the blend.
Rgb Canvas::OutlineOf(Rgb c, double contrast) {
    Rgb dark = Mix(Darken(c, 0.55), kInk, 0.35);
    return Mix(c, dark, std::clamp(contrast, 0.0, 1.0));
}

// Takes the square root of the matrix determinant, the factor by which lengths grow on average.
// Scale(2, 8) gives sqrt(16) = 4; rotation does not change it, and fabs keeps mirrored transforms
// positive.
double Canvas::DeviceScale() const {
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

// Turns a path into straight-line runs in device pixels. Must be called while the caller's
// transform is still active, because the callback is run here again.
std::vector<Canvas::Polyline> Canvas::FlattenDevice(const PathFn& path) {
    std::vector<Polyline> out;
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    path(m_cr);
    // Cairo has already transformed the recorded points, so resetting the matrix now leaves them
    // in place and makes the copy come back in device coordinates.
    cairo_identity_matrix(m_cr);
    cairo_path_t* p = cairo_copy_path_flat(m_cr);
    // The current path is not part of the state that cairo_restore brings back, so it has to be
    // cleared by hand.
    cairo_new_path(m_cr);
    cairo_restore(m_cr);
    Polyline cur;
    Point start{0, 0};
    // header.length counts the header and its points, so this step lands on the next header. If
    // cairo reports an error, num_data is 0 and the result is empty.
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
        const cairo_path_data_t* d = &p->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            // A run with a single point has no length and is dropped; Pencil relies on getting at
            // least two points.
            if (cur.points.size() > 1) {
                out.push_back(cur);
            }
            cur = Polyline{};
            start = {d[1].point.x, d[1].point.y};
            cur.points.push_back(start);
            break;
        case CAIRO_PATH_LINE_TO:
            cur.points.emplace_back(d[1].point.x, d[1].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            cur.closed = true;
            if (cur.points.size() > 1) {
                out.push_back(cur);
            }
            cur = Polyline{};
            // After a close the current point is the start of the subpath, so a following line
            // begins there. If nothing follows, the lone point is dropped by the size test.
            cur.points.push_back(start);
            break;
        default:
            break;
        }
    }
    if (cur.points.size() > 1) {
        out.push_back(cur);
    }
    cairo_path_destroy(p);
    return out;
}

// Strokes device-space polylines twice: a main line, then a thinner, fainter and slightly shifted
// one that wobbles more. offsetPx moves the line sideways along its normal, which Tube uses to
// draw both edges from one centre line.
void Canvas::Pencil(const std::vector<Polyline>& lines, double widthPx, double alpha, double offsetPx) {
    if (alpha <= 0) {
        return;
    }
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        double amp = pass == 0 ? 0.45 : 0.9;
        // Two wavelengths are mixed, a slow one of 70 to 130 px and a quick one of 22 to 38 px.
        // They and the phases are drawn once per pass, so lines in one call share them and the
        // number of random draws does not depend on the geometry.
        double f1 = 2 * std::numbers::pi / m_rng.Range(70, 130);
        double f2 = 2 * std::numbers::pi / m_rng.Range(22, 38);
        double p1 = m_rng.Range(0, 6.3);
        double p2 = m_rng.Range(0, 6.3);
        double shiftX = pass == 0 ? 0 : m_rng.Range(0.3, 0.7);
        double shiftY = pass == 0 ? 0 : m_rng.Range(-0.6, 0.1);
        cairo_new_path(m_cr);
        for (const Polyline& line : lines) {
            // Resample by arc length so the wobble does not depend on how finely cairo flattened a curve.
            std::vector<Point> pts = line.points;
            if (line.closed && pts.size() > 1) {
                double run = 0;
                for (size_t i = 1; i < line.points.size() && run < kOvershootPx; ++i) {
                    pts.push_back(line.points[i]);
                    run += std::hypot(line.points[i].first - line.points[i - 1].first,
                                      line.points[i].second - line.points[i - 1].second);
                }
            }
            std::vector<Point> res;
            std::vector<double> arc;
            double s = 0;
            res.push_back(pts[0]);
            arc.push_back(0);
            double carry = 0;
            for (size_t i = 1; i < pts.size(); ++i) {
                double dx = pts[i].first - pts[i - 1].first;
                double dy = pts[i].second - pts[i - 1].second;
                double len = std::hypot(dx, dy);
                if (len <= 1e-9) {
                    continue;
                }
                // carry is the distance walked since the last sample, which keeps the spacing even
                // across corners. A 10 px segment with carry 0 is sampled at 3, 6 and 9; carry
                // becomes 1, so the next sample falls 2 px into the following segment.
                double t = kResampleStepPx - carry;
                while (t < len) {
                    res.emplace_back(pts[i - 1].first + dx * t / len, pts[i - 1].second + dy * t / len);
                    arc.push_back(s + t);
                    t += kResampleStepPx;
                }
                carry = len - (t - kResampleStepPx);
                s += len;
            }
            // Keeps the true end point, unless the last sample is within half a pixel and would
            // leave a tiny segment with an erratic direction.
            if (std::hypot(res.back().first - pts.back().first, res.back().second - pts.back().second) >
                0.5) {
                res.push_back(pts.back());
                arc.push_back(s);
            }
            // A single sample has no direction to take a normal from.
            if (res.size() < 2) {
                continue;
            }
            for (size_t i = 0; i < res.size(); ++i) {
                // The tangent comes from the neighbours on both sides, and from one side at the
                // ends. The lower bound on len avoids dividing by zero when those neighbours
                // coincide.
                const Point& a = res[i == 0 ? 0 : i - 1];
                const Point& b = res[i + 1 < res.size() ? i + 1 : i];
                double dx = b.first - a.first;
                double dy = b.second - a.second;
                double len = std::max(1e-9, std::hypot(dx, dy));
                double nx = -dy / len;
                double ny = dx / len;
                // The weights 0.7 and 0.3 add up to 1, so the wobble stays within amp: 0.45 px in
                // the first pass, 0.9 px in the second. For a line running right the normal is (0,
                // 1), so a positive offset moves it down.
                double n =
                    offsetPx + amp * (std::sin(arc[i] * f1 + p1) * 0.7 + std::sin(arc[i] * f2 + p2) * 0.3);
                double x = res[i].first + nx * n + shiftX;
                double y = res[i].second + ny * n + shiftY;
                if (i == 0) {
                    cairo_move_to(m_cr, x, y);
                } else {
                    cairo_line_to(m_cr, x, y);
                }
            }
        }
        cairo_set_line_width(m_cr, pass == 0 ? widthPx : widthPx * 0.6);
        SetRgba(m_cr, kGraphite, pass == 0 ? alpha : alpha * 0.45);
        // One stroke covers the lines of the pass, so where they cross, the translucent graphite
        // is not laid down twice.
        cairo_stroke(m_cr);
    }
    cairo_restore(m_cr);
}

// Fills the shape with slanted pencil strokes that fade in towards the lower right of the given
// box. The path is consumed, also when strength is too low to draw anything.
void Canvas::HatchCurrentPath(double x0, double y0, double x1, double y1, double strength, bool evenOdd) {
    // Expects the shape's path as the current path, in device space.
    if (strength <= 0.02) {
        cairo_new_path(m_cr);
        return;
    }
    cairo_save(m_cr);
    cairo_set_fill_rule(m_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(m_cr);
    // Strokes go to a temporary layer so that one gradient mask can fade them together.
    cairo_push_group(m_cr);
    double spacing = m_ink.hatchSpacingPx;
    double w = x1 - x0;
    double h = y1 - y0;
    double cx = (x0 + x1) / 2;
    double cy = (y0 + y1) / 2;
    // Half the diagonal plus one spacing covers the box at any angle; a 60 by 80 box gives 50 plus
    // spacing. The spacing must be above zero, or the stroke loop would never advance.
    double reach = std::hypot(w, h) / 2 + spacing;
    // Dark shapes get a second, wider spaced and fainter layer at -58 + 75 = 17 degrees, which
    // makes cross-hatching.
    int layers = strength > 0.75 ? 2 : 1;
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    for (int layer = 0; layer < layers; ++layer) {
        double angle = (layer == 0 ? kHatchAngleDeg : kHatchAngleDeg + 75.0) * kDeg;
        double dx = std::cos(angle);
        double dy = std::sin(angle);
        double nx = -dy;
        double ny = dx;
        for (double o = -reach; o <= reach; o += spacing * (layer == 0 ? 1.0 : 1.4)) {
            if (m_rng.Chance(0.08)) {
                continue; // a hand skips a stroke now and then
            }
            double jitterA = m_rng.Range(-1.5, 1.5) * kDeg;
            double ddx = std::cos(angle + jitterA);
            double ddy = std::sin(angle + jitterA);
            double bx = cx + nx * o;
            double by = cy + ny * o;
            cairo_move_to(m_cr, bx - ddx * reach, by - ddy * reach);
            cairo_line_to(m_cr, bx + ddx * reach, by + ddy * reach);
            cairo_set_line_width(m_cr, m_rng.Range(0.7, 1.05));
            SetRgba(m_cr, kGraphite, m_rng.Range(0.55, 0.9) * (layer == 0 ? 1.0 : 0.7));
            cairo_stroke(m_cr);
        }
    }
    cairo_pop_group_to_source(m_cr);
    // Shading gathers on the side away from the light.
    cairo_pattern_t* mask = cairo_pattern_create_linear(x0 + w * 0.2, y0 + h * 0.15, x1, y1);
    // The mask peaks at 0.55 so hatching never turns solid. Strength 0.8 gives 0.44 in the lower
    // right corner and 0.154 at the 0.45 stop.
    double a = std::clamp(strength, 0.0, 1.0) * 0.55;
    cairo_pattern_add_color_stop_rgba(mask, 0.0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0.45, 0, 0, 0, a * 0.35);
    cairo_pattern_add_color_stop_rgba(mask, 1.0, 0, 0, 0, a);
    cairo_mask(m_cr, mask);
    cairo_pattern_destroy(mask);
    cairo_restore(m_cr);
    cairo_new_path(m_cr);
}

// Sets the source from the shape's bounding box, which must be in the same space as the current
// matrix; the callers here have reset it to identity. With colourTo set, the vertical and diagonal
// gradients run between the two colours and ignore light and shadow; Flat and Radial do not look
// at colourTo.
void Canvas::SetGradientSource(const FillStyle& style, double x0, double y0, double x1, double y1) {
    Rgb c = style.colour;
    Rgb lit = Mix(c, kWarmLight, style.light);
    Rgb shade = Mix(c, kCoolShadow, style.shadow);
    double w = x1 - x0;
    double h = y1 - y0;
    cairo_pattern_t* p = nullptr;
    switch (style.gradient) {
    case Gradient::Flat:
        SetRgba(m_cr, c, style.alpha);
        return;
    case Gradient::Vertical:
        p = cairo_pattern_create_linear(0, y0, 0, y1);
        if (style.colourTo) {
            AddStop(p, 0, c, style.alpha);
            AddStop(p, 1, *style.colourTo, style.alpha);
        } else {
            AddStop(p, 0, lit, style.alpha);
            AddStop(p, 0.45, c, style.alpha);
            AddStop(p, 1, shade, style.alpha);
        }
        break;
    case Gradient::Diagonal:
        p = cairo_pattern_create_linear(x0, y0, x1, y1);
        if (style.colourTo) {
            AddStop(p, 0, c, style.alpha);
            AddStop(p, 1, *style.colourTo, style.alpha);
        } else {
            AddStop(p, 0, lit, style.alpha);
            AddStop(p, 0.45, c, style.alpha);
            AddStop(p, 1, shade, style.alpha);
        }
        break;
    case Gradient::Radial: {
        // The highlight sits up and left of the centre: a 100 by 50 box puts it at (36, 15) with
        // radius 90.
        double r = std::max(w, h) * 0.9;
        p = cairo_pattern_create_radial(x0 + w * 0.36, y0 + h * 0.3, 0, x0 + w * 0.36, y0 + h * 0.3, r);
        AddStop(p, 0, lit, style.alpha);
        AddStop(p, 0.5, c, style.alpha);
        AddStop(p, 1, shade, style.alpha);
        break;
    }
    }
    cairo_set_source(m_cr, p);
    // The context holds its own reference to the pattern, so this only gives up the local one.
    cairo_pattern_destroy(p);
}

// In the sketch look an outlined shape runs the callback twice, here and in FlattenDevice, so it
// must yield the same geometry each time or the pencil line leaves the fill.
void Canvas::Shape(const PathFn& path, const FillStyle& style) {
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    path(m_cr);
    cairo_identity_matrix(m_cr);
    double x0, y0, x1, y1;
    cairo_path_extents(m_cr, &x0, &y0, &x1, &y1);
    // An empty path or a perfectly horizontal or vertical line has no area, so nothing is drawn,
    // not even an outline.
    if (x1 <= x0 || y1 <= y0) {
        cairo_new_path(m_cr);
        cairo_restore(m_cr);
        return;
    }
    cairo_set_fill_rule(m_cr, style.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    if (m_look == Look::Colour) {
        SetGradientSource(style, x0, y0, x1, y1);
        if (style.outline) {
            cairo_fill_preserve(m_cr);
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_width(m_cr, m_ink.outlinePx);
            SetRgba(m_cr, OutlineOf(style.colour, m_ink.outlineContrast), style.alpha);
            cairo_stroke(m_cr);
        } else {
            cairo_fill(m_cr);
        }
        cairo_restore(m_cr);
        return;
    }
    // Sketch: translucent shapes (glass, light rays) leave the paper alone and get a faint line at most.
    bool opaque = style.alpha >= 0.99;
    if (opaque && m_ink.paperFill) {
        SetRgba(m_cr, kPaper, 1.0);
        cairo_fill_preserve(m_cr);
    }
    if (opaque) {
        // Darker colours get denser hatching: luminance 0.5 gives a tone of 0.7, while 0 gives
        // 1.2, cut to 1.1.
        double tone = std::clamp(0.2 + 1.0 * (1.0 - Luminance(style.colour)), 0.0, 1.1);
        double strength = style.hatch * m_ink.hatchStrength * tone;
        HatchCurrentPath(x0, y0, x1, y1, strength, style.evenOdd);
    }
    cairo_new_path(m_cr);
    // The caller's transform has to be back before FlattenDevice replays the path. Pencilling last
    // also puts the line on top of paper and hatching.
    cairo_restore(m_cr);
    if (style.outline) {
        Pencil(FlattenDevice(path), m_ink.pencilPx, 0.8 * m_ink.pencil * (opaque ? 1.0 : 0.5), 0);
    }
}

void Canvas::Tube(const PathFn& path, double widthUser, const FillStyle& style) {
    // Measured before the matrix is reset, since afterwards the scale would read as 1.
    double w = widthUser * DeviceScale();
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    path(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    if (m_look == Look::Colour) {
        double x0, y0, x1, y1;
        cairo_stroke_extents(m_cr, &x0, &y0, &x1, &y1);
        if (style.outline) {
            // The outline is a wider stroke underneath the body: a 10 px tube with a 2 px outline
            // is stroked at 14, then covered at 10, leaving 2 px on either side.
            cairo_set_line_width(m_cr, w + 2 * m_ink.outlinePx);
            SetRgba(m_cr, OutlineOf(style.colour, m_ink.outlineContrast), style.alpha);
            cairo_stroke_preserve(m_cr);
        }
        cairo_set_line_width(m_cr, w);
        SetGradientSource(style, x0, y0, x1, y1);
        cairo_stroke(m_cr);
        cairo_restore(m_cr);
        return;
    }
    if (m_ink.paperFill) {
        cairo_set_line_width(m_cr, w);
        SetRgba(m_cr, kPaper, 1.0);
        cairo_stroke(m_cr);
    }
    cairo_new_path(m_cr);
    cairo_restore(m_cr);
    if (style.outline) {
        std::vector<Polyline> lines = FlattenDevice(path);
        // The two edges lie half a width to either side of the centre line. Separate calls draw
        // separate random values, so the edges wobble independently.
        Pencil(lines, m_ink.pencilPx * 0.9, 0.75 * m_ink.pencil, w / 2);
        Pencil(lines, m_ink.pencilPx * 0.9, 0.75 * m_ink.pencil, -w / 2);
    }
}

void Canvas::Line(const PathFn& path, double widthUser, Rgb colour, double alpha) {
    double w = widthUser * DeviceScale();
    if (m_look == Look::Colour) {
        cairo_save(m_cr);
        cairo_new_path(m_cr);
        path(m_cr);
        cairo_identity_matrix(m_cr);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(m_cr, w);
        SetRgba(m_cr, colour, alpha);
        cairo_stroke(m_cr);
        cairo_restore(m_cr);
        return;
    }
    // The colour is not used here, as pencil is always graphite. Width follows the line between a
    // floor of 0.9 and the cap pencilPx: w = 1 gives 0.9 and w = 2 gives 1.2, if the cap allows
    // it.
    Pencil(FlattenDevice(path), std::min(m_ink.pencilPx, std::max(0.9, w * 0.6)), 0.75 * m_ink.pencil * alpha,
           0);
}

// widthPx is in device pixels and does not grow with the transform, unlike the width of Line. The
// sketch look ignores it and derives a thin line from pencilPx.
void Canvas::Detail(const PathFn& path, Rgb base, double widthPx, double strength) {
    if (m_look == Look::Colour) {
        cairo_save(m_cr);
        cairo_new_path(m_cr);
        path(m_cr);
        cairo_identity_matrix(m_cr);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(m_cr, widthPx);
        SetRgba(m_cr, OutlineOf(base, 0.75 * m_ink.outlineContrast), 0.8 * strength);
        cairo_stroke(m_cr);
        cairo_restore(m_cr);
        return;
    }
    Pencil(FlattenDevice(path), std::max(0.8, m_ink.pencilPx * 0.75), 0.6 * m_ink.pencil * strength, 0);
}

// White highlight for the coloured look only. The sketch look returns before touching m_rng, so
// highlights do not alter the pencil jitter.
void Canvas::Shine(const PathFn& path, double alpha) {
    if (m_look != Look::Colour) {
        return;
    }
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    path(m_cr);
    SetRgba(m_cr, Rgb{1, 1, 1}, alpha);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

void Canvas::Glow(double x, double y, double radius, Rgb colour, double alpha) {
    if (m_look != Look::Colour) {
        return;
    }
    cairo_save(m_cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    AddStop(p, 0, colour, alpha);
    AddStop(p, 0.4, colour, alpha * 0.45);
    AddStop(p, 1, colour, 0);
    cairo_set_source(m_cr, p);
    cairo_new_path(m_cr);
    cairo_arc(m_cr, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_fill(m_cr);
    cairo_pattern_destroy(p);
    cairo_restore(m_cr);
}

} // namespace levelgen
