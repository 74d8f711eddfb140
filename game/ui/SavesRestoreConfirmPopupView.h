#pragma once
// The confirmation before a cloud save replaces this device's progress: OK or Close. Either button (and the
// back key, which counts as Close) makes both buttons inactive and hides the popup; once hidden it reports
// the choice through the callback given to Show, exactly once.
#include <functional>

#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
}

class SavesRestoreConfirmPopupView : public quillmoor::ui::BaseScreen {
public:
    static constexpr const char* kViewTypeName = "SavesRestoreConfirmPopupView";

    enum class ActionTypes { Close = 0, Confirm = 1 };
    using HideCallback = std::function<void(ActionTypes)>;

    // [Template fields]
    engine::Button* m_okBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;

    // Keeps the callback and shows the popup through the screen base.
    void Show(HideCallback onHideComplete);
    ActionTypes SelectedAction() const { return m_selectedAction; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void setScreenType() override {}
    void ScreenHided() override;
    void EscapeRequest() override;

private:
    void OnOkClick();
    void OnCloseClick();
    void Choose(ActionTypes action);

    HideCallback m_onHideComplete;
    ActionTypes m_selectedAction = ActionTypes::Close;
};
