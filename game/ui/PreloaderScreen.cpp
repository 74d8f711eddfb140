#include "ui/PreloaderScreen.h"

#include <algorithm>

namespace quillmoor::ui {

void PreloaderScreen::ShowProgress(float /*delay*/, float /*hideAfterSecs*/) {
    m_shown = true;
    m_percent = 0;
}

void PreloaderScreen::SetProgressValue(int percent) {
    m_percent = std::clamp(percent, 0, 100);
}

void PreloaderScreen::Hide(std::function<void()> complete) {
    m_shown = false;
    if (complete) {
        complete();
    }
}

} // namespace quillmoor::ui
