/*
 * Makes functions that add shapes to the path of a cairo context. Each factory keeps copies of its
 * arguments in the function it returns, so that function can be run later and more than once. The
 * functions only add to the current path: they neither clear it first nor fill or stroke it, which
 * is what lets Union join shapes by running them in turn. Angles come in degrees and are turned
 * into radians here.
 */
#include "levelgen/Paths.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <numbers>

namespace levelgen::paths {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;

// Draws one cubic per pair of neighbouring points and passes through each point. The neighbours on
// both sides set the slope, so the ends need a rule for indexes outside the list, which the lambda
// below supplies.
void CatmullRom(cairo_t* cr, const std::vector<Point>& p, bool closed) {
    size_t n = p.size();
    if (n < 2) {
        return;
    }
    auto at = [&](long i) -> const Point& {
        if (closed) {
            // The remainder of a negative number is negative in C++, hence the added n. With n =
            // 5, index -1 gives (-1 + 5) % 5 = 4, the last point.
            return p[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) %
                                         static_cast<long>(n))];
        }
        // An open curve repeats its end points: index -1 gives the first point and index n the
        // last.
        return p[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))];
    };
    cairo_move_to(cr, p[0].first, p[0].second);
    // A closed curve has one segment more, leading from the last point back to the first.
    long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Point& p0 = at(i - 1);
        const Point& p1 = at(i);
        const Point& p2 = at(i + 1);
        const Point& p3 = at(i + 2);
        // The control points lie a sixth of the neighbours' distance away, so segments meeting at
        // a point share its slope. With p0 = (0,0), p1 = (6,0) and p2 = (12,6), the first control
        // point is (6 + 2, 0 + 1) = (8,1).
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6.0, p1.second + (p2.second - p0.second) / 6.0,
                       p2.first - (p3.first - p1.first) / 6.0, p2.second - (p3.second - p1.second) / 6.0,
                       p2.first, p2.second);
    }
    if (closed) {
        cairo_close_path(cr);
    }
}
} // namespace

PathFn Circle(double x, double y, double r) {
    return [=](cairo_t* cr) {
        // Without a new sub-path, cairo would join the current point to the start of the arc with
        // a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
    };
}

PathFn Ellipse(double x, double y, double rx, double ry, double rotationDeg) {
    return [=](cairo_t* cr) {
        // Cairo transforms points as they are added and restore does not undo the path, so the
        // ellipse stays in place while a later stroke keeps an even width. Neither radius may be
        // zero, since cairo rejects a scale that cannot be inverted.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rotationDeg * kDeg);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

PathFn RoundRect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) {
        // Keeps opposite corners from overlapping: w = 10, h = 4 and r = 5 give a radius of 2. The
        // straight sides need no calls, as cairo_arc draws a line from the current point to its
        // start.
        double rr = std::min({r, w / 2, h / 2});
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - rr, y + rr, rr, -90 * kDeg, 0);
        cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, 90 * kDeg);
        cairo_arc(cr, x + rr, y + h - rr, rr, 90 * kDeg, 180 * kDeg);
        cairo_arc(cr, x + rr, y + rr, rr, 180 * kDeg, 270 * kDeg);
        cairo_close_path(cr);
    };
}

PathFn Polygon(std::vector<Point> points, bool closed) {
    return [points = std::move(points), closed](cairo_t* cr) {
        if (points.empty()) {
            return;
        }
        cairo_move_to(cr, points[0].first, points[0].second);
        for (size_t i = 1; i < points.size(); ++i) {
            cairo_line_to(cr, points[i].first, points[i].second);
        }
        if (closed) {
            cairo_close_path(cr);
        }
    };
}

PathFn SmoothClosed(std::vector<Point> points) {
    return [points = std::move(points)](cairo_t* cr) { CatmullRom(cr, points, true); };
}

PathFn SmoothOpen(std::vector<Point> points) {
    return [points = std::move(points)](cairo_t* cr) { CatmullRom(cr, points, false); };
}

PathFn Star(double x, double y, double rOuter, double rInner, int n, double rotationDeg, double roundness) {
    return [=](cairo_t* cr) {
        std::vector<Point> pts;
        for (int i = 0; i < 2 * n; ++i) {
            // Corners are 180 / n degrees apart and alternate between the two radii. With n = 5
            // that is 36 degrees, and without rotation the first outer tip is at -90 degrees,
            // straight up when y points down.
            double a = (rotationDeg - 90.0) * kDeg + i * std::numbers::pi / n;
            double r = (i % 2 == 0) ? rOuter : rInner;
            pts.emplace_back(x + r * std::cos(a), y + r * std::sin(a));
        }
        // Rounded tips: cut each corner and bend through it with a quadratic-like cubic.
        size_t m = pts.size();
        auto lerp = [](const Point& a, const Point& b, double t) {
            return Point{a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
        };
        for (size_t i = 0; i < m; ++i) {
            const Point& prev = pts[(i + m - 1) % m];
            const Point& cur = pts[i];
            const Point& next = pts[(i + 1) % m];
            // Each edge is cut by roundness at its outer end and by 0.6 of that at its inner end.
            // The cuts meet when 1.6 * roundness = 1, so above 0.625 they overlap.
            double t = (i % 2 == 0) ? roundness : roundness * 0.6;
            Point a = lerp(cur, prev, t);
            Point b = lerp(cur, next, t);
            if (i == 0) {
                cairo_move_to(cr, a.first, a.second);
            } else {
                cairo_line_to(cr, a.first, a.second);
            }
            cairo_curve_to(cr, lerp(a, cur, 0.66).first, lerp(a, cur, 0.66).second, lerp(b, cur, 0.66).first,
                           lerp(b, cur, 0.66).second, b.first, b.second);
        }
        cairo_close_path(cr);
    };
}

PathFn Heart(double x, double y, double s) {
    return [=](cairo_t* cr) {
        // Starts at the bottom tip, runs up the left side to the notch at y - 0.5 * s, and comes
        // down the right side with mirrored offsets.
        cairo_move_to(cr, x, y + 0.9 * s);
        cairo_curve_to(cr, x - 0.55 * s, y + 0.5 * s, x - 1.05 * s, y + 0.1 * s, x - 1.0 * s, y - 0.35 * s);
        cairo_curve_to(cr, x - 0.95 * s, y - 0.85 * s, x - 0.25 * s, y - 1.0 * s, x, y - 0.5 * s);
        cairo_curve_to(cr, x + 0.25 * s, y - 1.0 * s, x + 0.95 * s, y - 0.85 * s, x + 1.0 * s, y - 0.35 * s);
        cairo_curve_to(cr, x + 1.05 * s, y + 0.1 * s, x + 0.55 * s, y + 0.5 * s, x, y + 0.9 * s);
        cairo_close_path(cr);
    };
}

PathFn Leaf(double x0, double y0, double x1, double y1, double halfWidth) {
    return [=](cairo_t* cr) {
        double dx = x1 - x0;
        double dy = y1 - y0;
        double len = std::hypot(dx, dy);
        // A leaf without length has no direction, and the division below would give NaN.
        if (len <= 0) {
            return;
        }
        // The normal to the leaf's axis, scaled to halfWidth. The factors 1.3 and 1.1 apply to
        // control points, which the curve does not reach: halfway along it is 3/8 * (1.3 + 1.1) =
        // 0.9 of halfWidth from the axis.
        double nx = -dy / len * halfWidth;
        double ny = dx / len * halfWidth;
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, x0 + dx * 0.25 + nx * 1.3, y0 + dy * 0.25 + ny * 1.3, x0 + dx * 0.7 + nx * 1.1,
                       y0 + dy * 0.7 + ny * 1.1, x1, y1);
        cairo_curve_to(cr, x0 + dx * 0.7 - nx * 1.1, y0 + dy * 0.7 - ny * 1.1, x0 + dx * 0.25 - nx * 1.3,
                       y0 + dy * 0.25 - ny * 1.3, x0, y0);
        cairo_close_path(cr);
    };
}

PathFn Ring(double x, double y, double rx, double ry, double thickness) {
    // Both ellipses run the same way round, so the hole stays open only under the even-odd fill
    // rule. The lower bound keeps the inner radii positive: rx = 5 with thickness 8 gives 0.1.
    return Union(
        {Ellipse(x, y, rx, ry), Ellipse(x, y, std::max(0.1, rx - thickness), std::max(0.1, ry - thickness))});
}

PathFn Union(std::vector<PathFn> parts) {
    return [parts = std::move(parts)](cairo_t* cr) {
        for (const PathFn& p : parts) {
            p(cr);
        }
    };
}

PathFn Line(double x0, double y0, double x1, double y1) {
    return [=](cairo_t* cr) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
}

PathFn Arc(double x, double y, double r, double fromDeg, double toDeg) {
    return [=](cairo_t* cr) {
        cairo_new_sub_path(cr);
        // cairo_arc raises an end angle below the start by full turns, so going from 90 to 0
        // degrees with it would sweep 270 degrees the other way.
        if (toDeg >= fromDeg) {
            cairo_arc(cr, x, y, r, fromDeg * kDeg, toDeg * kDeg);
        } else {
            cairo_arc_negative(cr, x, y, r, fromDeg * kDeg, toDeg * kDeg);
        }
    };
}

} // namespace levelgen::paths
