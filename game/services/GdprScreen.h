#pragma once
// The GDPR notice: a title, the text, links to the publisher's terms and privacy pages and one accept button.
// There is no way to decline: only the accept button closes it. The back key does nothing while it shows, so
// it can neither close the notice nor leave the consent flow waiting for a notice that is gone.
#include <functional>

#include "ui/toolkit/BaseScreen.h"
#include "ui/toolkit/UIScreenFactoryAbstract.h"

namespace engine {
class Button;
}

namespace quillmoor::services {

class GdprScreen : public ui::BaseScreen {
public:
    static constexpr const char* kViewTypeName = "GdprScreen";

    // [Template fields]
    engine::Button* termsBtn = nullptr;
    engine::Button* privacyBtn = nullptr;
    engine::Button* yesBtn = nullptr;

    // Plays the show animation, sends popup_show (gdpr, show) and keeps both callbacks: `onClickCallback`
    // hears the accept tap (true) once, `onHideCallback` runs when the notice has gone.
    void Show(std::function<void(bool accepted)> onClickCallback, std::function<void()> onHideCallback);

    void OnTermsClick();
    void OnPrivacyClick();
    void OnYesClick();

    bool IsAccepted() const { return m_isAccepted; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void setScreenType() override;
    void ScreenHided() override {}
    void EscapeRequest() override {}

private:
    void Hide();

    bool m_isAccepted = false;
    bool m_hiding = false;
    std::function<void(bool)> m_onClickCallback;
    std::function<void()> m_hideCallback;
};

// Makes the notice's view from its template under a parent.
class GdprFactory : public ui::UIScreenFactoryAbstract {
public:
    GdprScreen* CreateInstance(engine::Transform* parent) { return LoadView<GdprScreen>(parent); }
};

} // namespace quillmoor::services
