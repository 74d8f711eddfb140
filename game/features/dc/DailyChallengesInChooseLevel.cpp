/*
 * Fills today's challenge card and fits the menu's layout to the feature switch. On each enable
 * the card's Init reads the date and that day's progress, picks one of two buttons and stores what
 * it found; OnClick later works from those stored values. The remaining components are independent
 * of the card: each reads GlobalGameData::DailyChallenges_Active in Awake and adjusts its own
 * object.
 */
#include "features/dc/DailyChallengesInChooseLevel.h"

#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/contracts/IDailyChallengesScreen.h"
#include "features/dc/DailyChallengesDataManager.h"
#include "features/dc/DailyChallengesGameController.h"
#include "features/dc/DailyFlowServices.h"

namespace quillmoor::modules::dc {

void DailyChallenges_InChooseLevelPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_DateText", m_DateText);
    v.Field("m_BtnActive", m_BtnActive);
    v.Field("m_BtnNotActive", m_BtnNotActive);
    v.Field("m_BtnActiveText", m_BtnActiveText);
    v.Field("m_BtnNotActiveText", m_BtnNotActiveText);
    v.Field("m_BackBtn", m_BackBtn);
}

void DailyChallenges_InChooseLevelPanel::Awake() {
    // The three buttons share one handler, and any of them may be absent from the template.
    // Removing first keeps a single subscription.
    for (engine::Handle<engine::Button>* handle : {&m_BtnActive, &m_BtnNotActive, &m_BackBtn}) {
        if (engine::Button* button = handle->Get()) {
            button->onClick.RemoveListener(this, &DailyChallenges_InChooseLevelPanel::OnClick);
            button->onClick.AddListener(this, &DailyChallenges_InChooseLevelPanel::OnClick);
        }
    }
}

void DailyChallenges_InChooseLevelPanel::OnEnable() {
    Init();
}

void DailyChallenges_InChooseLevelPanel::Init() {
    // Both buttons are hidden first, because a refill may follow a completed game and the play
    // button from the last fill must not stay beside the completed one.
    if (engine::Button* b = m_BtnActive.Get()) {
        b->GetGameObject()->SetActive(false);
    }
    if (engine::Button* b = m_BtnNotActive.Get()) {
        b->GetGameObject()->SetActive(false);
    }
    mCurDayIsCompleted = false;
    const engine::DateTime now = DailyChallengesDataManager::NowDate();
    mYear = now.Year();
    mMonth = now.Month();
    mDay = now.Day();
    if (engine::Text* date = m_DateText.Get()) {
        // The month picks its own text key, so March gives key_month_3. The date text receives the
        // month name as {0} and the day as {1}, which lets a translation put them in either order.
        const std::string monthName = LocalizationManager::GetLoca(engine::Format("key_month_{0}", mMonth));
        date->SetText(engine::Format(LocalizationManager::GetLoca(kDateKey), monthName, mDay));
    }
    // The comparison is exact: a day at 0.99 still counts as unfinished and keeps the play button.
    const bool completed = DailyChallengesDataManager::GetDayInfo(mYear, mMonth, mDay).Progress == 1.0f;
    const std::string label = LocalizationManager::GetLoca(completed ? kCompletedKey : kPlayKey);
    for (engine::Handle<engine::Text>* text : {&m_BtnActiveText, &m_BtnNotActiveText}) {
        if (engine::Text* t = text->Get()) {
            t->SetText(label);
        }
    }
    if (engine::Button* b = (completed ? m_BtnNotActive : m_BtnActive).Get()) {
        b->GetGameObject()->SetActive(true);
    }
    mCurDayIsCompleted = completed;
}

// Uses the day stored by Init, not the clock, so a card left open past midnight still plays the
// date it shows.
void DailyChallenges_InChooseLevelPanel::OnClick() {
    if (mCurDayIsCompleted) {
        DailyFlowServices::Current().ShowDailyChallengesScreen(DailyChallengesScreenShowRequestTypes::Banner,
                                                               false);
        return;
    }
    // Today never costs an advertisement.
    DailyChallengesGameController::StartPlay(mYear, mMonth, mDay);
}

// Only ever switches the object off, so turning the feature on after this has run does not bring
// the tab back.
void ToggleDC::Awake() {
    if (!GlobalGameData::DailyChallenges_Active()) {
        GetGameObject()->SetActive(false);
    }
}

void DailyChallenges_SizeChanger::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_AnchorPosFeatureOff", m_AnchorPosFeatureOff);
    v.Field("m_AnchorPosFeatureOn", m_AnchorPosFeatureOn);
    v.Field("m_HeightFeatureOff", m_HeightFeatureOff);
    v.Field("m_HeightFeatureOn", m_HeightFeatureOn);
    v.Field("m_DisableIfMechanicIsOff", m_DisableIfMechanicIsOff);
    v.Field("m_OffsetMinBottom", m_OffsetMinBottom);
}

void DailyChallenges_SizeChanger::Awake() {
    const bool on = GlobalGameData::DailyChallenges_Active();
    // Returns before any layout change, so the sizes for the switched-off feature matter only when
    // this flag is not set.
    if (m_DisableIfMechanicIsOff && !on) {
        GetGameObject()->SetActive(false);
        return;
    }
    auto* rt = GetComponent<engine::RectTransform>();
    if (!rt) {
        return;
    }
    rt->SetAnchoredPosition(on ? m_AnchorPosFeatureOn : m_AnchorPosFeatureOff);
    const float height = on ? m_HeightFeatureOn : m_HeightFeatureOff;
    if (height > 0) {
        rt->SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
    }
    // Comes last because it moves the lower left corner that the position and height above have
    // just placed; done earlier, they would shift it again.
    if (m_OffsetMinBottom) {
        rt->SetOffsetMin({0, 0});
    }
}

void DailyChallenges_BottomOffsetChanger::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_OffsetFeatureOnAddon", m_OffsetFeatureOnAddon);
}

void DailyChallenges_BottomOffsetChanger::Awake() {
    if (!GlobalGameData::DailyChallenges_Active()) {
        return;
    }
    if (auto* rt = GetComponent<engine::RectTransform>()) {
        // Adds to the offset the template already has: a bottom of 20 with an addon of 100 becomes
        // 120, and the left side is kept. A second run would add the addon again.
        engine::Vec2 min = rt->OffsetMin();
        rt->SetOffsetMin({min.x, min.y + m_OffsetFeatureOnAddon});
    }
}

} // namespace quillmoor::modules::dc
