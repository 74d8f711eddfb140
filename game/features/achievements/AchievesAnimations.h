#pragma once
// What makes achievement progress visible: the replay on the achievements screen of the stages completed
// since it was last seen (from the row snapshots stored when it closed) and the top panel's count after a
// reward; and the menu badge of the achievements tab, the number of rewards waiting, with a loop of sparkles
// while it is above 0. The badge refreshes when its object is enabled and after every reward; progress made
// during play shows the next time the menu is enabled.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "features/contracts/AchieveTypes.h"
#include "features/contracts/EngagementViews.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace quillmoor::modules::achieves {

class AchievesScreen;

// The plan of one row's replay.
struct AnimationDataAchieve {
    struct Stage {
        int MinValue = 0;
        int MaxValue = 0; // the stage's size
        int CurValue = 0; // the value the step animates to (from, for the first step)
        int StageNum = 0; // stages completed before this one
        std::string DescriptionKey;
        int RewardHintCount = 0;
    };
    int StagesCount = 0;
    int CurStage = 0;
    std::vector<Stage> AnimStages;
};

class AchievesScreenNewAchievesAnimator : public engine::Component {
public:
    static constexpr float kCounterSeconds = 0.5f;

    // The replay plan of the kind, from its record and its stored snapshot.
    static AnimationDataAchieve InitAnimData(AchieveTypes achieveType);
    // Replays the rows of the given kinds at once (those with a row element), then calls `complete`.
    void Animate(std::vector<AchieveTypes> achieves, std::function<void()> complete);
    engine::Routine AnimateRoutine(std::vector<AchieveTypes> achieves, std::function<void()> complete);
    // The top panel counts to the completed-stage total, then `complete`.
    void AnimateCounter(std::function<void()> complete);
    engine::Routine AnimateCounterRoutine(std::function<void()> complete);

private:
    AchievesScreen* View();
    engine::Handle<AchievesScreen> mView;
};

class AchieveMenuIcon_NewAchieveAnimator_Particle : public engine::Component {
public:
    static constexpr float kGrowSeconds = 1;
    static constexpr float kTurnSeconds = 3;
    static constexpr float kShrinkDelay = 2;
    void StartAnim();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float mDefScale = 1;
    engine::Sequence mSeq;
};

class AchieveMenuIcon_NewAchieveAnimator : public engine::Component {
public:
    static constexpr float kSparkleSeconds = 1.5f;
    std::vector<engine::Handle<engine::GameObject>> m_Particles;

    void ResetAnimator();
    void Animate();

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void OnDisable() override;

private:
    engine::Routine Loop();
};

class AchieveMenuIcon : public engine::Component {
public:
    static constexpr const char* kViewPath = kAchieveMenuIconViewPath;

    engine::Handle<engine::GameObject> m_CounterGO;
    engine::Handle<engine::Text> m_CounterText;
    engine::Handle<AchieveMenuIcon_NewAchieveAnimator> m_NewAchieveAnimator;

    void Init();
    void GotNewAchievesAnimate();
    // The number shown; 0 while the badge is hidden.
    int Shown() const { return mShown; }

protected:
    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnGetReward(AchieveTypes achieveType);
    uint64_t mRewardHandler = 0;
    int mShown = 0;
};

} // namespace quillmoor::modules::achieves
