#pragma once

#include <functional>

namespace engine {
class Application;
}

// Parses the command line, starts the engine and the first scene, runs frames until quit; the exit code.
int RunGame(int argc, char** argv);
// The same, calling `setUp` once the first scene is loaded and before the first frame (test tools that run
// the real game in their own process hook their per-frame work there).
int RunGameWith(int argc, char** argv, const std::function<void(engine::Application&)>& setUp);
