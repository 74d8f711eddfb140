/*
 * Decides which form of the exit question fits the selected level, draws it, and pays for a skip
 * with a rewarded ad. Apart from the native flag the model remembers nothing: it works out the
 * mode from the global level data, the level statuses and one saved time at each call, so its
 * answer can change while the screen is open. The view does not consult the model; its show
 * methods are told the mode and go through ApplyMode, and its buttons raise events for a listener
 * to act on. The two meet in the ad attempt, which receives the view as its preloader and a
 * callback for the outcome.
 */
#include "ads/ExitLevelScreen.h"

#include <utility>

#include "ads/OfferAds.h"
#include "ads/UnlockedRegularLevelsManager.h"
#include "content/LevelStatusManager.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameEventsAnalyticsManager.h"
#include "ui/toolkit/CirclePreloader.h"

namespace quillmoor::ads {

using content::LevelStatusManager;
using Status = LevelStatusManager::Status;

namespace {
// A dead or unset handle is passed over, so a template may lack an element. For a GameObject
// handle both overloads fit, and this one wins because a non-template is preferred on an equal
// match.
void SetActive(const engine::Handle<engine::GameObject>& handle, bool active) {
    if (engine::GameObject* go = handle.Get()) {
        go->SetActive(active);
    }
}
// A component is shown or hidden through the object that owns it.
template <class C> void SetActive(const engine::Handle<C>& handle, bool active) {
    if (C* c = handle.Get()) {
        c->GetGameObject()->SetActive(active);
    }
}
} // namespace

// [Model]

int ExitLevelScreenModel::SecondsToWait() {
    return GlobalGameData::ExitLevelPopupTimerSecs();
}

// With a stored skip at 12:00:00 and a wait of 300 seconds the result is 12:05:00. With no stored
// time it is 300 seconds before now, which is already past, so the first skip needs no waiting.
engine::DateTime ExitLevelScreenModel::NextAdShowDT() {
    const double wait = SecondsToWait();
    const engine::DateTime now = engine::Clock::UtcNow();
    // The default is set before the read because a missing or unreadable time leaves it as it is.
    engine::DateTime last = now.AddSeconds(-2 * wait);
    int64_t ticks = 0;
    // A stored time that does not read (it may come from another device through the cloud) is the default.
    if (Saves::HasKey(kSkipDtKey) && GlobalGameData::ParseTicks(Saves::GetString(kSkipDtKey, ""), ticks)) {
        last = engine::DateTime(ticks, engine::DateTimeKind::Utc);
    }
    return last.AddSeconds(wait);
}

// The order of the tests matters: native mode wins over the level type, and the special level
// types are answered before the level number is looked up, because that number is checked against
// regular levels below.
ExitLevelScreenStates ExitLevelScreenModel::GetStateToShow() const {
    if (m_isNativeMode) {
        return ExitLevelScreenStates::ExitOnlyWithoutPreviewState;
    }
    switch (GlobalGameData::SelectedLevelType) {
    case LevelTypes::Rare:
    case LevelTypes::Vip:
    case LevelTypes::Fantasy:
    case LevelTypes::Mistery:
        return ExitLevelScreenStates::ExitOnlyWithPreviewState;
    case LevelTypes::DailyQuests:
    case LevelTypes::DailyChallenges:
        return ExitLevelScreenStates::ExitOnlyWithoutPreviewState;
    default:
        break;
    }
    const int selected = GlobalGameData::SelectedLevel();
    // A skip is offered at the edge of the player's progress: on level 12, not completed, with 13
    // locked. A replay of a completed level, or a level whose successor is already open, has
    // nothing to skip to and gets the exit with the preview.
    if (LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, selected) != Status::Completed &&
        LevelStatusManager::GetStatusForLevel(LevelTypes::Regular, selected + 1) == Status::Locked) {
        return NextAdShowDT() < engine::Clock::UtcNow() ? ExitLevelScreenStates::SkipState
                                                        : ExitLevelScreenStates::SkipTimerState;
    }
    return ExitLevelScreenStates::ExitOnlyWithPreviewState;
}

// The type is worked out again at each event instead of being kept from the show, so a screen
// opened during the cool-down can report the timer on show and the enabled skip on a later close.
// Both exit-only modes report skip_ads_disabled.
ExitLevelPopupTypes ExitLevelScreenModel::GetEventType() const {
    switch (GetStateToShow()) {
    case ExitLevelScreenStates::SkipState:
        return ExitLevelPopupTypes::skip_ads_enabled;
    case ExitLevelScreenStates::SkipTimerState:
        return ExitLevelPopupTypes::skip_ads_timer;
    default:
        return ExitLevelPopupTypes::skip_ads_disabled;
    }
}

void ExitLevelScreenModel::Send(ExitLevelPopupStatuses status) const {
    services::GameEventsAnalyticsManager::SendEvent__exit_level_popup(
        GetEventType(), GlobalGameData::SelectedLevel(), GlobalGameData::SelectedSceneName,
        GlobalGameData::SelectedLevelType, status);
}

void ExitLevelScreenModel::ShowAd(IAdPreloader* preloader, std::function<void(bool)> complete) {
    // Taken before the ad starts, so the level that opens is the one after the level selected at
    // the click, even if the selection changes during the ad.
    const int next = GlobalGameData::SelectedLevel() + 1;
    OfferAds::Current().TryWatch(
        true, preloader, PlacementId::SkipLevel, [next, complete = std::move(complete)](bool watched) {
            // An attempt that was not watched changes no progress and starts no cool-down. After a
            // watched one the time is stored before the callback runs, so a listener that asks for
            // NextAdShowDT there already gets the new cool-down.
            if (watched) {
                UnlockedRegularLevelsManager::UnlockLevel(next, UnlockRegularLevelTypes::ads);
                GlobalGameData::LevelIncrease();
                Saves::SetString(kSkipDtKey,
                                 engine::ToText(static_cast<long long>(engine::Clock::UtcNow().Ticks())));
                Saves::Save();
            }
            if (complete) {
                complete(watched);
            }
        });
}

// [View]

void ExitLevelScreenView::VisitFields(engine::FieldVisitor& v) {
    BaseScreen::VisitFields(v);
    v.Field("m_previewPanelGO", m_previewPanelGO);
    v.Field("m_buttonsPanel", m_buttonsPanel);
    v.Field("m_previewImg", m_previewImg);
    v.Field("m_skipTimerBtn", m_skipTimerBtn);
    v.Field("m_skipLevelBtn", m_skipLevelBtn);
    v.Field("m_exitBtn", m_exitBtn);
    v.Field("m_closeBtn", m_closeBtn);
    v.Field("m_timerText", m_timerText);
    v.Field("m_circlePreloader", m_circlePreloader);
    v.Field("m_adPreloaderElemsToHide", m_adPreloaderElemsToHide);
}

void ExitLevelScreenView::Awake() {
    BaseScreen::Awake();
    // The buttons are turned into events here. The timer button gets no listener, because it only
    // displays the countdown.
    if (ui::CirclePreloader* spinner = m_circlePreloader.Get()) {
        spinner->HideImmediate();
    }
    if (engine::Button* b = m_skipLevelBtn.Get()) {
        b->onClick.AddListener(this, [this] { m_onSkip.Raise(); });
    }
    if (engine::Button* b = m_exitBtn.Get()) {
        b->onClick.AddListener(this, [this] { m_onExit.Raise(); });
    }
    if (engine::Button* b = m_closeBtn.Get()) {
        b->onClick.AddListener(this, [this] { m_onClose.Raise(); });
    }
    // The mode may have been applied before the view wakes. Without this test the default would
    // overwrite it, and a screen opened in SkipState would lose its skip button.
    if (!m_modeApplied) {
        ApplyMode(ExitLevelScreenStates::ExitOnlyWithPreviewState); // until a mode is shown
    }
}

void ExitLevelScreenView::OnDestroy() {
    // Set before the event is raised, so a listener that asks IsNull while handling it already
    // hears true.
    m_destroyed = true;
    BaseScreen::OnDestroy();
    m_onDestroyed.Raise(this);
}

void ExitLevelScreenView::Init(std::shared_ptr<engine::Sprite> preview) {
    engine::Image* image = m_previewImg.Get();
    if (!image || !preview) {
        return; // no picture yet: the card keeps its placeholder
    }
    image->SetSprite(std::move(preview));
    // The children of the image stand in for the picture, so they are switched off only after a
    // real sprite has been set.
    for (size_t i = 0; i < image->GetGameObject()->ChildCount(); ++i) {
        image->GetGameObject()->Child(i)->SetActive(false);
    }
}

// The single place where a mode becomes visible elements; it does not show the screen itself. A
// countdown still running from an earlier mode is stopped, since at its end it would force
// SkipState over the new mode.
void ExitLevelScreenView::ApplyMode(ExitLevelScreenStates state) {
    m_modeApplied = true;
    m_state = state;
    const bool skip = state == ExitLevelScreenStates::SkipState;
    const bool timer = state == ExitLevelScreenStates::SkipTimerState;
    SetActive(m_skipLevelBtn, skip);
    SetActive(m_skipTimerBtn, timer);
    SetActive(m_previewPanelGO, state != ExitLevelScreenStates::ExitOnlyWithoutPreviewState);
    SetActive(m_buttonsPanel, skip || timer);
    SetActive(m_exitBtn, true);
    if (m_countdown.IsRunning()) {
        StopCoroutine(m_countdown);
    }
    m_countdown = {};
    if (timer) {
        // The first text is written at once, so the label does not show its template text until
        // the countdown routine runs.
        if (engine::Text* text = m_timerText.Get()) {
            text->SetText(FormatTimer(m_nextDT - engine::Clock::UtcNow()));
        }
    }
}

void ExitLevelScreenView::ShowSkipMode() {
    ApplyMode(ExitLevelScreenStates::SkipState);
    DoShow();
}

void ExitLevelScreenView::ShowSkipTimerMode(engine::DateTime nextDate) {
    // The date must be set before ApplyMode, which formats the first text from it. The routine
    // starts after DoShow because it needs an active object to run on, and after ApplyMode because
    // that call clears m_countdown.
    m_nextDT = nextDate;
    ApplyMode(ExitLevelScreenStates::SkipTimerState);
    DoShow();
    if (IsActiveAndEnabled()) {
        m_countdown = StartCoroutine(Countdown(engine::Handle<ExitLevelScreenView>(this)));
    }
}

void ExitLevelScreenView::ShowExitWithoutPreviewMode() {
    ApplyMode(ExitLevelScreenStates::ExitOnlyWithoutPreviewState);
    DoShow();
}

void ExitLevelScreenView::ShowExitWithPreviewMode() {
    ApplyMode(ExitLevelScreenStates::ExitOnlyWithPreviewState);
    DoShow();
}

// Static and given a handle, because the view can be destroyed while the routine waits; the view
// is looked up again after each wait. The remaining time is taken from the clock on each pass, so
// late wake-ups do not add up.
engine::Routine ExitLevelScreenView::Countdown(engine::Handle<ExitLevelScreenView> self) {
    for (;;) {
        ExitLevelScreenView* view = self.Get();
        if (!view) {
            co_return;
        }
        const engine::TimeSpan remaining = view->m_nextDT - engine::Clock::UtcNow();
        // Ends below one full second, as the text would read 00:00: with 1.4 seconds left it shows
        // 00:01, and the next pass, at about 0.4, leaves the loop.
        if (remaining < engine::TimeSpan::FromSeconds(1)) {
            break;
        }
        if (engine::Text* text = view->m_timerText.Get()) {
            text->SetText(FormatTimer(remaining));
        }
        co_await engine::Wait::RealSeconds(1);
    }
    if (ExitLevelScreenView* view = self.Get()) {
        view->ApplyMode(ExitLevelScreenStates::SkipState); // the skip button replaces the countdown
    }
}

std::string ExitLevelScreenView::FormatTimer(engine::TimeSpan remaining) {
    // Fractions of a second are dropped and a time already past counts as zero. 65 seconds give
    // 01:05, 3599 give 59:59 and 3725 give 1:02:05.
    const int64_t total = remaining.ticks > 0 ? remaining.ticks / engine::kTicksPerSecond : 0;
    const long long hours = total / 3600, minutes = (total / 60) % 60, seconds = total % 60;
    if (hours > 0) {
        return engine::Format(TIMER_FORMAT_HOURS, hours, minutes, seconds);
    }
    return engine::Format(TIMER_FORMAT, minutes, seconds);
}

void ExitLevelScreenView::HideAndDestroy(std::function<void()> complete) {
    // The hide ends later, when the view may already be gone, so the callback holds a handle
    // instead of this. The completion runs in either case, as the caller waits for it.
    engine::Handle<ExitLevelScreenView> self(this);
    DoHide([self, complete = std::move(complete)] {
        if (ExitLevelScreenView* view = self.Get()) {
            engine::Object::Destroy(view->GetGameObject());
        }
        if (complete) {
            complete();
        }
    });
}

void ExitLevelScreenView::EscapeRequest() {
    if (m_awaitingAd) {
        return; // the skip's advertisement decides
    }
    m_onClose.Raise(); // as the close button: play on, and the caller lifts the pause
}

void ExitLevelScreenView::HideUI() {
    // The back key is ignored from here until ShowUI, so each HideUI needs its ShowUI or the key
    // stays without effect.
    m_awaitingAd = true;
    for (const auto& element : m_adPreloaderElemsToHide) {
        SetActive(element, false);
    }
}

void ExitLevelScreenView::ShowUI() {
    // The listed elements are switched on whatever the mode is, and no earlier visibility is
    // remembered. The template's list should therefore hold elements that are visible in the mode
    // in which an ad can start.
    m_awaitingAd = false;
    for (const auto& element : m_adPreloaderElemsToHide) {
        SetActive(element, true);
    }
}

void ExitLevelScreenView::ShowPreloader() {
    if (ui::CirclePreloader* spinner = m_circlePreloader.Get()) {
        spinner->ShowAnimate(0);
    }
}

void ExitLevelScreenView::HidePreloader() {
    if (ui::CirclePreloader* spinner = m_circlePreloader.Get()) {
        spinner->HideImmediate();
    }
}

} // namespace quillmoor::ads
