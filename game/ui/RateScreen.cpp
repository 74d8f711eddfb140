/*
 * Decides from stored values whether the rating popup may appear, then takes it from the first
 * star click to the store page or a plain close. The stars controller does not know the screen: it
 * raises its clicked, start and complete events, and the screen uses them to keep the rate button
 * off while a fill runs. Rate and cancel both leave through Hide. The caller's callback is taken
 * by exchange, so of the two places that run it at the end of a hide, the first calls it and the
 * second finds nothing.
 */
#include "ui/RateScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "platform/Browser.h"
#include "services/GameEventsAnalyticsManager.h"
#include "services/ServicesSettings.h"
#include "ui/contracts/RateGameScreenLogicTypes.h"
#include "ui/toolkit/ButtonWidgets.h"

namespace quillmoor::ui {

namespace {

constexpr float kHintPopSeconds = 0.5f;
constexpr float kHintPulseSeconds = 0.5f;
constexpr float kHintPulseScale = 1.1f;

bool IsVer2() {
    return GlobalGameData::RateUsPopupLogicType() == RateGameScreenLogicTypes::Ver2;
}

// The last show as stored: a value that is not a tick count reads as 0, and 0 or less as two days ago, so
// that a broken key never blocks the popup.
engine::DateTime LastShow(engine::DateTime now) {
    int64_t ticks = 0;
    if (!GlobalGameData::ParseTicks(Saves::GetString(RateScreen::kLastShowKey, "0"), ticks)) {
        // Reset here so that the result does not depend on what a failed parse left in the
        // variable.
        ticks = 0;
    }
    if (ticks <= 0) {
        // Two days are 48 hours, well over the 24 that MayShow asks for, so an installation
        // without a stored show passes the time check.
        return engine::DateTime(now.Ticks() - 2 * engine::kTicksPerDay, engine::DateTimeKind::Utc);
    }
    return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

} // namespace

// [RateGameScreen_StarsController]

void RateGameScreen_StarsController::VisitFields(engine::FieldVisitor& v) {
    v.Field("starBtns", starBtns);
    v.Field("starFillImgs", starFillImgs);
}

void RateGameScreen_StarsController::Awake() {
    for (size_t i = 0; i < starBtns.size(); ++i) {
        if (engine::Button* btn = starBtns[i].Get()) {
            // Copied into the lambda by value, so each button keeps its own number after the loop
            // has moved on.
            const int index = static_cast<int>(i);
            btn->onClick.AddListener(this, [this, index] { OnStarClick(index); });
        }
    }
}

void RateGameScreen_StarsController::OnDisable() {
    seq.Kill();
}

void RateGameScreen_StarsController::OnDestroy() {
    seq.Kill();
}

// With all fills at 0, OnStarClick finds no highest star (-1), so the next click fills from the
// first star again.
void RateGameScreen_StarsController::ResetAll() {
    for (auto& fill : starFillImgs) {
        if (engine::Image* img = fill.Get()) {
            img->SetFillAmount(0);
        }
    }
}

void RateGameScreen_StarsController::LockBtns(bool lock) {
    for (auto& star : starBtns) {
        if (engine::Button* btn = star.Get()) {
            btn->SetInteractable(!lock);
        }
    }
}

void RateGameScreen_StarsController::OnStarClick(int index) {
    // Raised before anything else, so a listener knows the new rating by the time the start and
    // complete events arrive. It is raised even if the click changes no star.
    On5StarClickedEvent.Raise(index + 1);
    // The current rating is read from the images themselves: the last one with any fill, or -1 if
    // none has.
    int highest = -1;
    for (int i = 0; i < static_cast<int>(starFillImgs.size()); ++i) {
        if (engine::Image* img = starFillImgs[i].Get(); img && img->FillAmount() > 0) {
            highest = i;
        }
    }
    // The clicked star is already the last filled one; there is nothing to animate, so no start or
    // complete event follows.
    if (index == highest) {
        return;
    }
    OnStarAnimStartEvent.Raise();
    seq.Kill();
    LockBtns(true);
    seq = engine::Tweens::NewSequence();
    // With two stars filled (highest 1), a click on index 3 skips the full ones and fills 2 and 3,
    // which takes 0.2 s.
    if (index > highest) {
        for (int i = 0; i <= index && i < static_cast<int>(starFillImgs.size()); ++i) {
            if (engine::Image* img = starFillImgs[i].Get(); img && img->FillAmount() < 1) {
                seq.Append(
                    engine::UiTweens::FillAmount(*img, 1, kStarFillSeconds).SetEase(engine::Ease::Linear));
            }
        }
    } else {
        // With five stars filled, a click on index 1 empties 4, 3 and 2 in that order, in 0.3 s;
        // the clicked star itself stays full.
        for (int i = static_cast<int>(starFillImgs.size()) - 1; i > index; --i) {
            if (engine::Image* img = starFillImgs[i].Get(); img && img->FillAmount() > 0) {
                seq.Append(
                    engine::UiTweens::FillAmount(*img, 0, kStarFillSeconds).SetEase(engine::Ease::Linear));
            }
        }
    }
    engine::Handle<RateGameScreen_StarsController> self(this);
    seq.AppendCallback([self] {
        if (RateGameScreen_StarsController* stars = self.Get()) {
            // Unlocked before the event is raised, because a listener may hide the popup and lock
            // the stars again: RateScreen does so after five stars under Ver2. The other order
            // would undo that lock.
            stars->LockBtns(false);
            stars->OnStarAnimCompleteEvent.Raise();
        }
    });
    // Unscaled time keeps the fill running while the game's time scale is 0.
    seq.SetUpdate(engine::TweenTime::Unscaled).SetLink(GetGameObject());
}

// [RateScreen]

void RateScreen::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("CancelBtn", CancelBtn);
    v.Field("rateBtn", rateBtn);
    v.Field("starsController", starsController);
    v.Field("descrTextRT", descrTextRT);
}

void RateScreen::setScreenType() {
    SetCurrentScreenType(ScreenTypes::Other);
}

void RateScreen::Awake() {
    BaseScreen::Awake();
    if (engine::Button* cancel = CancelBtn.Get()) {
        // Removing first leaves a single listener even if this one was already added.
        cancel->onClick.RemoveListener(this, &RateScreen::OnCancelClick);
        cancel->onClick.AddListener(this, &RateScreen::OnCancelClick);
    }
}

void RateScreen::OnDisable() {
    m_descriptionSeq.Kill();
}

void RateScreen::OnDestroy() {
    m_descriptionSeq.Kill();
    if (RateGameScreen_StarsController* stars = starsController.Get(); stars && m_subscribedToStars) {
        stars->On5StarClickedEvent.Remove(this, &RateScreen::OnStarsCount);
        stars->OnStarAnimStartEvent.Remove(this, &RateScreen::OnStarAnimStart);
        stars->OnStarAnimCompleteEvent.Remove(this, &RateScreen::OnStarAnimComplete);
    }
    if (ButtonHandleClick* rate = rateBtn.Get()) {
        rate->OnClickEvent.Remove(this, &RateScreen::OnRateClick);
    }
    BaseScreen::OnDestroy();
}

// The checks run in order and the first that fails refuses. A missing don't-show key reads as -1
// and a missing count as 0, so neither blocks a new installation.
bool RateScreen::MayShow() {
    if (GlobalGameData::SessionsCount() == 1 && GlobalGameData::RatePopupShowInFirstSession() != 1) {
        return false;
    }
    if (Saves::GetInt(kDontShowAgainKey, -1) == 1) {
        return false;
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    // A show 23 hours ago refuses, one exactly 24 hours ago does not.
    if ((now - LastShow(now)).TotalHours() < kMinHoursBetweenShows) {
        return false;
    }
    // With a stored count of 2 the popup may appear, and Show then stores 3; from then on the
    // answer is no.
    return Saves::GetInt(kShowCountKey, 0) < kMaxShows;
}

void RateScreen::Refuse(std::function<void()> onHideCallback) {
    engine::Object::Destroy(GetGameObject());
    if (onHideCallback) {
        onHideCallback();
    }
}

void RateScreen::Show(std::function<void()> onHideCallback) {
    if (!MayShow()) {
        Refuse(std::move(onHideCallback));
        return;
    }
    // Counted and saved before the popup appears, so a show counts even if the application ends
    // while it is open.
    Saves::SetInt(kShowCountKey, Saves::GetInt(kShowCountKey, 0) + 1);
    Saves::SetString(kLastShowKey, std::to_string(engine::Clock::UtcNow().Ticks()));
    Saves::Save();

    m_starsIndex = 0;
    if (ButtonHandleClick* rate = rateBtn.Get()) {
        rate->OnClickEvent.Remove(this, &RateScreen::OnRateClick);
        rate->OnClickEvent.Add(this, &RateScreen::OnRateClick);
    }
    SetCancelInteractable(true);
    if (engine::RectTransform* hint = descrTextRT.Get()) {
        // Scale 0 also serves as the mark that the hint has not popped in yet; OnRateClick tests
        // it.
        hint->GetTransform().SetLocalScale({0, 0, 1});
    }
    SetRateInteractable(false);

    showScreen(nullptr);
    RateGameScreen_StarsController* stars = starsController.Get();
    if (stars) {
        stars->ResetAll();
    }
    m_hideCallback = std::move(onHideCallback);
    // The flag keeps a second Show from subscribing twice, and tells OnDestroy whether there is
    // anything to remove.
    if (stars && !m_subscribedToStars) {
        m_subscribedToStars = true;
        stars->On5StarClickedEvent.Add(this, &RateScreen::OnStarsCount);
        stars->OnStarAnimStartEvent.Add(this, &RateScreen::OnStarAnimStart);
        stars->OnStarAnimCompleteEvent.Add(this, &RateScreen::OnStarAnimComplete);
    }
    if (stars) {
        stars->LockBtns(false);
    }
}

// rateBtn only reports clicks; the button that can be switched on and off is a separate component
// on the same object. Null if either is absent.
engine::Button* RateScreen::RateButton() const {
    ButtonHandleClick* rate = rateBtn.Get();
    return rate ? rate->GetGameObject()->GetComponent<engine::Button>() : nullptr;
}

void RateScreen::SetRateInteractable(bool interactable) {
    if (engine::Button* btn = RateButton()) {
        btn->SetInteractable(interactable);
    }
}

void RateScreen::SetCancelInteractable(bool interactable) {
    if (engine::Button* cancel = CancelBtn.Get()) {
        cancel->SetInteractable(interactable);
    }
}

void RateScreen::OnStarsCount(int stars) {
    m_starsIndex = stars;
    // Under Ver2 five stars lead on to the store by themselves, so both ways out are closed while
    // the last stars fill; OnStarAnimComplete then calls Rate.
    if (IsVer2() && stars == RateGameScreen_StarsController::kStarCount) {
        SetCancelInteractable(false);
        SetRateInteractable(false);
    }
}

void RateScreen::OnStarAnimStart() {
    SetRateInteractable(false);
}

void RateScreen::OnStarAnimComplete() {
    // Comes before the Ver2 branch, since Rate switches the button off again.
    SetRateInteractable(true);
    if (IsVer2() && m_starsIndex == RateGameScreen_StarsController::kStarCount) {
        Rate();
    }
}

void RateScreen::OnRateClick() {
    engine::Button* btn = RateButton();
    if (!btn || !btn->Interactable()) {
        // No stars yet, or a fill running: the hint pops in once and then pulses.
        engine::RectTransform* hint = descrTextRT.Get();
        // A scale other than 0 means the hint is already popping in or pulsing, so further clicks
        // do not restart it.
        if (!hint || hint->GetTransform().LocalScale().x != 0) {
            return;
        }
        m_descriptionSeq.Kill();
        // The scale goes from 0 to 1 in 0.5 s, then swings between 1 and 1.1, 0.5 s each way. The
        // endless loop has to be the last step, as nothing after it would get its turn.
        m_descriptionSeq =
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::Scale(hint->GetTransform(), 1.0f, kHintPopSeconds)
                            .SetEase(engine::Ease::OutBack))
                .Append(engine::Tweens::Scale(hint->GetTransform(), kHintPulseScale, kHintPulseSeconds)
                            .SetEase(engine::Ease::OutSine)
                            .SetLoops(-1, engine::LoopType::Yoyo));
        m_descriptionSeq.SetUpdate(engine::TweenTime::Unscaled).SetLink(GetGameObject());
        return;
    }
    // Written before the star count is looked at: three stars only close the popup, but they rule
    // out later shows just as five do.
    Saves::SetInt(kDontShowAgainKey, 1);
    Saves::Save();
    if (m_starsIndex == RateGameScreen_StarsController::kStarCount) {
        Rate();
    } else {
        Hide();
    }
}

void RateScreen::Rate() {
    // Written here too, because OnStarAnimComplete gets here without passing through OnRateClick.
    Saves::SetInt(kDontShowAgainKey, 1);
    Saves::Save();
    SetCancelInteractable(false);
    SetRateInteractable(false);
    Hide();
    engine::Log::Info("[RateScreen::Rate] the store page of the game");
    platform::Browser::OpenStorePage(services::ServicesSettings::Get().applicationId);
}

void RateScreen::OnCancelClick() {
    // Cancelling drops a rating already clicked, so ScreenHided reports 0 stars.
    m_starsIndex = 0;
    Hide();
}

void RateScreen::Hide() {
    if (RateGameScreen_StarsController* stars = starsController.Get()) {
        stars->LockBtns(true);
    }
    m_descriptionSeq.Kill();
    engine::Handle<RateScreen> self(this);
    hideScreen([self] {
        if (RateScreen* screen = self.Get()) {
            screen->CallHideCallbackOnce();
            engine::Object::Destroy(screen->GetGameObject());
        }
    });
}

void RateScreen::CallHideCallbackOnce() {
    // The member is emptied before the call, so a callback that leads back here finds nothing to
    // run.
    if (std::function<void()> done = std::exchange(m_hideCallback, nullptr)) {
        done();
    }
}

void RateScreen::ScreenHided() {
    // A popup that was only covered by another has not been closed: it sends no event, keeps its
    // callback and is not destroyed.
    if (WasCovered()) {
        return;
    }
    services::GameEventsAnalyticsManager::SendEvent__rate_us(GlobalGameData::AchievedLevel(), m_starsIndex,
                                                             m_isNativePopup);
    CallHideCallbackOnce();
    engine::Object::Destroy(GetGameObject());
}

} // namespace quillmoor::ui
