#include "ui/toolkit/ViewPaths.h"

namespace quillmoor::ui {

const std::vector<ViewPaths::Row>& ViewPaths::ViewPathesPairs() {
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
    for (const Row& row : ViewPathesPairs()) {
        if (row.first == viewTypeName) {
            return row.second;
        }
    }
    return {};
}

} // namespace quillmoor::ui
