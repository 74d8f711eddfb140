#pragma once
// The hint-for-ad popups the hint offer chains show one after another:
// - the single-hint popup (HintForAdPopupController, "HintForAdPopup"): one hint for one rewarded ad, with
//   a daily allowance of such rewards shown on its button in the limited chains;
// - the follow-up popup (Hint3ForAdPopupController, "Hint3ForAdPopup"): two more hints for one more ad;
// - the thank-you popups (AfterHint3ForAdPopupController, "AfterHint3ForAdPopup", and the idle-player
//   panel's AfterHint2ForAdPopupController, "AfterHint2ForAdPopup"): two buttons that both close it.
// Each is a view template with a controller added to its object when it opens; each kind is open at most
// once (a second Show answers at once: not watched). The offer popups run their own readiness loop (four
// silent checks a second apart, then one with the no-ads warning) before they show the ad.
//
// A watched ad's reward is granted by the show's own answer, whatever became of the popup meanwhile, and the
// back key is held while the ad is on screen: closing cannot drop the reward of a watched ad.
//
// Index: [Views] [Offer popups] [Thank-you popups]
#include <functional>
#include <memory>
#include <string>

#include "ads/OfferPopups.h"
#include "ads/contracts/PlacementId.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class FieldVisitor;
class GameObject;
class Text;
} // namespace engine

namespace quillmoor::ads {

// [Views]
class HintForAdPopupView : public OfferPopupView {
public:
    engine::Handle<engine::Text> m_CountText;
    engine::Handle<engine::Button> m_CloseBtn;
    engine::Handle<engine::Button> m_AdBtn; // carries a canvas group (dimmed when disabled)
    engine::Handle<engine::GameObject> m_Titles;
    engine::Handle<engine::GameObject> m_AdBtnText; // holds the button's text element
    engine::Handle<engine::GameObject> m_AdBtnIcon;
    engine::Handle<HintForAdPopupCirclePreloader> m_CirclePreloader;

    engine::Text* CountText() const { return m_CountText.Get(); }
    engine::Button* CloseBtn() const { return m_CloseBtn.Get(); }
    engine::Button* AdBtn() const { return m_AdBtn.Get(); }
    engine::GameObject* Titles() const { return m_Titles.Get(); }
    engine::GameObject* AdBtnText() const { return m_AdBtnText.Get(); }
    engine::GameObject* AdBtnIcon() const { return m_AdBtnIcon.Get(); }
    HintForAdPopupCirclePreloader* CirclePreloader() const { return m_CirclePreloader.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;
};

class Hint3ForAdPopupView : public OfferPopupView {
public:
    engine::Handle<engine::Button> m_CloseBtn;
    engine::Handle<engine::Button> m_AdBtn;
    engine::Handle<engine::GameObject> m_AdBtnText;
    engine::Handle<engine::GameObject> m_AdBtnIcon;
    engine::Handle<HintForAdPopupCirclePreloader> m_CirclePreloader;

    engine::Button* CloseBtn() const { return m_CloseBtn.Get(); }
    engine::Button* AdBtn() const { return m_AdBtn.Get(); }
    engine::GameObject* AdBtnText() const { return m_AdBtnText.Get(); }
    engine::GameObject* AdBtnIcon() const { return m_AdBtnIcon.Get(); }
    HintForAdPopupCirclePreloader* CirclePreloader() const { return m_CirclePreloader.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;
};

class AfterHint3ForAdPopupView : public OfferPopupView {
public:
    engine::Handle<engine::Button> m_CloseBtn;
    engine::Handle<engine::Button> m_NextBtn;

    engine::Button* CloseBtn() const { return m_CloseBtn.Get(); }
    engine::Button* NextBtn() const { return m_NextBtn.Get(); }

    void VisitFields(engine::FieldVisitor& v) override;
};

class AfterHint2ForAdPopupView : public AfterHint3ForAdPopupView {};

// [Offer popups] The shared watch flow of the two offer popups.
class HintOfferPopupController : public engine::Component {
public:
    // Whether the ad of this popup is being waited for or shown.
    bool IsWatching() const { return m_watching; }
    bool SuccessAds() const { return m_success; }

protected:
    struct Parts {
        OfferPopupView* view = nullptr;
        engine::Button* close = nullptr;
        engine::Button* ad = nullptr;
        engine::CanvasGroup* adGroup = nullptr; // dimmed to 0.5 when the button is disabled; may be null
        engine::GameObject* label = nullptr;
        engine::GameObject* icon = nullptr;
        HintForAdPopupCirclePreloader* spinner = nullptr;
    };
    virtual Parts GetParts() const = 0;
    virtual PlacementId Placement() const = 0;
    virtual int PopupType() const = 0; // PopupShowTypes
    // What a watched ad gives; runs from the show's answer, so it must not touch the popup.
    virtual std::function<void()> Reward() const = 0;
    virtual void ClearCurrent() = 0;

    // Event show, the view shown, idle state, the buttons and the hide wired.
    void BeginInit(OfferPopupView* view, std::function<void(bool)> complete);
    void SetAdButtonEnabled(bool enabled);
    void SetIdleState();

    void OnDestroy() override;

private:
    static engine::Routine Watch(engine::Handle<HintOfferPopupController> self);
    void OnCloseClicked();
    void OnAdClicked();
    void Close();
    void OnViewHidden(ui::IBaseScreen* screen);
    void Finish(bool destroyObject);

    engine::Handle<OfferPopupView> m_view;
    std::function<void(bool)> m_complete;
    bool m_success = false;
    bool m_watching = false;
    bool m_finished = false;
};

class HintForAdPopupController : public HintOfferPopupController {
public:
    static constexpr const char* kResourcePath = "HintForAdPopup";
    static constexpr const char* kAllowanceCountKey = "savedata_limited_rewards_hints_count";
    static constexpr const char* kAllowanceLastDtKey = "savedata_limited_rewards_hints_last_dt";

    // Opens the popup; `complete(watched)` (may be empty) once after it has closed, or false at once when it
    // is open already or cannot be made.
    static void Show(std::function<void(bool)> complete);
    static HintForAdPopupController* Current() { return sCurController.Get(); }

    // [Daily allowance] The rewards left today: the stored count (the configured allowance when absent),
    // after a new local date (or a stored time that does not read) has brought back the full allowance by
    // deleting both keys.
    static int AllowanceToday();
    // A watched single-hint ad: one reward fewer today (never below 0), now stored as the last reward.
    static void ConsumeAllowance();
    // Whether the configured chain shows the allowance (the limited chains).
    static bool AllowanceShown();

    HintForAdPopupView* View() const { return mView.Get(); }

protected:
    Parts GetParts() const override;
    PlacementId Placement() const override { return PlacementId::HintForAd; }
    int PopupType() const override;
    std::function<void()> Reward() const override;
    void ClearCurrent() override;

private:
    void InitAndShow(HintForAdPopupView* view, std::function<void(bool)> complete);

    static inline engine::Handle<HintForAdPopupController> sCurController;
    engine::Handle<HintForAdPopupView> mView;
};

class Hint3ForAdPopupController : public HintOfferPopupController {
public:
    static constexpr const char* kResourcePath = "Hint3ForAdPopup";

    static void Show(std::function<void(bool)> complete);
    static Hint3ForAdPopupController* Current() { return sCurController.Get(); }
    Hint3ForAdPopupView* View() const { return mView.Get(); }

protected:
    Parts GetParts() const override;
    PlacementId Placement() const override { return PlacementId::HintX3ForAd; }
    int PopupType() const override;
    std::function<void()> Reward() const override;
    void ClearCurrent() override;

private:
    void InitAndShow(Hint3ForAdPopupView* view, std::function<void(bool)> complete);

    static inline engine::Handle<Hint3ForAdPopupController> sCurController;
    engine::Handle<Hint3ForAdPopupView> mView;
};

// [Thank-you popups] Both buttons close it; no analytics; `complete` (may be empty) after the hide, or at
// once when one is open already or none can be made.
class ThankYouPopupController : public engine::Component {
public:
    void InitAndShow(AfterHint3ForAdPopupView* view, std::function<void()> complete);

protected:
    virtual void ClearCurrent() = 0;
    void OnDestroy() override;

private:
    void OnButtonClicked();
    void OnViewHidden(ui::IBaseScreen* screen);
    void Finish(bool destroyObject);

    engine::Handle<AfterHint3ForAdPopupView> mView;
    std::function<void()> mCompleteCallback;
    bool m_finished = false;
};

class AfterHint3ForAdPopupController : public ThankYouPopupController {
public:
    static constexpr const char* kResourcePath = "AfterHint3ForAdPopup";
    static void Show(std::function<void()> complete);
    static AfterHint3ForAdPopupController* Current() { return sCurController.Get(); }

protected:
    void ClearCurrent() override { sCurController = {}; }

private:
    static inline engine::Handle<AfterHint3ForAdPopupController> sCurController;
};

class AfterHint2ForAdPopupController : public ThankYouPopupController {
public:
    static constexpr const char* kResourcePath = "AfterHint2ForAdPopup";
    static void Show(std::function<void()> complete);
    static AfterHint2ForAdPopupController* Current() { return sCurController.Get(); }

protected:
    void ClearCurrent() override { sCurController = {}; }

private:
    static inline engine::Handle<AfterHint2ForAdPopupController> sCurController;
};

} // namespace quillmoor::ads
