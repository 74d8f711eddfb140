#pragma once
// Connects the exit-level screen's model and view and answers the caller: complete(true) to leave the level
// (Exit, or a skip by a watched ad), complete(false) to play on (Close, or the back key). Exactly once. A
// presenter without a view (no screen could be made) answers true at once. The presenter keeps itself alive
// while its screen is shown, so the caller need not hold it.
#include <functional>
#include <memory>

#include "ads/ExitLevelScreen.h"

namespace quillmoor::ads {

class ExitLevelScreenPresenter : public std::enable_shared_from_this<ExitLevelScreenPresenter> {
public:
    ExitLevelScreenPresenter(IExitLevelScreenView* view, engine::Handle<engine::Object> viewLifetime);
    ~ExitLevelScreenPresenter();

    // Shows the screen in the mode the model picks.
    void Show(std::function<void(bool)> complete);
    // The back-key form: exit only, without preview.
    void ShowNative(std::function<void(bool)> complete);
    // Closes the screen with the answer true, without an event.
    void Exit();

    bool IsShown() const { return static_cast<bool>(m_self); }

private:
    IExitLevelScreenView* LiveView() const;
    void Wire();
    void Unwire();
    void OnExitClicked();
    void OnCloseClicked();
    void OnSkipClicked();
    void CloseView(bool result);

    IExitLevelScreenView* m_view = nullptr;
    engine::Handle<engine::Object> m_viewLifetime;
    std::unique_ptr<ExitLevelScreenModel> m_model;
    std::function<void(bool)> m_completeCallback;
    std::shared_ptr<ExitLevelScreenPresenter> m_self; // while shown
    engine::EventHandlerId m_exitId = 0, m_closeId = 0, m_skipId = 0;
    bool m_skipRunning = false;
};

} // namespace quillmoor::ads
