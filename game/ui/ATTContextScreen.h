#pragma once
// A tracking-consent pre-prompt that passes straight through: Show answers its caller at once and the screen
// is not displayed. It ignores the back key. Its Next button, should a template show it, records the tap in
// the device preferences (not the saves store, so it never reaches the cloud record) and answers.
#include <functional>

#include "engine/core/Object.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
}

namespace quillmoor::ui {

class ATTContextScreen : public BaseScreen {
public:
    static constexpr const char* kViewTypeName = "ATTContextScreen";
    static constexpr const char* SAVEDATA_ATT_NEXT_CLICKED = "savedata_attcontext_next_clicked";

    engine::Handle<engine::Button> nextBtn;

    void Show(std::function<void()> onNextClickCallback);
    // Hides when shown, then `complete`; `complete` at once otherwise.
    void HideScreen(std::function<void()> complete);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override {}
    void Awake() override;

private:
    void OnNextClick();

    std::function<void()> mOnNextClickCallback;
};

} // namespace quillmoor::ui
