#pragma once
// The "ui" engine demo: resources/scenes/demo_ui.json, a canvas with a button and a tap counter, a switch, a
// slider, Latin and Arabic text, and a scroll view of 100 rows built by the demo's controller.
#include <string_view>

namespace engine {

class UiDemo {
public:
    static constexpr std::string_view kName = "ui";
    static constexpr const char* kDescription =
        "a canvas with a button, a switch, a slider, Latin and Arabic "
        "text and a scroll view of 100 rows";
    static constexpr std::string_view kScene = "scenes/demo_ui";
    static constexpr int kRowCount = 100;

    // Registers the render and UI components and the demo's controller ("DemoUiController").
    static void RegisterComponents();
    // Builds the scene in the current runtime; false (logged) when it cannot.
    static bool Build();
};

// The same as UiDemo::Build.
bool LoadUiDemo();

} // namespace engine
