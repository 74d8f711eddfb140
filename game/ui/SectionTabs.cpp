/*
 * Keeps one tab of a row selected, builds the level-section tabs from content settings, and
 * switches the main screens from the bottom tabs. ToggleGroupAdvanced is the hub: a tab's toggle
 * event sets the selected index, turns the other tabs off and then raises OnToggleActivatedEvent,
 * to which the moving highlight and the bottom panel listen. The sections panel copies a template
 * per section and hands the toggles to the group. The bottom panel reads the index back from the
 * group, takes it as a ScreenTypes value, and is registered for the back key while it shows a
 * screen other than level choice.
 */
#include "ui/SectionTabs.h"

#include <algorithm>

#include "content/LevelsTypesSet.h"
#include "core/loca/LocalizationManager.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "features/contracts/IDailyChallengesScreen.h"
#include "ui/toolkit/ButtonWidgets.h"

namespace quillmoor::ui {

// [ToggleGroupAdvanced]

void ToggleGroupAdvanced::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_TogglesList", m_TogglesList);
}

// Removes before it adds, so repeated Init calls still leave one subscription per toggle; with
// `on` false it only removes.
void ToggleGroupAdvanced::Subscribe(bool on) {
    for (const auto& h : m_TogglesList) {
        if (ToggleBtn* t = h.Get()) {
            t->OnToggleEvent.Remove(this, &ToggleGroupAdvanced::OnToggled);
            if (on) {
                t->OnToggleEvent.Add(this, &ToggleGroupAdvanced::OnToggled);
            }
        }
    }
}

// Takes in tabs made at run time: they are appended to the list, moved under this object and
// switched off, then the first of the list is switched on. The pointers must not be null.
// Subscribing comes last, so setting up the new tabs does not reach OnToggled.
void ToggleGroupAdvanced::Init(const std::vector<ToggleBtn*>& toggles) {
    for (ToggleBtn* t : toggles) {
        m_TogglesList.emplace_back(t);
        t->GetGameObject()->SetParent(GetGameObject(), false);
        t->GetGameObject()->GetTransform().SetLocalScale({1, 1, 1});
        t->SetValue(false);
    }
    if (!m_TogglesList.empty()) {
        if (ToggleBtn* first = m_TogglesList.front().Get()) {
            first->SetValue(true);
        }
    }
    m_selectedToggleIndex = 0;
    Subscribe(true);
}

// Goes back to the first toggle of the list. Without the unsubscribing, these value changes could
// come back through OnToggled and be announced as a selection; as it is, listeners hear nothing,
// and a caller reads SelectedIndex afterwards.
void ToggleGroupAdvanced::Init() {
    Subscribe(false);
    for (const auto& h : m_TogglesList) {
        if (ToggleBtn* t = h.Get()) {
            t->SetValue(false);
        }
    }
    if (!m_TogglesList.empty()) {
        if (ToggleBtn* first = m_TogglesList.front().Get()) {
            first->SetValue(true);
        }
    }
    m_selectedToggleIndex = 0;
    Subscribe(true);
}

// The event goes out last, so a listener that asks for the selected index already gets the new
// one. With three tabs and the third toggled, the index becomes 2, the first two are set off, and
// then listeners are told.
void ToggleGroupAdvanced::OnToggled(ToggleBtn* toggle) {
    for (size_t i = 0; i < m_TogglesList.size(); ++i) {
        ToggleBtn* t = m_TogglesList[i].Get();
        if (t == toggle) {
            m_selectedToggleIndex = static_cast<int>(i);
        } else if (t) {
            t->SetValue(false);
        }
    }
    OnToggleActivatedEvent.Raise(toggle);
}

// Null when the index lies outside the list, as after Init on an empty list, where the index is 0,
// and also when the selected toggle has been destroyed.
ToggleBtn* ToggleGroupAdvanced::SelectedToggle() const {
    if (m_selectedToggleIndex < 0 || m_selectedToggleIndex >= static_cast<int>(m_TogglesList.size())) {
        return nullptr;
    }
    return m_TogglesList[m_selectedToggleIndex].Get();
}

// Destroyed toggles are left out, so a position in the result equals a group index only while the
// whole list is alive.
std::vector<ToggleBtn*> ToggleGroupAdvanced::TogglesList() const {
    std::vector<ToggleBtn*> out;
    for (const auto& h : m_TogglesList) {
        if (ToggleBtn* t = h.Get()) {
            out.push_back(t);
        }
    }
    return out;
}

// [ChooseLevelScreenV2_LevelToggle]

void ChooseLevelScreenV2_LevelToggle::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_baseText", m_baseText);
    v.Field("m_UntoggledText", m_UntoggledText);
    v.Field("m_ToggledText", m_ToggledText);
    v.Field("OffBtn", OffBtn);
    v.Field("toggle", toggle);
}

void ChooseLevelScreenV2_LevelToggle::Awake() {
    if (ToggleBtn* t = toggle.Get()) {
        t->OnValueChangedEvent.Add(this, &ChooseLevelScreenV2_LevelToggle::OnValueChanged);
    }
}

// The subscription made in Awake brings only later changes, so the toggle's present value is
// applied here by hand.
void ChooseLevelScreenV2_LevelToggle::Start() {
    if (engine::Text* base = m_baseText.Get()) {
        base->GetGameObject()->SetActive(false);
    }
    if (ToggleBtn* t = toggle.Get()) {
        OnValueChanged(t->IsOn());
    }
}

void ChooseLevelScreenV2_LevelToggle::OnValueChanged(bool on) {
    if (engine::GameObject* off = OffBtn.Get()) {
        off->SetActive(!on);
    }
}

void ChooseLevelScreenV2_LevelToggle::Init(LevelTypes levelType, const std::string& localeText,
                                           engine::Color darkSelected, engine::Color darkUnselected,
                                           engine::Color lightSelected, engine::Color lightUnselected) {
    mCurLevelType = levelType;
    for (const auto* h : {&m_baseText, &m_UntoggledText, &m_ToggledText}) {
        if (engine::Text* t = h->Get()) {
            t->SetText(localeText);
        }
    }
    // The theme's colour pair of each caption; a transparent dark colour keeps the template's colours.
    const bool dark = GlobalGameData::CurrentTheme() == ThemeTypes::Dark;
    if (darkSelected.a > 0) {
        if (engine::Text* t = m_ToggledText.Get()) {
            t->SetColor(dark ? darkSelected : lightSelected);
        }
    }
    if (darkUnselected.a > 0) {
        if (engine::Text* t = m_UntoggledText.Get()) {
            t->SetColor(dark ? darkUnselected : lightUnselected);
        }
    }
}

// [ChooseLevelScreenV2_LevelsSectionPanel]

void ChooseLevelScreenV2_LevelsSectionPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_ToggleGroup", m_ToggleGroup);
    v.Field("m_ToggleTemplate", m_ToggleTemplate);
    v.Field("m_LayoutGroup", m_LayoutGroup);
    v.Field("m_ScrollRect", m_ScrollRect);
}

// Brings the tab row back to its start each time the panel is enabled.
void ChooseLevelScreenV2_LevelsSectionPanel::OnEnable() {
    if (engine::ScrollRect* scroll = m_ScrollRect.Get()) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
}

// Builds the tabs once. When the template or the group is missing, mIsInited stays false, so a
// later call can try again.
void ChooseLevelScreenV2_LevelsSectionPanel::Init() {
    if (mIsInited) {
        return;
    }
    ChooseLevelScreenV2_LevelToggle* tmpl = m_ToggleTemplate.Get();
    ToggleGroupAdvanced* group = m_ToggleGroup.Get();
    if (!tmpl || !group) {
        return;
    }
    std::vector<ToggleBtn*> tabs;
    // Tabs follow the order of the settings, skipping disabled sets: with the first set disabled
    // and two more enabled, two tabs are made, and a group that was empty before selects the
    // second set's tab.
    for (const content::LevelsTypesSet::LevelTypeSet& set : content::LevelsTypesSet::GetLevelsSettings()) {
        if (set.disabled == 1) {
            continue;
        }
        auto* tab = engine::Templates::Instantiate(*tmpl, group->GetGameObject());
        if (!tab) {
            continue;
        }
        tab->GetGameObject()->SetActive(true);
        tab->Init(static_cast<LevelTypes>(set.id), LocalizationManager::GetLoca(set.locakey),
                  set.text_color_dark_selected(), set.text_color_dark_unselected(),
                  set.text_color_light_selected(), set.text_color_light_unselected());
        if (ToggleBtn* t = tab->toggle.Get()) {
            tabs.push_back(t);
        }
    }
    // Hidden only after the copies are made. The template serves as a pattern and is not handed to
    // the group as a tab.
    tmpl->GetGameObject()->SetActive(false);
    group->Init(tabs);
    mIsInited = true;
}

// Null when the type has no tab, for instance because its set is disabled or Init has not built
// the tabs yet. A toggle is matched only if the level component sits on the same object.
ToggleBtn* ChooseLevelScreenV2_LevelsSectionPanel::TabOf(LevelTypes type) const {
    ToggleGroupAdvanced* group = m_ToggleGroup.Get();
    if (!group) {
        return nullptr;
    }
    for (ToggleBtn* t : group->TogglesList()) {
        auto* tab = t->GetGameObject()->GetComponent<ChooseLevelScreenV2_LevelToggle>();
        if (tab && tab->LevelType() == type) {
            return t;
        }
    }
    return nullptr;
}

// [SectionMainMovedFxUIDependOnToggles]

void SectionMainMovedFxUIDependOnToggles::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_toggleGroup", m_toggleGroup);
    v.Field("m_moveDuration", m_moveDuration);
}

void SectionMainMovedFxUIDependOnToggles::Awake() {
    if (ToggleGroupAdvanced* g = m_toggleGroup.Get()) {
        g->OnToggleActivatedEvent.Add(this, &SectionMainMovedFxUIDependOnToggles::OnActivated);
    }
}

// The first placement is a jump, not a tween. Only x comes from the tab, so the highlight keeps
// its own height and depth.
void SectionMainMovedFxUIDependOnToggles::Start() {
    if (ToggleGroupAdvanced* g = m_toggleGroup.Get()) {
        if (ToggleBtn* t = g->SelectedToggle()) {
            engine::Vec3 p = GetTransform().Position();
            p.x = t->WorldPos().x;
            GetTransform().SetPosition(p);
        }
    }
}

// The running move is stopped first, so two tweens do not pull at the same transform. The new one
// starts wherever the highlight is now: halfway from x 100 to 300, a tap on the tab at 150 sends
// it back from 200 to 150.
void SectionMainMovedFxUIDependOnToggles::OnActivated(ToggleBtn* toggle) {
    m_seq.Kill();
    if (!toggle) {
        return;
    }
    engine::Vec3 target = GetTransform().Position();
    target.x = toggle->WorldPos().x;
    m_seq = engine::Tweens::Move(GetTransform(), target, m_moveDuration).SetEase(engine::Ease::OutSine);
}

void SectionMainMovedFxUIDependOnToggles::OnDisable() {
    m_seq.Kill();
}

// The group may outlive this object, so the callback is taken off its event here.
void SectionMainMovedFxUIDependOnToggles::OnDestroy() {
    m_seq.Kill();
    if (ToggleGroupAdvanced* g = m_toggleGroup.Get()) {
        g->OnToggleActivatedEvent.Remove(this, &SectionMainMovedFxUIDependOnToggles::OnActivated);
    }
}

// [SectionMainDCSelectorBottomPanel]

void SectionMainDCSelectorBottomPanel::VisitFields(engine::FieldVisitor& v) {
    EscapeReactObjAbstract::VisitFields(v);
    v.Field("m_ToggleGroup", m_ToggleGroup);
    v.Field("m_ChooseLevelScreen", m_ChooseLevelScreen);
    v.Field("m_DailyChallengesScreen", m_DailyChallengesScreen);
    v.Field("m_AchievesScreen", m_AchievesScreen);
}

void SectionMainDCSelectorBottomPanel::Awake() {
    if (GlobalGameData::DailyChallenges_Active()) {
        return;
    }
    // Without daily challenges neither the bottom tabs nor the daily-challenges screen exist.
    if (engine::GameObject* dc = m_DailyChallengesScreen.Get()) {
        // Destruction can stay pending for a while, so the object is deactivated first to
        // disappear at once.
        dc->SetActive(false);
        engine::Object::Destroy(dc);
    }
    GetGameObject()->SetActive(false);
    engine::Object::Destroy(GetGameObject());
}

// Each enable starts again at the first tab. The listener is off during Init and back on only
// after mCurIndx is read, so the reset does not switch screens; removing it first also keeps a
// second enable from subscribing twice.
void SectionMainDCSelectorBottomPanel::OnEnable() {
    ToggleGroupAdvanced* group = m_ToggleGroup.Get();
    if (!group) {
        return;
    }
    group->OnToggleActivatedEvent.Remove(this, &SectionMainDCSelectorBottomPanel::OnToggle);
    mShowReqType = static_cast<int>(modules::dc::DailyChallengesScreenShowRequestTypes::BottomMenu);
    group->Init();
    mCurIndx = group->SelectedIndex();
    group->OnToggleActivatedEvent.Add(this, &SectionMainDCSelectorBottomPanel::OnToggle);
}

// Only the back key registration is dropped here; the group subscription stays until the next
// OnEnable renews it.
void SectionMainDCSelectorBottomPanel::OnDisable() {
    UnRegisterForEscape();
}

void SectionMainDCSelectorBottomPanel::SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) {
        g->SetActive(shown);
    }
}

void SectionMainDCSelectorBottomPanel::OnToggle(ToggleBtn* /*tab*/) {
    ToggleGroupAdvanced* group = m_ToggleGroup.Get();
    if (!group) {
        return;
    }
    const int i = group->SelectedIndex();
    // Toggling the tab that is already current must not show its screen a second time.
    if (i == mCurIndx) {
        return;
    }
    mCurIndx = i;
    // The tab's position is used directly as a ScreenTypes value, so the order of the toggles in
    // the group must follow that enum. An index without a case here switches no screen.
    switch (static_cast<ScreenTypes>(i)) {
    case ScreenTypes::ChooseLevel:
        UnRegisterForEscape();
        SetShown(m_DailyChallengesScreen, false);
        SetShown(m_AchievesScreen, false);
        SetShown(m_ChooseLevelScreen, true);
        break;
    case ScreenTypes::DailyChallenges: {
        // From here on the back key comes to EscapeRequest, which leads to the first tab.
        RegisterForEscape();
        SetShown(m_ChooseLevelScreen, false);
        SetShown(m_AchievesScreen, false);
        SetShown(m_DailyChallengesScreen, true);
        // Asked for only after the screen's object is active, and may still be null. The request
        // type is BottomMenu for a plain tap, or the caller's value when ShowDailyChallengesScreen
        // switched the tab.
        if (modules::dc::IDailyChallengesScreen* dc = modules::dc::IDailyChallengesScreen::Current()) {
            dc->ShowDailyChallengesScreen(
                static_cast<modules::dc::DailyChallengesScreenShowRequestTypes>(mShowReqType),
                mNeedShowMedalAnim);
        }
        // The medal animation is a one-time request, so the next visit by a tap does not ask for
        // it again.
        mNeedShowMedalAnim = false;
        break;
    }
    case ScreenTypes::Achieves:
        RegisterForEscape();
        SetShown(m_ChooseLevelScreen, false);
        SetShown(m_DailyChallengesScreen, false);
        SetShown(m_AchievesScreen, true);
        break;
    }
}

// OnToggle receives only a tab, so the request travels through the two members: they are set, the
// second tab is switched on, and the type goes back to BottomMenu for later taps. The caller's
// type therefore counts only if OnToggle runs within SetToggleOn.
void SectionMainDCSelectorBottomPanel::ShowDailyChallengesScreen(int showReqType, bool needShowMedalAnim) {
    mShowReqType = showReqType;
    mNeedShowMedalAnim = needShowMedalAnim;
    if (ToggleGroupAdvanced* group = m_ToggleGroup.Get()) {
        std::vector<ToggleBtn*> tabs = group->TogglesList();
        if (tabs.size() > 1) {
            tabs[1]->SetToggleOn();
        }
    }
    mShowReqType = static_cast<int>(modules::dc::DailyChallengesScreenShowRequestTypes::BottomMenu);
}

// Switches the first tab on instead of changing screens itself, so the group's index, the
// highlight and the shown screen are left to the same path as a tap.
void SectionMainDCSelectorBottomPanel::EscapeRequest() {
    if (ToggleGroupAdvanced* group = m_ToggleGroup.Get()) {
        std::vector<ToggleBtn*> tabs = group->TogglesList();
        if (!tabs.empty()) {
            tabs[0]->SetToggleOn();
        }
    }
}

} // namespace quillmoor::ui
