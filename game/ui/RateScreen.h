#pragma once
// The rate-us popup, made new under the popups container by UIManager::ShowRateScreen. It decides itself
// whether it may appear: never in the first session unless configured, never again once the player pressed
// the usable rate button, at most three times in the life of the installation, at least 24 hours apart. A
// refused show calls its caller back at once and leaves no popup. Five stars lead to the store's page of
// this application.
//
// Stored (through Saves): "quillmoor_rate_game_dontshow_again" (1: never again), "..._24hours_check" (the
// UTC ticks of the last show as decimal text; a missing, unreadable, zero or negative value counts as two
// days ago) and "..._show_count".
//
// Index: [RateGameScreen_StarsController] [RateScreen]
#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class FieldVisitor;
class Image;
class RectTransform;
} // namespace engine

namespace quillmoor::ui {

class ButtonHandleClick;

// [RateGameScreen_StarsController] Five star buttons, left to right, each with a fill image. A click on
// star i reports i + 1, then fills the stars up to it one after another, or empties those right of it from
// the right, 0.1 s a star; the buttons are locked while that runs.
class RateGameScreen_StarsController : public engine::Component {
public:
    static constexpr int kStarCount = 5;
    static constexpr float kStarFillSeconds = 0.1f;

    // [Template fields]
    std::vector<engine::Handle<engine::Button>> starBtns;
    std::vector<engine::Handle<engine::Image>> starFillImgs;

    engine::Event<int> On5StarClickedEvent; // every star click, with the star's number 1..5
    engine::Event<> OnStarAnimCompleteEvent;
    engine::Event<> OnStarAnimStartEvent;

    void ResetAll();
    void LockBtns(bool lock);
    // What a click on star `index` (0..4) does.
    void OnStarClick(int index);

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence seq;
};

// [RateScreen]
class RateScreen : public BaseScreen {
public:
    static constexpr const char* kViewTypeName = "RateScreen";
    static constexpr const char* kDontShowAgainKey = "quillmoor_rate_game_dontshow_again";
    static constexpr const char* kLastShowKey = "quillmoor_rate_game_24hours_check";
    static constexpr const char* kShowCountKey = "quillmoor_rate_game_show_count";
    static constexpr int kMaxShows = 3;
    static constexpr double kMinHoursBetweenShows = 24;

    // [Template fields]
    engine::Handle<engine::Button> CancelBtn;
    engine::Handle<ButtonHandleClick> rateBtn; // reports clicks also while its button is not interactable
    engine::Handle<RateGameScreen_StarsController> starsController;
    engine::Handle<engine::RectTransform> descrTextRT; // the choose-stars hint, at scale 0 until needed

    // Applies the show rule; shows the popup and keeps the callback, or calls it at once, shows nothing and
    // destroys the popup. `onHideCallback` runs exactly once either way.
    void Show(std::function<void()> onHideCallback);
    // The rule alone (no key is written).
    static bool MayShow();

    int StarsIndex() const { return m_starsIndex; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void setScreenType() override;
    void ScreenHided() override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Button* RateButton() const;
    void SetRateInteractable(bool interactable);
    void SetCancelInteractable(bool interactable);
    void OnRateClick();
    void OnCancelClick();
    void OnStarsCount(int stars);
    void OnStarAnimStart();
    void OnStarAnimComplete();
    void Rate();
    void Hide();
    void CallHideCallbackOnce();
    void Refuse(std::function<void()> onHideCallback);

    engine::Sequence m_descriptionSeq;
    int m_starsIndex = 0;
    bool m_isNativePopup = false;
    bool m_subscribedToStars = false;
    std::function<void()> m_hideCallback;
};

} // namespace quillmoor::ui
