#pragma once
// The consent platform's first layer, drawn with the game's own UI on the consent canvas: a title, the text
// and two answers, accept all and deny all. Like the platform's own dialogs it ignores the back key, so the
// start-up always gets an answer.
#include <functional>

#include "platform/ConsentPlatform.h"
#include "ui/toolkit/BaseScreen.h"
#include "ui/toolkit/UIScreenFactoryAbstract.h"

namespace engine {
class Button;
}

namespace quillmoor::services {

class CmpFirstLayerScreen : public ui::BaseScreen {
public:
    static constexpr const char* kViewTypeName = "CmpFirstLayerScreen";
    static constexpr const char* kTemplatePath = "prefabs/Screens/CmpFirstLayerScreen";

    // [Template fields]
    engine::Button* acceptAllBtn = nullptr;
    engine::Button* denyAllBtn = nullptr;

    // Shows the dialog; `onChoice` hears the answer once, after the dialog has gone.
    void Show(std::function<void(platform::CmpUserInteraction)> onChoice);
    void OnAcceptAllClick() { Answer(platform::CmpUserInteraction::AcceptAll); }
    void OnDenyAllClick() { Answer(platform::CmpUserInteraction::DenyAll); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void setScreenType() override;
    void ScreenHided() override {}
    void EscapeRequest() override {}

private:
    void Answer(platform::CmpUserInteraction interaction);

    std::function<void(platform::CmpUserInteraction)> m_onChoice;
    bool m_answered = false;
};

class CmpFirstLayerFactory : public ui::UIScreenFactoryAbstract {
public:
    CmpFirstLayerScreen* CreateInstance(engine::Transform* parent);
};

} // namespace quillmoor::services
