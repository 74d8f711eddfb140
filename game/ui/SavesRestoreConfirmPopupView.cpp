/*
 * Turns either button or the back key into one stored choice, hides the popup and hands the choice
 * to the caller once the screen base reports the hide.
 */
#include "ui/SavesRestoreConfirmPopupView.h"

#include <utility>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"

void SavesRestoreConfirmPopupView::Show(HideCallback onHideComplete) {
    // Stored before DoShow, so the callback is in place whenever the hide comes.
    m_onHideComplete = std::move(onHideComplete);
    DoShow();
}

void SavesRestoreConfirmPopupView::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("m_okBtn", m_okBtn);
    v.Field("m_closeBtn", m_closeBtn);
}

void SavesRestoreConfirmPopupView::Awake() {
    BaseScreen::Awake();
    if (m_okBtn) {
        m_okBtn->onClick.RemoveListener(this, &SavesRestoreConfirmPopupView::OnOkClick);
        m_okBtn->onClick.AddListener(this, &SavesRestoreConfirmPopupView::OnOkClick);
    }
    if (m_closeBtn) {
        m_closeBtn->onClick.RemoveListener(this, &SavesRestoreConfirmPopupView::OnCloseClick);
        m_closeBtn->onClick.AddListener(this, &SavesRestoreConfirmPopupView::OnCloseClick);
    }
}

void SavesRestoreConfirmPopupView::ScreenHided() {
    // Emptied before the call, so a second hide report cannot answer again.
    if (HideCallback callback = std::exchange(m_onHideComplete, nullptr)) {
        callback(m_selectedAction);
    }
}

void SavesRestoreConfirmPopupView::EscapeRequest() {
    OnCloseClick();
}

void SavesRestoreConfirmPopupView::OnOkClick() {
    Choose(ActionTypes::Confirm);
}

void SavesRestoreConfirmPopupView::OnCloseClick() {
    Choose(ActionTypes::Close);
}

void SavesRestoreConfirmPopupView::Choose(ActionTypes action) {
    // Both buttons go off whichever was pressed, so the choice cannot be changed during the hide.
    for (engine::Button* button : {m_okBtn, m_closeBtn}) {
        if (button) {
            button->SetInteractable(false);
        }
    }
    // Set before hideScreen because ScreenHided reads it, possibly at once.
    m_selectedAction = action;
    hideScreen(nullptr);
}
