#pragma once
// The base of every screen and popup made from a view template. It gives them one show animation (the
// dimming background fades in while the window pops up from nothing) and one hide animation (the background
// fades out while the window shrinks away), three events, the back key, and a process-wide popup stack: a
// popup shown over another first hides the one beneath it, and when it closes it shows that one again.
//
// A screen registers for the back key when its show starts and unregisters when its hide starts, so the back
// key always reaches the screen shown last; by default it hides the screen without a callback, so a screen
// learns of it only through ScreenHided, which runs after every completed hide (also when a popup above it
// covers it). A covered screen is not closed: while WasCovered() holds, ScreenHided must not answer its
// caller or destroy the screen, since closing the popup above shows it again. Animations run on unscaled
// time: a popup opened while the game is paused still opens and closes.
//
// While a screen hides, a canvas group on its root (the templates carry one) stops taking taps, so a second
// tap during the hide answers nothing twice; every show makes it interactable again, a re-shown covered
// popup too.
//
// Index: [Types] [Template fields] [Events] [Showing and hiding] [For subclasses] [Life cycle]
#include <functional>
#include <vector>

#include "core/input/EscapeReactObjAbstract.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace quillmoor::ui {

// Marker of a screen, handed to the screens' event handlers.
class IBaseScreen {
public:
    virtual ~IBaseScreen() = default;
};

class BaseScreen : public EscapeReactObjAbstract, public IBaseScreen {
public:
    ~BaseScreen() override;

    // [Types]
    enum class ScreenTypes { StartScreen = 0, Other = 1 };

    static constexpr float kDefaultBackFadeValue = 0.68f;
    static constexpr float kShowFadeSeconds = 0.5f;  // background 0 -> backFadeValue, linear
    static constexpr float kShowScaleSeconds = 0.4f; // window 0 -> 1, out-back
    static constexpr float kHideFadeSeconds = 0.4f;  // background -> 0, linear
    static constexpr float kHideScaleSeconds = 0.3f; // window -> 0, in-cubic

    // [Template fields]
    float backFadeValue = kDefaultBackFadeValue; // the background's alpha once shown
    engine::Image* backgroundFaderImg = nullptr; // optional full-screen dimming image
    engine::RectTransform* windowRt = nullptr;   // optional window that pops in and out by scale
    bool isPopup = false;                        // takes part in the popup stack

    // [Events] Raised with the screen.
    engine::Event<IBaseScreen*> OnShowStartEvent; // its show animation starts
    engine::Event<IBaseScreen*> OnShowDoneEvent;  // its show animation has ended
    engine::Event<IBaseScreen*> OnHideEvent;      // it has been hidden

    // The kind of the current screen, written by the screens' setScreenType.
    static ScreenTypes CurrentScreenType() { return s_currentScreenType; }
    // The popup stack, bottom first.
    static const std::vector<BaseScreen*>& ActivePopups() { return s_activePopups; }

    // [Showing and hiding] What controllers call on a view they loaded; `complete` may be empty.
    virtual void DoShow(std::function<void()> complete = {});
    virtual void DoHide(std::function<void()> complete = {});

    // Whether the show or hide animation is running.
    bool IsAnimating() const;
    // Whether the screen was hidden because a popup was shown over it (and it has not been shown since).
    bool WasCovered() const { return m_covered; }
    // The window's size when the screen was created.
    engine::Vec2 DefWindowSize() const { return m_defWindowSize; }

    // Empties the popup stack and sets the screen type back (tests; the screens themselves are not touched).
    static void ResetForTests();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    // [For subclasses]
    // Pushes a popup (hiding the previous top first, the steps below waiting for that hide), activates the
    // screen, registers it for the back key and plays the show animation; `completeCallback` when it ends.
    void showScreen(std::function<void()> completeCallback);
    // Unregisters from the back key and plays the hide animation; at its end the screen is deactivated,
    // `completeCallback` runs, OnHideEvent is raised, ScreenHided runs and the screen below in the stack is
    // shown again. A screen that is not active (or is being destroyed) only runs the callback, at once.
    void hideScreen(std::function<void()> completeCallback);
    // The same without animation and without a callback.
    void hideScreenImmediate();
    // Window-only animations: the window pops in (0 -> 1 in 0.4 s, out-back) or shrinks away (-> 0 in 0.3 s,
    // in-cubic); the background, the events, ScreenHided, the back key and the stack are left alone. The
    // callback runs at once without a window. showWindowOnly activates the screen first, showPopup does not;
    // neither hide deactivates it.
    void showWindowOnly(std::function<void()> completeCallback);
    void hideWindowOnly(std::function<void()> completeCallback);
    void showPopup(std::function<void()> completeCallback);
    void hidePopup(std::function<void()> completeCallback);

    static void SetCurrentScreenType(ScreenTypes type) { s_currentScreenType = type; }
    virtual void setScreenType() = 0;
    virtual void ScreenHided() = 0;

    // The back key: hideScreen without a callback.
    void EscapeRequest() override;

    // [Life cycle] Subclasses that override these call the base first.
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowSteps(std::function<void()> completeCallback);
    void WindowOnly(bool show, std::function<void()> completeCallback);
    void SetTakesInput(bool takes);
    void AnswerInterrupted(); // calls the callers of a show or hide that is cut short
    void FinishHide(std::function<void()> completeCallback);
    void PopFromStack();
    static void ShowTopAgain();
    void KillSequence();
    bool IsGone() const;
    static void RemoveFromStack(const BaseScreen* screen);

    engine::Sequence m_showSequence;
    engine::Vec2 m_defWindowSize;
    std::function<void()> m_pendingHide; // the callback of the running hide animation
    std::function<void()> m_pendingShow; // the caller of a running show
    bool m_covered = false;

    static inline std::vector<BaseScreen*> s_activePopups;
    static inline ScreenTypes s_currentScreenType = ScreenTypes::Other;
};

} // namespace quillmoor::ui
