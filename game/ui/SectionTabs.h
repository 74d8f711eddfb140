#pragma once
// The two rows of tabs of the main menu, both radio groups of ToggleBtns held by a ToggleGroupAdvanced:
//
// - ChooseLevelScreenV2_LevelsSectionPanel: the level library's section tabs, one per entry of the levels
//   types set that is not disabled, built once per process from a tab template; selecting one makes the
//   library show that section.
// - SectionMainDCSelectorBottomPanel: the bottom panel that switches the menu between the level library, the
//   daily-challenges screen and the achievements screen. With daily challenges off it removes itself (and the
//   daily-challenges screen object). While the levels tab is shown it does not hold the back key, so the
//   library's own rule applies; on the other tabs the back key returns to the levels tab.
// - SectionMainMovedFxUIDependOnToggles: a highlight that slides under the selected tab.
#include <string>
#include <vector>

#include "content/contracts/LevelTypes.h"
#include "core/input/EscapeReactObjAbstract.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class FieldVisitor;
class GameObject;
class HorizontalLayoutGroup;
class ScrollRect;
class Text;
} // namespace engine

namespace quillmoor::ui {

class ToggleBtn;

class ToggleGroupAdvanced : public engine::Component {
public:
    std::vector<engine::Handle<ToggleBtn>> m_TogglesList;

    engine::Event<ToggleBtn*> OnToggleActivatedEvent;

    // Adopts toggles made at run time: children of the group at scale 1, all off, the first on.
    void Init(const std::vector<ToggleBtn*>& toggles);
    // (Re)initialises the toggles the group already holds: the first on, without events.
    void Init();
    void OnToggled(ToggleBtn* toggle);

    int SelectedIndex() const { return m_selectedToggleIndex; }
    ToggleBtn* SelectedToggle() const;
    std::vector<ToggleBtn*> TogglesList() const;

    void VisitFields(engine::FieldVisitor& v) override;

private:
    void Subscribe(bool on);
    int m_selectedToggleIndex = 0;
};

// One section tab.
class ChooseLevelScreenV2_LevelToggle : public engine::Component {
public:
    // [Template fields]
    engine::Handle<engine::Text> m_baseText; // only sizes the tab to its caption
    engine::Handle<engine::Text> m_UntoggledText;
    engine::Handle<engine::Text> m_ToggledText;
    engine::Handle<engine::GameObject> OffBtn; // the look of the unselected tab
    engine::Handle<ToggleBtn> toggle;

    void Init(LevelTypes levelType, const std::string& localeText, engine::Color textColorDarkSelected,
              engine::Color textColorDarkUnselected, engine::Color textColorLightSelected,
              engine::Color textColorLightUnselected);
    LevelTypes LevelType() const { return mCurLevelType; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnValueChanged(bool on);
    LevelTypes mCurLevelType = LevelTypes::Regular;
};

class ChooseLevelScreenV2_LevelsSectionPanel : public engine::Component {
public:
    // [Template fields]
    engine::Handle<ToggleGroupAdvanced> m_ToggleGroup;
    engine::Handle<ChooseLevelScreenV2_LevelToggle> m_ToggleTemplate;
    engine::Handle<engine::HorizontalLayoutGroup> m_LayoutGroup;
    engine::Handle<engine::ScrollRect> m_ScrollRect;

    // Builds the tabs once; later calls do nothing.
    void Init();
    bool IsInited() const { return mIsInited; }
    // The first tab of that level type, or null.
    ToggleBtn* TabOf(LevelTypes type) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    bool mIsInited = false;
};

class SectionMainMovedFxUIDependOnToggles : public engine::Component {
public:
    static constexpr float kDefaultMoveDuration = 0.18f;
    engine::Handle<ToggleGroupAdvanced> m_toggleGroup;
    float m_moveDuration = kDefaultMoveDuration;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnActivated(ToggleBtn* toggle);
    engine::Tween m_seq;
};

class SectionMainDCSelectorBottomPanel : public EscapeReactObjAbstract {
public:
    enum class ScreenTypes { ChooseLevel = 0, DailyChallenges = 1, Achieves = 2 };

    // [Template fields]
    engine::Handle<ToggleGroupAdvanced> m_ToggleGroup; // three tabs, in ScreenTypes order
    engine::Handle<engine::GameObject> m_ChooseLevelScreen;
    engine::Handle<engine::GameObject> m_DailyChallengesScreen;
    engine::Handle<engine::GameObject> m_AchievesScreen;

    // Called by the UI manager after it has activated the panel: switches to the daily-challenges tab.
    void ShowDailyChallengesScreen(int showReqType, bool needShowMedalAnim);
    int CurrentIndex() const { return mCurIndx; }
    int ShowRequestType() const { return mShowReqType; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void EscapeRequest() override;

private:
    void OnToggle(ToggleBtn* tab);
    static void SetShown(const engine::Handle<engine::GameObject>& go, bool shown);

    int mCurIndx = 0;
    bool mNeedShowMedalAnim = false;
    int mShowReqType = 1; // BottomMenu
};

} // namespace quillmoor::ui
