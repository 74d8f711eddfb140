/*
 * Turns a command-line option into one delayed request to the user interface. TakeOptions parses
 * the option into a file-level variable, StartIfRequested empties that variable and starts a
 * coroutine, and the coroutine polls until the main controller reports its start-up closed before
 * it shows the chosen screen. TakeOptions must therefore run first.
 */
#include "core/wiring/SettingsTestDriver.h"

#include <cstdio>
#include <optional>
#include <string>

#include "core/util/Coroutiner.h"
#include "core/wiring/MainController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "ui/UIManager.h"

namespace {

enum class Show { Popup, Panel, Rate };
// Empty when nothing was asked for or the request has already been started.
std::optional<Show> s_show;

// The fader lifts a second after the start-up closes, over a second.
constexpr double kAfterStartUpSeconds = 2.5;

engine::Routine Drive(Show show) {
    while (true) {
        // Looked up again each frame, because the controller may not exist yet when the routine
        // starts.
        auto* main = engine::World::Current().FindObjectOfType<MainController>();
        if (main && main->StartUpClosed()) {
            break;
        }
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Seconds(kAfterStartUpSeconds);
    switch (show) {
    case Show::Popup:
        quillmoor::ui::UIManager::ShowOptionsScreen();
        engine::Log::Info("[TestSettings] popup shown");
        break;
    case Show::Panel: {
        // A missing container leads to the same error exit as a failed instantiation.
        engine::Transform* parent = quillmoor::ui::UIManager::DynamicPopupsContainer();
        engine::GameObject* view =
            parent ? engine::Templates::Instantiate("prefabs/SettingsPanel", parent->GetGameObject(), {})
                   : nullptr;
        if (!view) {
            engine::Log::Error("[TestSettings] no panel: " + engine::Templates::LastError());
            co_return;
        }
        engine::Log::Info("[TestSettings] panel shown");
        break;
    }
    case Show::Rate:
        engine::Log::Info("[TestSettings] rate requested");
        quillmoor::ui::UIManager::ShowRateScreen([] { engine::Log::Info("[TestSettings] rate closed"); });
        break;
    }
}

} // namespace

std::vector<char*> SettingsTestDriver::TakeOptions(const std::vector<char*>& args, int* usageError) {
    *usageError = -1;
    std::vector<char*> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = args[i];
        if (arg != "--test-settings") {
            rest.push_back(args[i]);
            continue;
        }
        // An option at the end of the line gets an empty value, which matches no screen and ends
        // in the usage error. When the option is repeated, the last one wins.
        const std::string value = i + 1 < args.size() ? args[++i] : "";
        if (value == "popup") {
            s_show = Show::Popup;
        } else if (value == "panel") {
            s_show = Show::Panel;
        } else if (value == "rate") {
            s_show = Show::Rate;
        } else {
            std::fprintf(stderr, "--test-settings: expected popup, panel or rate\n");
            *usageError = 2;
            return rest;
        }
    }
    return rest;
}

void SettingsTestDriver::StartIfRequested() {
    if (!s_show) {
        return;
    }
    const Show show = *s_show;
    // Cleared before the routine starts, so a second call does nothing.
    s_show.reset();
    Coroutiner::StartCoroutine(Drive(show));
}
