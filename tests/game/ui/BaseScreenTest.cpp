// The screen base: its show and hide animations with their callbacks and events, the popup stack and the
// back key, on screens built in code under the consent canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using quillmoor::ui::BaseScreen;
using quillmoor::ui::IBaseScreen;

namespace {

// A screen that writes what happens to it into a shared trace.
class TraceScreen : public BaseScreen {
public:
    // Not owned; while it is null, Note drops its entries.
    std::vector<std::string>* trace = nullptr;
    std::string name;
    // Counts every ScreenHided call, whether the screen was closed or only covered by another
    // popup.
    int hided = 0;
    std::function<void()> onHided; // runs inside ScreenHided

    using BaseScreen::hidePopup;
    using BaseScreen::hideScreen;
    using BaseScreen::hideScreenImmediate;
    using BaseScreen::hideWindowOnly;
    using BaseScreen::showPopup;
    using BaseScreen::showScreen;
    using BaseScreen::showWindowOnly;

protected:
    void setScreenType() override { SetCurrentScreenType(ScreenTypes::Other); }
    void ScreenHided() override {
        ++hided;
        // The entry is written before onHided runs, so the trace is complete even when that
        // callback destroys other screens.
        Note(WasCovered() ? "hided (covered)" : "hided");
        if (onHided) {
            onHided();
        }
    }

public:
    void Note(const std::string& what) {
        if (trace) {
            trace->push_back(name + " " + what);
        }
    }
};

// What Make builds: without fader or window the screen's pointer to that part stays null, which is
// how the screen knows it has nothing to animate there.
struct Options {
    bool popup = true;
    bool fader = true;
    bool window = true;
};

class BaseScreenTest : public popuptest::PopupTest {
protected:
    // Built as a view template is loaded: inactive, filling the canvas.
    TraceScreen* Make(const std::string& name, Options o = {}) {
        engine::GameObject* go = engine::GameObject::Create(name, m_canvas);
        // Switched off before the screen component is added, so the screen wakes only when it is
        // first shown, with its fields already set.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>()->Stretch();
        go->AddComponent<engine::CanvasGroup>();
        engine::Image* fader = nullptr;
        engine::RectTransform* window = nullptr;
        if (o.fader) {
            engine::GameObject* f = engine::GameObject::Create("Fader", go);
            f->AddComponent<engine::RectTransform>()->Stretch();
            fader = f->AddComponent<engine::Image>();
        }
        if (o.window) {
            engine::GameObject* w = engine::GameObject::Create("Window", go);
            window = w->AddComponent<engine::RectTransform>();
            window->SetSizeDelta({600, 600});
            w->AddComponent<engine::Image>();
        }
        auto* screen = go->AddComponent<TraceScreen>();
        screen->name = name;
        screen->trace = &m_trace;
        screen->isPopup = o.popup;
        screen->backgroundFaderImg = fader;
        screen->windowRt = window;
        // The three event handlers write to the same trace as the callbacks from Note, so one
        // comparison covers the order of both.
        screen->OnShowStartEvent.Add([screen](IBaseScreen* s) {
            EXPECT_EQ(s, screen);
            screen->Note("show start");
        });
        screen->OnShowDoneEvent.Add([screen](IBaseScreen*) { screen->Note("show done"); });
        screen->OnHideEvent.Add([screen](IBaseScreen*) { screen->Note("hide event"); });
        return screen;
    }

    // Makes a show or hide callback that leaves an entry such as "A shown". It keeps the raw
    // screen pointer, so the screen must still exist when the callback runs.
    std::function<void()> Note(TraceScreen* screen, const std::string& what) {
        return [this, screen, what] { m_trace.push_back(screen->name + " " + what); };
    }

    // Needs a screen made with a fader, as Scale below needs one made with a window; both read
    // through the pointer unchecked.
    static float Alpha(TraceScreen* s) { return s->backgroundFaderImg->Alpha(); }
    static float Scale(TraceScreen* s) { return s->windowRt->GetTransform().LocalScale().x; }
    static bool Active(TraceScreen* s) { return s->GetGameObject()->ActiveSelf(); }
    // Ordered from the bottom popup to the top one, so the last entry is the one in front.
    static std::vector<BaseScreen*> Stack() { return BaseScreen::ActivePopups(); }

    std::vector<std::string> m_trace;
};

TEST_F(BaseScreenTest, ShowAndHidePlayTheirAnimationsThenReportInOrder) {
    TraceScreen* a = Make("A");
    a->DoShow(Note(a, "shown"));
    EXPECT_TRUE(Active(a));
    EXPECT_TRUE(EscapeManager::IsRegistered(a));
    EXPECT_EQ(m_trace, (std::vector<std::string>{"A show start"}));
    Step(15); // a quarter of a second: the fade is half way, the window well on its way
    EXPECT_NEAR(Alpha(a), 0.34f, 0.03f);
    EXPECT_GT(Scale(a), 0.6f);
    // Together with the 15 frames above this is 0.55 s, just past the end of a fade that was half
    // way at 0.25 s.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha(a), BaseScreen::kDefaultBackFadeValue);
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"A show start", "A shown", "A show done"}));

    m_trace.clear();
    a->DoHide(Note(a, "hidden"));
    // The back key is given up when the hide starts, not when it ends, so a second press cannot
    // reach a screen that is already closing.
    EXPECT_FALSE(EscapeManager::IsRegistered(a));
    Step(12); // 0.2 s of the 0.4 s fade
    EXPECT_NEAR(Alpha(a), 0.34f, 0.03f);
    EXPECT_TRUE(Active(a));
    StepSeconds(0.25);
    EXPECT_FALSE(Active(a));
    EXPECT_FLOAT_EQ(Scale(a), 0.0f);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"A hidden", "A hide event", "A hided"}));
}

TEST_F(BaseScreenTest, ScreenWithoutFaderOrWindowShowsAndHidesAtOnceWithTheSameOrder) {
    TraceScreen* a = Make("A", {.popup = true, .fader = false, .window = false});
    a->DoShow(Note(a, "shown"));
    // No frame is stepped in this test: with nothing to animate, the callbacks and events all run
    // inside the two calls.
    a->DoHide(Note(a, "hidden"));
    EXPECT_EQ(m_trace, (std::vector<std::string>{"A show start", "A shown", "A show done", "A hidden",
                                                 "A hide event", "A hided"}));
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Stack().empty());
}

TEST_F(BaseScreenTest, PopupOverAnotherHidesTheLowerFirstAndClosingItShowsTheLowerAgain) {
    TraceScreen* a = Make("A");
    TraceScreen* b = Make("B");
    a->DoShow();
    StepSeconds(0.6);
    m_trace.clear();

    b->DoShow(Note(b, "shown"));
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{a, b}));
    EXPECT_FALSE(Active(b)); // waits for the lower one's hide
    EXPECT_FALSE(EscapeManager::IsRegistered(a));
    // Just longer than the 0.4 s hide of A, so B has become active but its own show has barely
    // begun.
    StepSeconds(0.45);
    EXPECT_FALSE(Active(a));
    EXPECT_EQ(a->hided, 1); // covered counts as hidden
    EXPECT_TRUE(Active(b));
    StepSeconds(0.55);
    // The lower one's hide callback (the new one's show) comes before its hide event and ScreenHided.
    EXPECT_EQ(m_trace, (std::vector<std::string>{"B show start", "A hide event", "A hided (covered)",
                                                 "B shown", "B show done"}));
    EXPECT_EQ(EscapeManager::Top(), b);

    m_trace.clear();
    b->DoHide();
    // B's hide takes 0.4 s of this, which leaves A about 0.05 s into its new show; that is why its
    // fade is still below 0.2.
    StepSeconds(0.45);
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{a}));
    EXPECT_TRUE(Active(a)); // shown again, with the full animation
    EXPECT_TRUE(EscapeManager::IsRegistered(a));
    EXPECT_LT(Alpha(a), 0.2f);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(Alpha(a), BaseScreen::kDefaultBackFadeValue);
    // There is no "A shown" entry, because A's first show was given no callback and the return
    // from under B runs none either.
    EXPECT_EQ(m_trace, (std::vector<std::string>{"B hide event", "B hided", "A show start", "A show done"}));

    a->DoHide();
    StepSeconds(0.45);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(BaseScreenTest, BackKeyAtDepthTwoClosesOnlyTheTopThenTheOneBelow) {
    TraceScreen* a = Make("A");
    TraceScreen* b = Make("B");
    a->DoShow();
    StepSeconds(0.6);
    b->DoShow();
    StepSeconds(1.0);
    PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(b->hided, 1);
    // Lets A finish the show that began when B closed, so the second press meets a screen at rest.
    StepSeconds(0.5);
    PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(EscapeManager::RegisteredCount(), 0u);
}

TEST_F(BaseScreenTest, StackRulesForScreensAlreadyInItAndForScreensThatAreNotPopups) {
    // A popup already in the stack hides nothing and pushes nothing.
    TraceScreen* a = Make("A");
    TraceScreen* b = Make("B");
    a->DoShow();
    StepSeconds(0.6);
    b->DoShow();
    StepSeconds(1.0);
    b->DoShow();
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{a, b}));
    EXPECT_TRUE(Active(b));
    // Still 1 from the first time B covered it; a second hide here would mean that the repeated
    // DoShow had covered A again.
    EXPECT_EQ(a->hided, 1);

    // A screen that is not a popup shows over the top one without touching it or the stack.
    TraceScreen* plain = Make("Plain", {.popup = false});
    plain->DoShow();
    StepSeconds(0.6);
    plain->DoHide();
    StepSeconds(0.5);
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{a, b}));
    EXPECT_TRUE(Active(b));
    // A popup that gets covered counts one ScreenHided, so zero shows that the plain screen did
    // not cover B.
    EXPECT_EQ(b->hided, 0);
    EXPECT_EQ(plain->hided, 1);
}

TEST_F(BaseScreenTest, HidingAnInactiveScreenOnlyRunsTheCallback) {
    TraceScreen* a = Make("A");
    int calls = 0;
    a->DoHide([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m_trace.empty()); // no hide event, no ScreenHided
    // The immediate hide follows the same rule as DoHide: a screen that is not active does not get
    // ScreenHided.
    a->hideScreenImmediate();
    EXPECT_EQ(a->hided, 0);
}

TEST_F(BaseScreenTest, HideDuringShowStartsWhereTheShowStandsAndAnswersBothCallers) {
    TraceScreen* a = Make("A");
    int shown = 0;
    int hidden = 0;
    a->DoShow([&shown] { ++shown; });
    Step(15);
    // Taken half way through the fade, at about 0.34, as the value the hide has to start from.
    const float alpha = Alpha(a);
    a->DoHide([&hidden] { ++hidden; });
    EXPECT_EQ(shown, 1); // the cut-short show answers when the hide starts
    Step(2);
    EXPECT_LT(Alpha(a), alpha);
    // Together with the check above this catches a jump in either direction: up to the full fade,
    // or down to zero, before the hide animation runs.
    EXPECT_GT(Alpha(a), 0.2f);
    StepSeconds(1.0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Active(a));
}

TEST_F(BaseScreenTest, ShowDuringHideAnswersTheHideAtOnceAndTheShowWhenItEnds) {
    TraceScreen* a = Make("A");
    a->DoShow();
    StepSeconds(1.0);
    int shown = 0;
    int hidden = 0;
    a->DoHide([&hidden] { ++hidden; });
    Step(5);
    a->DoShow([&shown] { ++shown; });
    // No frame has passed since DoShow, so the interrupted hide was answered inside that call
    // rather than dropped.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0);
    StepSeconds(1.0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Active(a));
}

TEST_F(BaseScreenTest, SecondHideDuringAHideAnswersBothCallersOnce) {
    TraceScreen* a = Make("A");
    a->DoShow();
    StepSeconds(0.6);
    // Holds the number of each caller in the order of the answers, so a lost, doubled or swapped
    // answer changes the list.
    std::vector<int> calls;
    a->DoHide([&calls] { calls.push_back(1); });
    Step(5);
    a->DoHide([&calls] { calls.push_back(2); });
    StepSeconds(1.0);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Two requests, but the screen went away once, so ScreenHided ran once.
    EXPECT_EQ(a->hided, 1);
}

TEST_F(BaseScreenTest, LowerPopupDestroyedDuringItsHideStillLetsTheNewOneShow) {
    TraceScreen* a = Make("A");
    TraceScreen* b = Make("B");
    a->DoShow();
    StepSeconds(0.6);
    int shown = 0;
    b->DoShow([&shown] { ++shown; });
    Step(5);
    // A is about 0.08 s into its 0.4 s hide. B's show hangs on the end of that hide, so without an
    // answer from the destroyed screen B would wait forever.
    engine::Object::Destroy(a->GetGameObject());
    StepSeconds(0.6);
    EXPECT_TRUE(Active(b));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{b}));
}

TEST_F(BaseScreenTest, PopupDestroyedAsItsCoverClosesIsNotShownAgainTheOneBelowIs) {
    TraceScreen* a = Make("A");
    TraceScreen* b = Make("B");
    TraceScreen* c = Make("C");
    for (TraceScreen* s : {a, b, c}) {
        s->DoShow();
        // A full second covers the 0.4 s hide of the popup below and the 0.5 s show of the new
        // one, so each screen is at rest before the next covers it.
        StepSeconds(1.0);
    }
    engine::Handle<TraceScreen> bHandle(b);
    // Runs inside C's ScreenHided, when B is the next popup to come back, so the stack has to pass
    // over B and show A.
    c->onHided = [b] { engine::Object::Destroy(b->GetGameObject()); };
    c->DoHide();
    StepSeconds(0.45);
    EXPECT_FALSE(bHandle);
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(EscapeManager::Top(), a);
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{a}));
}

TEST_F(BaseScreenTest, PopupDestroyedBeforeItEverShowedLeavesTheStackAndTheLowerComesBack) {
    TraceScreen* a = Make("A");
    TraceScreen* b = Make("B");
    a->DoShow();
    StepSeconds(0.6);
    b->DoShow(); // waits for A's hide, not awake yet
    // B is still inactive at this point, so its removal from the stack has to work for a popup
    // that has never been shown.
    engine::Object::Destroy(b->GetGameObject());
    Step();
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{a}));
    StepSeconds(1.0);
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(EscapeManager::Top(), a);
}

TEST_F(BaseScreenTest, CoveredPopupIsToldFromAClosedOneAndTakesTapsAgainWhenShownAgain) {
    TraceScreen* a = Make("A");
    TraceScreen* b = Make("B");
    auto* group = a->GetComponent<engine::CanvasGroup>();
    a->DoShow();
    StepSeconds(0.6);
    EXPECT_TRUE(group->Interactable());
    b->DoShow();
    // The flag is set when B asks to show, before A's hide has played, so that A's ScreenHided can
    // already read it.
    EXPECT_TRUE(a->WasCovered());
    Step(5);
    EXPECT_FALSE(group->Interactable()) << "no taps while it hides";
    StepSeconds(1.0);
    EXPECT_EQ(m_trace.back(), "B show done");
    // Searched for rather than read from the end, since B's own show entries come after it in the
    // trace.
    EXPECT_NE(std::find(m_trace.begin(), m_trace.end(), "A hided (covered)"), m_trace.end());

    b->DoHide();
    StepSeconds(0.45);
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(a->WasCovered());
    // Taps are accepted again as soon as the new show starts, not when its animation is over.
    EXPECT_TRUE(group->Interactable());
    StepSeconds(0.6);
    m_trace.clear();
    a->DoHide();
    StepSeconds(0.45);
    // Closed on its own this time, so the entry lacks "(covered)": the flag from the earlier cover
    // did not stick.
    EXPECT_EQ(m_trace, (std::vector<std::string>{"A hide event", "A hided"}));

    // A popup that was already hidden when another shows is not covered.
    a->DoShow();
    StepSeconds(0.6);
    a->DoHide();
    StepSeconds(0.45);
    b->DoShow();
    EXPECT_FALSE(a->WasCovered());
}

TEST_F(BaseScreenTest, WindowOnlyAnimationsLeaveTheBackgroundEventsKeyAndStackAlone) {
    TraceScreen* a = Make("A");
    a->DoShow();
    StepSeconds(0.6);
    m_trace.clear();
    int done = 0;
    // Shrinks the window only. The screen stays active and on the stack with its fade unchanged,
    // which the checks below confirm once 0.35 s have passed.
    a->hidePopup([&done] { ++done; });
    Step(9); // 0.15 s of 0.3 s
    EXPECT_GT(Scale(a), 0.0f);
    EXPECT_LT(Scale(a), 1.0f);
    StepSeconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(Scale(a), 0);
    EXPECT_FLOAT_EQ(Alpha(a), BaseScreen::kDefaultBackFadeValue);
    EXPECT_TRUE(Active(a));
    EXPECT_TRUE(EscapeManager::IsRegistered(a));
    a->showPopup([&done] { ++done; });
    StepSeconds(0.45);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(Scale(a), 1);
    // An empty callback is accepted, so the only sign of this hide is that the screen stays as it
    // was.
    a->hideWindowOnly(nullptr);
    StepSeconds(0.35);
    EXPECT_TRUE(Active(a));
    EXPECT_TRUE(m_trace.empty()) << "no events and no ScreenHided";
    EXPECT_EQ(Stack(), (std::vector<BaseScreen*>{a}));

    // showWindowOnly activates; without a window the callback comes at once.
    TraceScreen* b = Make("B", {.popup = false, .fader = true, .window = true});
    b->showWindowOnly([&done] { ++done; });
    EXPECT_TRUE(Active(b));
    // The window is set to zero size within the call, so the first drawn frame does not show it at
    // full size.
    EXPECT_FLOAT_EQ(Scale(b), 0);
    StepSeconds(0.45);
    EXPECT_EQ(done, 3);
    TraceScreen* c = Make("C", {.popup = false, .fader = false, .window = false});
    c->showWindowOnly([&done] { ++done; });
    // With no window to animate, the count rises without a frame being stepped.
    EXPECT_EQ(done, 4);
}

} // namespace
