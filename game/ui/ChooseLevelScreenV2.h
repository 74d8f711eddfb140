#pragma once
// The level library: the main menu's screen on which the player picks a level. A fixed object of the main
// scene, held by the UI manager, which shows, starts and hides it for the main loop.
//
// It shows one section per level type (the section tabs), a vertical recycling list of rows of two level
// cards, a settings button, an optional go-to-all button and, with daily quests on, the daily-quests panel.
// It remembers the last clicked row of every section (for the life of the process, as it does the section on
// display), plays the cards' one-time unlock and complete animations once per start, routes card clicks
// through the unlock rules of each level type and reports the chosen level through the callback of Show. In
// the Regular section the back key quits the application; in any other it selects the Regular tab.
//
// Index: [Template fields] [Called by the UI manager] [Reactions] [Observable state]
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "content/contracts/ChooseLevelScreenLevelPreviewStatuses.h"
#include "content/contracts/LevelTypes.h"
#include "core/input/EscapeReactObjAbstract.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "ui/contracts/ChooseLevelScreenLevelPreviewClickAction.h"

namespace engine {
class Button;
class RectTransform;
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::ui {

class CarouselScrollViewDependOnParentScrollRect;
class ChooseLevelScreen_LevelPreviewsBlock;
class ChooseLevelScreenLevelPreview;
class ChooseLevelScreenV2_LevelsSectionPanel;
class ICarouselScrollViewElementPublic;
class ToggleBtn;
class ToggleGroupAdvanced;
struct ChooseLevelScreen_LevelsPreviewData;

class ChooseLevelScreenV2 : public EscapeReactObjAbstract, public engine::IPointerDownHandler {
public:
    static constexpr const char* CHOOSE_LEVEL_SCREEN_COMINGSOON_KEY = "key_chooselevelscreen_comingsoon";
    static constexpr const char* CHOOSE_LEVEL_SCREEN_UNLOCK_OnLEVEL_KEY =
        "key_chooselevelscreen_unlockonlevel";
    static constexpr const char* kLevelWordKey = "key_chooselevelscreen_level{0}";
    static constexpr const char* SCENE_NAME = "name_level_";
    static constexpr double kFillSettleSeconds = 0.1;
    static constexpr double kGoToAllWaitSeconds = 0.25;

    using LevelSelectCallback =
        std::function<void(int level, LevelTypes type, LevelTypes section,
                           ChooseLevelScreenLevelPreviewClickAction action, std::shared_ptr<engine::Sprite>)>;

    // What the back key in the Regular section does: the game ends its frame loop (unset: only logged).
    static inline std::function<void()> s_quitApplication;

    // [Template fields]
    engine::Handle<engine::Button> settingsBtn;
    engine::Handle<engine::Button> goToAllButton;
    engine::Handle<CarouselScrollViewDependOnParentScrollRect> scrollView;
    engine::Handle<ToggleGroupAdvanced> m_ToggleGroup;
    engine::Handle<engine::CanvasGroup> m_ScrollViewCG;
    engine::Handle<ChooseLevelScreenV2_LevelsSectionPanel> m_LevelSectionsPanel;
    engine::Handle<engine::GameObject> m_comingSoonRare;
    engine::Handle<engine::Text> m_comingSoonText;
    engine::Handle<engine::GameObject> m_DailyQuestsPanel; // the object of the daily-quests panel, if any
    // The layout of the outer scroll: today's challenge card, the quests panel, then the list; a feature that
    // is off gives its room to the list.
    engine::Handle<engine::GameObject> m_DailyChallengeSlot;
    engine::Handle<engine::RectTransform> m_OuterContent;
    float m_SlotsGap = 20;

    // [Called by the UI manager]
    void Show(int currentLevel, std::function<void()> onInitializeComplete,
              LevelSelectCallback levelSelectCallback);
    void StartScreen();
    void Hide();
    void UpdateScreen(int currentLevel);
    void UpdateStates();
    void SetComingSoonRareVisibility(bool isOn);

    // [Reactions]
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnToggleActivated(ToggleBtn* tab);
    void OnPreviewClicked(ChooseLevelScreenLevelPreview* card, int row, int level, LevelTypes type,
                          ChooseLevelScreenLevelPreviewClickAction action);
    void OnPreviewPointerDown();
    void OnSettingsClick();
    void OnDailyQuestStartLevelClick();
    void OnGoToAllClick();

    // [Observable state]
    LevelTypes CurrentSection() const { return m_curSectionType; }
    int CurrentLevel() const { return m_currentLevel; }
    bool IsFilling() const { return m_filling; }
    bool IsAnimating() const { return m_animating; }
    const std::vector<engine::Handle<ChooseLevelScreen_LevelPreviewsBlock>>& UsedBlocks() const {
        return m_usedBlocks;
    }
    // The card of that level and type among the rows present, or null.
    ChooseLevelScreenLevelPreview* FindCard(int level, LevelTypes type) const;
    int RememberedRow(LevelTypes section) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void EscapeRequest() override;

private:
    engine::Routine ShowSection(std::function<void()> complete);
    engine::Routine ShowActiveAndCompletedAnim();
    engine::Routine GoToAllRoutine();
    void ClearRows();
    void ShowRegular();
    void ShowAdditional();
    void AdoptRows(const std::vector<ICarouselScrollViewElementPublic*>& rows, bool regular);
    void OnElemRegularChanged(ICarouselScrollViewElementPublic* row);
    void OnElemAdditionalChanged(ICarouselScrollViewElementPublic* row);
    void OnElemAdditionalStatusChanged(ICarouselScrollViewElementPublic* row);
    bool AdditionalData(int level, ChooseLevelScreen_LevelsPreviewData& out, bool playOptions) const;
    void SubscribeRow(ChooseLevelScreen_LevelPreviewsBlock* block);
    void ShowComingSoon(bool show);
    void SetGoToAllVisible(bool visible);
    void CheckClickOnPreviews();
    void SetCompletedAndActiveIfNeed();
    void Report(ChooseLevelScreenLevelPreview* card, int level, LevelTypes type,
                ChooseLevelScreenLevelPreviewClickAction action);
    void StartLevelAfterUnlock(ChooseLevelScreenLevelPreview* card, LevelTypes type,
                               ChooseLevelScreenLevelPreviewClickAction action, int level);
    void ShowAd(ChooseLevelScreenLevelPreview* card, std::function<void(bool)> complete);
    void SelectTab(LevelTypes type);
    void LayOutOuterContent();
    void ShowListWhole(bool whole);

    std::vector<engine::Handle<ChooseLevelScreen_LevelPreviewsBlock>> m_usedBlocks;
    LevelSelectCallback m_levelSelectCallback;
    int m_currentLevel = 1;
    LevelTypes m_curSectionType = LevelTypes::Regular;
    std::map<LevelTypes, int> m_lastSelectedIndexesDict;
    bool m_isGoFromClosedRare = false;
    bool m_filling = false;
    bool m_animating = false;
    bool m_dqSubscribed = false;
};

} // namespace quillmoor::ui
