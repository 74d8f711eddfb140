#pragma once
// STAND-IN for the shared blocking preloader popup until the screens exist: it keeps the state that callers
// can observe (shown, percent bar) and calls every completion exactly once, at once.
#include <functional>

#include "ui/contracts/IUIManager.h"

namespace quillmoor::ui {

class PreloaderScreen : public IPreloaderScreen {
public:
    // The percent bar (starting at 0) in place of the spinner, appearing after `delay` seconds;
    // `hideAfterSecs` -1: never hides by itself.
    void ShowProgress(float delay, float hideAfterSecs) override;
    // 0..100; visibility unchanged.
    void SetProgressValue(int percent) override;
    // Hides it and calls `complete` (may be empty) exactly once.
    void Hide(std::function<void()> complete) override;

    bool IsShown() const { return m_shown; }
    int ProgressValue() const { return m_percent; }

private:
    bool m_shown = false;
    int m_percent = 0;
};

} // namespace quillmoor::ui
