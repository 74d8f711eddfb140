#pragma once
// Colours of the drawing code: linear mixes in sRGB space are good enough for flat casual-game art.
#include <algorithm>
#include <cstdint>

namespace levelgen {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

constexpr Rgb Hex(uint32_t rgb) {
    return Rgb{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

constexpr Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb Lighten(Rgb c, double t) {
    return Mix(c, Rgb{1, 1, 1}, t);
}
constexpr Rgb Darken(Rgb c, double t) {
    return Mix(c, Rgb{0, 0, 0}, t);
}

constexpr double Luminance(Rgb c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// Moves a colour towards its own grey, which keeps large background areas calm behind the items.
constexpr Rgb Desaturate(Rgb c, double t) {
    double l = Luminance(c);
    return Mix(c, Rgb{l, l, l}, t);
}

} // namespace levelgen
