#pragma once
// Engine demos: test scenes that run instead of the game when the command line has --demo NAME. A demo
// builds its scene into the application's runtime; the application's frame loop then runs it with every
// other option (screenshots, input scripts, quit conditions) as usual. Built in: "render" (sprites with
// each effect of the shipped materials animating, and a tweened sequence) and "ui" (UiDemo of engine/ui).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;

class Demos {
public:
    // Builds the demo's scene in the current runtime; false (after logging why) when it cannot.
    using Builder = std::function<bool()>;

    static void Register(std::string name, std::string description, Builder build);
    static bool Exists(std::string_view name);
    // Builds the named demo's scene in the current runtime; false for an unknown name or a failed build.
    static bool Build(std::string_view name);
    static std::vector<std::string> Names();
};

// Builds the named demo in an initialised application and runs its frame loop. The exit code: the loop's,
// 2 for an unknown name (the known ones are logged), 1 when the demo could not be built.
int RunDemo(Application& app, std::string_view name);

} // namespace engine
