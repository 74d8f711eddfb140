#pragma once
// One drawing vocabulary, two looks. Art code describes shapes once (path + fill colour); the canvas
// renders them either in full colour (lit gradients, soft tinted outlines, shines, glows) or as a pencil
// sketch on paper (jittered double graphite lines, hatching on the shadow side, paper-filled interiors
// so that what lies behind is hidden as in a real drawing). Lighting is fixed in device space: light
// comes from the top left whatever the shape's own rotation.
#include <cstdint>
#include <optional>
#include <vector>

#include "levelgen/LevelRandom.h"
#include "levelgen/Paths.h"
#include "levelgen/Rgb.h"

namespace levelgen {

enum class Look { Colour, Sketch };
enum class Gradient { Flat, Vertical, Diagonal, Radial };

struct FillStyle {
    Rgb colour;
    Gradient gradient = Gradient::Radial;
    double light = 0.3;          // how far the lit side moves towards warm white
    double shadow = 0.25;        // how far the shadow side moves towards cool violet
    std::optional<Rgb> colourTo; // explicit end colour of a vertical or diagonal gradient (skies, water)
    bool outline = true;
    double hatch = 1.0; // sketch shading strength; darker colours get more of it
    double alpha = 1.0;
    bool evenOdd = false;
};

struct InkStyle {
    double outlinePx = 3.0;       // colour outline width in device pixels
    double outlineContrast = 1.0; // 1: a dark tinted outline; 0: the fill colour itself
    double pencil = 1.0;          // strength of sketch lines
    double pencilPx = 1.5;        // width of the main sketch line
    double hatchSpacingPx = 5.0;
    double hatchStrength = 1.0;
    bool paperFill = true; // sketch interiors hide what lies behind them
};

class Canvas {
public:
    Canvas(cairo_t* cr, Look look, uint64_t jitterSeed);

    Look GetLook() const { return m_look; }
    bool IsSketch() const { return m_look == Look::Sketch; }
    cairo_t* Cr() const { return m_cr; }
    void SetInk(const InkStyle& ink) { m_ink = ink; }
    const InkStyle& Ink() const { return m_ink; }

    void Save();
    void Restore();
    void Translate(double x, double y);
    void Rotate(double degrees);
    void Scale(double sx, double sy);
    // Clips everything drawn until the matching Restore.
    void ClipTo(const PathFn& path, bool evenOdd = false);

    void Shape(const PathFn& path, const FillStyle& style);
    // A thick outlined stroke (handles, stems, strings with body).
    void Tube(const PathFn& path, double widthUser, const FillStyle& style);
    // A thin coloured line (stalks, strings, whiskers).
    void Line(const PathFn& path, double widthUser, Rgb colour, double alpha = 1.0);
    // Decorative inner lines, drawn in the outline tone of `base`.
    void Detail(const PathFn& path, Rgb base, double widthPx = 1.8, double strength = 1.0);
    // Colour look only: a soft white highlight.
    void Shine(const PathFn& path, double alpha = 0.45);
    // Colour look only: a radial glow.
    void Glow(double x, double y, double radius, Rgb colour, double alpha);

    static constexpr Rgb kPaper = Hex(0xf7f2e6);
    static constexpr Rgb kGraphite = Hex(0x4a4a55);

    static Rgb OutlineOf(Rgb c, double contrast);

private:
    struct Polyline {
        std::vector<Point> points;
        bool closed = false;
    };

    std::vector<Polyline> FlattenDevice(const PathFn& path);
    double DeviceScale() const;
    void Pencil(const std::vector<Polyline>& lines, double widthPx, double alpha, double offsetPx);
    void HatchCurrentPath(double x0, double y0, double x1, double y1, double strength, bool evenOdd);
    void SetGradientSource(const FillStyle& style, double x0, double y0, double x1, double y1);

    cairo_t* m_cr;
    Look m_look;
    InkStyle m_ink;
    LevelRandom m_rng;
};

} // namespace levelgen
