#pragma once
// The UI art tool's shared vocabulary: the palette of the splash and the level artwork, cairo helpers, and
// the registry of pictures. Every picture is drawn from code; a group of pictures registers itself from its
// own source file (UIART_GROUP), so that each screen's art lives beside the others without a shared list to
// edit. A group goes either into the UI atlas (resources/ui/atlas.png with its regions) or into files of its
// own folder (the popup pictures of resources/ui/popups, which older templates name one by one).
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace uiart {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// [Palette] Soft pastels with a plum ink.
constexpr Rgb kPaper = Hex(0xfffdf7);
constexpr Rgb kPaperEdge = Hex(0xeadff4);
constexpr Rgb kLavender = Hex(0xe9defa);
constexpr Rgb kViolet = Hex(0xb8a0e8);
constexpr Rgb kVioletDeep = Hex(0x8f76c9);
constexpr Rgb kMint = Hex(0x8fd3bd);
constexpr Rgb kMintDeep = Hex(0x5fb29a);
constexpr Rgb kMintLight = Hex(0xdcf3ea);
constexpr Rgb kRose = Hex(0xf4a3b1);
constexpr Rgb kRoseDeep = Hex(0xd97b8e);
constexpr Rgb kRoseLight = Hex(0xfde3e8);
constexpr Rgb kButter = Hex(0xfff4d2);
constexpr Rgb kButterEdge = Hex(0xf3dc9c);
constexpr Rgb kHoney = Hex(0xf5c46a);
constexpr Rgb kHoneyDeep = Hex(0xe0a245);
constexpr Rgb kSky = Hex(0xcfe9f8);
constexpr Rgb kSkyDeep = Hex(0x86bfe0);
constexpr Rgb kPlum = Hex(0x5b4b72);
constexpr Rgb kPlumLight = Hex(0x76659a);
constexpr Rgb kWhite = Hex(0xffffff);

// [Pictures]
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::array<int, 4> border{}; // 9-slice: left, bottom, right, top (0: not stretchable)
    std::function<void(cairo_t*)> draw;
};

enum class Destination { Atlas, Files };

struct PictureGroup {
    std::string name;
    Destination destination = Destination::Atlas;
    std::string folder; // for Files: below the resources' ui folder ("popups")
    std::function<std::vector<Picture>()> make;
};

class Registry {
public:
    static std::vector<PictureGroup>& Groups();
    struct Add {
        explicit Add(PictureGroup group) { Groups().push_back(std::move(group)); }
    };
};

// Registers a group from its source file: UIART_GROUP(Icons, Destination::Atlas, "", MakeIcons);
#define UIART_GROUP(id, destination, folder, make)                                                           \
    static const ::uiart::Registry::Add kUiArtGroup_##id {                                                   \
        ::uiart::PictureGroup {                                                                              \
#id, destination, folder, make                                                                   \
        }                                                                                                    \
    }

// [Drawing helpers]
void SetColor(cairo_t* cr, Rgb c, double a = 1);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Top corners rounded, bottom square.
void TopRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A soft shadow: the shape drawn many times, growing and fading.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double blur, double alpha);
// A filled disc with a ring.
void Badge(cairo_t* cr, double cx, double cy, double radius, Rgb fill, Rgb ring, double ringWidth);
void CloudPath(cairo_t* cr, double cx, double cy, double s);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
// Fills the current path with a vertical gradient from `top` to `bottom`, keeping the path.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
// A rounded polyline stroke.
void Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1);

} // namespace uiart
