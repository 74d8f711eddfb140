#pragma once
// Announces, once per level type, that a further section of the level library has opened because enough
// regular levels are completed. The level library asks for it when it starts; the popup decides itself
// whether there is anything to announce (Rare, Vip, Fantasy, Mistery are tested in that order; the first
// open one not announced yet is shown, stored as announced under "savedata_new_section_unlocked_{type}"
// before the player answers, and reported as popup_show(new_section, show)).
//
// Each answer comes once, after the hide: Ok (with popup_show(new_section, go)) or Close, with the
// announced type; the back key answers Close; nothing to announce answers (Close, Regular) at once.
#include <functional>
#include <memory>

#include "content/contracts/LevelTypes.h"
#include "engine/core/Object.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::ui {

enum class NewLevelsSectionUnlockedScreenOkClickType { Close = 0, Ok = 1 };

class NewLevelsSectionUnlockedScreen : public BaseScreen {
public:
    static constexpr const char* kViewTypeName = "NewLevelsSectionUnlockedScreen";
    static constexpr const char* kDescrKey = "key_newsection_descr";

    using Callback = std::function<void(NewLevelsSectionUnlockedScreenOkClickType, LevelTypes)>;

    // Pictures per section; there is none for Vip.
    struct NeLevelsSectionSprites {
        std::shared_ptr<engine::Sprite> Regular;
        std::shared_ptr<engine::Sprite> Rare;
        std::shared_ptr<engine::Sprite> Fantasy;
        std::shared_ptr<engine::Sprite> Mistery;
        void VisitFields(engine::FieldVisitor& v);
    };

    // [Template fields]
    engine::Handle<engine::Button> okBtn;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Image> m_Img;
    engine::Handle<engine::Text> descrText; // names the section
    NeLevelsSectionSprites m_Sprites;

    // The key that marks a section as announced.
    static std::string AnnouncedKey(LevelTypes type);

    void Show(Callback okClickCallback);
    LevelTypes InitializedType() const { return m_initializedType; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
    void Awake() override;

private:
    void OnOkClick();
    void OnCloseClick();
    void HideAndAnswer(NewLevelsSectionUnlockedScreenOkClickType answer);
    void Answer(NewLevelsSectionUnlockedScreenOkClickType answer);

    Callback m_onClickCallback;
    LevelTypes m_initializedType = LevelTypes::Regular;
    bool m_answering = false;
};

} // namespace quillmoor::ui
