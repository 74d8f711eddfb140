// The atlas's icons, 128 pixels square: hint, lock, advertisement, crown, play, home, next, close, gear,
// stars, timer, arrows, download and the offline cloud. Plum ink on pastel bodies, so that they read on the
// paper windows and on the coloured buttons alike.
#include "UiArt.h"

namespace uiart {
namespace {

// The icons' coordinates are written for this size, so a larger icon is made by scaling the
// context, as the big entries below do, and not by changing this number.
constexpr int kIcon = 128;
// The centre on both axes, 64.
constexpr double kC = kIcon / 2.0;

// A body filled in its colour and outlined in ink.
void Body(cairo_t* cr, Rgb fill, double ink = 7, Rgb inkColour = kPlum) {
    // Works on whatever path the caller has just built. The fill keeps that path for the stroke,
    // and the line goes on second so that its inner half covers the edge of the fill.
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    Stroke(cr, inkColour, ink);
}

void Hint(cairo_t* cr) {
    // Rays.
    for (int i = 0; i < 7; ++i) {
        // Seven rays fan out over the upper half in steps of 30 degrees: i = 0 points left, 3
        // straight up and 6 right. None points down, where the base is.
        const double a = kPi + i * kPi / 6;
        cairo_move_to(cr, kC + 46 * std::cos(a), 52 + 46 * std::sin(a));
        cairo_line_to(cr, kC + 58 * std::cos(a), 52 + 58 * std::sin(a));
    }
    Stroke(cr, kHoneyDeep, 6);
    // The bulb and its base.
    cairo_new_path(cr);
    // The arc leaves a gap at the bottom, and the two lines taper from there to the neck, 14
    // either side of the centre.
    cairo_arc(cr, kC, 52, 30, kPi * 0.78, kPi * 2.22);
    cairo_line_to(cr, kC + 14, 92);
    cairo_line_to(cr, kC - 14, 92);
    cairo_close_path(cr);
    Body(cr, kHoney);
    RoundedRect(cr, kC - 16, 94, 32, 18, 6);
    Body(cr, kLavender);
    cairo_move_to(cr, kC - 12, 103);
    cairo_line_to(cr, kC + 12, 103);
    Stroke(cr, kPlum, 4);
    // Shine.
    cairo_new_path(cr);
    // An open quarter arc at the upper left of the glass, drawn last so that it lies over the
    // fill.
    cairo_arc(cr, kC - 10, 44, 9, kPi, kPi * 1.5);
    Stroke(cr, kWhite, 5, 0.9);
}

// The shackle is laid out twice, 13 wide in plum and then 5 wide in violet, which leaves a plum
// edge of 4 on each side.
void Lock(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, kC, 52, 24, kPi, 2 * kPi);
    cairo_line_to(cr, kC + 24, 62);
    // The arc begins at the top of the left leg, so that leg needs a subpath of its own.
    cairo_move_to(cr, kC - 24, 62);
    cairo_line_to(cr, kC - 24, 52);
    Stroke(cr, kPlum, 13);
    cairo_new_path(cr);
    cairo_arc(cr, kC, 52, 24, kPi, 2 * kPi);
    cairo_line_to(cr, kC + 24, 62);
    cairo_move_to(cr, kC - 24, 62);
    cairo_line_to(cr, kC - 24, 52);
    Stroke(cr, kViolet, 5);
    cairo_new_path(cr);
    // The body starts at 58 and is painted after the shackle, so it hides the ends of the legs at
    // 62.
    RoundedRect(cr, 26, 58, 76, 56, 14);
    VerticalGradient(cr, 58, 114, kHoney, kHoneyDeep);
    Stroke(cr, kPlum, 7);
    // The keyhole is a round hole with a slot that starts inside it, so the two merge.
    cairo_arc(cr, kC, 80, 8, 0, 2 * kPi);
    SetColor(cr, kPlum);
    cairo_fill(cr);
    cairo_move_to(cr, kC, 84);
    cairo_line_to(cr, kC, 98);
    Stroke(cr, kPlum, 7);
}

void Ad(cairo_t* cr) {
    // A screen with a play mark: a video to watch.
    cairo_new_path(cr);
    RoundedRect(cr, 12, 26, 104, 76, 18);
    VerticalGradient(cr, 26, 102, kSky, kSkyDeep);
    Stroke(cr, kPlum, 7);
    cairo_move_to(cr, 54, 46);
    cairo_line_to(cr, 82, 64);
    cairo_line_to(cr, 54, 82);
    cairo_close_path(cr);
    Body(cr, kWhite, 5);
    // The stand under the screen; the screen's outline ends at about 105.5 and this line starts at
    // 108.5, which leaves a narrow gap.
    cairo_move_to(cr, 44, 112);
    cairo_line_to(cr, 84, 112);
    Stroke(cr, kPlum, 7);
}

void Crown(cairo_t* cr) {
    cairo_move_to(cr, 18, 42);
    cairo_line_to(cr, 42, 66);
    cairo_line_to(cr, kC, 28);
    cairo_line_to(cr, 86, 66);
    cairo_line_to(cr, 110, 42);
    cairo_line_to(cr, 100, 98);
    cairo_line_to(cr, 28, 98);
    cairo_close_path(cr);
    VerticalGradient(cr, 28, 98, kHoney, kHoneyDeep);
    Stroke(cr, kPlum, 7);
    RoundedRect(cr, 26, 98, 76, 14, 6);
    Body(cr, kHoneyDeep, 6);
    // The balls sit 2 units above the crown's three points and come after its outline, so they
    // cover the sharp tips.
    for (auto [x, y] : {std::array<double, 2>{18, 40}, {kC, 26}, {110, 40}}) {
        cairo_arc(cr, x, y, 8, 0, 2 * kPi);
        Body(cr, kRose, 5);
    }
    cairo_arc(cr, kC, 78, 8, 0, 2 * kPi);
    Body(cr, kMint, 4);
}

void Play(cairo_t* cr) {
    Badge(cr, kC, kC, 54, kMint, kMintDeep, 8);
    // The corners average to x = (50 + 50 + 92) / 3 = 64, so the triangle looks centred in the
    // round badge although its box lies to the right.
    cairo_move_to(cr, 50, 36);
    cairo_line_to(cr, 92, kC);
    cairo_line_to(cr, 50, 92);
    cairo_close_path(cr);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    // The white stroke over the white fill enlarges the triangle by 4 on each side, and the round
    // join softens its corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Stroke(cr, kWhite, 8);
}

// The roof line is drawn before and after the walls. The first pass gives the plum edge, 3 units
// on each side, and the second puts the coloured line over the walls' outline.
void Home(cairo_t* cr) {
    cairo_move_to(cr, 14, 62);
    cairo_line_to(cr, kC, 18);
    cairo_line_to(cr, 114, 62);
    Stroke(cr, kPlum, 12);
    cairo_move_to(cr, 28, 58);
    cairo_line_to(cr, kC, 30);
    cairo_line_to(cr, 100, 58);
    cairo_line_to(cr, 100, 110);
    cairo_line_to(cr, 28, 110);
    cairo_close_path(cr);
    Body(cr, kRoseLight);
    RoundedRect(cr, 52, 74, 24, 36, 6);
    Body(cr, kRose, 5);
    cairo_move_to(cr, 14, 62);
    cairo_line_to(cr, kC, 18);
    cairo_line_to(cr, 114, 62);
    Stroke(cr, kRoseDeep, 6);
}

// The arrow starts at x and its tip is 30 further right. The plum pass is 20 wide and the coloured
// one 9, so an edge of 5.5 shows all round.
void Chevron(cairo_t* cr, double x, Rgb colour) {
    cairo_move_to(cr, x, 32);
    cairo_line_to(cr, x + 30, kC);
    cairo_line_to(cr, x, 96);
    Stroke(cr, kPlum, 20);
    cairo_move_to(cr, x, 32);
    cairo_line_to(cr, x + 30, kC);
    cairo_line_to(cr, x, 96);
    Stroke(cr, colour, 9);
}

void Next(cairo_t* cr) {
    // Left to right, so that the second arrow's plum edge lies over the first.
    Chevron(cr, 28, kMint);
    Chevron(cr, 62, kMint);
}

void ArrowRight(cairo_t* cr) {
    Chevron(cr, 46, kViolet);
}

void ArrowLeft(cairo_t* cr) {
    // Mirrors the drawing: x becomes 128 - x, so the tip of ArrowRight() at 76 lands on 52. The
    // shift has to come before the flip, or the arrow would fall off the left of the canvas. The
    // flip is still on the context when this returns.
    cairo_translate(cr, kIcon, 0);
    cairo_scale(cr, -1, 1);
    Chevron(cr, 46, kViolet);
}

void Close(cairo_t* cr) {
    Badge(cr, kC, kC, 52, kRose, kRoseDeep, 8);
    for (int i = 0; i < 2; ++i) {
        // The sign swaps the ends' heights: the first line runs from (42, 42) to (86, 86), the
        // second from (42, 86) to (86, 42). One stroke after the loop draws both.
        const double s = i == 0 ? 1 : -1;
        cairo_move_to(cr, kC - 22, kC - 22 * s);
        cairo_line_to(cr, kC + 22, kC + 22 * s);
    }
    Stroke(cr, kWhite, 12);
}

void Gear(cairo_t* cr) {
    constexpr int kTeeth = 8;
    cairo_new_path(cr);
    // Walks 32 points around the wheel, four for each tooth: two at radius 54 and two at 42. The
    // lines between the radii slope, which gives tapered teeth.
    for (int i = 0; i < kTeeth * 4; ++i) {
        const double a = i * 2 * kPi / (kTeeth * 4) - kPi / 2;
        const double r = (i % 4 == 0 || i % 4 == 1) ? 54 : 42;
        const double x = kC + r * std::cos(a), y = kC + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    // Covers the wheel from 64 - 54 = 10 to 64 + 54 = 118.
    VerticalGradient(cr, 10, 118, kViolet, kVioletDeep);
    Stroke(cr, kPlum, 6);
    cairo_arc(cr, kC, kC, 16, 0, 2 * kPi);
    Body(cr, kPaper, 6);
}

// Both states use the same outline, so a star can change from unlit to lit without shifting. Only
// the lit one gets the gradient and a small pale star as a highlight.
void Star(cairo_t* cr, bool lit) {
    StarPath(cr, kC, 68, 56, 24);
    if (lit) {
        VerticalGradient(cr, 12, 120, kHoney, kHoneyDeep);
        Stroke(cr, kPlum, 6);
        StarPath(cr, kC - 6, 58, 20, 9);
        SetColor(cr, kWhite, 0.55);
        cairo_fill(cr);
    } else {
        SetColor(cr, kLavender);
        cairo_fill_preserve(cr);
        Stroke(cr, kViolet, 6);
    }
}

void Timer(cairo_t* cr) {
    RoundedRect(cr, kC - 12, 8, 24, 14, 4);
    Body(cr, kRose, 5);
    cairo_move_to(cr, 96, 30);
    cairo_line_to(cr, 104, 22);
    Stroke(cr, kPlum, 8);
    cairo_arc(cr, kC, 72, 46, 0, 2 * kPi);
    Body(cr, kPaper);
    // A wedge from twelve o'clock clockwise through 135 degrees. The line to the centre turns the
    // arc into a slice; without it the fill would be a segment cut off by a chord.
    cairo_arc(cr, kC, 72, 36, -kPi / 2, kPi * 0.25);
    cairo_line_to(cr, kC, 72);
    cairo_close_path(cr);
    SetColor(cr, kRoseLight);
    cairo_fill(cr);
    // Each hand starts anew at the centre, so the two meet there in a single stroke.
    cairo_move_to(cr, kC, 72);
    cairo_line_to(cr, kC, 44);
    cairo_move_to(cr, kC, 72);
    cairo_line_to(cr, kC + 20, 84);
    Stroke(cr, kPlum, 7);
}

void Download(cairo_t* cr) {
    CloudPath(cr, kC, 58, 42);
    SetColor(cr, kSky);
    cairo_fill_preserve(cr);
    Stroke(cr, kSkyDeep, 6);
    // The shaft stops 2 units short of the head's tip, so its end stays inside the head's corner.
    cairo_move_to(cr, kC, 58);
    cairo_line_to(cr, kC, 108);
    cairo_move_to(cr, kC - 18, 92);
    cairo_line_to(cr, kC, 110);
    cairo_line_to(cr, kC + 18, 92);
    Stroke(cr, kPlum, 11);
}

void Offline(cairo_t* cr) {
    CloudPath(cr, kC, 64, 44);
    SetColor(cr, kLavender);
    cairo_fill_preserve(cr);
    Stroke(cr, kViolet, 6);
    // The red line is 12 wide and the white one on top 4, which leaves 4 of red on each side.
    cairo_move_to(cr, 30, 26);
    cairo_line_to(cr, 98, 104);
    Stroke(cr, kRoseDeep, 12);
    cairo_move_to(cr, 30, 26);
    cairo_line_to(cr, 98, 104);
    Stroke(cr, kWhite, 4);
}

std::vector<Picture> MakeIcons() {
    // Takes a std::function, so that plain functions and the small lambdas for the two star states
    // go through the same helper.
    auto icon = [](const char* name, std::function<void(cairo_t*)> draw) {
        return Picture{name, kIcon, kIcon, {}, std::move(draw)};
    };
    // Doubles the canvas and scales the context before calling the same function, so line widths
    // double too: a 7 wide outline becomes 14. The function pointer is captured by value, as the
    // drawing runs after MakeIcons() has returned.
    auto big = [](const char* name, void (*draw)(cairo_t*)) {
        return Picture{name, kIcon * 2, kIcon * 2, {}, [draw](cairo_t* cr) {
                           cairo_scale(cr, 2, 2);
                           draw(cr);
                       }};
    };
    return {
        icon("icon_hint", Hint),
        icon("icon_lock", Lock),
        icon("icon_ad", Ad),
        icon("icon_crown", Crown),
        icon("icon_play", Play),
        icon("icon_home", Home),
        icon("icon_next", Next),
        icon("icon_close", Close),
        icon("icon_gear", Gear),
        icon("icon_star_on", [](cairo_t* cr) { Star(cr, true); }),
        icon("icon_star_off", [](cairo_t* cr) { Star(cr, false); }),
        icon("icon_timer", Timer),
        icon("icon_arrow_left", ArrowLeft),
        icon("icon_arrow_right", ArrowRight),
        icon("icon_download", Download),
        icon("icon_offline", Offline),
        // Twice the size for the popups' hero pictures, drawn with the same strokes.
        big("icon_download_big", Download),
        big("icon_offline_big", Offline),
        big("icon_hint_big", Hint),
    };
}

} // namespace

UIART_GROUP(Icons, Destination::Atlas, "", MakeIcons);

} // namespace uiart
