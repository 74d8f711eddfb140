/*
 * Shows the two-button consent dialog and returns the answer through one callback. Show stores the
 * callback; a button press goes to Answer, which hides the screen, destroys it and only then calls
 * back. The factory builds the screen from its template and returns null when the view or its
 * component is missing.
 */
#include "services/CmpFirstLayerScreen.h"

#include <utility>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"

namespace quillmoor::services {

void CmpFirstLayerScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("acceptAllBtn", acceptAllBtn);
    v.Field("denyAllBtn", denyAllBtn);
}

void CmpFirstLayerScreen::Awake() {
    BaseScreen::Awake();
    if (acceptAllBtn) {
        // Removing first keeps one subscription per button even if Awake runs again.
        acceptAllBtn->onClick.RemoveListener(this, &CmpFirstLayerScreen::OnAcceptAllClick);
        acceptAllBtn->onClick.AddListener(this, &CmpFirstLayerScreen::OnAcceptAllClick);
    }
    if (denyAllBtn) {
        denyAllBtn->onClick.RemoveListener(this, &CmpFirstLayerScreen::OnDenyAllClick);
        denyAllBtn->onClick.AddListener(this, &CmpFirstLayerScreen::OnDenyAllClick);
    }
}

void CmpFirstLayerScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void CmpFirstLayerScreen::Show(std::function<void(platform::CmpUserInteraction)> onChoice) {
    m_onChoice = std::move(onChoice);
    DoShow();
}

void CmpFirstLayerScreen::Answer(platform::CmpUserInteraction interaction) {
    // A second press while the dialog is still hiding is ignored: the first answer wins.
    if (m_answered) {
        return;
    }
    m_answered = true;
    // The screen may be destroyed before the hide ends; the handle then yields null and the
    // callback is not called.
    engine::Handle<CmpFirstLayerScreen> self(this);
    DoHide([self, interaction] {
        CmpFirstLayerScreen* screen = self.Get();
        if (!screen) {
            return;
        }
        // Moved to a local before the object is destroyed, so the call below needs no member of
        // the screen.
        auto choice = std::exchange(screen->m_onChoice, nullptr);
        engine::Object::Destroy(screen->GetGameObject());
        if (choice) {
            choice(interaction);
        }
    });
}

CmpFirstLayerScreen* CmpFirstLayerFactory::CreateInstance(engine::Transform* parent) {
    engine::GameObject* view =
        LoadViewObject(CmpFirstLayerScreen::kTemplatePath, CmpFirstLayerScreen::kViewTypeName, parent);
    CmpFirstLayerScreen* screen = view ? view->GetComponent<CmpFirstLayerScreen>() : nullptr;
    if (view && !screen) {
        DiscardView(view, CmpFirstLayerScreen::kViewTypeName);
    }
    return screen;
}

} // namespace quillmoor::services
