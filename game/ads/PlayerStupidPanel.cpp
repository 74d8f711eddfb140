/*
 * Waits for the player to idle, then slides in a panel that offers hints for a rewarded ad and
 * takes it away again. The static entry points start or stop the IdleCheck coroutine; when its
 * time is up and the offer's conditions hold, ShowPanel slides the panel in, and the end of that
 * slide starts the button's wiggle and the Drain coroutine. Drain, a watched ad or the level's end
 * leads to HidePanel. The coroutines and the ad callback hold a handle instead of a bare pointer,
 * because the panel can be destroyed while they wait.
 */
#include "ads/PlayerStupidPanel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ads/HintForAdPopups.h"
#include "ads/OfferAds.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::ads {

namespace {
// The wiggle: angles and durations after the wait.
constexpr std::pair<float, float> kWiggle[] = {{15, 0.05f}, {-15, 0.05f}, {10, 0.1f}, {-10, 0.1f},
                                               {2, 0.15f},  {-2, 0.15f},  {0, 0.2f}};

} // namespace

void PlayerStupidPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_AddHint2Btn", m_AddHint2Btn);
    v.Field("m_ProgressImg", m_ProgressImg);
    v.Field("m_MovePanel", m_MovePanel);
    v.Field("m_HidePos", m_HidePos);
    v.Field("m_ShowPos", m_ShowPos);
}

void PlayerStupidPanel::Awake() {
    sInstance = this;
    if (engine::RectTransform* panel = m_MovePanel.Get()) {
        panel->SetAnchoredPosition(m_HidePos);
    }
    SetBarFill(1);
    if (engine::Button* button = m_AddHint2Btn.Get()) {
        button->onClick.AddListener(this, &PlayerStupidPanel::OnAdClicked);
    }
}

void PlayerStupidPanel::OnDestroy() {
    StopSequences();
    // A newer panel may have registered itself since; its entry must survive the end of this one.
    if (sInstance.Get() == this) {
        sInstance = {};
    }
}

void PlayerStupidPanel::OnNewLevelStarted(std::function<void()> onShow) {
    if (PlayerStupidPanel* panel = Instance()) {
        panel->mCheckCnt = 0;
    }
    // The order matters: HidePanel also stops the idle check, so hiding after OnSuccessMove would
    // cancel the check just started.
    OnLevelEnded();
    OnSuccessMove(std::move(onShow));
}

void PlayerStupidPanel::OnSuccessMove(std::function<void()> onShow) {
    if (PlayerStupidPanel* panel = Instance()) {
        panel->StartIdleCheck(std::move(onShow));
    }
}

void PlayerStupidPanel::OnLevelEnded() {
    if (PlayerStupidPanel* panel = Instance()) {
        // HidePanel returns early when the panel is already hidden, so a check still waiting has
        // to be stopped here.
        panel->StopIdleCheck();
        panel->HidePanel();
    }
}

bool PlayerStupidPanel::IsIdleCheckRunning() {
    PlayerStupidPanel* panel = Instance();
    return panel && panel->mCheckRoutine.IsRunning();
}

void PlayerStupidPanel::StartIdleCheck(std::function<void()> onShow) {
    // One check at a time: the earlier one is dropped together with its `onShow`, and the idle
    // time starts from 0 again.
    StopIdleCheck();
    if (IsActiveAndEnabled()) {
        mCheckRoutine = StartCoroutine(IdleCheck(engine::Handle<PlayerStupidPanel>(this), std::move(onShow)));
    }
}

void PlayerStupidPanel::StopIdleCheck() {
    if (mCheckRoutine.IsRunning()) {
        StopCoroutine(mCheckRoutine);
    }
    mCheckRoutine = {};
}

engine::Routine PlayerStupidPanel::IdleCheck(engine::Handle<PlayerStupidPanel> self,
                                             std::function<void()> onShow) {
    const double needed = GlobalGameData::GamePlayHintOffer_StupidSecs();
    double elapsed = 0;
    while (elapsed < needed) {
        co_await engine::Wait::NextFrame();
        if (!GlobalGameData::Pause) {
            elapsed += engine::Time::DeltaTime();
        }
    }
    auto paused = [] { return GlobalGameData::Pause; };
    engine::RoutineWait unpaused = engine::Wait::While(paused);
    // A loop that ran has ended on an unpaused frame, so this wait matters when the needed time is
    // zero or less and the loop was skipped.
    if (GlobalGameData::Pause) {
        co_await std::move(unpaused);
    }
    PlayerStupidPanel* panel = self.Get();
    if (!panel) {
        co_return;
    }
    // Judged after the wait, not before it, so hints gained meanwhile cancel the offer. The ad is
    // asked about last, once the cheaper conditions hold.
    const bool offer = panel->mShowState != ShowStates::Showed &&
                       GlobalGameData::GamePlayHintOffer_Active() &&
                       GlobalGameData::AchievedLevel() >= GlobalGameData::GamePlayHintOffer_StartOnLevel() &&
                       GlobalGameData::BoosterHintCount() <= 0 && panel->mCheckCnt <= 0 &&
                       OfferAds::Current().AdIsReady(PlacementId::GameplayHint, true);
    // Cleared before ShowPanel, whose `onShow` may call the entry points again: StopIdleCheck then
    // finds no routine and does not stop the one it is called from.
    panel->mCheckRoutine = {};
    if (offer) {
        panel->ShowPanel(std::move(onShow));
    }
}

void PlayerStupidPanel::ShowPanel(std::function<void()> onShow) {
    if (mShowState == ShowStates::Showed) {
        return;
    }
    if (onShow) {
        onShow();
    }
    // Goes from 0 to 1 at the first offer, which makes later checks fail on `mCheckCnt <= 0` until
    // OnNewLevelStarted resets it.
    ++mCheckCnt;
    // A slide-out may still be moving the panel and would work against the slide-in.
    mMoveSeq.Kill();
    mProgressSeq.Kill();
    mShowState = ShowStates::Showed;
    engine::RectTransform* panel = m_MovePanel.Get();
    if (panel) {
        panel->SetAnchoredPosition(m_HidePos);
    }
    SetBarFill(1);
    if (engine::Button* button = m_AddHint2Btn.Get()) {
        // A watched ad leaves the button disabled, so the next offer has to enable it again.
        button->SetInteractable(true);
    }
    engine::Handle<PlayerStupidPanel> self(this);
    auto slid = [self] {
        if (PlayerStupidPanel* p = self.Get(); p && p->mShowState == ShowStates::Showed) {
            p->StartWiggle();
            if (p->mProgressRoutine.IsRunning()) {
                p->StopCoroutine(p->mProgressRoutine);
            }
            if (p->IsActiveAndEnabled()) {
                p->mProgressRoutine = p->StartCoroutine(Drain(self));
            }
        }
    };
    // Without a panel to move, the offer skips the slide and goes straight to its wiggle and
    // drain.
    if (!panel) {
        slid();
        return;
    }
    mMoveSeq = engine::Tweens::NewSequence();
    mMoveSeq.Append(
        engine::UiTweens::AnchorPos(*panel, m_ShowPos, kSlideSeconds).SetEase(engine::Ease::OutBack));
    mMoveSeq.AppendCallback(slid).SetLink(this);
}

// The fill is the share of time left: 2.5 s into a 10 s drain gives 0.75. Capping `elapsed` at
// `needed` makes the last fill exactly 0, and a time of zero skips the loop, and with it the
// division, and hides the panel at once.
engine::Routine PlayerStupidPanel::Drain(engine::Handle<PlayerStupidPanel> self) {
    const double needed = GlobalGameData::GamePlayHintOffer_ProgressSecs();
    double elapsed = 0;
    while (elapsed < needed) {
        co_await engine::Wait::NextFrame();
        if (!GlobalGameData::Pause) {
            elapsed = std::min(needed, elapsed + engine::Time::DeltaTime());
            if (PlayerStupidPanel* p = self.Get()) {
                p->SetBarFill(static_cast<float>(1 - elapsed / needed));
            }
        }
    }
    if (PlayerStupidPanel* p = self.Get()) {
        // Forgotten first, or HidePanel would stop the very routine that is calling it.
        p->mProgressRoutine = {};
        p->HidePanel();
    }
}

void PlayerStupidPanel::HidePanel() {
    if (mShowState == ShowStates::Hided) {
        return;
    }
    StopIdleCheck();
    if (mProgressRoutine.IsRunning()) {
        StopCoroutine(mProgressRoutine);
    }
    mProgressRoutine = {};
    StopSequences();
    // The state changes before the slide-out begins, so the panel counts as hidden while it is
    // still moving.
    mShowState = ShowStates::Hided;
    if (engine::RectTransform* panel = m_MovePanel.Get()) {
        mMoveSeq = engine::Tweens::NewSequence();
        mMoveSeq.Append(
            engine::UiTweens::AnchorPos(*panel, m_HidePos, kSlideSeconds).SetEase(engine::Ease::InBack));
        mMoveSeq.SetLink(this);
    }
}

void PlayerStupidPanel::StartWiggle() {
    mIdleSeq.Kill();
    engine::Button* button = m_AddHint2Btn.Get();
    if (!button) {
        return;
    }
    engine::Transform& t = button->GetGameObject()->GetTransform();
    t.SetLocalRotationZ(0);
    mIdleSeq = engine::Tweens::NewSequence();
    // With a 10 s drain each loop waits 5 s and wiggles for 0.8 s; the second wait would end at
    // 10.8 s, so an unpaused drain shows one wiggle. The last angle is 0, so the next loop starts
    // without a jump.
    mIdleSeq.AppendInterval(GlobalGameData::GamePlayHintOffer_ProgressSecs() * 0.5f);
    for (const auto& [angle, seconds] : kWiggle) {
        mIdleSeq.Append(engine::Tweens::LocalRotate(t, angle, seconds));
    }
    mIdleSeq.SetLoops(-1).SetLink(this);
}

void PlayerStupidPanel::StopSequences() {
    mMoveSeq.Kill();
    mMoveSeq = {};
    mProgressSeq.Kill();
    mProgressSeq = {};
    mIdleSeq.Kill();
    mIdleSeq = {};
}

void PlayerStupidPanel::SetBarFill(float fill) {
    if (engine::Image* bar = m_ProgressImg.Get()) {
        bar->SetFillAmount(fill);
    }
}

void PlayerStupidPanel::OnAdClicked() {
    engine::Button* button = m_AddHint2Btn.Get();
    if (button) {
        // Disabled before the ad is asked for, so a second tap cannot request another one; each
        // path that gives no reward enables it again.
        button->SetInteractable(false);
    }
    if (!OfferAds::Current().AdIsReady(PlacementId::GameplayHint, false)) {
        if (button) {
            button->SetInteractable(true);
        }
        return;
    }
    engine::Handle<PlayerStupidPanel> self(this);
    OfferAds::Current().ShowAd(PlacementId::GameplayHint, [self](AdShowResTypes result) {
        if (!IsWatched(result)) {
            if (PlayerStupidPanel* p = self.Get(); p && p->m_AddHint2Btn) {
                p->m_AddHint2Btn->SetInteractable(true);
            }
            return;
        }
        // The amount here and in the analytics event below must stay equal.
        GlobalGameData::IncreaseBoosterHint(2);
        services::GameEventsAnalyticsManager::SendEvent__booster_action(
            BoosterActionTypes::get, BoosterActionReasonTypes::ads, 2, BoosterActionNameTypes::hint);
        if (PlayerStupidPanel* p = self.Get()) {
            // Does nothing if the drain ran out during the ad and the panel is already hidden.
            p->HidePanel();
        }
        AfterHint2ForAdPopupController::Show({});
    });
}

} // namespace quillmoor::ads
