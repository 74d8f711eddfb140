#pragma once
// The "render" demo: resources/scenes/demo_render.json (a template whose root holds the whole scene) with
// the pictures of DemoArt, resolved by name through a SpriteResolver, and the demo's own components.
#include <string_view>

namespace engine {

class RenderDemo {
public:
    static constexpr std::string_view kName = "render";
    static constexpr const char* kDescription = "sprites with the circle reveal, dissolve and linear dodge "
                                                "materials animating, and a tweened sequence";
    static constexpr std::string_view kScene = "scenes/demo_render";

    // Registers the demo components ("DemoMaterialPulse", "DemoLoop", "DemoStarSequence").
    static void RegisterComponents();
    // Builds the scene in the current runtime; false (logged) when it cannot.
    static bool Build();
};

} // namespace engine
