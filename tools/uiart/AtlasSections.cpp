// The pictures of the level library's sections, shown when a section opens: regular (a meadow with a
// house), rare (a gem), fantasy (a castle under a rainbow) and mistery (a moon night with a question mark).
// Each is a framed scene of 360 x 240 pixels.
#include "UiArt.h"

namespace uiart {
namespace {

// The scenes draw in these coordinates and MakeSections registers the same size. The houses, stars
// and towers sit at plain numbers, so they don't follow a change here.
constexpr int kW = 360;
constexpr int kH = 240;
constexpr double kR = 36;

// Clips to the card's inside, runs `scene`, then draws the card's frame over it.
void Framed(cairo_t* cr, Rgb frame, const std::function<void()>& scene) {
    // The save holds the clip for the scene alone. It has to be gone before the frame is stroked,
    // or the outer half of the 12-wide line would be cut off.
    cairo_save(cr);
    RoundedRect(cr, 8, 8, kW - 16, kH - 16, kR);
    cairo_clip(cr);
    scene();
    cairo_restore(cr);
    // cairo_restore brings back the clip and colours but not the path, so anything the scene left
    // over would be stroked along with the frame.
    cairo_new_path(cr);
    RoundedRect(cr, 8, 8, kW - 16, kH - 16, kR);
    cairo_set_line_width(cr, 12);
    SetColor(cr, frame);
    cairo_stroke(cr);
    // Inset 7 more than the frame, with the radius smaller by the same 7 (36 to 29), which keeps
    // both corners concentric.
    RoundedRect(cr, 15, 15, kW - 30, kH - 30, kR - 7);
    cairo_set_line_width(cr, 3);
    SetColor(cr, kWhite, 0.6);
    cairo_stroke(cr);
}

void Sky(cairo_t* cr, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    VerticalGradient(cr, 0, kH, top, bottom);
    // Code further down strokes right after VerticalGradient, counting on the path still being
    // there. Here it must go, or the next fill would cover the whole canvas again.
    cairo_new_path(cr);
}

// `peakY` is the height of the curve's control points, not of the hilltop: the middle lies at a
// quarter of baseY plus three quarters of peakY. With 170 and 120 the top is at 132.5.
void Hill(cairo_t* cr, double baseY, double peakX, double peakY, Rgb colour) {
    cairo_move_to(cr, 0, baseY);
    cairo_curve_to(cr, peakX * 0.5, peakY, peakX * 1.5, peakY, kW, baseY);
    cairo_line_to(cr, kW, kH);
    cairo_line_to(cr, 0, kH);
    cairo_close_path(cr);
    SetColor(cr, colour);
    cairo_fill(cr);
}

void Regular(cairo_t* cr) {
    Framed(cr, kMintDeep, [cr] {
        Sky(cr, Hex(0xdff2fb), kSky);
        cairo_arc(cr, 286, 66, 30, 0, 2 * kPi);
        SetColor(cr, kHoney);
        cairo_fill(cr);
        CloudPath(cr, 92, 66, 26);
        SetColor(cr, kWhite, 0.95);
        cairo_fill(cr);
        Hill(cr, 170, 250, 120, Hex(0xb7e4d2));
        Hill(cr, 200, 110, 160, kMint);
        // A small house.
        cairo_rectangle(cr, 150, 140, 60, 46);
        SetColor(cr, kRoseLight);
        cairo_fill_preserve(cr);
        Stroke(cr, kPlum, 4);
        // The roof's base at 142 lies over the top of the walls at 140 and hides their upper
        // outline, so it is drawn after them.
        cairo_move_to(cr, 142, 142);
        cairo_line_to(cr, 180, 110);
        cairo_line_to(cr, 218, 142);
        cairo_close_path(cr);
        SetColor(cr, kRose);
        cairo_fill_preserve(cr);
        Stroke(cr, kPlum, 4);
        cairo_rectangle(cr, 172, 158, 16, 28);
        SetColor(cr, kPlumLight);
        cairo_fill(cr);
    });
}

void Rare(cairo_t* cr) {
    Framed(cr, kSkyDeep, [cr] {
        Sky(cr, Hex(0xe8f5fd), Hex(0xb9dcf2));
        // Rays behind the gem.
        for (int i = 0; i < 12; ++i) {
            // Twelve wedges, 30 degrees apart and 0.24 radians (about 14 degrees) wide. They run
            // past the card's sides and are trimmed by the clip in Framed.
            const double a = i * kPi / 6;
            cairo_move_to(cr, kW / 2.0, 124);
            cairo_line_to(cr, kW / 2.0 + 220 * std::cos(a - 0.12), 124 + 220 * std::sin(a - 0.12));
            cairo_line_to(cr, kW / 2.0 + 220 * std::cos(a + 0.12), 124 + 220 * std::sin(a + 0.12));
            cairo_close_path(cr);
        }
        // All wedges are one path filled once, so the half-clear white stays even where they meet
        // at the centre.
        SetColor(cr, kWhite, 0.45);
        cairo_fill(cr);
        // The gem: a crown of facets over a point.
        const double cx = kW / 2.0;
        cairo_move_to(cr, cx - 70, 96);
        cairo_line_to(cr, cx - 40, 66);
        cairo_line_to(cr, cx + 40, 66);
        cairo_line_to(cr, cx + 70, 96);
        cairo_line_to(cr, cx, 190);
        cairo_close_path(cr);
        VerticalGradient(cr, 66, 190, Hex(0x9fe0ee), Hex(0x4f9fcf));
        Stroke(cr, kPlum, 5);
        // The facet lines are three open subpaths in one stroke; stroked apart, the 0.7 opacity
        // would darken where they touch.
        cairo_move_to(cr, cx - 70, 96);
        cairo_line_to(cr, cx + 70, 96);
        cairo_move_to(cr, cx - 40, 66);
        cairo_line_to(cr, cx - 20, 96);
        cairo_line_to(cr, cx, 190);
        cairo_line_to(cr, cx + 20, 96);
        cairo_line_to(cr, cx + 40, 66);
        cairo_move_to(cr, cx - 20, 96);
        cairo_line_to(cr, cx, 66);
        cairo_line_to(cr, cx + 20, 96);
        Stroke(cr, kPlum, 3, 0.7);
        for (auto [x, y, r] :
             {std::array<double, 3>{86, 70, 12}, {282, 92, 9}, {250, 182, 7}, {104, 176, 8}}) {
            StarPath(cr, x, y, r, r * 0.35, 4);
            SetColor(cr, kWhite);
            cairo_fill(cr);
        }
    });
}

void Fantasy(cairo_t* cr) {
    Framed(cr, kVioletDeep, [cr] {
        Sky(cr, Hex(0xf3ecfd), Hex(0xd9c9f5));
        // A rainbow.
        const Rgb bands[] = {kRose, kHoney, kMint, kSkyDeep, kViolet};
        for (int i = 0; i < 5; ++i) {
            cairo_new_path(cr);
            // Each radius is 14 less than the last, the same as the line width, so the bands touch
            // without gaps: 150, 136, down to 94. The feet at y 210 are covered by the hill drawn
            // next.
            cairo_arc(cr, kW / 2.0, 210, 150 - i * 14, kPi, 2 * kPi);
            Stroke(cr, bands[i], 14, 0.8);
        }
        Hill(cr, 196, 180, 176, Hex(0xc9b6ef));
        // The castle: towers with pointed roofs.
        auto tower = [cr](double x, double w, double top) {
            cairo_rectangle(cr, x, top, w, 200 - top);
            SetColor(cr, kPaper);
            cairo_fill_preserve(cr);
            Stroke(cr, kPlum, 4);
            cairo_move_to(cr, x - 6, top);
            cairo_line_to(cr, x + w / 2, top - 40);
            cairo_line_to(cr, x + w + 6, top);
            cairo_close_path(cr);
            SetColor(cr, kRose);
            cairo_fill_preserve(cr);
            Stroke(cr, kPlum, 4);
        };
        tower(120, 34, 120);
        tower(206, 34, 120);
        // Last, because its walls overlap the side towers' roofs by 2 pixels.
        tower(158, 44, 98);
        cairo_rectangle(cr, 170, 160, 20, 40);
        SetColor(cr, kPlumLight);
        cairo_fill(cr);
    });
}

void Mistery(cairo_t* cr) {
    Framed(cr, kPlum, [cr] {
        Sky(cr, Hex(0x3d3158), Hex(0x6b5a8e));
        for (auto [x, y] :
             {std::array<double, 2>{60, 60}, {120, 40}, {300, 140}, {250, 50}, {90, 150}, {320, 70}}) {
            StarPath(cr, x, y, 6, 2, 4);
            SetColor(cr, kWhite, 0.9);
            cairo_fill(cr);
        }
        // The moon: a crescent.
        cairo_arc(cr, 256, 98, 46, 0, 2 * kPi);
        SetColor(cr, kButter);
        cairo_fill(cr);
        // The crescent is made by covering part of the disc with a flat colour taken from within
        // the sky's gradient. New sky colours need a new colour here too, or this circle shows.
        cairo_arc(cr, 276, 84, 40, 0, 2 * kPi);
        SetColor(cr, Hex(0x4a3d68));
        cairo_fill(cr);
        Hill(cr, 206, 150, 180, Hex(0x2e2545));
        // A question mark.
        cairo_new_path(cr);
        // Runs clockwise from 198 degrees over the top to 63 degrees at the lower right, leaving
        // the left open; the curve then carries on from the arc's end to the stem.
        cairo_arc(cr, 132, 102, 28, kPi * 1.1, kPi * 2.35);
        cairo_curve_to(cr, 140, 132, 132, 136, 132, 152);
        Stroke(cr, kHoney, 14);
        cairo_arc(cr, 132, 178, 8, 0, 2 * kPi);
        SetColor(cr, kHoney);
        cairo_fill(cr);
    });
}

std::vector<Picture> MakeSections() {
    return {
        {"section_regular", kW, kH, {}, Regular},
        {"section_rare", kW, kH, {}, Rare},
        {"section_fantasy", kW, kH, {}, Fantasy},
        {"section_mistery", kW, kH, {}, Mistery},
    };
}

} // namespace

UIART_GROUP(Sections, Destination::Atlas, "", MakeSections);

} // namespace uiart
