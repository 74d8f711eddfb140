#pragma once
// The render demo's pictures, drawn at start-up into bitmaps (no files shipped): a backdrop gradient, soft
// glows, cards, a sun, a gem, an orb, a flower, a star, a glint, a track and pixel-font labels. Each is a
// sprite named "demo#<name>" at 100 pixels a unit.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/render/Bitmap.h"

namespace engine {

class RenderBackend;
class Sprite;

class DemoArt {
public:
    static constexpr std::string_view kPrefix = "demo#";
    static constexpr int kLabelScale = 2; // screen pixels per font pixel

    // Every picture, uploaded to the backend.
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> MakeSprites(RenderBackend& backend);

    // The pictures themselves (tests look at them).
    static Bitmap Backdrop();
    static Bitmap Glow();
    static Bitmap Card(int width, int height);
    static Bitmap Sun();
    static Bitmap Gem();
    static Bitmap Orb();
    static Bitmap Flower();
    static Bitmap Star();
    static Bitmap Glint();
    static Bitmap Track();
    // Upper-case letters, digits of none, space and '+', in a 5 x 7 pixel font.
    static Bitmap Label(std::string_view text, int scale);
};

} // namespace engine
