/*
 * Plays the visible side of achievement progress. The replay coroutine builds a plan for a row
 * from its stored snapshot and current record, starts the rows together and waits on a shared
 * count before it calls back; the counter coroutine waits on the top panel in the same way. The
 * badge reads the number of waiting rewards and starts or stops the sparkle loop to match. The
 * loop and its sparkles meet only in the active flag of the particle objects: the loop turns an
 * object on, enabling it starts its tween, and the tween's end turns it off for a later round.
 */
#include "features/achievements/AchievesAnimations.h"

#include <memory>

#include "core/state/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "features/achievements/AchievesManager.h"
#include "features/achievements/AchievesScreen.h"

namespace quillmoor::modules::achieves {

// [Replay]

AnimationDataAchieve AchievesScreenNewAchievesAnimator::InitAnimData(AchieveTypes achieveType) {
    AnimationDataAchieve plan;
    const AchievementsData* d = AchievesManager::Find(achieveType);
    if (!d) {
        return plan;
    }
    // Without a valid snapshot both stay 0, so the replay starts from the empty first stage.
    int a = 0, b = 0;
    if (std::optional<AchievesManager::RowSnapshot> snap = AchievesManager::GetRowSnapshot(achieveType)) {
        a = snap->completedStages;
        b = snap->value;
    }
    plan.StagesCount = d->StagesTotal;
    plan.CurStage = d->mCurrentStage;
    // One step per stage, from the snapshot's stage up to the current one. With 1 stage completed
    // in the snapshot and mCurrentStage 3, c takes 1 and 2 and the loop ends at 3, which gives
    // steps for stages 2 and 3. A snapshot already at mCurrentStage gives no steps.
    for (int i = 0;; ++i) {
        const int c = a + i;
        if (c >= d->mCurrentStage) {
            break;
        }
        AnimationDataAchieve::Stage st;
        st.MaxValue = d->StageSize(c + 1);
        st.RewardHintCount = d->StageReward(c + 1);
        st.StageNum = c;
        st.DescriptionKey = d->AchieveDescription;
        // The first step holds the snapshot's value as its start, a stage passed in between is
        // shown full, and the current stage holds today's value. When the first step is also the
        // current stage, the snapshot's value wins.
        st.CurValue = i == 0 ? b : (c + 1 == d->mCurrentStage ? d->mCurrentStageVal : st.MaxValue);
        plan.AnimStages.push_back(st);
    }
    return plan;
}

AchievesScreen* AchievesScreenNewAchievesAnimator::View() {
    if (!mView.Get()) {
        mView = engine::Handle<AchievesScreen>(GetGameObject()->GetComponent<AchievesScreen>());
    }
    return mView.Get();
}

void AchievesScreenNewAchievesAnimator::Animate(std::vector<AchieveTypes> achieves,
                                                std::function<void()> complete) {
    StartCoroutine(AnimateRoutine(std::move(achieves), std::move(complete)));
}

engine::Routine AchievesScreenNewAchievesAnimator::AnimateRoutine(std::vector<AchieveTypes> achieves,
                                                                  std::function<void()> complete) {
    AchievesScreen* view = View();
    // Shared with the row callbacks, so a callback that runs after this coroutine is gone still
    // has a count to write to.
    auto finished = std::make_shared<int>(0);
    int started = 0;
    if (view) {
        const auto& rows = view->Rows();
        for (size_t i = 0; i < achieves.size() && i < rows.size(); ++i) {
            AchievesScreen_element* row = rows[i].Get();
            if (!row) {
                // A skipped row is not added to `started`; if it were, the wait below would not
                // end. With no view `started` stays 0 and `complete` runs at once.
                continue;
            }
            // New completions stand first in the row order, so row i shows kind i.
            row->AnimComplete(InitAnimData(achieves[i]), [finished] { ++*finished; });
            ++started;
        }
    }
    while (*finished < started) {
        co_await engine::Wait::NextFrame();
    }
    if (complete) {
        complete();
    }
}

void AchievesScreenNewAchievesAnimator::AnimateCounter(std::function<void()> complete) {
    StartCoroutine(AnimateCounterRoutine(std::move(complete)));
}

engine::Routine AchievesScreenNewAchievesAnimator::AnimateCounterRoutine(std::function<void()> complete) {
    AchievesScreen* view = View();
    AchieveScreenMainProgressPanel* panel = view ? view->MainProgressPanel() : nullptr;
    if (panel) {
        auto done = std::make_shared<bool>(false);
        panel->AnimateProgress(AchievesManager::GetCompletedStages(), kCounterSeconds,
                               [done] { *done = true; });
        while (!*done) {
            co_await engine::Wait::NextFrame();
        }
    }
    if (complete) {
        complete();
    }
}

// [Sparkles]

void AchieveMenuIcon_NewAchieveAnimator_Particle::Awake() {
    // Has to be read before StartAnim sets the scale to 0. Only x is kept, so the sparkle is taken
    // to have the same scale on both axes.
    mDefScale = GetTransform().LocalScale().x;
}

void AchieveMenuIcon_NewAchieveAnimator_Particle::OnEnable() {
    StartAnim();
}

void AchieveMenuIcon_NewAchieveAnimator_Particle::OnDisable() {
    mSeq.Kill();
}

void AchieveMenuIcon_NewAchieveAnimator_Particle::OnDestroy() {
    mSeq.Kill();
}

// Restarts the sparkle from scale 0 and angle 0. It grows from 0 to 1 s, turns once from 0 to 3 s
// and shrinks from 2 to 3 s, so it lasts 3 s in all.
void AchieveMenuIcon_NewAchieveAnimator_Particle::StartAnim() {
    mSeq.Kill();
    engine::Transform& tr = GetTransform();
    tr.SetLocalRotationZ(0);
    tr.SetLocalScale({0, 0, 1});
    engine::GameObject* go = GetGameObject();
    mSeq =
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(tr, mDefScale, kGrowSeconds).SetEase(engine::Ease::Linear))
            .Join(engine::Tweens::LocalRotate(tr, 360.0f, kTurnSeconds).SetEase(engine::Ease::Linear))
            .Insert(kShrinkDelay, engine::Tweens::Scale(tr, 0.0f, kGrowSeconds).SetEase(engine::Ease::Linear))
            .OnComplete([go] { go->SetActive(false); })
            .SetLink(go, engine::LinkBehaviour::KillOnDisable);
}

void AchieveMenuIcon_NewAchieveAnimator::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_Particles", m_Particles);
}

// Stops the loop and puts out sparkles still in flight; turning a particle off also kills its
// tween through its OnDisable.
void AchieveMenuIcon_NewAchieveAnimator::ResetAnimator() {
    StopAllCoroutines();
    for (const engine::Handle<engine::GameObject>& p : m_Particles) {
        if (engine::GameObject* go = p.Get()) {
            go->SetActive(false);
        }
    }
}

// The reset comes first so that repeated calls leave one loop running, not several side by side.
void AchieveMenuIcon_NewAchieveAnimator::Animate() {
    ResetAnimator();
    if (IsActiveAndEnabled()) {
        StartCoroutine(Loop());
    }
}

void AchieveMenuIcon_NewAchieveAnimator::OnDisable() {
    StopAllCoroutines();
}

engine::Routine AchieveMenuIcon_NewAchieveAnimator::Loop() {
    co_await engine::Wait::NextFrame();
    // With no particles the endless loop below would not reach a co_await and would hang the
    // frame.
    if (m_Particles.empty()) {
        co_return;
    }
    while (true) {
        for (const engine::Handle<engine::GameObject>& p : m_Particles) {
            if (engine::GameObject* go = p.Get()) {
                go->SetActive(true);
            }
            // Waits for an empty handle too, so the loop yields even if none resolves. Sparkles
            // start 1.5 s apart and last 3 s, so neighbours overlap; with three particles a round
            // takes 4.5 s and each is off again before its next turn.
            co_await engine::Wait::Seconds(kSparkleSeconds);
        }
    }
}

// [Menu badge]

void AchieveMenuIcon::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_CounterGO", m_CounterGO);
    v.Field("m_CounterText", m_CounterText);
    v.Field("m_NewAchieveAnimator", m_NewAchieveAnimator);
}

void AchieveMenuIcon::Awake() {
    // With achievements off the badge hides itself and does not subscribe, so mRewardHandler stays
    // 0 and OnDestroy has nothing to remove.
    if (!GlobalGameData::AchievementsActive()) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (mRewardHandler) {
        AchievesManager::OnGetRewardEvent.Remove(mRewardHandler);
    }
    mRewardHandler = AchievesManager::OnGetRewardEvent.Add(this, &AchieveMenuIcon::OnGetReward);
}

void AchieveMenuIcon::OnDestroy() {
    if (mRewardHandler) {
        AchievesManager::OnGetRewardEvent.Remove(mRewardHandler);
        mRewardHandler = 0;
    }
}

void AchieveMenuIcon::OnEnable() {
    Init();
}

void AchieveMenuIcon::OnGetReward(AchieveTypes /*achieveType*/) {
    Init();
}

// Brings badge, text and sparkles in line with the waiting rewards. The animator is reset even at
// 0, since that is what stops a loop left from a higher count.
void AchieveMenuIcon::Init() {
    const int n = AchievesManager::AchievesNeedRewardedCounter();
    mShown = n > 0 ? n : 0;
    if (engine::GameObject* badge = m_CounterGO.Get()) {
        badge->SetActive(n > 0);
    }
    if (engine::Text* text = m_CounterText.Get()) {
        text->SetText(engine::ToText(n));
    }
    if (AchieveMenuIcon_NewAchieveAnimator* animator = m_NewAchieveAnimator.Get()) {
        animator->ResetAnimator();
        if (n > 0) {
            animator->Animate();
        }
    }
}

// Restarts the sparkles without reading the reward count again.
void AchieveMenuIcon::GotNewAchievesAnimate() {
    if (AchieveMenuIcon_NewAchieveAnimator* animator = m_NewAchieveAnimator.Get()) {
        animator->Animate();
    }
}

} // namespace quillmoor::modules::achieves
