#pragma once
// The level-complete screens, which the flow that ran a level asks the UI manager for when it was won (or
// when a finished level was only viewed). Every answer goes to one callback after which the screen hides
// and destroys itself; while a screen is shown it holds the back key and ignores it.
//
// - NextLevelScreen, the first version: one button that ends the level (Home) or, with daily quests on, a
//   Continue button first, which lets the flow animate the daily-quests panel with the new counters
//   (StartDQPanelChangeAnimation of the screen, handed with every answer), after which the main button comes
//   in; the panel's own start button asks for today's secret level.
// - NextLevelScreenV2, the second version: the next level as a preview card behind an info button, a Next
//   and a Home button. Next puts the next level into the global state and answers Next; a locked next level
//   of another type is opened first (a rewarded advertisement for rare, fantasy and mistery levels; a vip
//   level at once). While an advertisement is prepared the popup shows the wait state.
//
// Index: [NextLevelScreen] [Info button] [Preview card] [NextLevelScreenV2]
#include <functional>
#include <memory>
#include <vector>

#include "ads/contracts/IAdPreloader.h"
#include "content/contracts/ChooseLevelScreenLevelPreviewStatuses.h"
#include "content/contracts/LevelDiff.h"
#include "content/contracts/LevelTypes.h"
#include "content/contracts/TextureLoadRequest.h"
#include "core/input/EscapeReactObjAbstract.h"
#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "features/contracts/IDQPanelChangeValuesAnimateStarter.h"
#include "ui/LevelPreviewCards.h"
#include "ui/contracts/NextLevelScreenResult.h"

namespace engine {
class Button;
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::ui {

class CirclePreloader;
class SliderFillImageControl2;

// [NextLevelScreen]
class NextLevelScreen : public EscapeReactObjAbstract,
                        public modules::dq::IDQPanelChangeValuesAnimateStarter {
public:
    static constexpr const char* kViewTypeName = "NextLevelScreen";
    using Callback =
        std::function<void(NextLevelScreenResult, modules::dq::IDQPanelChangeValuesAnimateStarter*)>;

    // [Template fields]
    engine::Handle<engine::Button> btn;           // reports Home; carries a canvas group
    engine::Handle<engine::Button> m_ContinueBtn; // carries a canvas group
    engine::Handle<engine::GameObject> m_DQPanel; // the object of the daily-quests panel
    engine::Handle<engine::GameObject> m_DailyQuestCompletedText;
    engine::Handle<modules::tweens::SequenceTween> m_ShowSeq;
    engine::Handle<modules::tweens::SequenceTween> m_HideSeq;
    engine::Handle<modules::tweens::SequenceTween> m_ShowNextBtnSeq;
    engine::Handle<modules::tweens::SequenceTween> m_ShowNextContinueBtnSeq;
    engine::Handle<modules::tweens::SequenceTween> m_ShowDQModeSeq;
    engine::Handle<modules::tweens::SequenceTween> m_ShowContinueBtnSeq;

    void ShowPanel(bool withoutQuestPanel, bool dailyQuestCompletedMode, Callback onBtnClick);
    void StartDQPanelChangeAnimation() override;
    void OnClick();
    void OnContinueClick();
    void OnStartLevelClick();

    bool WithoutQuestPanel() const { return m_withoutQuestPanel; }
    bool QuestPanelShown() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void EscapeRequest() override {}

private:
    void SetButton(const engine::Handle<engine::Button>& b, bool shown, bool interactable, float alpha);
    static void SetInteractable(const engine::Handle<engine::Button>& b, bool on);
    void Answer(NextLevelScreenResult result);
    void HideAnim();

    engine::Handle<engine::CanvasGroup> mCG;
    bool m_withoutQuestPanel = false;
    bool m_dqActive = false;
    bool m_answered = false;
    Callback mClickCallback;
};

// [Info button] Slides in and out along x.
class NextLevelScreenInfoBtn : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.1f;
    engine::Handle<engine::GameObject> m_RegularGraphics;
    engine::Handle<engine::GameObject> m_RareGraphics;
    engine::Handle<engine::GameObject> m_VipGraphics;
    float m_HideAnchPosX = 0;
    float m_ShowAnchPosX = 0;

    void SetGraphicsType(LevelTypes type);
    void ShowAnim(std::function<void()> complete);
    void HideAnim(std::function<void()> complete);
    engine::Button* Btn();
    engine::RectTransform* RT();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> m_rt;
    engine::Handle<engine::Button> m_btn;
    engine::Tween mSeq;
};

// The Next button's looks per level type.
class NextLevelScreenV2NextBtn : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_RegularGraphics;
    engine::Handle<engine::GameObject> m_RareGraphics;
    engine::Handle<engine::GameObject> m_VipGraphics;
    void SetGraphicsType(LevelTypes type);
    void VisitFields(engine::FieldVisitor& v) override;
};

// [Preview card] The next level's card shown over the popup.
class NextLevelScreenPreviewLevel : public engine::Component {
public:
    static constexpr float kLockedPictureAlpha = 0.157f;
    engine::Handle<engine::Image> previewImg;
    engine::Handle<engine::Text> levelNumText;
    engine::Handle<engine::GameObject> playIconImg;
    engine::Handle<engine::Image> bordersFrameImg;
    engine::Handle<engine::CanvasGroup> cg;       // the picture's
    engine::Handle<engine::CanvasGroup> m_mainCG; // the whole card's
    engine::Handle<SliderFillImageControl2> progressIcon;
    engine::Handle<engine::GameObject> AdsIcon;
    engine::Handle<engine::GameObject> CrownIcon;
    engine::Handle<engine::GameObject> RarePanel;
    engine::Handle<engine::GameObject> VipPanel;
    engine::Handle<CirclePreloader> m_AdPreloader;
    BorderColors borderColors;
    engine::Color m_LockedLevelNumColor = engine::Color::White();

    void InitRegular(const LevelDiffPtr& diff, PreviewStatus status);
    void InitAdditional(const ChooseLevelScreen_LevelsPreviewData& data);
    void InitStatusAdditional(const ChooseLevelScreen_LevelsPreviewData& data);
    void ShowAnim();
    void WaitAndHide();
    void Hide();
    int CurrentLevel() const { return mCurLevel; }
    const content::TextureLoadRequestPtr& Request() const { return mLoadReq; }
    float CardAlpha() const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Kill();
    void DropRequest();
    void Reset();
    void RequestPicture(const std::string& path, bool active);

    int mCurLevel = -1;
    PreviewStatus mCurStatus = PreviewStatus::Locked;
    LevelTypes mLevelType = LevelTypes::Regular;
    content::TextureLoadRequestPtr mLoadReq;
    engine::Tween mShowSeq;
    engine::Tween mHideSeq;
};

// [NextLevelScreenV2]
class NextLevelScreenV2 : public EscapeReactObjAbstract, public ads::IAdPreloader {
public:
    static constexpr const char* kViewTypeName = "NextLevelScreenV2";
    static constexpr const char* SCENE_NAME = "name_level_";
    static constexpr double kShowDelaySeconds = 0.1;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr double kInfoDelaySeconds = 0.1;
    static constexpr float kHoldSeconds = 0.2f;
    using Callback = std::function<void(NextLevelScreenResult)>;

    // [Template fields]
    engine::Handle<engine::Button> m_HomeBtn;
    engine::Handle<NextLevelScreenInfoBtn> m_InfoBtn;
    engine::Handle<NextLevelScreenV2NextBtn> m_NextBtn; // carries the button
    engine::Handle<NextLevelScreenPreviewLevel> m_PreviewPanel;
    std::vector<engine::Handle<engine::GameObject>> m_BtnTextGO;
    engine::Handle<engine::GameObject> m_AdIcon;
    engine::Handle<engine::GameObject> m_CrownIcon;
    engine::Handle<CirclePreloader> m_AdPreloader;

    void ShowPanel(Callback onBtnClick);
    void OnNextClick();
    void OnHomeClick();
    void OnInfoClicked();

    int SettedLevel() const { return mSettedLvl; }
    LevelDiffPtr SettedDiff() const { return mSettedDiff; }
    bool ButtonsLive() const;

    // [IAdPreloader]
    engine::Event<ads::IAdPreloader*>& OnDestroyedEvent() override { return m_onDestroyed; }
    void Lock() override {}
    void Unlock() override {}
    void HideUI() override {}
    void ShowUI() override {}
    void ShowPreloader() override;
    void HidePreloader() override;
    bool IsNull() const override { return m_destroyed; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void EscapeRequest() override {}

private:
    bool CheckAndInitAdditional();
    void InitRegular();
    void SetButtonsInteractable(bool on);
    void SelectAndReport();
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
    engine::Routine ProcessClickAdditional();

    engine::Handle<engine::CanvasGroup> mCG;
    engine::Tween mSeq;
    Callback mClickCallback;
    LevelDiffPtr mSettedDiff;
    int mSettedLvl = -1;
    bool m_destroyed = false;
    engine::Event<ads::IAdPreloader*> m_onDestroyed;
};

// Beside the popup: the info button shows the preview card while it is pressed, and for 2 s after.
class NextLevelScreenV2ShowPreviewController : public engine::Component {
public:
    engine::Handle<NextLevelScreenInfoBtn> m_InfoBtn;
    engine::Handle<NextLevelScreenPreviewLevel> m_PreviewPanel;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool mWasClickOnBtn = false;
};

} // namespace quillmoor::ui
