/*
 * Wires the notice's three buttons, reports its steps as popup_show events and hands the result
 * back through two callbacks. Show stores both callbacks before the animation starts. The accept
 * tap fires the first and then starts the hide, whose completion destroys the game object and
 * fires the second.
 */
#include "services/GdprScreen.h"

#include <utility>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "platform/Browser.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/ServicesSettings.h"

namespace quillmoor::services {

void GdprScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("termsBtn", termsBtn);
    v.Field("privacyBtn", privacyBtn);
    v.Field("yesBtn", yesBtn);
}

void GdprScreen::Awake() {
    BaseScreen::Awake();
    if (termsBtn) {
        // Removing before adding keeps a repeated Awake from registering the handler twice, which
        // would run it twice per tap.
        termsBtn->onClick.RemoveListener(this, &GdprScreen::OnTermsClick);
        termsBtn->onClick.AddListener(this, &GdprScreen::OnTermsClick);
    }
    if (privacyBtn) {
        privacyBtn->onClick.RemoveListener(this, &GdprScreen::OnPrivacyClick);
        privacyBtn->onClick.AddListener(this, &GdprScreen::OnPrivacyClick);
    }
    if (yesBtn) {
        yesBtn->onClick.RemoveListener(this, &GdprScreen::OnYesClick);
        yesBtn->onClick.AddListener(this, &GdprScreen::OnYesClick);
    }
}

void GdprScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void GdprScreen::Show(std::function<void(bool)> onClickCallback, std::function<void()> onHideCallback) {
    m_onClickCallback = std::move(onClickCallback);
    m_hideCallback = std::move(onHideCallback);
    DoShow();
    GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes::gdpr, PopupShowStatus::show);
}

void GdprScreen::OnTermsClick() {
    platform::Browser::OpenUrl(ServicesSettings::Get().termsUrl);
}

void GdprScreen::OnPrivacyClick() {
    platform::Browser::OpenUrl(ServicesSettings::Get().privacyUrl);
}

void GdprScreen::OnYesClick() {
    if (m_hiding) {
        return; // a second tap during the hide changes nothing
    }
    m_isAccepted = true;
    // Moved out of the member before the call, so one Show leads to at most one call; an empty
    // callback is skipped.
    if (std::function<void(bool)> callback = std::exchange(m_onClickCallback, nullptr)) {
        callback(true);
    }
    GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes::gdpr, PopupShowStatus::go);
    Hide();
}

void GdprScreen::Hide() {
    m_hiding = true;
    GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes::gdpr, PopupShowStatus::close);
    // The completion may run after the screen is gone, so it holds a handle and checks it instead
    // of using `this`.
    engine::Handle<GdprScreen> self(this);
    DoHide([self] {
        GdprScreen* screen = self.Get();
        if (!screen) {
            return;
        }
        // Taken out before Destroy because the member belongs to the screen; the local copy can
        // still run afterwards.
        std::function<void()> hidden = std::exchange(screen->m_hideCallback, nullptr);
        engine::Object::Destroy(screen->GetGameObject());
        if (hidden) {
            hidden();
        }
    });
}

} // namespace quillmoor::services
