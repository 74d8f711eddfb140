// Draws the start-up art into this folder: the splash picture, the progress bar's track and fill, and the
// placeholder background of the main scene. Soft pastel paper, watercolour washes and a pencil colouring a
// sketch in, in the palette of the level artwork. Run it after changing the art, then commit the pictures:
//
//   g++ -std=c++20 -O2 make_splash_art.cpp $(pkg-config --cflags --libs cairo) -o /tmp/make_splash_art
//   /tmp/make_splash_art resources/ui/splash
//
// The drawing is seeded, so a run without changes reproduces the committed pictures.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPictureWidth = 1080;
constexpr int kPictureHeight = 1920;

struct Rgb {
    double r, g, b;
};

// Takes 0xRRGGBB and ignores the bits above the low 24. Hex(0xf5c46a) gives 245/255, 196/255 and
// 106/255, about 0.961, 0.769 and 0.416. Being constexpr, it lets the palette below be built at
// compile time.
constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// The palette of the level artwork.
constexpr Rgb kPaperTop = Hex(0xfdf8ef);
constexpr Rgb kPaperBottom = Hex(0xf3e7d5);
constexpr Rgb kPink = Hex(0xf8c8dc);
constexpr Rgb kRose = Hex(0xf29aa8);
constexpr Rgb kLavender = Hex(0xd9c8f5);
constexpr Rgb kViolet = Hex(0xb8a0e8);
constexpr Rgb kMint = Hex(0xbfe6d8);
constexpr Rgb kTeal = Hex(0x8fcfc0);
constexpr Rgb kButter = Hex(0xfbe28a);
constexpr Rgb kHoney = Hex(0xf5c46a);
constexpr Rgb kSky = Hex(0xbfe3f5);
constexpr Rgb kLeaf = Hex(0x9fd08a);
constexpr Rgb kGraphite = Hex(0x77737f);
constexpr Rgb kPlum = Hex(0x5b4b72);
constexpr Rgb kWood = Hex(0xf1cf9c);

// Xorshift generator whose whole sequence follows from the seed. The seed must not be zero,
// because shifts and xors of zero stay zero and Next would return 0 for ever. The drawing helpers
// take it by reference, so one extra draw changes everything random that is drawn later in the
// same picture.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}
    double Next() { // 0..1
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        // The top 53 bits fit a double exactly, so the result can be 0 but stays below 1.
        return static_cast<double>(m_state >> 11) / static_cast<double>(1ull << 53);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    uint64_t m_state;
};

// Replaces the current source, gradients included, and leaves the path alone, so it can be called
// between building a path and filling or stroking it.
void SetColor(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Adds a closed rounded rectangle to the current path without clearing what is already there. The
// new sub-path stops cairo from joining an earlier point to the first corner, and the straight
// sides are the lines cairo_arc draws from one corner's end to the next one's start. The radius
// must not exceed half the shorter side, or the corner arcs overlap.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// [Paper]

void Paper(cairo_t* cr, Rng& rng, int w, int h) {
    // Paints the whole surface, so it has to come before everything else in a picture.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, kPaperTop.r, kPaperTop.g, kPaperTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kPaperBottom.r, kPaperBottom.g, kPaperBottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so ours can be dropped as soon as
    // the pattern is set. The same create, set and destroy order is used for the gradients below.
    cairo_pattern_destroy(g);
    // Grain: tiny specks, darker and lighter, as on drawing paper.
    for (int i = 0; i < 26000; ++i) {
        double x = rng.Range(0, w);
        double y = rng.Range(0, h);
        bool dark = rng.Next() < 0.55;
        cairo_set_source_rgba(cr, dark ? 0.55 : 1, dark ? 0.47 : 1, dark ? 0.38 : 1, rng.Range(0.03, 0.08));
        cairo_rectangle(cr, x, y, rng.Range(1, 2.6), rng.Range(1, 2.6));
        cairo_fill(cr);
    }
    // A soft warm vignette keeps the eye in the middle.
    cairo_pattern_t* v =
        cairo_pattern_create_radial(w / 2.0, h * 0.45, h * 0.25, w / 2.0, h * 0.45, h * 0.75);
    // On the 1080 x 1920 page the centre is (540, 864), and the tint is absent within 480 units of
    // it. Full strength would come at 1440, but the farthest corner is only about 1186 away, so
    // the alpha there is about 0.12 rather than 0.16.
    cairo_pattern_add_color_stop_rgba(v, 0, 0.78, 0.68, 0.55, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.78, 0.68, 0.55, 0.16);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

// A watercolour wash: an irregular blob that fades out, with a slightly darker rim where the pigment dried.
void Wash(cairo_t* cr, Rng& rng, double cx, double cy, double radius, Rgb c, double alpha) {
    // The outline is a polygon of 48 points. Each call takes 50 numbers from rng, two phases and
    // one jitter per point, so adding or removing a wash shifts all the later random details.
    const int n = 48;
    std::vector<double> wobble(n);
    double phase1 = rng.Range(0, 2 * kPi), phase2 = rng.Range(0, 2 * kPi);
    // The sines run 3 and 5 whole times around the circle, so the outline meets itself without a
    // step. Together with the jitter the radius stays within 0.825 to 1.175 of the nominal one.
    for (int i = 0; i < n; ++i) {
        double t = 2 * kPi * i / n;
        wobble[i] =
            1 + 0.09 * std::sin(3 * t + phase1) + 0.06 * std::sin(5 * t + phase2) + rng.Range(-0.025, 0.025);
    }
    auto blob = [&](double scale) {
        cairo_new_path(cr);
        // The loop goes one step past the last point, and i % n brings it back to point 0, so the
        // outline ends exactly where it began.
        for (int i = 0; i <= n; ++i) {
            double t = 2 * kPi * (i % n) / n;
            double r = radius * scale * wobble[i % n];
            double x = cx + r * std::cos(t);
            // The factor 0.92 flattens the blob a little vertically.
            double y = cy + r * std::sin(t) * 0.92;
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    };
    // The gradient runs from 0.1 to 1.1 of the radius, so the stop at 0.6 falls at 0.7 of it. With
    // alpha 0.42 the wash has 0.42 in the middle, 0.294 at that stop and 0.063 at the end. Bulges
    // beyond 1.1 keep the last value.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, radius * 0.1, cx, cy, radius * 1.1);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha * 0.15);
    blob(1.0);
    cairo_set_source(cr, p);
    // The path is kept so that the rim below follows the same outline as the fill.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, {c.r * 0.93, c.g * 0.9, c.b * 0.93}, alpha * 0.22);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// [Pencil strokes]

// Diagonal hatching inside the current clip, the way a pencil shades.
void Hatch(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double spacing, Rgb c,
           double alpha) {
    // The lines rise to the right at 45 degrees, each moving sideways by the box's height. They
    // overrun the box on both sides, so the caller has to set a clip first. The path must be empty
    // on entry, since anything left in it would be stroked too; cairo_clip in the callers sees to
    // that. The spacing must be positive or the loop never ends.
    cairo_set_line_width(cr, 1.6);
    // Starting one box height to the left lets the first line end at the top left corner, so the
    // corner below it is shaded as well. A box 460 units square with spacing 11 gets 84 lines.
    for (double s = x0 - (y1 - y0); s < x1; s += spacing) {
        double off = rng.Range(-1.5, 1.5);
        cairo_move_to(cr, s + off, y1);
        cairo_line_to(cr, s + (y1 - y0) + off, y0);
    }
    // All the lines go into one stroke, so the translucent colour does not build up where they
    // touch.
    SetColor(cr, c, alpha);
    cairo_stroke(cr);
}

// One petal as a closed path around the flower's centre, pointing at `angle`.
void PetalPath(cairo_t* cr, double cx, double cy, double angle, double length, double width) {
    // The lambda turns petal coordinates, u along the petal and v across it, into page
    // coordinates. Page y grows downward, so an angle of -pi/2 points up and positive angles turn
    // clockwise.
    double ca = std::cos(angle), sa = std::sin(angle);
    auto at = [&](double u, double v) {
        return std::pair<double, double>{cx + u * ca - v * sa, cy + u * sa + v * ca};
    };
    auto [tx, ty] = at(length, 0);
    // The width is the offset of the control points, not the size of the petal. The curve bulges
    // to about 0.66 of it on each side, so a width of 82.8 gives a petal about 109 units across.
    auto [a1x, a1y] = at(length * 0.35, width);
    auto [a2x, a2y] = at(length * 0.95, width * 0.75);
    auto [b1x, b1y] = at(length * 0.95, -width * 0.75);
    auto [b2x, b2y] = at(length * 0.35, -width);
    // Discards any pending path, so petals have to be filled, clipped or stroked one at a time.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, a1x, a1y, a2x, a2y, tx, ty);
    cairo_curve_to(cr, b1x, b1y, b2x, b2y, cx, cy);
    cairo_close_path(cr);
}

// Same shape as a petal, with (x, y) as the end attached to the stem.
void LeafPath(cairo_t* cr, double x, double y, double angle, double length, double width) {
    PetalPath(cr, x, y, angle, length, width);
}

// A sketched flower with leaves, coloured in on the side of `colourEdge` (x larger than the edge line).
void ColouringFlower(cairo_t* cr, Rng& rng, double cx, double cy, double scale, double colourEdge) {
    // Works in three layers: colour clipped to the right of the edge, hatching clipped to the left
    // of it, then unclipped outlines over both. The outlines come last so that neither fill nor
    // hatching covers them. The stem belongs to the first layer only.
    const int petals = 6;
    const Rgb petalColours[petals] = {kRose, kPink, kLavender, kRose, kPink, kViolet};
    // Stem and leaves.
    std::vector<std::pair<double, double>> stem{{cx, cy + 40 * scale},
                                                {cx - 26 * scale, cy + 170 * scale},
                                                {cx - 8 * scale, cy + 280 * scale},
                                                {cx + 14 * scale, cy + 360 * scale},
                                                {cx + 6 * scale, cy + 430 * scale}};
    struct Leaf {
        double x, y, angle, length, width;
    };
    // With y growing downward, 0.9 pi points left and slightly down, and -0.1 pi points right and
    // slightly up.
    const Leaf leaves[] = {{cx - 16 * scale, cy + 215 * scale, kPi * 0.9, 150 * scale, 46 * scale},
                           {cx + 6 * scale, cy + 300 * scale, -kPi * 0.1, 165 * scale, 50 * scale}};

    // The coloured half: fills clipped to the right of a soft, hand-drawn edge.
    cairo_save(cr);
    // The edge starts at the top, swings right and then drifts left towards the bottom. With scale
    // 1.15 and colourEdge 540 it goes from x = 517 at the top to 436.5 at the bottom. The far side
    // uses kPictureWidth directly, so the function expects page coordinates with no scaling
    // applied to the context.
    cairo_new_path(cr);
    cairo_move_to(cr, colourEdge - 20 * scale, cy - 400 * scale);
    cairo_curve_to(cr, colourEdge + 40 * scale, cy - 120 * scale, colourEdge + 10 * scale, cy + 60 * scale,
                   colourEdge - 60 * scale, cy + 250 * scale);
    cairo_line_to(cr, colourEdge - 90 * scale, cy + 600 * scale);
    cairo_line_to(cr, kPictureWidth + 10, cy + 600 * scale);
    cairo_line_to(cr, kPictureWidth + 10, cy - 400 * scale);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (const Leaf& l : leaves) {
        LeafPath(cr, l.x, l.y, l.angle, l.length, l.width);
        cairo_pattern_t* g = cairo_pattern_create_linear(l.x, l.y - l.width, l.x, l.y + l.width);
        cairo_pattern_add_color_stop_rgb(g, 0, kLeaf.r, kLeaf.g, kLeaf.b);
        cairo_pattern_add_color_stop_rgb(g, 1, kTeal.r, kTeal.g, kTeal.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The stem: an outline in graphite under the green, so it reads as sketched and then coloured.
    auto stemPath = [&] {
        // The first curve uses stem points 0 to 3, and the second runs on to point 4 with its
        // controls worked out here. It is a lambda because cairo_stroke consumes the path, and the
        // stem is stroked twice.
        cairo_new_path(cr);
        cairo_move_to(cr, stem[0].first, stem[0].second);
        cairo_curve_to(cr, stem[1].first, stem[1].second, stem[2].first, stem[2].second, stem[3].first,
                       stem[3].second);
        cairo_curve_to(cr, stem[3].first + 6 * scale, stem[3].second + 30 * scale, stem[4].first,
                       stem[4].second - 30 * scale, stem[4].first, stem[4].second);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stemPath();
    SetColor(cr, kGraphite, 0.8);
    // The extra 6 is not scaled, so 3 units of graphite show on each side of the green at any
    // scale. At 1.15 the widths are 19.8 and 13.8.
    cairo_set_line_width(cr, 12 * scale + 6);
    cairo_stroke(cr);
    stemPath();
    SetColor(cr, Hex(0x7cc46a));
    cairo_set_line_width(cr, 12 * scale);
    cairo_stroke(cr);
    for (int i = 0; i < petals; ++i) {
        // Petals are 60 degrees apart, starting upward, with a tilt of 0.12 radians, about 7
        // degrees. The hatching and the outlines below repeat this formula, and all three must
        // change together or the colour leaves its lines.
        double angle = -kPi / 2 + 2 * kPi * i / petals + 0.12;
        PetalPath(cr, cx, cy, angle, 175 * scale, 72 * scale);
        Rgb c = petalColours[i];
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 10 * scale, cx, cy, 180 * scale);
        cairo_pattern_add_color_stop_rgb(g, 0, c.r * 0.96, c.g * 0.88, c.b * 0.92);
        // Brightening can pass 1: the red of kPink, 248/255, becomes about 1.002 and is held at 1.
        cairo_pattern_add_color_stop_rgb(g, 1, std::fmin(1, c.r * 1.03), std::fmin(1, c.g * 1.05),
                                         std::fmin(1, c.b * 1.03));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // Drawn after the petals to cover the point where they all meet.
    cairo_arc(cr, cx, cy, 52 * scale, 0, 2 * kPi);
    cairo_pattern_t* heart =
        cairo_pattern_create_radial(cx - 12 * scale, cy - 14 * scale, 4, cx, cy, 56 * scale);
    cairo_pattern_add_color_stop_rgb(heart, 0, 1, 0.95, 0.7);
    cairo_pattern_add_color_stop_rgb(heart, 1, kHoney.r, kHoney.g, kHoney.b);
    cairo_set_source(cr, heart);
    cairo_fill(cr);
    cairo_pattern_destroy(heart);
    // Colour strokes left by the pencil over the fill.
    cairo_set_line_width(cr, 2.2);
    // Only the starting distance scales with the flower; the strokes themselves keep their length
    // in page units. They all run up and to the right, and are stroked as one path so that
    // crossings do not get brighter.
    for (int i = 0; i < 70; ++i) {
        double a = rng.Range(0, 2 * kPi);
        double r0 = rng.Range(60, 150) * scale;
        double x = cx + r0 * std::cos(a), y = cy + r0 * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(14, 26), y - rng.Range(10, 20));
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_stroke(cr);
    // Drops the clip together with the round line cap and line width set under it.
    cairo_restore(cr);

    // The sketch over everything: graphite outlines, and hatching on the uncoloured half.
    cairo_save(cr);
    cairo_new_path(cr);
    // The same edge as in the coloured half, closed towards the left of the page instead. The two
    // copies must stay equal, or a gap or an overlap appears between colour and hatching.
    cairo_move_to(cr, colourEdge - 20 * scale, cy - 400 * scale);
    cairo_curve_to(cr, colourEdge + 40 * scale, cy - 120 * scale, colourEdge + 10 * scale, cy + 60 * scale,
                   colourEdge - 60 * scale, cy + 250 * scale);
    cairo_line_to(cr, colourEdge - 90 * scale, cy + 600 * scale);
    cairo_line_to(cr, -10, cy + 600 * scale);
    cairo_line_to(cr, -10, cy - 400 * scale);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int i = 0; i < petals; ++i) {
        double angle = -kPi / 2 + 2 * kPi * i / petals + 0.12;
        PetalPath(cr, cx, cy, angle, 175 * scale, 72 * scale);
        // A clip can only shrink, so each petal needs its own save and restore. Without them the
        // second petal would be limited to its overlap with the first.
        cairo_save(cr);
        cairo_clip(cr);
        Hatch(cr, rng, cx - 200 * scale, cy - 200 * scale, cx + 200 * scale, cy + 200 * scale, 11, kGraphite,
              0.18);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Two passes, a strong line and then a fainter, thinner one, each with its own small offsets,
    // look like a contour drawn twice by hand. At scale 1.15 the angle jitter of 0.015 moves a
    // petal's tip by about 3 units.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < petals; ++i) {
            double angle = -kPi / 2 + 2 * kPi * i / petals + 0.12 + rng.Range(-0.015, 0.015);
            PetalPath(cr, cx + rng.Range(-1.5, 1.5), cy + rng.Range(-1.5, 1.5), angle, 175 * scale,
                      72 * scale);
            SetColor(cr, kGraphite, pass == 0 ? 0.85 : 0.35);
            cairo_set_line_width(cr, pass == 0 ? 3.2 : 2.0);
            cairo_stroke(cr);
        }
        for (const Leaf& l : leaves) {
            LeafPath(cr, l.x + rng.Range(-1.5, 1.5), l.y + rng.Range(-1.5, 1.5), l.angle, l.length, l.width);
            SetColor(cr, kGraphite, pass == 0 ? 0.8 : 0.3);
            cairo_set_line_width(cr, pass == 0 ? 3.0 : 1.8);
            cairo_stroke(cr);
        }
    }
    // Only an outline, so the petal lines running to the centre stay visible inside the circle.
    cairo_arc(cr, cx, cy, 52 * scale, 0, 2 * kPi);
    SetColor(cr, kGraphite, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A yellow pencil lying along `angle`, its graphite tip at (tipX, tipY).
void Pencil(cairo_t* cr, double tipX, double tipY, double angle, double length, double width) {
    // From here on the tip is the origin, x runs along the shaft towards the eraser and y across
    // it. The angle is therefore the direction from tip to eraser: -0.78 lays the shaft up and to
    // the right of the tip.
    cairo_save(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, angle);
    const double cone = width * 1.7;
    const double ferrule = width * 0.9;
    const double eraser = width * 0.9;
    // What remains after the other parts, so the length must exceed 3.5 widths. A pencil of 560 by
    // 64 gets a body of 336.
    const double body = length - cone - ferrule - eraser;
    const double hw = width / 2;
    // Soft shadow on the paper.
    cairo_save(cr);
    // The offset is applied in the rotated frame, so the shadow's direction on the page turns with
    // the pencil.
    cairo_translate(cr, 16, 22);
    RoundRect(cr, cone * 0.4, -hw, length - cone * 0.4, width, hw * 0.6);
    cairo_set_source_rgba(cr, 0.35, 0.25, 0.2, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
    // Sharpened wood and the graphite tip.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, cone, -hw);
    cairo_line_to(cr, cone, hw);
    cairo_close_path(cr);
    SetColor(cr, kWood);
    cairo_fill(cr);
    // The grain lines begin at 0.3 of the cone, and the graphite tip painted next reaches 0.34, so
    // their starting points are hidden under it.
    for (double t : {0.35, 0.65}) {
        cairo_move_to(cr, cone * 0.3, 0);
        cairo_line_to(cr, cone, -hw + width * t);
    }
    SetColor(cr, Hex(0xd8ae78), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    // Using 0.34 for both length and half width keeps the sides of the tip exactly on the sides of
    // the cone.
    cairo_line_to(cr, cone * 0.34, -hw * 0.34);
    cairo_line_to(cr, cone * 0.34, hw * 0.34);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x4a4650));
    cairo_fill(cr);
    // The body: three facets, lit from above.
    const Rgb facets[3] = {Hex(0xfde68a), Hex(0xf7cf5a), Hex(0xe9b143)};
    for (int i = 0; i < 3; ++i) {
        // Each strip is half a unit too wide, so the next one overlaps it and no thin seam shows
        // between facets.
        cairo_rectangle(cr, cone, -hw + width * i / 3.0, body, width / 3.0 + 0.5);
        SetColor(cr, facets[i]);
        cairo_fill(cr);
    }
    // Scalloped edge where the paint meets the wood.
    for (int i = 0; i < 3; ++i) {
        // Each bump is wood colour laid over the paint. A curve reaches three quarters of its
        // control offset, so at width 64 the bumps go about 10.6 units into the body.
        double y0 = -hw + width * i / 3.0;
        cairo_move_to(cr, cone, y0);
        cairo_curve_to(cr, cone + width * 0.22, y0 + width / 9, cone + width * 0.22, y0 + width * 2 / 9, cone,
                       y0 + width / 3);
        cairo_close_path(cr);
    }
    SetColor(cr, kWood);
    cairo_fill(cr);
    // The metal ferrule with its rings.
    double fx = cone + body;
    // The source is set while the frame is rotated, so the gradient runs across the pencil
    // whatever its angle on the page.
    cairo_pattern_t* metal = cairo_pattern_create_linear(0, -hw, 0, hw);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.93, 0.92, 0.9);
    cairo_pattern_add_color_stop_rgb(metal, 0.45, 0.78, 0.77, 0.8);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.62, 0.6, 0.66);
    cairo_rectangle(cr, fx, -hw - 1, ferrule, width + 2);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    for (double r : {0.25, 0.5, 0.75}) {
        cairo_move_to(cr, fx + ferrule * r, -hw - 1);
        cairo_line_to(cr, fx + ferrule * r, hw + 1);
    }
    cairo_set_source_rgba(cr, 0.45, 0.43, 0.5, 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The pink eraser.
    RoundRect(cr, fx + ferrule - 4, -hw, eraser + 4, width, hw * 0.55);
    // The eraser's path begins 4 units inside the ferrule so that the two parts overlap, and the
    // added 4 in its width keeps the far end at `length`.
    cairo_pattern_t* rubber = cairo_pattern_create_linear(0, -hw, 0, hw);
    cairo_pattern_add_color_stop_rgb(rubber, 0, 0.98, 0.78, 0.82);
    cairo_pattern_add_color_stop_rgb(rubber, 1, 0.9, 0.58, 0.66);
    cairo_set_source(cr, rubber);
    cairo_fill(cr);
    cairo_pattern_destroy(rubber);
    // A thin outline ties it to the sketch style.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, cone, -hw);
    // The two long lines stop short of the end, about where the eraser's corners begin to round,
    // and the end itself stays open.
    cairo_line_to(cr, fx + ferrule + eraser - hw * 0.5, -hw);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, cone, hw);
    cairo_line_to(cr, fx + ferrule + eraser - hw * 0.5, hw);
    SetColor(cr, Hex(0x8a6a4a), 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Undoes the move and the rotation, so callers continue in page coordinates.
    cairo_restore(cr);
}

// [Title]

void Title(cairo_t* cr, const char* text, double cx, double baseline, double size, Rng& rng) {
    // The lettering depends on the fonts installed on the machine. Everything below is placed from
    // the measured extents, so another font changes the shapes but keeps the title centred.
    cairo_select_font_face(cr, "Noto Serif Display", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    // Centres the visible ink rather than the text origin. With a width of 800, a bearing of 10
    // and cx = 540, x is 130 and the ink runs from 140 to 940.
    double x = cx - ext.width / 2 - ext.x_bearing;
    // Soft shadow, a paper-white halo, then the ink.
    cairo_move_to(cr, x + 4, baseline + 9);
    // Text is added at the current point, hence the move before it. The fill consumes the path, so
    // the text is laid out again for the halo and the ink.
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0.36, 0.25, 0.3, 0.16);
    cairo_fill(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.1);
    cairo_set_source_rgba(cr, 1, 0.99, 0.97, 0.95);
    // The stroke straddles the outline and the ink then covers its inner half, leaving a halo of
    // size * 0.05, or 8.8 units at size 176. The ink must come second, or the halo would eat into
    // the letters.
    cairo_stroke_preserve(cr);
    cairo_pattern_t* ink = cairo_pattern_create_linear(0, baseline - size * 0.8, 0, baseline);
    cairo_pattern_add_color_stop_rgb(ink, 0, 0.47, 0.38, 0.62);
    cairo_pattern_add_color_stop_rgb(ink, 1, kPlum.r, kPlum.g, kPlum.b);
    cairo_set_source(cr, ink);
    cairo_fill(cr);
    cairo_pattern_destroy(ink);
    // A hand-drawn swash under it in rose, with a second lighter pass.
    double y = baseline + size * 0.22;
    // The swash spans 84 percent of the text's width, centred under it. Each pass shifts its whole
    // curve by one random offset, so the two lines run parallel.
    double x0 = cx - ext.width * 0.42, x1 = cx + ext.width * 0.42;
    for (int pass = 0; pass < 2; ++pass) {
        double j = rng.Range(-2, 2);
        cairo_move_to(cr, x0, y + j);
        cairo_curve_to(cr, cx - ext.width * 0.15, y + size * 0.1 + j, cx + ext.width * 0.15,
                       y - size * 0.06 + j, x1, y + size * 0.02 + j);
        SetColor(cr, kRose, pass == 0 ? 0.9 : 0.45);
        cairo_set_line_width(cr, pass == 0 ? size * 0.055 : size * 0.03);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// Little stars and dots of colour that keep the page lively.
void Sparkles(cairo_t* cr, Rng& rng, int count, double x0, double y0, double x1, double y1) {
    // Colour follows i % 5, which has to match the length of this array, and shape follows i % 3.
    // Every third mark from the first is a cross, so 26 marks give 9 crosses and 17 dots.
    const Rgb colours[] = {kRose, kViolet, kTeal, kHoney, Hex(0x9fc8f0)};
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        Rgb c = colours[i % 5];
        double r = rng.Range(7, 13);
        if (i % 3 == 0) {
            cairo_move_to(cr, x - r, y);
            cairo_line_to(cr, x + r, y);
            cairo_move_to(cr, x, y - r);
            cairo_line_to(cr, x, y + r);
            SetColor(cr, c, 0.75);
            cairo_set_line_width(cr, 3.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            cairo_arc(cr, x, y, r * 0.45, 0, 2 * kPi);
            SetColor(cr, c, 0.6);
            cairo_fill(cr);
        }
    }
}

// Reports the result and leaves the surface to the caller, who destroys it on success and on
// failure alike.
bool Write(cairo_surface_t* s, const std::string& path) {
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// [Pictures]

bool SplashPicture(const std::string& dir) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
    cairo_t* cr = cairo_create(s);
    // Each large picture has its own generator and seed, so a change in one leaves the random
    // details of the other as they were.
    Rng rng(0x5eed5a1a5u);
    Paper(cr, rng, kPictureWidth, kPictureHeight);
    Wash(cr, rng, 170, 300, 300, kPink, 0.42);
    Wash(cr, rng, 960, 520, 320, kLavender, 0.4);
    Wash(cr, rng, 560, 760, 420, kSky, 0.22);
    Wash(cr, rng, 120, 1560, 330, kMint, 0.42);
    Wash(cr, rng, 960, 1700, 320, kButter, 0.45);
    Sparkles(cr, rng, 26, 60, 140, kPictureWidth - 60, 1160);

    // The edge passes through the flower's centre, so roughly half of it is coloured. The stem
    // ends at 700 + 430 * 1.15 = 1194.5, above the title.
    ColouringFlower(cr, rng, 540, 700, 1.15, 540);
    // The pencil colours the flower in: its tip rests on the edge between sketch and colour.
    Pencil(cr, 578, 560, -0.78, 560, 64);

    Title(cr, "Quillmoor", kPictureWidth / 2.0, 1370, 176, rng);
    Sparkles(cr, rng, 10, 120, 1450, kPictureWidth - 120, 1560);

    // Only the context is released here. The surface lives on through `s` until it has been
    // written.
    cairo_destroy(cr);
    bool ok = Write(s, dir + "/splash_back.png");
    cairo_surface_destroy(s);
    return ok;
}

bool MainPicture(const std::string& dir) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
    cairo_t* cr = cairo_create(s);
    Rng rng(0x3a17b4c6u);
    Paper(cr, rng, kPictureWidth, kPictureHeight);
    Wash(cr, rng, 880, 260, 360, kLavender, 0.5);
    Wash(cr, rng, 160, 700, 380, kMint, 0.42);
    Wash(cr, rng, 930, 1500, 420, kPink, 0.5);
    Wash(cr, rng, 200, 1720, 340, kButter, 0.45);

    Title(cr, "Quillmoor", kPictureWidth / 2.0, 300, 150, rng);

    // A picture frame on the page: a white mat with a soft shadow, a pencil landscape coloured in on the
    // right, as a level looks while it is being completed.
    const double fx = 150, fy = 520, fw = 780, fh = 900;
    RoundRect(cr, fx + 10, fy + 22, fw, fh, 26);
    cairo_set_source_rgba(cr, 0.4, 0.3, 0.25, 0.15);
    cairo_fill(cr);
    RoundRect(cr, fx, fy, fw, fh, 26);
    SetColor(cr, Hex(0xfffdf8));
    cairo_fill(cr);
    // The inner picture is inset by 44 on each side, which gives x 194, y 564, width 692 and
    // height 812.
    const double ix = fx + 44, iy = fy + 44, iw = fw - 88, ih = fh - 88;
    // This clip to the rounded inner picture holds until the matching restore after the tree, and
    // the clips nested inside narrow it further.
    cairo_save(cr);
    RoundRect(cr, ix, iy, iw, ih, 12);
    cairo_clip(cr);
    SetColor(cr, Hex(0xfbf7ef));
    cairo_paint(cr);
    // The border between sketch and colour, at about x = 554. The sky, sun and hill fills are
    // clipped to its right, and the hatching to its left.
    const double edge = ix + iw * 0.52;
    // Colour on the right of the edge.
    cairo_save(cr);
    // Reaches past the right side of the picture, where the outer clip cuts it off.
    cairo_rectangle(cr, edge, iy, iw, ih);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, iy, 0, iy + ih * 0.6);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.64, 0.84, 0.96);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.91, 0.97, 0.95);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_restore(cr);
    // Builds one closed hill shape from its wavy top down to below the picture, for the caller to
    // fill, clip or stroke. The top moves at most 1.4 * amp from baseY, so 56 units for an
    // amplitude of 40.
    auto hills = [&](double baseY, double amp, double phase) {
        cairo_new_path(cr);
        cairo_move_to(cr, ix - 10, iy + ih + 10);
        // Running 10 units past both sides keeps the shape's side and bottom lines outside the
        // clip, so only the ridge shows when it is stroked.
        for (double x = ix - 10; x <= ix + iw + 10; x += 12) {
            double y = baseY + amp * std::sin((x - ix) / iw * 2.4 * kPi + phase) +
                       amp * 0.4 * std::sin((x - ix) / iw * 5.1 * kPi);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, ix + iw + 10, iy + ih + 10);
        cairo_close_path(cr);
    };
    struct Hill {
        double base, amp, phase;
        Rgb colour;
    };
    // Listed from back to front, because the lower, nearer hill has to be painted over the farther
    // one.
    const Hill hillSet[] = {{iy + ih * 0.58, 40, 0.3, Hex(0xb8dca0)},
                            {iy + ih * 0.72, 34, 1.9, Hex(0x9fd08a)}};
    const double sunX = ix + iw * 0.76, sunY = iy + ih * 0.22, sunR = 70;
    const double treeX = ix + iw * 0.3, treeY = iy + ih * 0.6;
    cairo_save(cr);
    cairo_rectangle(cr, edge, iy, iw, ih);
    cairo_clip(cr);
    cairo_arc(cr, sunX, sunY, sunR, 0, 2 * kPi);
    SetColor(cr, kButter);
    cairo_fill(cr);
    for (const Hill& h : hillSet) {
        hills(h.base, h.amp, h.phase);
        SetColor(cr, h.colour);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Sketch lines everywhere, hatching on the uncoloured side.
    cairo_arc(cr, sunX, sunY, sunR, 0, 2 * kPi);
    SetColor(cr, kGraphite, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (const Hill& h : hillSet) {
        cairo_save(cr);
        hills(h.base, h.amp, h.phase);
        // Clips to the hill and keeps its path for the stroke, so only the inner half of the
        // 5-unit line shows.
        cairo_clip_preserve(cr);
        SetColor(cr, kGraphite, 0.75);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_rectangle(cr, ix, iy, edge - ix, ih);
        cairo_clip(cr);
        // Both hill shapes reach the bottom of the picture, so the nearer hill is hatched twice
        // and comes out darker than the one behind.
        Hatch(cr, rng, ix, iy, edge, iy + ih, 16, kGraphite, 0.16);
        cairo_restore(cr);
    }
    // A tree, only sketched: the colour has not reached it yet.
    cairo_rectangle(cr, treeX - 10, treeY - 40, 20, 150);
    SetColor(cr, kGraphite, 0.75);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // Three circles, the middle one raised by 40. The right one ends at about x = 516, short
        // of the edge, so the whole crown stays on the sketched side. Colour and line width carry
        // over from the trunk, since a stroke clears only the path.
        cairo_arc(cr, treeX + (i - 1) * 44, treeY - 90 - (i == 1 ? 40 : 0), 70, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Drawn after the clip is lifted, which would otherwise cut away the outer half of the border
    // line.
    RoundRect(cr, ix, iy, iw, ih, 12);
    SetColor(cr, Hex(0xe3d3bd));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Comes after the frame so that the pencil lies on top of it. The angle is about 2.19 radians,
    // which puts the shaft down and to the left of the tip.
    Pencil(cr, edge + 8, iy + ih * 0.46, -0.95 + kPi, 470, 54);
    Sparkles(cr, rng, 16, 80, 1480, kPictureWidth - 80, 1800);

    cairo_destroy(cr);
    bool ok = Write(s, dir + "/main_back.png");
    cairo_surface_destroy(s);
    return ok;
}

// The bar's pieces at their size in canvas units of the 1080 x 1920 reference (ppu 100), sliced by their
// rounded ends: the track, and the fill that sits inside it with a 5-unit margin.
constexpr int kTrackWidth = 128;
// The sizes depend on each other: 56 less two margins of 5 gives the fill's 46, and both radii are
// half their heights, so the ends are half circles. Between the ends the track has 72 straight
// units and the fill 50.
constexpr int kTrackHeight = 56;
constexpr int kTrackRadius = 28;
constexpr int kFillWidth = 96;
constexpr int kFillHeight = 46;
constexpr int kFillRadius = 23;

bool BarTrack(const std::string& dir) {
    // An ARGB32 surface starts out fully transparent, so the area outside the rounded ends stays
    // see-through.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTrackWidth, kTrackHeight);
    cairo_t* cr = cairo_create(s);
    // The inset of 2 leaves room for the outer 1.5 units of the 3-unit border, which the image's
    // edge would otherwise cut off. The radius shrinks by the same 2 and stays half of the reduced
    // height.
    RoundRect(cr, 2, 2, kTrackWidth - 4, kTrackHeight - 4, kTrackRadius - 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kTrackHeight);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.93, 0.88, 0.82, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.98, 0.95, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.99, 0.97, 0.95);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetColor(cr, Hex(0xd9c4a8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_destroy(cr);
    bool ok = Write(s, dir + "/progress_track.png");
    cairo_surface_destroy(s);
    return ok;
}

bool BarFill(const std::string& dir) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFillWidth, kFillHeight);
    cairo_t* cr = cairo_create(s);
    RoundRect(cr, 0, 0, kFillWidth, kFillHeight, kFillRadius);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kFillHeight);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.73, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.91, 0.5, 0.63);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A glossy highlight along the top.
    RoundRect(cr, 9, 5, kFillWidth - 18, kFillHeight * 0.32, kFillHeight * 0.16);
    // The highlight is 14.72 high with a radius of 7.36, exactly half, so it is a pill as well.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.42);
    cairo_fill(cr);
    // Inset by half of the line's width, so the border's outer side falls exactly on the edge of
    // the fill.
    RoundRect(cr, 1, 1, kFillWidth - 2, kFillHeight - 2, kFillRadius - 1);
    cairo_set_source_rgba(cr, 0.78, 0.38, 0.5, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_destroy(cr);
    bool ok = Write(s, dir + "/progress_fill.png");
    cairo_surface_destroy(s);
    return ok;
}

} // namespace

// Exits with 2 for wrong arguments, 1 when a picture could not be written and 0 when all were.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    // The chain stops at the first failure, and pictures written before it stay on disk. Nothing
    // here creates the folder, so it has to exist already.
    bool ok = SplashPicture(dir) && MainPicture(dir) && BarTrack(dir) && BarFill(dir);
    return ok ? 0 : 1;
}
