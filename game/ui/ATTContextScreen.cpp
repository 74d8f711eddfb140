/*
 * Answers the caller from inside Show and keeps the callback for the Next button, whose handler
 * stores a flag in the preferences before calling it again.
 */
#include "ui/ATTContextScreen.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"

namespace quillmoor::ui {

void ATTContextScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("nextBtn", nextBtn);
}

void ATTContextScreen::Awake() {
    mDontRegisterForEscape = true;
    BaseScreen::Awake();
    if (engine::Button* next = nextBtn.Get()) {
        // Removing first keeps the handler from being attached twice if Awake runs again.
        next->onClick.RemoveListener(this, &ATTContextScreen::OnNextClick);
        next->onClick.AddListener(this, &ATTContextScreen::OnNextClick);
    }
}

void ATTContextScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void ATTContextScreen::Show(std::function<void()> onNextClickCallback) {
    mOnNextClickCallback = std::move(onNextClickCallback);
    if (mOnNextClickCallback) {
        // The callback stays stored after this call, so a later Next tap runs it a second time;
        // callers have to allow for that.
        mOnNextClickCallback();
    }
}

void ATTContextScreen::OnNextClick() {
    if (engine::PreferenceStore* prefs = engine::PreferenceStore::Current()) {
        prefs->SetInt(SAVEDATA_ATT_NEXT_CLICKED, 1);
        prefs->Save();
    }
    if (mOnNextClickCallback) {
        mOnNextClickCallback();
    }
}

void ATTContextScreen::HideScreen(std::function<void()> complete) {
    if (GetGameObject()->ActiveInHierarchy()) {
        hideScreen(std::move(complete));
        return;
    }
    if (complete) {
        complete();
    }
}

} // namespace quillmoor::ui
