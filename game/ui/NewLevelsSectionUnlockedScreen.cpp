/*
 * Picks at most one newly opened level section per Show, fills the popup with its title and
 * picture, and reports the player's choice through a callback. Selection combines the announced
 * flags in the saves store with the rules and completed count of the current INewSectionSource. A
 * tap goes through HideAndAnswer, other hides arrive through ScreenHided, and both end in Answer,
 * which destroys the popup and consumes the callback. The popup therefore serves a single Show.
 */
#include "ui/NewLevelsSectionUnlockedScreen.h"

#include <utility>

#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/NewSectionSource.h"

namespace quillmoor::ui {

namespace {
// The sections' titles in the levels types set.
const char* SectionTitleKey(LevelTypes type) {
    switch (type) {
    case LevelTypes::Rare:
        return "levels_tab_rare";
    case LevelTypes::Vip:
        return "levels_tab_vip";
    case LevelTypes::Fantasy:
        return "levels_tab_fantasy";
    case LevelTypes::Mistery:
        return "levels_tab_mistery";
    // Types without a case of their own fall back to the regular title; Show skips Regular and the
    // daily types, so it does not ask for those.
    default:
        return "levels_tab_regular";
    }
}
} // namespace

void NewLevelsSectionUnlockedScreen::NeLevelsSectionSprites::VisitFields(engine::FieldVisitor& v) {
    v.Field("Regular", Regular);
    v.Field("Rare", Rare);
    v.Field("Fantasy", Fantasy);
    v.Field("Mistery", Mistery);
}

void NewLevelsSectionUnlockedScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("okBtn", okBtn);
    v.Field("closeBtn", closeBtn);
    v.Field("m_Img", m_Img);
    v.Field("descrText", descrText);
    v.Field("m_Sprites", m_Sprites);
}

std::string NewLevelsSectionUnlockedScreen::AnnouncedKey(LevelTypes type) {
    // The enumerator's number is part of the saved key: a type with value 2 gives
    // "savedata_new_section_unlocked_2". Renumbering LevelTypes would detach existing flags from
    // their sections.
    return engine::Format("savedata_new_section_unlocked_{0}", static_cast<int>(type));
}

void NewLevelsSectionUnlockedScreen::Awake() {
    BaseScreen::Awake();
    if (engine::Button* ok = okBtn.Get()) {
        // Removed before being added, so that a tap is delivered once even if the listener was
        // already registered.
        ok->onClick.RemoveListener(this, &NewLevelsSectionUnlockedScreen::OnOkClick);
        ok->onClick.AddListener(this, &NewLevelsSectionUnlockedScreen::OnOkClick);
    }
    if (engine::Button* close = closeBtn.Get()) {
        close->onClick.RemoveListener(this, &NewLevelsSectionUnlockedScreen::OnCloseClick);
        close->onClick.AddListener(this, &NewLevelsSectionUnlockedScreen::OnCloseClick);
    }
}

void NewLevelsSectionUnlockedScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void NewLevelsSectionUnlockedScreen::Show(Callback okClickCallback) {
    m_onClickCallback = std::move(okClickCallback);
    // Clears the choice of an earlier call, so that InitializedType reports Regular when nothing
    // is found.
    m_initializedType = LevelTypes::Regular;
    INewSectionSource& source = INewSectionSource::Current();
    const int completed = source.CompletedRegularLevelsCount();
    bool chosen = false;
    // The order of kAllLevelTypes is the priority: the first match ends the loop, and another
    // section that is open as well waits for a later Show.
    for (LevelTypes type : kAllLevelTypes) {
        if (type == LevelTypes::Regular || type == LevelTypes::DailyQuests ||
            type == LevelTypes::DailyChallenges) {
            continue;
        }
        // Tested before the rule lookup, so announced sections cost no query to the source.
        if (Saves::GetInt(AnnouncedKey(type), 0) == 1) {
            continue;
        }
        const std::optional<INewSectionSource::SectionRule> rule = source.GetLevelSets(type);
        // With 12 levels completed, a rule of 10 and active 1 is announced, while a rule of 13 is
        // passed over. Exactly 10 completed is enough for a rule of 10, and a threshold of 0
        // excludes the section whatever the count.
        if (!rule || rule->unlock_on_level == 0 || rule->active != 1 || completed < rule->unlock_on_level) {
            continue;
        }
        m_initializedType = type;
        chosen = true;
        break;
    }
    if (!chosen) {
        // Nothing was shown, so there is no hide to wait for: the callback is taken out, the popup
        // is given up for destruction, and the caller hears back within this call.
        Callback callback = std::exchange(m_onClickCallback, nullptr);
        engine::Object::Destroy(GetGameObject());
        if (callback) {
            callback(NewLevelsSectionUnlockedScreenOkClickType::Close, LevelTypes::Regular);
        }
        return;
    }
    std::shared_ptr<engine::Sprite> picture;
    switch (m_initializedType) {
    case LevelTypes::Rare:
        picture = m_Sprites.Rare;
        break;
    case LevelTypes::Fantasy:
        picture = m_Sprites.Fantasy;
        break;
    case LevelTypes::Mistery:
        picture = m_Sprites.Mistery;
        break;
    default:
        break; // no picture for Vip
    }
    if (engine::Image* img = m_Img.Get()) {
        img->SetSprite(picture);
        // Without a picture the whole image object is switched off, so a section such as Vip shows
        // no empty frame.
        img->GetGameObject()->SetActive(picture != nullptr);
    }
    if (engine::Text* descr = descrText.Get()) {
        descr->SetText(engine::Format(LocalizationManager::GetLoca(kDescrKey),
                                      LocalizationManager::GetLoca(SectionTitleKey(m_initializedType))));
    }
    showScreen(nullptr);
    // Stored without waiting for an answer: if the game closes while the popup is open, the
    // section still counts as announced and the next Show moves on to another.
    Saves::SetInt(AnnouncedKey(m_initializedType), 1);
    Saves::Save();
    services::GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes::new_section,
                                                                PopupShowStatus::show);
}

void NewLevelsSectionUnlockedScreen::OnOkClick() {
    // The first test drops taps made while the hide is running, the second those made after the
    // answer was given. Both come before the event, so go is reported once.
    if (m_answering || !m_onClickCallback) {
        return;
    }
    services::GameEventsAnalyticsManager::SendEvent__popup_show(PopupShowTypes::new_section,
                                                                PopupShowStatus::go);
    HideAndAnswer(NewLevelsSectionUnlockedScreenOkClickType::Ok);
}

void NewLevelsSectionUnlockedScreen::OnCloseClick() {
    if (m_answering || !m_onClickCallback) {
        return;
    }
    HideAndAnswer(NewLevelsSectionUnlockedScreenOkClickType::Close);
}

void NewLevelsSectionUnlockedScreen::HideAndAnswer(NewLevelsSectionUnlockedScreenOkClickType answer) {
    // Raised before the hide starts, because the answer comes only when the hide completes and a
    // further tap could arrive in between.
    m_answering = true;
    engine::Handle<NewLevelsSectionUnlockedScreen> self(this);
    hideScreen([self, answer] {
        if (NewLevelsSectionUnlockedScreen* screen = self.Get()) {
            screen->Answer(answer);
        }
    });
}

void NewLevelsSectionUnlockedScreen::Answer(NewLevelsSectionUnlockedScreenOkClickType answer) {
    // Moving the callback out makes a repeated call harmless to the caller: the second one finds
    // it empty and reports nothing.
    Callback callback = std::exchange(m_onClickCallback, nullptr);
    if (!GetGameObject()->IsBeingDestroyed()) {
        engine::Object::Destroy(GetGameObject());
    }
    if (callback) {
        callback(answer, m_initializedType);
    }
}

void NewLevelsSectionUnlockedScreen::ScreenHided() {
    // Being covered by another popup also counts as a hide here, but the question is still open,
    // so neither the answer nor the destruction may happen yet.
    if (WasCovered()) {
        return;
    }
    // The back key (or any other hide) answers Close when nothing was answered yet.
    if (m_onClickCallback) {
        Answer(NewLevelsSectionUnlockedScreenOkClickType::Close);
    }
}

} // namespace quillmoor::ui
