/*
 * Offers hints in return for a rewarded ad and shows the thank-you popups, with at most one popup
 * of each type open. A static Show loads the template, attaches the controller and stores it in
 * that type's current handle before the view is shown. A press on the ad button starts Watch,
 * which waits for an ad, shows it, grants the reward and closes the popup. The ways a popup ends,
 * by its hide, while covered or by destruction, meet in Finish, which runs once and answers the
 * caller. The single-hint popup also keeps a daily allowance in the saves.
 */
#include "ads/HintForAdPopups.h"

#include <memory>
#include <utility>

#include "ads/OfferAds.h"
#include "core/loca/LocalizationManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "core/util/Coroutiner.h"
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
constexpr float kDimmedAlpha = 0.5f;
constexpr int kSilentChecks = 4;
constexpr double kCheckPauseSeconds = 1.0;

void SetActive(engine::GameObject* go, bool active) {
    if (go) {
        go->SetActive(active);
    }
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

void GrantHints(int count) {
    // The amount granted and the amount reported are the same argument, so analytics and the
    // player's balance stay in step.
    GlobalGameData::IncreaseBoosterHint(count);
    GameEventsAnalyticsManager::SendEvent__booster_action(
        BoosterActionTypes::get, BoosterActionReasonTypes::ads, count, BoosterActionNameTypes::hint);
}

// The controller of type C added to a popup's object, with its view; null (and nothing left behind) when
// the template lacks the view.
template <class C, class V> C* AttachController(engine::GameObject* go, V*& view) {
    view = go ? go->GetComponent<V>() : nullptr;
    if (!view) {
        if (go) {
            engine::Object::Destroy(go);
        }
        return nullptr;
    }
    return go->AddComponent<C>();
}
} // namespace

// [Views]

void HintForAdPopupView::VisitFields(engine::FieldVisitor& v) {
    OfferPopupView::VisitFields(v);
    v.Field("m_CountText", m_CountText);
    v.Field("m_CloseBtn", m_CloseBtn);
    v.Field("m_AdBtn", m_AdBtn);
    v.Field("m_Titles", m_Titles);
    v.Field("m_AdBtnText", m_AdBtnText);
    v.Field("m_AdBtnIcon", m_AdBtnIcon);
    v.Field("m_CirclePreloader", m_CirclePreloader);
}

void Hint3ForAdPopupView::VisitFields(engine::FieldVisitor& v) {
    OfferPopupView::VisitFields(v);
    v.Field("m_CloseBtn", m_CloseBtn);
    v.Field("m_AdBtn", m_AdBtn);
    v.Field("m_AdBtnText", m_AdBtnText);
    v.Field("m_AdBtnIcon", m_AdBtnIcon);
    v.Field("m_CirclePreloader", m_CirclePreloader);
}

void AfterHint3ForAdPopupView::VisitFields(engine::FieldVisitor& v) {
    OfferPopupView::VisitFields(v);
    v.Field("m_CloseBtn", m_CloseBtn);
    v.Field("m_NextBtn", m_NextBtn);
}

// [Offer popups]

void HintOfferPopupController::BeginInit(OfferPopupView* view, std::function<void(bool)> complete) {
    GameEventsAnalyticsManager::SendEvent__popup_show(static_cast<PopupShowTypes>(PopupType()),
                                                      PopupShowStatus::show);
    m_complete = std::move(complete);
    m_view = view;
    view->DoShow();
    // The calls below reach the buttons through GetParts, which reads the derived controller's own
    // view handle. That handle must be set before BeginInit, or no button would be connected.
    SetIdleState();
    const Parts parts = GetParts();
    if (parts.close) {
        parts.close->onClick.AddListener(this, &HintOfferPopupController::OnCloseClicked);
    }
    if (parts.ad) {
        parts.ad->onClick.AddListener(this, &HintOfferPopupController::OnAdClicked);
    }
    view->OnHideEvent.Add(this, &HintOfferPopupController::OnViewHidden);
}

void HintOfferPopupController::SetAdButtonEnabled(bool enabled) {
    const Parts parts = GetParts();
    SetInteractable(parts.ad, enabled);
    // The dimming needs a canvas group; where the parts hold none, the button changes only its
    // interactivity.
    if (parts.adGroup) {
        parts.adGroup->SetAlpha(enabled ? 1.f : kDimmedAlpha);
    }
}

void HintOfferPopupController::SetIdleState() {
    // Undoes what Watch changes at its start. It enables the ad button without looking at the
    // allowance, so a limit has to be applied after this call.
    const Parts parts = GetParts();
    SetInteractable(parts.close, true);
    if (parts.spinner) {
        parts.spinner->GetGameObject()->SetActive(false);
    }
    SetAdButtonEnabled(true);
    SetActive(parts.label, true);
    SetActive(parts.icon, true);
}

void HintOfferPopupController::OnCloseClicked() {
    if (m_watching) {
        return;
    }
    Close();
}

void HintOfferPopupController::Close() {
    // Reached from the close button and from Watch after a watched ad, so both report the close
    // status. The normal path starts the hide, and OnViewHidden then finishes.
    GameEventsAnalyticsManager::SendEvent__popup_show(static_cast<PopupShowTypes>(PopupType()),
                                                      PopupShowStatus::close);
    OfferPopupView* view = m_view.Get();
    if (!view || !view->GetGameObject()->ActiveInHierarchy()) {
        Finish(true); // covered by another popup: there is no hide to wait for
        return;
    }
    view->DoHide();
}

void HintOfferPopupController::OnAdClicked() {
    if (m_watching || m_finished) {
        return;
    }
    GameEventsAnalyticsManager::SendEvent__popup_show(static_cast<PopupShowTypes>(PopupType()),
                                                      PopupShowStatus::go);
    // Set before the routine starts, so a second press cannot start another watch.
    m_watching = true;
    // On the shared host: a popup covered by the no-ads warning is deactivated, and its own routines with it.
    (void)Coroutiner::StartCoroutine(Watch(engine::Handle<HintOfferPopupController>(this)));
}

engine::Routine HintOfferPopupController::Watch(engine::Handle<HintOfferPopupController> self) {
    // The routine runs on a shared host and can outlive the popup, so it holds a handle and looks
    // the controller up again after waiting. First it locks the popup: the buttons are off, the
    // label and icon are hidden and the spinner turns.
    PlacementId placement = PlacementId::HintForAd;
    if (HintOfferPopupController* c = self.Get()) {
        placement = c->Placement();
        const Parts parts = c->GetParts();
        SetActive(parts.icon, false);
        c->SetAdButtonEnabled(false);
        SetActive(parts.label, false);
        SetInteractable(parts.close, false);
        if (parts.spinner) {
            parts.spinner->ShowAnimate();
        }
    }
    // Checks quietly once a second and stops early when an ad is ready. With none, four checks and
    // four pauses pass, and about four seconds after the press the fifth check below is made
    // without the silent flag.
    for (int i = 0; i < kSilentChecks; ++i) {
        if (OfferAds::Current().AdIsReady(placement, true)) {
            break;
        }
        co_await engine::Wait::RealSeconds(kCheckPauseSeconds);
        if (!self.Get()) {
            co_return; // the popup was closed meanwhile
        }
    }
    struct Show {
        bool shown = false;
        bool watched = false;
    };
    // Shared between the ad's callback and this routine, because either may outlast the other.
    auto show = std::make_shared<Show>();
    if (OfferAds::Current().AdIsReady(placement, false)) {
        HintOfferPopupController* c = self.Get();
        // Fetched while the controller exists and called from the ad's callback, so a watched ad
        // is paid for even if the popup is destroyed during it.
        std::function<void()> reward = c->Reward();
        // The back key is held for the length of the ad, so it cannot close the popup underneath.
        if (OfferPopupView* view = c->m_view.Get()) {
            view->SetBackKeyHeld(true);
        }
        OfferAds::Current().ShowAd(placement, [show, reward](AdShowResTypes result) {
            show->watched = IsWatched(result);
            if (show->watched && reward) {
                reward();
            }
            // Set last, so the routine goes on only after the reward has been granted.
            show->shown = true;
        });
        auto shown = [show] { return show->shown; };
        engine::RoutineWait wait = engine::Wait::Until(shown);
        // When the answer came during ShowAd itself there is nothing left to wait for, and the
        // routine continues without suspending.
        if (!show->shown) {
            co_await std::move(wait);
        }
    }
    HintOfferPopupController* c = self.Get();
    if (!c) {
        co_return;
    }
    if (OfferPopupView* view = c->m_view.Get()) {
        view->SetBackKeyHeld(false);
    }
    c->m_watching = false;
    if (show->watched) {
        // Set before Close, which may finish at once and hand this value to the caller.
        c->m_success = true;
        c->Close();
    }
    // Close may have destroyed the controller, so the handle is asked again before c is used.
    // After a cancelled ad, or when none was ready, this gives the player the buttons back.
    if (self.Get()) {
        c->SetIdleState();
    }
}

void HintOfferPopupController::OnViewHidden(ui::IBaseScreen*) {
    OfferPopupView* view = m_view.Get();
    if (view && view->WasCovered()) {
        return; // a popup over this one: it comes back when that one closes
    }
    Finish(true);
}

void HintOfferPopupController::Finish(bool destroyObject) {
    if (m_finished) {
        return;
    }
    // Set before anything else, because destroying the object leads to OnDestroy, which calls
    // Finish again.
    m_finished = true;
    if (OfferPopupView* view = m_view.Get()) {
        view->OnHideEvent.Remove(this, &HintOfferPopupController::OnViewHidden);
    }
    if (destroyObject) {
        engine::Object::Destroy(GetGameObject());
    }
    // The current handle is cleared before the caller is answered, so the callback can show a
    // popup of the same type again; otherwise that show would be refused.
    ClearCurrent();
    std::function<void(bool)> complete = std::exchange(m_complete, nullptr);
    if (complete) {
        complete(m_success);
    }
}

void HintOfferPopupController::OnDestroy() {
    Finish(false); // destroyed without its hide (a scene change): the caller still gets its answer
    engine::Component::OnDestroy();
}

// The single-hint popup.

void HintForAdPopupController::Show(std::function<void(bool)> complete) {
    // While one is open, a second request is answered false at once and the open popup is left
    // alone.
    if (sCurController) {
        if (complete) {
            complete(false);
        }
        return;
    }
    HintForAdPopupView* view = nullptr;
    auto* controller = AttachController<HintForAdPopupController>(LoadOfferPopup(kResourcePath), view);
    if (!controller) {
        if (complete) {
            complete(false);
        }
        return;
    }
    sCurController = controller;
    controller->InitAndShow(view, std::move(complete));
}

void HintForAdPopupController::InitAndShow(HintForAdPopupView* view, std::function<void(bool)> complete) {
    // Needed before BeginInit: with this handle empty, GetParts returns no buttons to connect.
    mView = view;
    BeginInit(view, std::move(complete));
    if (engine::Text* count = view->CountText()) {
        count->SetText("1");
    }
    engine::Text* label =
        view->AdBtnText() ? view->AdBtnText()->GetComponentInChildren<engine::Text>(true) : nullptr;
    // The count is shown only in the limited modes, though Reward lowers it in all of them. With 2
    // left of 5, the text is formatted with 2 and 5.
    if (AllowanceShown()) {
        const int left = AllowanceToday();
        const int max = GlobalGameData::LimitedBoostersForAdsDaily_BoosterHint();
        if (label) {
            label->SetText(engine::Format(
                LocalizationManager::GetLoca("key_hintforadspopup_watchbtn_limited"), left, max));
        }
        // Must follow BeginInit, whose idle state enables the button. With none left it is
        // switched off and, where it has a canvas group, dimmed.
        SetAdButtonEnabled(left > 0);
    } else if (label) {
        label->SetText(LocalizationManager::GetLoca("key_hintforadspopup_watchbtn"));
    }
    // Handles are collected because the refresh runs at the end of the frame, when these objects
    // may be gone. The button's text has just changed, so its layout has to be worked out again.
    std::vector<engine::Handle<engine::GameObject>> refresh;
    if (view->AdBtn()) {
        refresh.emplace_back(view->AdBtn()->GetGameObject());
    }
    if (view->Titles()) {
        refresh.emplace_back(view->Titles());
    }
    RefreshLayoutAtEndOfFrame(*this, std::move(refresh));
}

HintOfferPopupController::Parts HintForAdPopupController::GetParts() const {
    Parts parts;
    // With the view gone the parts are returned unfilled, which is why their users test each one.
    if (HintForAdPopupView* view = mView.Get()) {
        parts.view = view;
        parts.close = view->CloseBtn();
        parts.ad = view->AdBtn();
        parts.adGroup = parts.ad ? parts.ad->GetGameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
        parts.label = view->AdBtnText();
        parts.icon = view->AdBtnIcon();
        parts.spinner = view->CirclePreloader();
    }
    return parts;
}

int HintForAdPopupController::PopupType() const {
    return static_cast<int>(PopupShowTypes::hint_ad);
}

std::function<void()> HintForAdPopupController::Reward() const {
    // Captures nothing of the controller, so it can still run after the popup has been destroyed.
    return [] {
        GrantHints(1);
        ConsumeAllowance(); // whatever the chain: the allowance is kept in every one
    };
}

void HintForAdPopupController::ClearCurrent() {
    // Clears the handle only if it still names this controller, so a popup that ends late cannot
    // release the entry of a newer one.
    if (sCurController.Get() == this) {
        sCurController = {};
    }
}

bool HintForAdPopupController::AllowanceShown() {
    switch (GlobalGameData::HintForInAppOrAdsLogic()) {
    case HintForInAppOrAdsLogicTypes::HintForInApp_AdsLimited:
    case HintForInAppOrAdsLogicTypes::AdsLimited_HintForInApp:
    case HintForInAppOrAdsLogicTypes::AdsLimited_AdsX3:
        return true;
    default:
        return false;
    }
}

// Returns how many rewards are left today, with the full limit when no count is stored. With a
// limit of 5 and a stored count of 2, it gives 2 if the last reward was today and 5 if it was on
// any other date. It is more than a read: on a changed date it deletes both stored values and
// saves.
int HintForAdPopupController::AllowanceToday() {
    const int max = GlobalGameData::LimitedBoostersForAdsDaily_BoosterHint();
    int64_t ticks = 0;
    const engine::DateTime today = engine::Clock::Now().Date();
    // The same-day answer keeps the stored count. An unreadable time therefore does not refill the
    // allowance.
    bool sameDay = false;
    if (Saves::HasKey(kAllowanceLastDtKey)) {
        // A stored time that does not read (it may come from another device through the cloud) counts as now.
        sameDay = !GlobalGameData::ParseTicks(Saves::GetString(kAllowanceLastDtKey, ""), ticks) ||
                  engine::DateTime(ticks).Date().Ticks() == today.Ticks();
    } else {
        sameDay = true; // no reward stored yet: now
    }
    if (!sameDay) {
        Saves::DeleteKey(kAllowanceCountKey);
        Saves::DeleteKey(kAllowanceLastDtKey);
        Saves::Save();
        return max;
    }
    return Saves::GetInt(kAllowanceCountKey, max);
}

void HintForAdPopupController::ConsumeAllowance() {
    // Must run before the new time is stored, as it compares the old one with today. In the other
    // order yesterday's count would pass for today's and the daily refill would be lost. On a new
    // day with a limit of 5 it returns 5, and 4 is stored.
    const int count = AllowanceToday();
    // The count stops at zero, but the time of the reward is stored regardless.
    if (count > 0) {
        Saves::SetInt(kAllowanceCountKey, count - 1);
    }
    Saves::SetString(kAllowanceLastDtKey,
                     engine::ToText(static_cast<long long>(engine::Clock::Now().Ticks())));
    Saves::Save();
}

// The follow-up popup.

void Hint3ForAdPopupController::Show(std::function<void(bool)> complete) {
    if (sCurController) {
        if (complete) {
            complete(false);
        }
        return;
    }
    Hint3ForAdPopupView* view = nullptr;
    auto* controller = AttachController<Hint3ForAdPopupController>(LoadOfferPopup(kResourcePath), view);
    if (!controller) {
        if (complete) {
            complete(false);
        }
        return;
    }
    sCurController = controller;
    controller->InitAndShow(view, std::move(complete));
}

void Hint3ForAdPopupController::InitAndShow(Hint3ForAdPopupView* view, std::function<void(bool)> complete) {
    // As in the single-hint popup, the handle comes first because BeginInit reads the buttons
    // through it.
    mView = view;
    BeginInit(view, std::move(complete));
    std::vector<engine::Handle<engine::GameObject>> refresh;
    if (view->AdBtn()) {
        refresh.emplace_back(view->AdBtn()->GetGameObject());
    }
    RefreshLayoutAtEndOfFrame(*this, std::move(refresh));
}

HintOfferPopupController::Parts Hint3ForAdPopupController::GetParts() const {
    Parts parts;
    if (Hint3ForAdPopupView* view = mView.Get()) {
        parts.view = view;
        parts.close = view->CloseBtn();
        parts.ad = view->AdBtn();
        parts.label = view->AdBtnText();
        parts.icon = view->AdBtnIcon();
        parts.spinner = view->CirclePreloader();
    }
    return parts;
}

int Hint3ForAdPopupController::PopupType() const {
    return static_cast<int>(PopupShowTypes::hints3_ad);
}

std::function<void()> Hint3ForAdPopupController::Reward() const {
    // Two hints are granted, and the daily allowance is left untouched.
    return [] { GrantHints(2); };
}

void Hint3ForAdPopupController::ClearCurrent() {
    if (sCurController.Get() == this) {
        sCurController = {};
    }
}

// [Thank-you popups]

void ThankYouPopupController::InitAndShow(AfterHint3ForAdPopupView* view, std::function<void()> complete) {
    mCompleteCallback = std::move(complete);
    mView = view;
    view->DoShow();
    // Both buttons do the same thing, and either may be missing from the template.
    for (engine::Button* button : {view->CloseBtn(), view->NextBtn()}) {
        if (button) {
            button->onClick.AddListener(this, &ThankYouPopupController::OnButtonClicked);
        }
    }
    view->OnHideEvent.Add(this, &ThankYouPopupController::OnViewHidden);
}

void ThankYouPopupController::OnButtonClicked() {
    AfterHint3ForAdPopupView* view = mView.Get();
    // An inactive view has no hide to wait for, so the popup finishes directly.
    if (!view || !view->GetGameObject()->ActiveInHierarchy()) {
        Finish(true);
        return;
    }
    view->DoHide();
}

void ThankYouPopupController::OnViewHidden(ui::IBaseScreen*) {
    AfterHint3ForAdPopupView* view = mView.Get();
    // A hide caused by another popup on top is not the end; this one stays and finishes at a later
    // hide.
    if (view && view->WasCovered()) {
        return;
    }
    Finish(true);
}

void ThankYouPopupController::Finish(bool destroyObject) {
    if (m_finished) {
        return;
    }
    // Guards against the second call from OnDestroy, which follows when the object is destroyed
    // below.
    m_finished = true;
    if (AfterHint3ForAdPopupView* view = mView.Get()) {
        view->OnHideEvent.Remove(this, &ThankYouPopupController::OnViewHidden);
    }
    if (destroyObject) {
        engine::Object::Destroy(GetGameObject());
    }
    ClearCurrent();
    std::function<void()> complete = std::exchange(mCompleteCallback, nullptr);
    if (complete) {
        complete();
    }
}

void ThankYouPopupController::OnDestroy() {
    // When the object goes without a hide, the caller is still answered, and the object is not
    // destroyed a second time.
    Finish(false);
    engine::Component::OnDestroy();
}

namespace {
template <class C, class V> void ShowThankYou(engine::Handle<C>& current, std::function<void()> complete) {
    // The handle belongs to one controller type, so the two thank-you popups do not block each
    // other. If one of this type is already open, or its template cannot be used, the callback
    // runs at once, so a caller that continues from it is not left waiting.
    if (current) {
        if (complete) {
            complete();
        }
        return;
    }
    V* view = nullptr;
    auto* controller = AttachController<C>(LoadOfferPopup(C::kResourcePath), view);
    if (!controller) {
        if (complete) {
            complete();
        }
        return;
    }
    current = controller;
    controller->InitAndShow(view, std::move(complete));
}
} // namespace

void AfterHint3ForAdPopupController::Show(std::function<void()> complete) {
    ShowThankYou<AfterHint3ForAdPopupController, AfterHint3ForAdPopupView>(sCurController,
                                                                           std::move(complete));
}

void AfterHint2ForAdPopupController::Show(std::function<void()> complete) {
    ShowThankYou<AfterHint2ForAdPopupController, AfterHint2ForAdPopupView>(sCurController,
                                                                           std::move(complete));
}

} // namespace quillmoor::ads
