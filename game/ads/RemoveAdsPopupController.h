#pragma once
// The ad-free period earned by rewarded ads: after RemoveAdsPopup_RewardWatchCount watched ads in the offer
// popup ("RemoveAdsPopup") no interstitial and no banner is shown for RemoveAdsPopup_RewardWatchTimerSecs.
// The popup shows the progress towards the next period as a percent slider, a button that plays one rewarded
// ad at RemoveAdPopup and, while a period runs, the time left on that button. It opens automatically at most
// once per process run when the main loop returns to the library and its conditions hold, and on request
// from the settings popup and the in-level button NoAdsInGameBtn.
//
// The stored times are the UTC clock's ticks; one that does not read (it may come from another device
// through the cloud) counts as its default: start now, end 100 s ago, so that no period runs. A configured
// watch count of 0 counts as 1. A watched ad is counted by the show's own answer, whatever became of the
// popup meanwhile, and the back key is held while the ad is on screen.
//
// Index: [Slider and spinner] [View] [Controller] [In-level button]
#include <functional>

#include "ads/OfferPopups.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/toolkit/SliderWidgets.h"

namespace engine {
class Button;
class CanvasGroup;
class FieldVisitor;
class GameObject;
} // namespace engine

namespace quillmoor::ads {

// [Slider and spinner] The percent bar of the offer: the shared percent bar, animated in 0.25 s.
class IRemoveAdsOffer;

class RemoveAdsPopupSliderFillImageControll : public ui::SliderFillImageControl2 {
public:
    static constexpr float kAnimSeconds = 0.25f;
    void SetValueAnim(int percent) { ui::SliderFillImageControl2::SetValueAnim(percent, kAnimSeconds, {}); }
};

// [View]
class RemoveAdsPopupView : public OfferPopupView {
public:
    engine::Handle<engine::Button> m_CloseBtn;
    engine::Handle<engine::Button> m_AdsBtn;
    engine::Handle<RemoveAdsPopupSliderFillImageControll> m_ProgressSlider;
    engine::Handle<RemoveAdsPopupCirclePreloader> m_CirclePreloaderAds;
    engine::Handle<engine::CanvasGroup> m_AdsCG;
    engine::Handle<engine::GameObject> m_AdsBtnText;
    engine::Handle<engine::GameObject> m_AdsBtnIcon;

    engine::Button* CloseBtn() const { return m_CloseBtn.Get(); }
    engine::Button* AdsBtn() const { return m_AdsBtn.Get(); }
    RemoveAdsPopupSliderFillImageControll* ProgressSlider() const { return m_ProgressSlider.Get(); }
    RemoveAdsPopupCirclePreloader* CirclePreloaderAds() const { return m_CirclePreloaderAds.Get(); }
    engine::CanvasGroup* AdsCG() const { return m_AdsCG.Get(); }
    engine::GameObject* AdsBtnText() const { return m_AdsBtnText.Get(); }
    engine::GameObject* AdsBtnIcon() const { return m_AdsBtnIcon.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;
};

// [Controller]
class RemoveAdsPopupController : public engine::Component {
public:
    static constexpr const char* kResourcePath = "RemoveAdsPopup";
    static constexpr const char* kWatchCountKey = "savedata_removeadspopup_watchcount";
    static constexpr const char* kWatchStartDtKey = "savedata_removeadspopup_watchstartdt";
    static constexpr const char* kWatchNextDtKey = "savedata_removeadspopup_watchnextdt";
    static constexpr double kDefaultEndSecondsAgo = 100;

    // Raised when a period starts: the ads manager's AdFreePeriod event (the banner goes then).
    static engine::Event<>& OnTimerStartedEvent();
    // Whether a period runs now: not before its stored start and before its stored end (UTC).
    static bool IsInTimerNow();
    // The stored end of the period (absent or unreadable: 100 s ago).
    static engine::DateTime PeriodEnd();
    // The watched ads a period needs: the configured count, at least 1.
    static int RewardWatchCount();
    // Opens the popup when no period runs, the offer is on, enough levels were won in this run, the
    // achieved level is high enough, none is open and it has not opened by itself in this run; `complete`
    // (may be empty) after it has closed, or at once.
    static void CheckAutoShow(std::function<void()> complete);
    // Opens the popup unless one is open (the settings popup and the in-level button).
    static void OnNoAdClick();
    // Opens the popup: the pause flag is set while it is open and given back its earlier value at its end,
    // then `complete` (may be empty). At once (pause untouched) when none can be made.
    static void LoadAndShow(bool autoShow, std::function<void()> complete);

    static RemoveAdsPopupController* Current() { return sCurController.Get(); }
    // The offer as the screens below the ads reach it (the settings popup's remove-ads button).
    static IRemoveAdsOffer& Contract();
    RemoveAdsPopupView* View() const { return mView.Get(); }
    bool IsWatching() const { return mNowWatch; }

    // Forgets that the popup opened by itself in this run (tests).
    static void ResetForTests();

protected:
    void OnDestroy() override;

private:
    void InitAndShow(RemoveAdsPopupView* view, bool autoShow, std::function<void()> complete);
    void ApplySectionState();
    void OnCloseClicked();
    void OnWatchClicked();
    void OnViewHidden(ui::IBaseScreen* screen);
    void Finish(bool destroyObject);
    static int Watched();
    static engine::Routine ApplyNextFrame(engine::Handle<RemoveAdsPopupController> self);
    static engine::Routine Countdown(engine::Handle<RemoveAdsPopupController> self);
    static engine::Routine Watch(engine::Handle<RemoveAdsPopupController> self);

    static inline engine::Handle<RemoveAdsPopupController> sCurController;
    static inline bool IsAutoShowed = false;

    engine::Handle<RemoveAdsPopupView> mView;
    std::function<void()> mCompleteCallback;
    bool mNowWatch = false;
    bool m_finished = false;
    engine::RoutineHandle m_countdown;
};

// [In-level button] Opens the offer from the level screen; shown from NoAdsInGameBtn_StartOnLevel on (also
// as soon as the achieved level reaches it during play) and never when NoAdsInGameBtn_Active is off.
class NoAdsInGameBtn : public engine::Component {
public:
    engine::Handle<engine::Button> m_button;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CheckVisibility();
    void ApplyLevel(int level);
    void OnClick();

    engine::EventHandlerId m_levelHandler = 0;
};

} // namespace quillmoor::ads
