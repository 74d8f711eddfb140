#pragma once
// The reward flow of an achievement stage: the collect button of a row opens the chest popup over the
// screen ("prefabs/RewardAnim") with the player's hint count and the stage's reward; the player takes it or
// watches a rewarded advertisement to double it; the hints are paid, fly from the chest into the counter
// one by one, the popup closes, and the row and the top panel animate to the new state.
//
// The flow holds the back key and the blockers from its start to its end; a scope guard gives them back
// however it ends (done, cancelled through the screen's token, which the screen cancels when it is
// disabled, or by an exception), and removes the popup.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "ads/contracts/IAdPreloader.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "features/achievements/AchievesScreen.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace engine
namespace quillmoor::ui {
class CirclePreloader;
}

namespace quillmoor::modules::achieves {

class HintCountPanel : public engine::Component {
public:
    float m_Delay = 0;
    engine::Handle<tweens::SequenceTween> m_Seq;
    void ReceiveRewardAnim();
    int Pulses() const { return mPulses; }

protected:
    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Routine Pulse();
    int mPulses = 0;
};

class AchievesRewardView : public engine::Component, public ads::IAdPreloader {
public:
    static constexpr const char* kViewPath = "prefabs/RewardAnim";

    struct RewardIconStartPosAndRot {
        engine::Vec2 StartAnchoredPosition;
        engine::Vec3 StartRotation;
    };
    std::vector<RewardIconStartPosAndRot> m_RewardIconsSettings;
    float m_RewardIconsStartScale = 0.6f;
    float m_RewardIconsFinalScale = 0.5f;
    float m_RewardIconsShowDuration = 0.3f;
    float m_RewardIconsThrowDuration = 0.35f;
    engine::Handle<tweens::SequenceTween> m_ShowSeq;
    engine::Handle<tweens::SequenceTween> m_HideSeq;
    engine::Handle<HintCountPanel> m_HintCountPanel;
    engine::Handle<engine::CanvasGroup> m_CG;
    engine::Handle<engine::Image> m_RewardIconImg;
    engine::Handle<engine::Image> m_RewardGlowImg;
    engine::Handle<engine::Image> m_RewardRaysImg;
    engine::Handle<engine::RectTransform> m_HintsPanelIconRT;
    engine::Handle<engine::Text> m_HintsCounterText;
    engine::Handle<engine::Text> m_RewardCounterText;
    engine::Handle<engine::Button> m_GetRewardBtn;
    engine::Handle<engine::Button> m_DoubleBtn;
    engine::Handle<ui::CirclePreloader> m_AdPreloader;

    engine::Button* GetRewardBtn() const;
    engine::Button* DoubleBtn() const;

    void ShowAnim(int hintsCount, int rewardCount, std::function<void()> complete);
    void HideImmediate();
    void HideAnim(std::function<void()> complete);
    void SetRewardCounter(int cnt);
    void SetHintCounter(int cnt);
    void GetRewardAnim(std::function<void()> complete);
    int RewardCount() const { return mRewardCnt; }
    int HintsShown() const { return mHintsCnt; }
    int FlyingIcons() const { return mFlying; }

    // [IAdPreloader]
    engine::Event<ads::IAdPreloader*>& OnDestroyedEvent() override { return mOnDestroyed; }
    void Lock() override {}
    void HideUI() override {}
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override {}
    void Unlock() override {}
    bool IsNull() const override { return mDestroyed; }

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ChestSound();
    engine::Event<ads::IAdPreloader*> mOnDestroyed;
    engine::Sequence mSeq;
    int mRewardCnt = 0;
    int mHintsCnt = 0;
    int mFlying = 0;
    bool mDestroyed = false;
};

class AchievesScreenGetRewardController {
public:
    static constexpr float kDoubleWaitSeconds = 0.3f;
    static constexpr float kAfterHideWaitSeconds = 0.06f;

    // Starts the flow and returns at once.
    static void GetReward(engine::CancellationToken cancelToken, AchievementsData* achieveData,
                          MedalSprites needMedalSprites, AchievesScreen* achievesScreen,
                          AchievesScreen_element* achieveElem);
    static bool IsRunning();
    // The open popup of the running flow (tests, the test driver); null when none.
    static AchievesRewardView* CurrentView();
};

} // namespace quillmoor::modules::achieves
