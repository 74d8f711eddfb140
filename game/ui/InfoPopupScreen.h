#pragma once
// The generic popup with a title, a text and OK, made new under the popups container by
// UIManager::ShowInfoPopupScreen and destroyed after it closes. Its completion runs after the hide animation
// of a close (OK or the back key), never for a cover by another popup.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace quillmoor::ui {

class InfoPopupScreen : public BaseScreen {
public:
    static constexpr const char* kViewTypeName = "InfoPopupScreen";

    // [Template fields]
    engine::Handle<engine::Button> okBtn;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descrText;

    void Show(const std::string& title, const std::string& description, std::function<void()> onHideComplete);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
    void Awake() override;

private:
    void OnOkClick();

    std::function<void()> m_onHideComplete;
};

} // namespace quillmoor::ui
