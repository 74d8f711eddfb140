/*
 * Computes the demo's pictures pixel by pixel and turns them into named sprites. Paint calls a
 * shading function at each pixel centre, and PaintUnit wraps it with -1..1 coordinates for square
 * pictures. Many shapes work out a distance in pixels, which Coverage turns into alpha with a soft
 * edge, while Mix and Smooth build the colour. MakeSprites draws the set, uploads each bitmap as a
 * texture and keys the sprite by its prefixed name.
 */
#include "DemoArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

// Fills a picture from a function of the pixel centre (x right, y up, in pixels) giving straight-alpha
// colour. Shapes give their colour everywhere and fade only the alpha, so filtering never pulls dark
// fringes in from transparent pixels.
Bitmap Paint(int width, int height, const std::function<Color(float x, float y)>& shade) {
    Bitmap image(width, height, PixelFormat::RGBA8);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            // Row 0 is the top, so y is flipped: with a height of 256, row 0 has y = 255.5 and row
            // 255 has y = 0.5.
            const Color c = shade(x + 0.5f, height - row - 0.5f);
            uint8_t* p = image.PixelAt(x, row);
            // Rounds to nearest, so 0.5 is stored as 128; the clamp keeps the result within a
            // byte.
            p[0] = static_cast<uint8_t>(std::lround(math::Clamp01(c.r) * 255));
            p[1] = static_cast<uint8_t>(std::lround(math::Clamp01(c.g) * 255));
            p[2] = static_cast<uint8_t>(std::lround(math::Clamp01(c.b) * 255));
            p[3] = static_cast<uint8_t>(std::lround(math::Clamp01(c.a) * 255));
        }
    }
    return image;
}

// Coverage of a pixel by a shape from its signed distance in pixels (negative inside).
float Coverage(float distance) {
    // A distance of -0.5 or less gives 1, an edge through the pixel centre 0.5, and 0.5 or more
    // gives 0. The distance must be in pixels for a one-pixel edge.
    return math::Clamp01(0.5f - distance);
}

// Smoothstep. The edges may run high to low to reverse it: Smooth(0.25, 0, x) is 1 at x = 0 and
// falls to 0 at 0.25. Equal edges would divide by zero.
float Smooth(float edge0, float edge1, float x) {
    const float t = math::Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, math::Clamp01(t));
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Takes 0xRRGGBB and returns it opaque: 0xffb428 becomes about (1, 0.706, 0.157, 1).
Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

// Signed distance to a rounded rectangle centred at the origin.
float RoundedBox(float x, float y, float halfWidth, float halfHeight, float radius) {
    // Symmetry folds the point into one quadrant, measured from the centre of the corner arc. For
    // half sizes 10 x 5 and radius 2, (10, 0) gives q = (2, -3) and 2 - 2 = 0, on the edge; the
    // centre gives q = (-8, -3) and -3 - 2 = -5.
    const float qx = std::fabs(x) - halfWidth + radius;
    const float qy = std::fabs(y) - halfHeight + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A square picture shaded in coordinates of -1..1 across it (u right, v up); `pixel` is one pixel in them.
Bitmap PaintUnit(int size, const std::function<Color(float u, float v, float pixel)>& shade) {
    // A size of 200 makes half 100 and one pixel 0.01, so dividing a unit distance by the pixel
    // size gives pixels for Coverage.
    const float half = size * 0.5f;
    return Paint(size, size,
                 [&](float x, float y) { return shade((x - half) / half, (y - half) / half, 1.0f / half); });
}

// [Pixel font] 5 x 7, rows from the top.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};
// Holds the letters and the sign that the labels in MakeSprites use; a label with another
// character needs a new entry here, or its place stays blank.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
};
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6;

const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) {
            return &g;
        }
    }
    return nullptr; // space and anything unknown: blank
}

} // namespace

// The colour depends on height alone, so a few columns are enough. Both halves of the gradient
// give the middle colour at t = 0.5, so no step shows where they join.
Bitmap DemoArt::Backdrop() {
    const Color top = Hex(0x1d1b45), middle = Hex(0x2b1d52), bottom = Hex(0x0d2b3e);
    return Paint(16, 256, [&](float, float y) {
        const float t = y / 256.0f;
        return t > 0.5f ? Mix(middle, top, (t - 0.5f) * 2) : Mix(bottom, middle, t * 2);
    });
}

// White everywhere; only alpha falls, from about 1 at the centre to 0 at the inscribed circle, so
// the corners are empty.
Bitmap DemoArt::Glow() {
    return PaintUnit(128, [](float u, float v, float) {
        const float r = std::hypot(u, v);
        const float a = std::pow(math::Clamp01(1 - r), 2.2f);
        return Color{1, 1, 1, a};
    });
}

Bitmap DemoArt::Card(int width, int height) {
    constexpr float kRadius = 26, kBorder = 2;
    const float hw = width * 0.5f, hh = height * 0.5f;
    return Paint(width, height, [&](float x, float y) {
        // The box is a pixel smaller on each side, so its soft edge is not cut off by the
        // picture's border.
        const float d = RoundedBox(x - hw, y - hh, hw - 1, hh - 1, kRadius);
        const float inside = Coverage(d);
        // A band kBorder pixels wide just inside the outline: d = -1 gives 0 - 1 = -1 and full
        // coverage, while d = 0 and d = -2 give half.
        const float border = Coverage(std::fabs(d + kBorder * 0.5f) - kBorder * 0.5f);
        const float sheen = 0.05f + 0.06f * (y / height); // lighter towards the top
        const float a = std::max(inside * sheen, border * 0.30f);
        return Color{0.85f, 0.88f, 1.0f, a};
    });
}

Bitmap DemoArt::Sun() {
    const Color core = Hex(0xfff4c2), body = Hex(0xffb428), rim = Hex(0xff6a2b), ray = Hex(0xff8f1f);
    return PaintUnit(200, [&](float u, float v, float px) {
        const float r = std::hypot(u, v);
        const float angle = std::atan2(v, u);
        // Twelve tapering rays between 0.62 and 0.97 of the radius.
        const float rayLength = 0.62f + 0.35f * std::pow(std::fabs(std::cos(angle * 6)), 6.0f);
        // The cosine term peaks twelve times a turn and the sixth power narrows the peaks. The
        // Smooth factor fades the rays in from 0.55 to 0.66, so they grow out of the disc's rim at
        // 0.56.
        const float rays = Coverage((r - rayLength) / px) * Smooth(0.55f, 0.66f, r);
        const float disc = Coverage((r - 0.56f) / px);
        const float ring = Coverage((std::fabs(r - 0.6f) - 0.015f) / px);
        Color c = Mix(core, body, Smooth(0.0f, 0.5f, r));
        c = Mix(c, rim, Smooth(0.45f, 0.56f, r));
        if (disc < 1) {
            c = Mix(ray, c, disc);
        }
        const float a = std::max({disc, rays, ring * 0.9f});
        return WithAlpha(ring > disc ? Mix(c, rim, ring) : c, a);
    });
}

Bitmap DemoArt::Gem() {
    const Color light = Hex(0x9ff6ff), mid = Hex(0x2ec4e6), deep = Hex(0x1b5fa8), edge = Hex(0x0c2f66);
    return PaintUnit(200, [&](float u, float v, float px) {
        // A rhombus with a flat table on top: distance in the rhombus metric, scaled back to pixels.
        const float k = std::fabs(u) / 0.78f + std::fabs(v) / 0.92f;
        // k is 1 on the outline but is not a distance: it changes by about 1.68 per unit across an
        // edge, so 0.6 (about 1 / 1.68) converts it to units, and px to pixels.
        const float d = (k - 1) * 0.6f / px;
        const float inside = Coverage(d);
        // Eight facets around the centre, lit from the upper left.
        const float angle = std::atan2(v, u);
        // The angle runs from -pi to pi, which maps to 0..8; & 7 folds the single value 8, at pi
        // itself, back to facet 0.
        const int facet = static_cast<int>(std::floor((angle + kHalfTurn) / (kHalfTurn / 4))) & 7;
        const float light01 = 0.5f + 0.5f * std::cos(angle - 2.3f);
        Color c = Mix(deep, mid, light01);
        if (facet % 2 == 0) {
            c = Mix(c, light, 0.25f);
        }
        c = Mix(c, light, Smooth(0.25f, 0.0f, std::hypot(u + 0.2f, v - 0.35f)));
        c = Mix(c, edge, Smooth(-6.0f, 0.0f, d)); // dark outline
        return WithAlpha(c, inside);
    });
}

Bitmap DemoArt::Orb() {
    const Color base = Hex(0x38d39f), shade = Hex(0x0f5e4a);
    return PaintUnit(200, [&](float u, float v, float px) {
        const float r = std::hypot(u, v) / 0.9f;
        const float inside = Coverage((r - 1) * 0.9f / px);
        // Height of a unit sphere over this pixel, which completes the normal n. The max avoids
        // the root of a negative number outside the disc, where r exceeds 1.
        const float z = std::sqrt(std::max(0.0f, 1 - r * r));
        const Vec3 n{u / 0.9f, v / 0.9f, z};
        const Vec3 l{-0.45f, 0.6f, 0.66f};
        const float diffuse = std::max(0.0f, n.x * l.x + n.y * l.y + n.z * l.z);
        const float specular =
            std::pow(std::max(0.0f, Smooth(0.3f, 0.0f, std::hypot(u + 0.3f, v - 0.38f))), 1.5f);
        Color c = Mix(shade, base, 0.25f + 0.85f * diffuse);
        c = Mix(c, Color::White(), specular * 0.9f);
        c = Mix(c, shade, Smooth(0.85f, 1.0f, r) * 0.6f); // rim
        return WithAlpha(c, inside);
    });
}

Bitmap DemoArt::Flower() {
    const Color centre = Hex(0xffd84a), petal = Hex(0xff5fa8), tip = Hex(0xb03bd6);
    return PaintUnit(200, [&](float u, float v, float px) {
        const float r = std::hypot(u, v);
        const float angle = std::atan2(v, u);
        // Six petals: the cosine term peaks six times a turn, taking the edge from 0.5 between
        // petals to 0.92 at the tips. It never reaches zero, so r / outline is defined.
        const float outline = 0.5f + 0.42f * std::fabs(std::cos(angle * 3));
        const float petals = Coverage((r - outline) / px);
        const float disc = Coverage((r - 0.26f) / px);
        Color c = Mix(petal, tip, Smooth(0.3f, 0.9f, r / outline));
        // Veins down the middle of each petal.
        c = Mix(c, Color::White(),
                0.18f * std::pow(std::fabs(std::cos(angle * 3)), 24.0f) * Smooth(0.3f, 0.6f, r));
        // Seeds in the centre.
        const float seeds = 0.5f + 0.5f * std::sin(u * 60) * std::sin(v * 60);
        const Color middle = Mix(centre, Hex(0xe08a1e), seeds * 0.5f + Smooth(0.1f, 0.26f, r) * 0.4f);
        c = Mix(c, middle, disc);
        return WithAlpha(c, std::max(petals, disc));
    });
}

Bitmap DemoArt::Star() {
    const Color gold = Hex(0xffd34d), deep = Hex(0xf08a16);
    // Ten corners alternating between the outer and inner radius, the first pointing up.
    Vec2 corners[10];
    // Steps of 36 degrees from straight up: corner 0 is at 90 degrees on radius 0.95, corner 1 at
    // 126 degrees on 0.42.
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 0.95f : 0.42f;
        const float a = kHalfTurn / 2 + i * kHalfTurn / 5;
        corners[i] = {radius * std::cos(a), radius * std::sin(a)};
    }
    return PaintUnit(96, [&](float u, float v, float px) {
        // Signed distance to the polygon: distance to the nearest edge, negative inside (crossing count).
        float best = 1e9f;
        bool inside = false;
        // j trails i and starts at 9, so the edge that closes the star, 9 to 0, is included.
        for (int i = 0, j = 9; i < 10; j = i++) {
            const Vec2 a = corners[j], b = corners[i];
            const Vec2 e = b - a, w = Vec2{u, v} - a;
            const float t = math::Clamp01(Vec2::Dot(w, e) / Vec2::Dot(e, e));
            best = std::min(best, (w - e * t).Length());
            // Counts the edges crossed by a ray going right from the point; an odd count means
            // inside. The first test also rules out level edges, so e.y is not zero in the
            // division.
            if ((a.y > v) != (b.y > v) && u < a.x + (v - a.y) * e.x / e.y) {
                inside = !inside;
            }
        }
        const float d = (inside ? -best : best) / px;
        Color c = Mix(deep, gold, 0.5f + 0.6f * v);
        c = Mix(c, Color::White(), Smooth(0.35f, 0.0f, std::hypot(u + 0.15f, v - 0.3f)) * 0.7f);
        return WithAlpha(c, Coverage(d));
    });
}

Bitmap DemoArt::Glint() {
    return PaintUnit(48, [](float u, float v, float) {
        // One bar of the cross: a cubic fade along it and a narrow bell across, down to about 0.30
        // at a distance of 0.1. Swapping u and v gives the other bar.
        auto arm = [](float along, float across) {
            return std::pow(math::Clamp01(1 - std::fabs(along)), 3.0f) * std::exp(-across * across * 120);
        };
        const float glow = std::pow(math::Clamp01(1 - std::hypot(u, v) * 1.6f), 2.0f);
        const float a = std::max({arm(u, v), arm(v, u), glow});
        return Color{1, 0.97f, 0.85f, a};
    });
}

Bitmap DemoArt::Track() {
    constexpr int kWidth = 420, kHeight = 14;
    return Paint(kWidth, kHeight, [&](float x, float y) {
        const float d = RoundedBox(x - kWidth * 0.5f, y - kHeight * 0.5f, kWidth * 0.5f - 1, 3, 3);
        // fmod repeats a dot every 30 pixels, centred at x = 15, 45 and so on up to 405. Their
        // radius of 3.5 makes them stand out slightly from the bar, which is 6 pixels high.
        const float dots = Coverage(std::hypot(std::fmod(x, 30.0f) - 15, y - kHeight * 0.5f) - 3.5f);
        return Color{0.8f, 0.85f, 1.0f, std::max(Coverage(d) * 0.22f, dots * 0.45f)};
    });
}

Bitmap DemoArt::Label(std::string_view text, int scale) {
    // Drops the gap after the last letter and adds the margin: DISSOLVE at scale 2 is (8 * 6 - 1)
    // * 2 + 2 = 96 wide and 7 * 2 + 2 = 16 high. An empty text still gets one font column.
    const int width = std::max<int>(1, static_cast<int>(text.size()) * kGlyphAdvance - 1) * scale + 2;
    const int height = kGlyphHeight * scale + 2;
    return Paint(width, height, [&](float x, float y) {
        // Font pixel under this picture pixel (one pixel of margin all round).
        const int fx = static_cast<int>(std::floor((x - 1) / scale));
        const int fy = kGlyphHeight - 1 - static_cast<int>(std::floor((y - 1) / scale));
        const int index = fx / kGlyphAdvance, column = fx % kGlyphAdvance;
        bool lit = false;
        // The margin has to be refused before the glyph is read: at x = 0.5, fx is -1, which gives
        // index 0 and column -1, before the start of the row. Column 5 is the gap between letters.
        if (x >= 1 && y >= 1 && fx >= 0 && fy >= 0 && fy < kGlyphHeight &&
            index < static_cast<int>(text.size()) && column < kGlyphWidth) {
            if (const Glyph* g = FindGlyph(text[index])) {
                lit = g->rows[fy][column] == '#';
            }
        }
        return Color{1, 1, 1, lit ? 1.0f : 0.0f};
    });
}

std::map<std::string, std::shared_ptr<Sprite>, std::less<>> DemoArt::MakeSprites(RenderBackend& backend) {
    const std::pair<const char*, Bitmap> pictures[] = {
        {"backdrop", Backdrop()},
        {"glow", Glow()},
        {"card", Card(240, 240)},
        {"wide_card", Card(500, 190)},
        {"sun", Sun()},
        {"gem", Gem()},
        {"orb", Orb()},
        {"flower", Flower()},
        {"star", Star()},
        {"glint", Glint()},
        {"track", Track()},
        {"label_title", Label("RENDER DEMO", 4)},
        {"label_circle", Label("CIRCLE REVEAL", kLabelScale)},
        {"label_dissolve", Label("DISSOLVE", kLabelScale)},
        {"label_dodge", Label("LINEAR DODGE", kLabelScale)},
        {"label_both", Label("DISSOLVE + DODGE", kLabelScale)},
        {"label_tween", Label("TWEEN SEQUENCE", kLabelScale)},
    };
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    for (const auto& [name, image] : pictures) {
        std::shared_ptr<Texture> texture = Texture::FromBitmap(backend, image);
        // A picture that yields no texture is left out, so its name is absent from the result.
        if (!texture) {
            continue;
        }
        texture->SetDebugName(std::string(kPrefix) + name);
        sprites.emplace(std::string(kPrefix) + name, Sprite::FromTexture(texture));
    }
    return sprites;
}

} // namespace engine
