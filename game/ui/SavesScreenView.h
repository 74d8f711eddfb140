#pragma once
// The found-save popup's view: the saved level and the save date, a close and a load button. It is driven
// by SavesScreenController. The back key answers as its close button does, so whoever waits for the popup's
// answer always gets one.
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class SavesScreenView : public quillmoor::ui::BaseScreen {
public:
    static constexpr const char* kViewTypeName = "SavesScreenView";

    // [Template fields]
    engine::Text* m_LevelText = nullptr;
    engine::Text* m_DateText = nullptr;
    engine::Button* m_CloseBtn = nullptr;
    engine::Button* m_LoadBtn = nullptr;

    engine::Text* LevelText() const { return m_LevelText; }
    engine::Text* DateText() const { return m_DateText; }
    engine::Button* CloseBtn() const { return m_CloseBtn; }
    engine::Button* LoadBtn() const { return m_LoadBtn; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override {}
    // The close button's listeners, as a tap on it would run them; a view without any simply hides.
    void EscapeRequest() override;
};
