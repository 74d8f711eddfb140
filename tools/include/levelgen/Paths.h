#pragma once
// Path builders for the drawing code. A PathFn adds sub-paths to the cairo context in its current user
// space; the canvas decides how the path is filled, outlined or pencilled.
#include <functional>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;

namespace levelgen {

using PathFn = std::function<void(cairo_t*)>;
using Point = std::pair<double, double>;

namespace paths {

PathFn Circle(double x, double y, double r);
PathFn Ellipse(double x, double y, double rx, double ry, double rotationDeg = 0);
PathFn RoundRect(double x, double y, double w, double h, double r);
PathFn Polygon(std::vector<Point> points, bool closed = true);
// A closed curve through the points (Catmull-Rom turned into cubic Béziers).
PathFn SmoothClosed(std::vector<Point> points);
// An open smooth curve through the points.
PathFn SmoothOpen(std::vector<Point> points);
// A star with rounded tips: n points, outer and inner radius, first tip at angle rotationDeg (0 = up).
PathFn Star(double x, double y, double rOuter, double rInner, int n, double rotationDeg, double roundness);
PathFn Heart(double x, double y, double size);
// A leaf or petal from base (x0, y0) to tip (x1, y1) of the given half width.
PathFn Leaf(double x0, double y0, double x1, double y1, double halfWidth);
// A ring (for handles and key bows); fill it with the even-odd rule.
PathFn Ring(double x, double y, double rx, double ry, double thickness);
// Several paths as one.
PathFn Union(std::vector<PathFn> parts);
PathFn Line(double x0, double y0, double x1, double y1);
PathFn Arc(double x, double y, double r, double fromDeg, double toDeg);

} // namespace paths
} // namespace levelgen
