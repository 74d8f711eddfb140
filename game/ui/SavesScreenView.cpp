/*
 * Ties the popup's texts and buttons to their template names and sends the back key through the
 * close button's listeners, or to the base screen when there are none.
 */
#include "ui/SavesScreenView.h"

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void SavesScreenView::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("m_LevelText", m_LevelText);
    v.Field("m_DateText", m_DateText);
    v.Field("m_CloseBtn", m_CloseBtn);
    v.Field("m_LoadBtn", m_LoadBtn);
}

void SavesScreenView::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void SavesScreenView::EscapeRequest() {
    if (m_CloseBtn && m_CloseBtn->onClick.ListenerCount() > 0) {
        m_CloseBtn->onClick.Invoke();
        return;
    }
    BaseScreen::EscapeRequest();
}
