#pragma once
// The exit-level screen: asks the player who wants to leave a level whether to leave it, play on or, on the
// newest regular level whose next level is still locked, skip it for a rewarded ad; a cool-down of
// ExitLevelPopupTimerSecs separates two skips, shown as a countdown in place of the skip button. Built as a
// model (the mode, the skip, the analytics), a view (the screen, also the wait-state element of the skip's
// rewarded attempt) and a presenter (ExitLevelScreenPresenter) that connects them.
//
// The back key on the screen acts as its close button (play on), so the level is never left paused under a
// screen that is gone; it does nothing while the skip's advertisement is awaited.
//
// Index: [Modes] [View interface] [Model] [View]
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ads/contracts/IAdPreloader.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "services/contracts/GameEventsTypes.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class FieldVisitor;
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace quillmoor::ui {
class CirclePreloader;
}

namespace quillmoor::ads {

// [Modes]
enum class ExitLevelScreenStates : uint8_t {
    SkipState = 0,                  // preview; the skip button; exit
    SkipTimerState = 1,             // preview; the countdown in place of the skip button; exit
    ExitOnlyWithPreviewState = 2,   // preview; exit
    ExitOnlyWithoutPreviewState = 3 // exit only
};

// [View interface]
class IExitLevelScreenView {
public:
    virtual ~IExitLevelScreenView() = default;
    virtual engine::Event<>& OnExitClickedEvent() = 0;
    virtual engine::Event<>& OnCloseClickedEvent() = 0;
    virtual engine::Event<>& OnSkipClickedEvent() = 0;
    virtual IAdPreloader* AdPreloader() = 0;
    virtual void ShowSkipMode() = 0;
    virtual void ShowSkipTimerMode(engine::DateTime nextDate) = 0;
    virtual void ShowExitWithoutPreviewMode() = 0;
    virtual void ShowExitWithPreviewMode() = 0;
    // Hides the screen, destroys it when the hide has ended, then `complete` (may be empty).
    virtual void HideAndDestroy(std::function<void()> complete) = 0;
};

// [Model]
class ExitLevelScreenModel {
public:
    static constexpr const char* kSkipDtKey = "savedata_skip_level_screen_ad_show_dt";

    // The cool-down between two skips.
    static int SecondsToWait();
    // The last skip (UTC; absent or unreadable: now minus twice the cool-down) plus the cool-down.
    static engine::DateTime NextAdShowDT();

    ExitLevelScreenStates GetStateToShow() const;
    ExitLevelPopupTypes GetEventType() const;
    // The skip: one rewarded attempt at SkipLevel with the screen blocked and `preloader` showing the wait;
    // when watched the next regular level is opened by ad, the achieved level raised by one and the skip's
    // time stored. `complete(watched)` exactly once.
    void ShowAd(IAdPreloader* preloader, std::function<void(bool)> complete);
    void SetNativeMode(bool native) { m_isNativeMode = native; }

    void OnShowStart() const { Send(ExitLevelPopupStatuses::Show); }
    void OnCloseStart() const { Send(ExitLevelPopupStatuses::Close); }
    void OnExitStart() const { Send(ExitLevelPopupStatuses::Exit); }
    void OnSkipStart() const { Send(ExitLevelPopupStatuses::Skip); }

private:
    void Send(ExitLevelPopupStatuses status) const;

    bool m_isNativeMode = false;
};

// [View]
class ExitLevelScreenView : public ui::BaseScreen, public IExitLevelScreenView, public IAdPreloader {
public:
    static constexpr const char* kViewTypeName = "ExitLevelScreenView";
    static constexpr const char* TIMER_FORMAT = "{0:D2}:{1:D2}";
    static constexpr const char* TIMER_FORMAT_HOURS = "{0}:{1:D2}:{2:D2}";

    // [Template fields]
    engine::Handle<engine::GameObject> m_previewPanelGO;
    engine::Handle<engine::GameObject> m_buttonsPanel;
    engine::Handle<engine::Image> m_previewImg;
    engine::Handle<engine::Button> m_skipTimerBtn;
    engine::Handle<engine::Button> m_skipLevelBtn;
    engine::Handle<engine::Button> m_exitBtn;
    engine::Handle<engine::Button> m_closeBtn;
    engine::Handle<engine::Text> m_timerText;
    engine::Handle<ui::CirclePreloader> m_circlePreloader;
    std::vector<engine::Handle<engine::GameObject>> m_adPreloaderElemsToHide;

    // The view as its presenter and the skip's attempt use it.
    engine::Event<>& OnExitClickedEvent() override { return m_onExit; }
    engine::Event<>& OnCloseClickedEvent() override { return m_onClose; }
    engine::Event<>& OnSkipClickedEvent() override { return m_onSkip; }
    IAdPreloader* AdPreloader() override { return this; }
    void ShowSkipMode() override;
    void ShowSkipTimerMode(engine::DateTime nextDate) override;
    void ShowExitWithoutPreviewMode() override;
    void ShowExitWithPreviewMode() override;
    void HideAndDestroy(std::function<void()> complete) override;
    void Init(std::shared_ptr<engine::Sprite> preview);

    // The wait-state element of the skip's attempt.
    engine::Event<IAdPreloader*>& OnDestroyedEvent() override { return m_onDestroyed; }
    void Lock() override {}
    void HideUI() override;
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override;
    void Unlock() override {}
    bool IsNull() const override { return m_destroyed; }

    ExitLevelScreenStates State() const { return m_state; }
    bool IsAwaitingAd() const { return m_awaitingAd; }
    // "MM:SS" for a time under an hour, "H:MM:SS" from an hour on.
    static std::string FormatTimer(engine::TimeSpan remaining);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override {}
    void ScreenHided() override {}
    void EscapeRequest() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyMode(ExitLevelScreenStates state);
    static engine::Routine Countdown(engine::Handle<ExitLevelScreenView> self);

    engine::Event<> m_onExit, m_onClose, m_onSkip;
    engine::Event<IAdPreloader*> m_onDestroyed;
    engine::DateTime m_nextDT;
    ExitLevelScreenStates m_state = ExitLevelScreenStates::ExitOnlyWithPreviewState;
    engine::RoutineHandle m_countdown;
    bool m_destroyed = false;
    bool m_awaitingAd = false;
    bool m_modeApplied = false; // the view wakes at its first show, after the mode was set
};

} // namespace quillmoor::ads
