#pragma once
// The chests of a month: completing days of a month earns chest i at DC_ChestDaysCounts[i] completed days.
//
// - DailyChallengesScreen_MonthProgressPanel: the chest bar of a month page, one segment and one chest per
//   threshold; segment i covers the counts from the previous threshold (0 for the first) to its own. It is
//   set at once or animated up to a count, opening a chest when its threshold is reached.
// - DCChestRewardAnimController: plays the pending chests of a month one after the other over that bar: the
//   bar fills to the chest's threshold, the chest opens, and the chest popup hands the reward out.
// - DCChestRewardAnim: the chest popup: the chest, "x{count}", Get and Double (a rewarded advertisement),
//   then the reward icons fly into the popup's hint counter.
// - DCChestRewardAnimHintCounterPanel, DCChestRewardAnimRotatedRays: the counter the icons fly to and the
//   rays behind the chest.
//
// The reward is granted (and the chest stored as received) before the icons fly, so closing the screen
// during the flight never loses it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IAdPreloader.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "features/dc/DailyChallengesDataManager.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace quillmoor::ui {
class CirclePreloader;
class SliderFillImageControl2;
} // namespace quillmoor::ui

namespace quillmoor::modules::tweens {
class SequenceTween;
}

namespace quillmoor::modules::dc {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

class DailyChallengesScreen_MonthProgressPanel : public engine::Component {
public:
    static constexpr float kFillSeconds = 0.5f;

    // [Template fields] One entry per threshold, index = chest index.
    std::vector<engine::Handle<ui::SliderFillImageControl2>> m_Sliders;
    std::vector<engine::Handle<engine::Image>> m_ChestImagesClosed;
    std::vector<engine::Handle<engine::Image>> m_ChestImagesOpened;
    std::vector<engine::Handle<engine::Text>> m_CountTexts;
    std::vector<engine::Handle<tweens::SequenceTween>> m_ChangeColorSeqs;
    std::vector<engine::Handle<tweens::SequenceTween>> m_ResetColorSeqs;
    std::vector<engine::Handle<tweens::SequenceTween>> m_ShowFXSeqs;
    std::vector<engine::Handle<tweens::SequenceTween>> m_HideFXSeqs;
    std::vector<engine::Handle<tweens::SequenceTween>> m_ChestOpenSeqs;
    std::vector<engine::Handle<tweens::SequenceTween>> m_ChestOpenEllipsFxSeqs;
    std::vector<engine::Handle<tweens::SequenceTween>> m_ChestOpenStarsFxSeqs;
    std::vector<engine::Handle<engine::GameObject>> m_ChestOpenFxContainers;
    std::vector<int> m_MaxValues; // the thresholds in use, set by Init

    void Init(int curValue, const std::vector<int>& maxValues);
    void SetValue(int value);
    // Animates the segment that holds `value` up to it, opening its chest when `value` is its threshold.
    void AnimateToValue(int value, std::function<void()> complete);

    // What the bar shows: the percent of segment i and whether its chest is open.
    int SegmentPercent(size_t i) const;
    bool ChestOpened(size_t i) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    int Threshold(size_t i) const { return m_MaxValues[i]; }
    int Previous(size_t i) const { return i == 0 ? 0 : m_MaxValues[i - 1]; }
    static int PercentOf(int value, int from, int to);
    bool m_soundPlaying = false;
};

class DCChestRewardAnimHintCounterPanel : public engine::Component {
public:
    engine::Handle<engine::Text> m_CountText;
    engine::Handle<engine::GameObject> m_Icon;
    engine::Handle<tweens::SequenceTween> m_Sequence;

    engine::GameObject* IconGO() const { return m_Icon.Get(); }
    engine::RectTransform* RT() const { return mRT.Get(); }
    void PlayScaleAnim();
    void SetVal(int val);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::RectTransform> mRT;
};

class DCChestRewardAnimRotatedRays : public engine::Component {
public:
    static constexpr float kTurnSeconds = 10;

    void StartAnim();
    void IdleAnim();
    void Hide();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence mSeq;
};

class DCChestRewardAnim : public engine::Component, public ads::IAdPreloader {
public:
    struct RewardIconStartPosAndRot {
        engine::Vec2 StartAnchoredPosition;
        engine::Vec3 StartRotation; // degrees; only z turns in the plane
        void VisitFields(engine::FieldVisitor& v);
    };

    // [Template fields]
    engine::Handle<engine::Image> m_ChestClosed;
    engine::Handle<engine::Image> m_ChestOpenTop;
    engine::Handle<engine::Image> m_ChestOpenBottom;
    engine::Handle<engine::Text> m_RewardCountText;
    engine::Handle<engine::Image> m_RewardIconImg;
    engine::Handle<engine::Image> m_RewardGlowImg;
    engine::Handle<engine::Image> m_RewardRaysImg;
    engine::Handle<engine::Text> m_HintsCounterText;
    engine::Handle<ui::CirclePreloader> m_AdPreloader;
    engine::Handle<DCChestRewardAnimHintCounterPanel> m_HintCountPanel;
    engine::Handle<engine::Button> m_GetRewardBtn;
    engine::Handle<engine::Button> m_DoubleRewardBtn;
    std::shared_ptr<engine::Sprite> m_HintIcon;
    engine::Handle<tweens::SequenceTween> m_ShowSeq;
    engine::Handle<tweens::SequenceTween> m_HideSeq;
    std::vector<RewardIconStartPosAndRot> m_RewardIconsSettings;
    float m_RewardIconsStartScale = 0.6f;
    float m_RewardIconsFinalScale = 0.5f;
    float m_RewardIconsShowDuration = 0.2f;
    float m_RewardIconsThrowDuration = 0.35f;

    // `completeCallback` gets whether the reward was doubled, after the icons have flown and the popup's
    // hide sequence has played.
    void Show(DailyChallengesDataManager::RewardData rewardData,
              std::shared_ptr<engine::Sprite> closedChestSprite,
              std::shared_ptr<engine::Sprite> openChestSpriteBottom,
              std::shared_ptr<engine::Sprite> openChestSpriteTop, std::function<void(bool)> completeCallback);
    void OnGetRewardClick();
    void OnDoubleRewardClick();
    void GetRewardAnim(float delay, std::function<void()> complete);

    int ShownHintsCount() const { return mHintsCnt; }
    bool NeedDouble() const { return mNeedDouble; }
    // The reward icons made for the flight.
    const std::vector<engine::Handle<engine::RectTransform>>& FlyingIcons() const { return mIcons; }

    // IAdPreloader
    engine::Event<ads::IAdPreloader*>& OnDestroyedEvent() override { return mOnDestroyedEvent; }
    void Lock() override;
    void HideUI() override {}
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override {}
    void Unlock() override;
    bool IsNull() const override { return mDestroyed; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine ChestSounds();
    void SetButtonsInteractable(bool interactable);

    engine::Event<ads::IAdPreloader*> mOnDestroyedEvent;
    DailyChallengesDataManager::RewardData mRewardData;
    std::function<void(bool)> mCompleteCallback;
    bool mNeedDouble = false;
    std::shared_ptr<engine::Sprite> mClosedChestSprite;
    std::shared_ptr<engine::Sprite> mOpenChestSpriteTop;
    std::shared_ptr<engine::Sprite> mOpenChestSpriteBottom;
    int mHintsCnt = 0;
    engine::Sequence mSeq;
    std::vector<engine::Handle<engine::RectTransform>> mIcons;
    bool mDestroyed = false;
};

class DCChestRewardAnimController {
public:
    struct Sprites {
        SpriteList closed;
        SpriteList openTop;
        SpriteList openBottom;
    };

    // Runs the chest sequence as a step routine on `host`. `rewards` are the month's records in chest order,
    // received or not.
    void StartAnim(engine::Component* host, engine::Transform* container, const std::string& templatePath,
                   DailyChallengesScreen_MonthProgressPanel* progressPanel,
                   std::vector<DailyChallengesDataManager::RewardData> rewards, Sprites sprites,
                   std::function<void()> complete);
    // Destroys the open popup, if any.
    void Cancel();
    engine::GameObject* OpenPopup() const { return mGetRewardScreenGO.Get(); }

    static bool IsPending(const DailyChallengesDataManager::RewardData& r) {
        return r.RewardCount >= 0 && !r.IsReceived;
    }

private:
    static engine::Routine Run(DCChestRewardAnimController* self,
                               engine::Handle<engine::GameObject> container, std::string templatePath,
                               engine::Handle<DailyChallengesScreen_MonthProgressPanel> panel,
                               std::vector<DailyChallengesDataManager::RewardData> rewards, Sprites sprites,
                               std::function<void()> complete, std::shared_ptr<bool> alive);

    engine::Handle<engine::GameObject> mGetRewardScreenGO;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

public:
    ~DCChestRewardAnimController() { *mAlive = false; }
};

} // namespace quillmoor::modules::dc
