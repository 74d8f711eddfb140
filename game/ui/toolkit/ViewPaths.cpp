/*
 * Maps view type names to template paths and can test that table against the real templates.
 * Lookups and the check both go through ViewPathesPairs, so a new row is covered by both.
 * CheckTemplates gathers problems and goes on to the next row instead of stopping at the first.
 */
#include "ui/toolkit/ViewPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace quillmoor::ui {

const std::vector<ViewPaths::Row>& ViewPaths::ViewPathesPairs() {
    // Built on the first call. Rows hold views of string literals, so the paths handed out stay
    // valid for the whole run.
    static const std::vector<Row> pairs = {
        {"ExitLevelScreenView", "ExitLevelScreen/ExitLevelScreen"},
        {"NextLevelScreen", "prefabs/Screens/NextLevelScreen"},
        {"NextLevelScreenV2", "prefabs/Screens/NextLevelScreenV2"},
        {"GdprScreen", "prefabs/Screens/GdprScreen"},
        {"OptionsScreen", "prefabs/Screens/OptionsScreen"},
        {"RateScreen", "prefabs/Screens/RateScreen"},
        {"NeedLoadLevelScreen", "prefabs/Screens/NeedLoadLevelScreen"},
        {"InfoPopupScreen", "prefabs/Screens/InfoPopupScreen"},
        {"NewLevelsSectionUnlockedScreen", "prefabs/Screens/NewLevelsSectionUnlockedScreen"},
        {"PreloaderScreen", "prefabs/Screens/PreloaderScreen"},
        // The cloud-save popups.
        {"SavesScreenView", "prefabs/SavesScreen"},
        {"SavesRestoreConfirmPopupView", "prefabs/SavesRestoreConfirmPopup"},
    };
    return pairs;
}

std::string_view ViewPaths::GetViewPath(std::string_view viewTypeName) {
    // Exact, case-sensitive match, first row wins: "RateScreen" gives
    // "prefabs/Screens/RateScreen", "ratescreen" gives an empty path.
    for (const Row& row : ViewPathesPairs()) {
        if (row.first == viewTypeName) {
            return row.second;
        }
    }
    return {};
}

std::vector<ViewPaths::TemplateProblem> ViewPaths::CheckTemplates() {
    std::vector<TemplateProblem> problems;
    engine::InstantiateOptions options;
    options.active = false;
    for (const Row& row : ViewPathesPairs()) {
        engine::GameObject* view = engine::Templates::Instantiate(row.second, nullptr, options);
        if (!view) {
            problems.push_back(
                {std::string(row.first), std::string(row.second), engine::Templates::LastError()});
            continue;
        }
        // A name the registry does not know can't be looked for, so such a row is checked only for
        // building.
        if (engine::ComponentRegistry::IsRegistered(row.first)) {
            bool found = false;
            for (size_t i = 0; i < view->ComponentCount() && !found; ++i) {
                // Compares registered names on the root alone; a component on a child object does
                // not count.
                found = engine::ComponentRegistry::NameOf(*view->ComponentAt(i)) == row.first;
            }
            if (!found) {
                problems.push_back({std::string(row.first), std::string(row.second),
                                    "the template's root has no " + std::string(row.first)});
            }
        }
        // Also reached after a missing component was noted, so no test copy outlives its row.
        engine::Object::DestroyImmediate(view);
    }
    return problems;
}

} // namespace quillmoor::ui
