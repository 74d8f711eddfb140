// The atlas's stretchable frames (9-slice borders beside each): the popup window and its header band, the
// card and the darker panel, the button faces, the progress bar's track and fill, the on/off switch, the
// section tabs, and the spinner's dot.
#include "UiArt.h"

namespace uiart {

// Declared outside the unnamed namespace on purpose: inside it, this would name a separate
// function private to this file, and the link to the definition in PopupArt.cpp would be lost.
void DrawButtonFace(cairo_t* cr, int width, int height, Rgb face, Rgb edge); // PopupArt.cpp

namespace {

// The outline is inset by half its width of 6, so its outer edge falls exactly on the edge of the
// canvas.
void FrameWindow(cairo_t* cr) {
    constexpr int kSize = 192;
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, 64);
    SetColor(cr, kPaper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    SetColor(cr, kPaperEdge);
    cairo_stroke(cr);
    // The fine inner line lies 13 units inside the outline's path, and its radius is smaller by
    // the same 13 (64 - 13 = 51), which keeps the two corners concentric.
    RoundedRect(cr, 16, 16, kSize - 32, kSize - 32, 51);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kLavender, 0.7);
    cairo_stroke(cr);
}

// The corner radius of 61 is the window's 64 less half of its 6 wide outline, so the band follows
// the inner edge of that outline.
void FrameHeader(cairo_t* cr) {
    constexpr int kWidth = 192, kHeight = 160;
    TopRoundedRect(cr, 0, 0, kWidth, kHeight, 61);
    VerticalGradient(cr, 0, kHeight, Hex(0xf0e6fc), kLavender);
    // Without this the band's shape would still be in the path, and the translucent violet meant
    // for the bottom 4 units would tint all of it.
    cairo_new_path(cr);
    SetColor(cr, kViolet, 0.35);
    cairo_rectangle(cr, 0, kHeight - 4, kWidth, 4);
    cairo_fill(cr);
}

void FrameCard(cairo_t* cr) {
    constexpr int kSize = 128;
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, 36);
    SetColor(cr, kButter);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kButterEdge);
    cairo_stroke(cr);
}

// Shares the card's size, inset, radius and borders, so the two differ only in colour.
void FramePanel(cairo_t* cr) {
    constexpr int kSize = 128;
    RoundedRect(cr, 3, 3, kSize - 6, kSize - 6, 36);
    SetColor(cr, kLavender);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kViolet, 0.6);
    cairo_stroke(cr);
}

void WindowShadow(cairo_t* cr) {
    // The 160 box sits in the middle of the 256 canvas with 48 units free on each side for the
    // blur, and has the window's corner radius of 64.
    SoftShadow(cr, 48, 48, 160, 160, 64, 44, 0.55);
}

void BarTrack(cairo_t* cr) {
    RoundedRect(cr, 2, 2, 124, 44, 22);
    SetColor(cr, kLavender);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kViolet, 0.7);
    cairo_stroke(cr);
}

// Has the same outline as BarTrack(), so the fill covers the track exactly at equal size.
void BarFill(cairo_t* cr) {
    RoundedRect(cr, 2, 2, 124, 44, 22);
    VerticalGradient(cr, 2, 46, Hex(0xa8e3cf), kMintDeep);
    // Clears the bar's outline before the gloss, which would otherwise lighten the whole bar.
    cairo_new_path(cr);
    RoundedRect(cr, 16, 8, 96, 10, 5);
    SetColor(cr, kWhite, 0.4);
    cairo_fill(cr);
}

// Both branches leave the pill's path in place and set the line's width and colour for the one
// stroke after them. A branch that used up the path would lose the outline.
void Switch(cairo_t* cr, bool on) {
    RoundedRect(cr, 4, 4, 152, 80, 40);
    if (on) {
        VerticalGradient(cr, 4, 84, Hex(0xa8e3cf), kMint);
        cairo_set_line_width(cr, 5);
        SetColor(cr, kMintDeep);
    } else {
        SetColor(cr, kLavender);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 5);
        SetColor(cr, kViolet);
    }
    cairo_stroke(cr);
    // The knob sits at the centre of one of the pill's round ends: 4 + 40 = 44 when off, 156 - 40
    // = 116 when on.
    const double x = on ? 116 : 44;
    cairo_arc(cr, x, 44, 30, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    SetColor(cr, on ? kMintDeep : kViolet);
    cairo_stroke(cr);
}

// As in Switch(), each branch fills and then leaves the path and the line settings to the shared
// stroke. A selected tab has a heavier honey line, 5 against 4.
void Tab(cairo_t* cr, bool selected) {
    TopRoundedRect(cr, 4, 4, 120, 92, 30);
    if (selected) {
        VerticalGradient(cr, 4, 96, kPaper, kButter);
        cairo_set_line_width(cr, 5);
        SetColor(cr, kHoney);
    } else {
        SetColor(cr, kLavender);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        SetColor(cr, kViolet, 0.6);
    }
    cairo_stroke(cr);
}

void SpinnerDot(cairo_t* cr) {
    // White, so that the spinner's image colour tints it (lit and dim cells share it).
    cairo_arc(cr, 20, 20, 17, 0, 2 * kPi);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

void Pill(cairo_t* cr) {
    // A white rounded badge for counters, tinted by its image.
    RoundedRect(cr, 2, 2, 92, 60, 30);
    SetColor(cr, kWhite);
    cairo_fill(cr);
}

std::vector<Picture> MakeFrames() {
    // The colours are captured by value because the drawing happens after this function has
    // returned. The size appears twice, for the canvas and for the face, and has to stay the same
    // in both.
    auto button = [](const char* name, Rgb face, Rgb edge) {
        return Picture{name, 192, 160, {76, 76, 76, 70}, [face, edge](cairo_t* cr) {
                           DrawButtonFace(cr, 192, 160, face, edge);
                       }};
    };
    // Borders must reach past the rounded corners, or stretching would distort them: the window's
    // corners end at 3 + 64 = 67, inside its 80. They must also leave a middle to stretch, here
    // 192 - 160 = 32. Entries with empty borders are not sliced.
    return {
        {"frame_window", 192, 192, {80, 80, 80, 80}, FrameWindow},
        {"frame_window_shadow", 256, 256, {120, 120, 120, 120}, WindowShadow},
        {"frame_header", 192, 160, {80, 20, 80, 80}, FrameHeader},
        {"frame_card", 128, 128, {44, 44, 44, 44}, FrameCard},
        {"frame_panel", 128, 128, {44, 44, 44, 44}, FramePanel},
        button("button_mint", kMint, kMintDeep),
        button("button_rose", kRose, kRoseDeep),
        button("button_sky", kSkyDeep, Hex(0x5d9fc6)),
        button("button_honey", kHoney, kHoneyDeep),
        button("button_violet", kViolet, kVioletDeep),
        {"bar_track", 128, 48, {24, 22, 24, 22}, BarTrack},
        {"bar_fill", 128, 48, {24, 22, 24, 22}, BarFill},
        {"switch_on", 160, 88, {}, [](cairo_t* cr) { Switch(cr, true); }},
        {"switch_off", 160, 88, {}, [](cairo_t* cr) { Switch(cr, false); }},
        {"tab_selected", 128, 100, {40, 8, 40, 40}, [](cairo_t* cr) { Tab(cr, true); }},
        {"tab_normal", 128, 100, {40, 8, 40, 40}, [](cairo_t* cr) { Tab(cr, false); }},
        {"spinner_dot", 40, 40, {}, SpinnerDot},
        {"pill", 96, 64, {32, 30, 32, 30}, Pill},
    };
}

} // namespace

UIART_GROUP(Frames, Destination::Atlas, "", MakeFrames);

} // namespace uiart
