/*
 * Runs the popup in which watched ads add up to an ad-free period, and the level screen's button
 * that opens it. CheckAutoShow and OnNoAdClick lead to LoadAndShow, which pauses the game and
 * attaches a controller to the loaded popup. A click on the ad button starts Watch, the ad's
 * answer goes to CountWatchedAd, and ApplySectionState then redraws the popup from the saves.
 * Closing ends in Finish, which gives back the pause flag and calls the completion callback. Count
 * and period live in the saves, not in the popup, so IsInTimerNow also answers when no popup is
 * open.
 */
#include "ads/RemoveAdsPopupController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "ads/AdFreePeriod.h"
#include "ads/OfferAds.h"
#include "ads/contracts/IRemoveAdsOffer.h"
#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
#include "core/util/VXTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "services/GameEventsAnalyticsManager.h"

namespace quillmoor::ads {

using services::GameEventsAnalyticsManager;

namespace {
// Asks made with `true` before the final one with `false`. A second passes after each failed ask,
// so the final one comes after about 4 s at the latest.
constexpr int kSilentChecks = 4;
constexpr float kPeriodAlpha = 0.5f;

// A stored UTC time, or `fallback` when absent or unreadable.
engine::DateTime StoredUtc(const char* key, engine::DateTime fallback) {
    int64_t ticks = 0;
    if (Saves::HasKey(key) && GlobalGameData::ParseTicks(Saves::GetString(key, ""), ticks)) {
        return engine::DateTime(ticks, engine::DateTimeKind::Utc);
    }
    return fallback;
}

// Writes the decimal ticks that StoredUtc reads back; the two must keep the same format.
std::string TicksText(engine::DateTime time) {
    return engine::ToText(static_cast<long long>(time.Ticks()));
}

// One more watched ad towards the next period; the period starts with the last one.
void CountWatchedAd() {
    int count = Saves::GetInt(RemoveAdsPopupController::kWatchCountKey, 0) + 1;
    // With 3 ads needed and 2 stored, this ad makes 3: the period starts and the count returns to
    // 0. The `>=` also covers a configured count that has dropped below the stored one.
    if (count >= RemoveAdsPopupController::RewardWatchCount()) {
        // Read once, so that start and end lie exactly the configured seconds apart.
        const engine::DateTime now = engine::Clock::UtcNow();
        Saves::SetString(RemoveAdsPopupController::kWatchStartDtKey, TicksText(now));
        Saves::SetString(RemoveAdsPopupController::kWatchNextDtKey,
                         TicksText(now.AddSeconds(GlobalGameData::RemoveAdsPopup_RewardWatchTimerSecs())));
        // Raised after both times are stored, so a handler that asks IsInTimerNow already gets the
        // new period.
        RemoveAdsPopupController::OnTimerStartedEvent().Raise();
        count = 0;
    }
    Saves::SetInt(RemoveAdsPopupController::kWatchCountKey, count);
    Saves::Save();
}

class Contract final : public IRemoveAdsOffer {
public:
    void OnNoAdClick() override {
        if (GlobalGameData::RemoveAdsPopup_Active()) {
            RemoveAdsPopupController::OnNoAdClick();
        }
    }
    bool IsInTimerNow() override { return RemoveAdsPopupController::IsInTimerNow(); }
};

void SetActive(engine::GameObject* go, bool active) {
    if (go) {
        go->SetActive(active);
    }
}

} // namespace

// [View]

void RemoveAdsPopupView::VisitFields(engine::FieldVisitor& v) {
    OfferPopupView::VisitFields(v);
    v.Field("m_CloseBtn", m_CloseBtn);
    v.Field("m_AdsBtn", m_AdsBtn);
    v.Field("m_ProgressSlider", m_ProgressSlider);
    v.Field("m_CirclePreloaderAds", m_CirclePreloaderAds);
    v.Field("m_AdsCG", m_AdsCG);
    v.Field("m_AdsBtnText", m_AdsBtnText);
    v.Field("m_AdsBtnIcon", m_AdsBtnIcon);
}

// [Controller]

engine::Event<>& RemoveAdsPopupController::OnTimerStartedEvent() {
    return AdFreePeriod::OnTimerStartedEvent;
}

// The start belongs to the period and the end does not: from 12:00 to 12:30, 12:00 counts and
// 12:30 no longer does. A clock set back to before the start also gives false.
bool RemoveAdsPopupController::IsInTimerNow() {
    const engine::DateTime now = engine::Clock::UtcNow();
    // With `now` as the default, a missing start passes the test below and the end alone decides.
    const engine::DateTime start = StoredUtc(kWatchStartDtKey, now);
    return now < PeriodEnd() && !(now < start);
}

engine::DateTime RemoveAdsPopupController::PeriodEnd() {
    return StoredUtc(kWatchNextDtKey, engine::Clock::UtcNow().AddSeconds(-kDefaultEndSecondsAgo));
}

int RemoveAdsPopupController::RewardWatchCount() {
    // The lower bound also keeps the percentage in ApplySectionState from dividing by zero.
    return std::max(1, GlobalGameData::RemoveAdsPopup_RewardWatchCount());
}

void RemoveAdsPopupController::CheckAutoShow(std::function<void()> complete) {
    const bool show =
        !IsInTimerNow() && GlobalGameData::RemoveAdsPopup_Active() &&
        GlobalGameData::LevelsPerSessionFinished >=
            GlobalGameData::RemoveAdspopup_AutoShowLevelCountForSession() &&
        GlobalGameData::AchievedLevel() >= GlobalGameData::RemoveAdspopup_StartAutoShowOnLevel() &&
        !sCurController && !IsAutoShowed;
    if (!show) {
        if (complete) {
            complete();
        }
        return;
    }
    // Set before loading, so a popup that cannot be made uses up the automatic opening too.
    // Openings on request leave the flag alone.
    IsAutoShowed = true;
    LoadAndShow(true, std::move(complete));
}

void RemoveAdsPopupController::OnNoAdClick() {
    if (!sCurController) {
        LoadAndShow(false, {});
    }
}

void RemoveAdsPopupController::LoadAndShow(bool autoShow, std::function<void()> complete) {
    engine::GameObject* go = LoadOfferPopup(kResourcePath);
    RemoveAdsPopupView* view = go ? go->GetComponent<RemoveAdsPopupView>() : nullptr;
    if (!view) {
        if (go) {
            engine::Object::Destroy(go);
        }
        if (complete) {
            complete();
        }
        return;
    }
    // Kept because the game may already be paused, for example by a screen beneath: closing this
    // popup must then leave it paused.
    const bool wasPause = GlobalGameData::Pause;
    GlobalGameData::Pause = true;
    auto* controller = go->AddComponent<RemoveAdsPopupController>();
    sCurController = controller;
    controller->InitAndShow(view, autoShow, [wasPause, complete = std::move(complete)] {
        GlobalGameData::Pause = wasPause;
        if (complete) {
            complete();
        }
    });
}

int RemoveAdsPopupController::Watched() {
    // The saved count is back at 0 during a period, so the full count is reported instead: 3 of 3,
    // not 0.
    return IsInTimerNow() ? RewardWatchCount() : Saves::GetInt(kWatchCountKey, 0);
}

void RemoveAdsPopupController::InitAndShow(RemoveAdsPopupView* view, bool autoShow,
                                           std::function<void()> complete) {
    mNowWatch = false;
    mCompleteCallback = std::move(complete);
    mView = view;
    if (engine::Button* close = view->CloseBtn()) {
        close->onClick.AddListener(this, &RemoveAdsPopupController::OnCloseClicked);
    }
    view->OnHideEvent.Add(this, &RemoveAdsPopupController::OnViewHidden);
    GameEventsAnalyticsManager::SendEvent__remove_ads_popup_show(
        Watched(), autoShow ? PopupShowStatus::autoshow : PopupShowStatus::show);
    if (engine::Button* watch = view->AdsBtn()) {
        watch->onClick.AddListener(this, &RemoveAdsPopupController::OnWatchClicked);
    }
    view->DoShow();
    m_countdown = {};
    if (IsActiveAndEnabled()) {
        (void)StartCoroutine(ApplyNextFrame(engine::Handle<RemoveAdsPopupController>(this)));
    }
}

engine::Routine RemoveAdsPopupController::ApplyNextFrame(engine::Handle<RemoveAdsPopupController> self) {
    co_await engine::Wait::NextFrame();
    // The popup may have been destroyed during the frame's wait.
    if (RemoveAdsPopupController* c = self.Get()) {
        c->ApplySectionState();
    }
}

// Redraws the whole popup from the saves and the clock, so it can be called at any time: after
// opening, after an ad attempt and when the period runs out. It also undoes what Watch disabled or
// hid.
void RemoveAdsPopupController::ApplySectionState() {
    RemoveAdsPopupView* view = mView.Get();
    if (!view) {
        return;
    }
    if (engine::Button* close = view->CloseBtn()) {
        close->SetInteractable(true);
    }
    const int count = Saves::GetInt(kWatchCountKey, 0);
    const engine::DateTime end = PeriodEnd();
    const bool period = IsInTimerNow();
    if (engine::CanvasGroup* group = view->AdsCG()) {
        group->SetAlpha(period ? kPeriodAlpha : 1.f);
    }
    if (RemoveAdsPopupSliderFillImageControll* slider = view->ProgressSlider()) {
        // Halves to even, as the percent bar's text rounds.
        const int percent =
            static_cast<int>(std::nearbyint(static_cast<double>(count) / RewardWatchCount() * 100.0));
        // One ad of three shows 33 and two show 67. During a period the saved count is 0, so the
        // full bar is set explicitly.
        slider->SetValue(period ? 100 : percent);
    }
    if (RemoveAdsPopupCirclePreloader* spinner = view->CirclePreloaderAds()) {
        spinner->GetGameObject()->SetActive(false);
    }
    if (engine::Button* watch = view->AdsBtn()) {
        watch->SetInteractable(!period);
    }
    SetActive(view->AdsBtnText(), true);
    SetActive(view->AdsBtnIcon(), !period);
    engine::Text* label =
        view->AdsBtnText() ? view->AdsBtnText()->GetComponentInChildren<engine::Text>(true) : nullptr;
    // Stopping the old countdown first keeps a single one writing to the label.
    if (m_countdown.IsRunning()) {
        StopCoroutine(m_countdown);
    }
    m_countdown = {};
    if (!period) {
        if (label) {
            label->SetText(LocalizationManager::GetLoca("key_removeadspopup_ads_btn_watch_text"));
        }
        return;
    }
    // Written here as well as in Countdown, so the time left also appears when the popup is
    // inactive and no countdown can start.
    if (label) {
        label->SetText(
            vxtools::VXTools::FormatSecsToTime((end - engine::Clock::UtcNow()).TotalSeconds(), true));
    }
    if (IsActiveAndEnabled()) {
        m_countdown = StartCoroutine(Countdown(engine::Handle<RemoveAdsPopupController>(this)));
    }
}

// Rewrites the time left once a second. The controller, view and label are looked up anew on each
// turn, since they may vanish during the wait.
engine::Routine RemoveAdsPopupController::Countdown(engine::Handle<RemoveAdsPopupController> self) {
    for (;;) {
        RemoveAdsPopupController* c = self.Get();
        if (!c) {
            co_return;
        }
        if (!IsInTimerNow()) {
            // Cleared before the call, because ApplySectionState stops a running `m_countdown`,
            // which would be this routine itself.
            c->m_countdown = {};
            c->ApplySectionState(); // the period is over: back to the watch state
            co_return;
        }
        RemoveAdsPopupView* view = c->mView.Get();
        if (engine::Text* label = view && view->AdsBtnText()
                                      ? view->AdsBtnText()->GetComponentInChildren<engine::Text>(true)
                                      : nullptr) {
            label->SetText(vxtools::VXTools::FormatSecsToTime(
                (PeriodEnd() - engine::Clock::UtcNow()).TotalSeconds(), true));
        }
        co_await engine::Wait::RealSeconds(1);
    }
}

void RemoveAdsPopupController::OnWatchClicked() {
    if (mNowWatch || m_finished) {
        return;
    }
    // Blocks further clicks on the ad button and makes OnCloseClicked ignore the close button
    // until Watch has finished.
    mNowWatch = true;
    // On the shared host: a popup covered by the no-ads warning is deactivated, and its own routines with it.
    (void)Coroutiner::StartCoroutine(Watch(engine::Handle<RemoveAdsPopupController>(this)));
}

// Plays one ad and waits for its answer. As it does not run on the popup, it can outlive it, hence
// the handle checks after the waits.
engine::Routine RemoveAdsPopupController::Watch(engine::Handle<RemoveAdsPopupController> self) {
    if (RemoveAdsPopupController* c = self.Get()) {
        if (RemoveAdsPopupView* view = c->mView.Get()) {
            SetActive(view->AdsBtnIcon(), false);
            if (view->AdsBtn()) {
                view->AdsBtn()->SetInteractable(false);
            }
            SetActive(view->AdsBtnText(), false);
            if (view->CloseBtn()) {
                view->CloseBtn()->SetInteractable(false);
            }
            if (RemoveAdsPopupCirclePreloader* spinner = view->CirclePreloaderAds()) {
                spinner->ShowAnimate();
            }
        }
    }
    // Stops at the first ready answer: an ad that is ready at the third ask costs 2 s of waiting.
    for (int i = 0; i < kSilentChecks; ++i) {
        if (OfferAds::Current().AdIsReady(PlacementId::RemoveAdPopup, true)) {
            break;
        }
        co_await engine::Wait::RealSeconds(1);
        // The popup went away before an ad was started, so none is shown.
        if (!self.Get()) {
            co_return;
        }
    }
    if (OfferAds::Current().AdIsReady(PlacementId::RemoveAdPopup, false)) {
        // Shared between this routine and the ad's callback, so the flag stays valid whichever of
        // them ends first.
        auto shown = std::make_shared<bool>(false);
        if (RemoveAdsPopupView* view = self->mView.Get()) {
            view->SetBackKeyHeld(true);
        }
        OfferAds::Current().ShowAd(PlacementId::RemoveAdPopup, [shown](AdShowResTypes result) {
            if (IsWatched(result)) {
                CountWatchedAd(); // counted whatever became of the popup meanwhile
            }
            *shown = true;
        });
        auto done = [shown] { return *shown; };
        engine::RoutineWait wait = engine::Wait::Until(done);
        // The answer may already have come inside ShowAd; then there is nothing to wait for.
        if (!*shown) {
            co_await std::move(wait);
        }
    }
    // Also reached when no ad was ready: the buttons come back and the player can try again. If
    // the popup is gone, only its redraw is skipped, as the ad was counted in the callback.
    if (RemoveAdsPopupController* c = self.Get()) {
        if (RemoveAdsPopupView* view = c->mView.Get()) {
            view->SetBackKeyHeld(false);
        }
        c->ApplySectionState();
        c->mNowWatch = false;
    }
}

void RemoveAdsPopupController::OnCloseClicked() {
    if (mNowWatch || m_finished) {
        return;
    }
    GameEventsAnalyticsManager::SendEvent__remove_ads_popup_show(Watched(), PopupShowStatus::close);
    RemoveAdsPopupView* view = mView.Get();
    // A popup that is gone or inactive is finished directly. Otherwise DoHide starts the closing
    // and Finish follows from the hide event through OnViewHidden.
    if (!view || !view->GetGameObject()->ActiveInHierarchy()) {
        Finish(true);
        return;
    }
    view->DoHide();
}

void RemoveAdsPopupController::OnViewHidden(ui::IBaseScreen*) {
    RemoveAdsPopupView* view = mView.Get();
    // Being hidden under another screen is not a close: the controller, the pause and the
    // completion callback stay as they are.
    if (view && view->WasCovered()) {
        return;
    }
    Finish(true);
}

void RemoveAdsPopupController::Finish(bool destroyObject) {
    if (m_finished) {
        return;
    }
    // Set before anything else, because Finish can be reached again: destroying the object leads
    // to OnDestroy, which calls it once more. The callback therefore runs at most once.
    m_finished = true;
    if (RemoveAdsPopupView* view = mView.Get()) {
        view->OnHideEvent.Remove(this, &RemoveAdsPopupController::OnViewHidden);
    }
    if (destroyObject) {
        engine::Object::Destroy(GetGameObject());
    }
    // Cleared before the callback runs, so the callback may open the popup again; the comparison
    // protects the entry of a newer controller.
    if (sCurController.Get() == this) {
        sCurController = {};
    }
    std::function<void()> complete = std::exchange(mCompleteCallback, nullptr);
    if (complete) {
        complete();
    }
}

void RemoveAdsPopupController::OnDestroy() {
    // Covers a popup destroyed without being closed: the pause flag is still given back and the
    // completion still called. The object is already going, so it is not destroyed again.
    Finish(false);
    engine::Component::OnDestroy();
}

IRemoveAdsOffer& RemoveAdsPopupController::Contract() {
    // The word `class` is needed, since inside this method the plain name Contract means the
    // method. The object is created at the first call and shared by later ones.
    static class Contract contract;
    return contract;
}

void RemoveAdsPopupController::ResetForTests() {
    IsAutoShowed = false;
}

// [In-level button]

void NoAdsInGameBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("m_button", m_button);
}

void NoAdsInGameBtn::Start() {
    CheckVisibility();
    if (!m_button) {
        m_button = GetComponent<engine::Button>();
    }
    if (engine::Button* button = m_button.Get()) {
        // Removing before adding keeps a single listener on the button, so one tap opens the offer
        // once.
        button->onClick.RemoveListener(this, &NoAdsInGameBtn::OnClick);
        button->onClick.AddListener(this, &NoAdsInGameBtn::OnClick);
    }
    GlobalGameData::OnLevelChangedEvent.Remove(m_levelHandler);
    m_levelHandler = GlobalGameData::OnLevelChangedEvent.Add([this](int level) { ApplyLevel(level); });
    // The event reports changes, so the level already reached has to be applied by hand.
    ApplyLevel(GlobalGameData::AchievedLevel());
}

// With a start level of 5, level 4 hides the button and level 5 shows it. The handler hangs on the
// event, not on the object's active state, so it can bring back a hidden button.
void NoAdsInGameBtn::ApplyLevel(int level) {
    GetGameObject()->SetActive(level >= GlobalGameData::NoAdsInGameBtn_StartOnLevel());
    // Comes last because it can only hide: a switched-off button stays hidden whatever the level.
    CheckVisibility();
}

void NoAdsInGameBtn::CheckVisibility() {
    if (!GlobalGameData::NoAdsInGameBtn_Active()) {
        GetGameObject()->SetActive(false);
    }
}

void NoAdsInGameBtn::OnClick() {
    if (GlobalGameData::RemoveAdsPopup_Active()) {
        RemoveAdsPopupController::OnNoAdClick();
    }
}

void NoAdsInGameBtn::OnDestroy() {
    // The handler captures `this`, so it must not stay on the event after the button is gone.
    GlobalGameData::OnLevelChangedEvent.Remove(m_levelHandler);
    m_levelHandler = 0;
}

} // namespace quillmoor::ads
