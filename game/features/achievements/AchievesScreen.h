#pragma once
// The achievements screen, the third tab of the main menu: every configured achievement as a row (medal,
// completed-stage counter, the current stage's description, a progress bar with the value and the stage's
// size, and either the hints the stage will pay or a button to collect them), under a panel with the
// completed stages of all achievements against the total. Stages completed since the screen was last seen
// replay when it opens; collecting runs the reward flow.
//
// The tab shows and hides the screen's object: each enable rebuilds the rows from the model, each disable
// removes them and stores every row's snapshot, the starting point of the next opening's replay.
//
// Index: AchieveScreenMainProgressPanel, AchievesScreen_element (one row), AchievesScreen.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "features/achievements/AchievementsData.h"
#include "features/contracts/EngagementViews.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
class RectTransform;
} // namespace engine
namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::modules::achieves {

struct AnimationDataAchieve;

// The two pictures of a kind's medal: won, not yet.
using MedalSprites = std::array<std::shared_ptr<engine::Sprite>, 2>;

inline constexpr const char* COLORED_FORMAT = "<color=#ffc21d>{0}</color>";
inline constexpr const char* DEF_FORMAT = "{0}";
inline constexpr const char* REWARD_FORMAT = "+{0}";

class AchieveScreenMainProgressPanel : public engine::Component {
public:
    engine::Handle<engine::Slider> m_Progress;
    engine::Handle<engine::Text> m_LeftCounterText;
    engine::Handle<engine::Text> m_RightCounterText;
    engine::Handle<tweens::SequenceTween> m_ChangeColorSeq;
    engine::Handle<tweens::SequenceTween> m_ResetColorSeq;
    engine::Handle<tweens::SequenceTween> m_ShowFXSeq;
    engine::Handle<tweens::SequenceTween> m_HideFXSeq;

    void Init(int completedStages);
    void AnimateProgress(int finalValue, float dur, std::function<void()> complete);
    int ShownValue() const { return mStartValue; }
    int AllStages() const { return mAllStages; }

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int mStartValue = 0;
    int mAllStages = 0;
    engine::Sequence mSeq;
};

class AchievesScreen_element : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> m_CounterCG;
    engine::Handle<engine::Text> m_CounterTextLeft;
    engine::Handle<engine::Text> m_CounterTextRight;
    engine::Handle<engine::Text> m_CounterTextProgress;
    engine::Handle<engine::Text> m_DescrText;
    engine::Handle<engine::Slider> m_Progress;
    engine::Handle<engine::Image> m_MedalImg;
    engine::Handle<engine::GameObject> m_CheckMark;
    engine::Handle<engine::GameObject> m_RewardPanel;
    engine::Handle<engine::Text> m_RewardCounterText;
    engine::Handle<engine::Image> m_RewardIcon;
    engine::Handle<engine::Button> m_GetRewardBtn;
    engine::Handle<engine::Image> m_ProgressGlow;
    engine::Handle<engine::Image> m_ProgressWhiteFill;
    float NotActiveAlpha = 0.5f;
    engine::Handle<tweens::SequenceTween> m_RewardHideSeq;
    engine::Handle<tweens::SequenceTween> m_AfterGetRewardSeq;
    engine::Handle<tweens::SequenceTween> m_ProgressWhiteHideSeq;
    std::shared_ptr<engine::Sprite> m_HintIcon; // RewardIcons.Hint

    engine::Event<AchievesScreen_element*> OnGetRewardClickEvent;

    void Init(AchieveTypes achieveType, int stagesCompleted, int stagesTotal, int curStageVal,
              int curStageMax, int rewardHintCount, bool needReward, const std::string& descr,
              const MedalSprites& medalSprites);
    void InitState(int stagesCompleted, int stagesTotal, int curStageVal, int curStageMax,
                   int rewardHintCount, bool needReward);
    void InitForAnimStage(int stagesCompleted, int stagesTotal, int curStageVal, int curStageMax,
                          const std::string& descr, int rewardHintCount);
    void AnimCompletePrepare(int lastStage, int lastVal, int lastValMax, int lastRewardHintCount);
    void AnimComplete(const AnimationDataAchieve& animData, std::function<void()> complete);
    void AnimGetReward(AchieveTypes achieveType, int stagesCompleted, int stagesTotal, int curStageVal,
                       int curStageMax, int rewardHintCount, const std::string& descr,
                       const MedalSprites& medalSprites);
    void AnimLeftCounterNum(float dur, int stagesCompleted, int stagesTotal);
    void AnimProgressCounter(float dur, int startVal, int curStageVal, int curStageMax);
    void InitRewardPanelValues(int rewardHintCount);
    void HideRewardPanelAnim(std::function<void()> complete);
    void AfterGetRewardAnim(std::function<void()> complete);

    AchieveTypes AchieveType() const { return mAchieveType; }
    bool IsAnimating() const { return mSeq.IsActive(); }
    // The slider's value as a stage shows it: a size of 0 counts as 1.
    static float Fraction(int value, int size);

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void KillTweens();
    void SetSlider(float value);
    void OnRewardButton();
    std::string Description(const std::string& descr, int curStageMax) const;

    int mStagesCompleted = 0;
    int mStagesTotal = 0;
    int mCurStageVal = 0;
    int mCurStageMax = 0;
    int mRewardHintCount = 0;
    std::string mDescr;
    bool mNeedReward = false;
    AchieveTypes mAchieveType = AchieveTypes::Regular_Levels_Total;
    MedalSprites mMedalSprites;
    engine::Sequence mSeq;
    engine::Sequence mNumSeq;
    engine::Sequence mProgressCounterSeq;
    bool mProgressSoundOn = false;
};

class AchievesScreen : public engine::Component {
public:
    static constexpr const char* kViewPath = kAchievesScreenViewPath;
    static constexpr const char* kRowViewPath = "prefabs/Features/AchievesScreenElement";

    engine::Handle<AchieveScreenMainProgressPanel> m_MainProgressPanel;
    engine::Handle<engine::Button> settingsBtn;
    engine::Handle<engine::RectTransform> m_RowsContainer; // the content of the rows' scroll view
    engine::Handle<engine::GameObject> m_Blocker;

    static MedalSprites GetMedalSprites(AchieveTypes achieveType);

    void InitAndShow();
    void OnGetReward(AchievesScreen_element* elem);
    void AnimMainCounter(std::function<void()> complete);
    void ActivateBlocker(bool activate);
    void SaveShowedAchievesProgress();

    AchieveScreenMainProgressPanel* MainProgressPanel() const { return m_MainProgressPanel.Get(); }
    // The rows in order; element i shows record i of RowRecords.
    const std::vector<engine::Handle<AchievesScreen_element>>& Rows() const { return mRows; }
    const std::vector<const AchievementsData*>& RowRecords() const { return mAchievesModel; }
    const std::vector<AchieveTypes>& CompletedAtOpening() const { return mCompletedAchieves; }
    bool BlockerShown() const;
    // The newest screen alive (a test driver and the library's tab reach it so).
    static AchievesScreen* Current();

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ClearRows();
    void PreInitElem(AchievesScreen_element& elem, size_t index);
    engine::Routine ShowCompleteAnim();

    std::vector<AchieveTypes> mCompletedAchieves;
    std::vector<const AchievementsData*> mAchievesModel;
    std::vector<engine::Handle<AchievesScreen_element>> mRows;
    engine::CancellationTokenSource mCancelTokenSource;
};

} // namespace quillmoor::modules::achieves
