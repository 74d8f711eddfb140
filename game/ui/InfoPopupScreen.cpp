/*
 * Fills a popup with a title and a text, shows it through BaseScreen and, once it is hidden,
 * destroys it and answers the caller. OK only starts the hide; ScreenHided does the rest for every
 * way of closing.
 */
#include "ui/InfoPopupScreen.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quillmoor::ui {

void InfoPopupScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("okBtn", okBtn);
    v.Field("titleText", titleText);
    v.Field("descrText", descrText);
}

void InfoPopupScreen::Awake() {
    BaseScreen::Awake();
    if (engine::Button* ok = okBtn.Get()) {
        // Removed first so that a repeated Awake does not make one click hide twice.
        ok->onClick.RemoveListener(this, &InfoPopupScreen::OnOkClick);
        ok->onClick.AddListener(this, &InfoPopupScreen::OnOkClick);
    }
}

void InfoPopupScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void InfoPopupScreen::Show(const std::string& title, const std::string& description,
                           std::function<void()> onHideComplete) {
    if (engine::Text* t = titleText.Get()) {
        t->SetText(title);
    }
    if (engine::Text* d = descrText.Get()) {
        d->SetText(description);
    }
    m_onHideComplete = std::move(onHideComplete);
    showScreen(nullptr);
}

void InfoPopupScreen::OnOkClick() {
    hideScreen(nullptr); // the close itself is ScreenHided's, as for the back key
}

void InfoPopupScreen::ScreenHided() {
    // A covered popup is kept together with its callback, which waits for the real close.
    if (WasCovered()) {
        return;
    }
    // Moved to a local and called last, so the callback no longer depends on the popup's members.
    std::function<void()> done = std::exchange(m_onHideComplete, nullptr);
    engine::Object::Destroy(GetGameObject());
    if (done) {
        done();
    }
}

} // namespace quillmoor::ui
