// The UI manager on the main scene's UI root with the shipped view templates: the need-to-download popup as
// the scene gate shows it, the offline lock, the shared preloader, stacked info popups, the new-section
// popup, the fader and the start-up check of the view templates. Taps and the back key go through the real
// input path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiRootFixture.h"
#include "core/saves/Saves.h"
#include "core/state/GlobalGameData.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ATTContextScreen.h"
#include "ui/GlobalBackground.h"
#include "ui/InfoPopupScreen.h"
#include "ui/NeedLoadLevelScreen.h"
#include "ui/NewLevelsSectionUnlockedScreen.h"
#include "ui/contracts/ScopedPreloader.h"
#include "ui/toolkit/CirclePreloader.h"
#include "ui/toolkit/SliderWidgets.h"
#include "ui/toolkit/ViewPaths.h"

using namespace quillmoor::ui;
using Answer = NeedLoadLevelScreenOkClickType;

namespace {

// Fixture for the tests below. Its lookups go to the live UI tree or the factory on each call and
// keep no popup, because the tests hide, destroy and remake popups between steps. The pointers
// they return are not owned and go stale once the popup is destroyed.
class ScreensTest : public uiroottest::UiRootTest {
protected:
    // Null before a popup is made and after one hidden through the manager has been destroyed. A
    // popup that closed itself is still returned, only inactive, so tests about visibility ask
    // Shown() as well.
    NeedLoadLevelScreen* NeedLoad() const { return UIManager::NeedLoadLevelScreenFactory().Current(); }
    // Popups come in child order, the oldest first, so with two stacked popups index 1 is the
    // upper one. Inactive (covered) popups are included.
    std::vector<InfoPopupScreen*> InfoPopups() const {
        std::vector<InfoPopupScreen*> out;
        engine::GameObject* container = Find("PopupsCanvas/DynamicPopupsContainer");
        for (size_t i = 0; i < container->ChildCount(); ++i) {
            // The container also holds other kinds of popup, such as the new-section one, for
            // which GetComponent gives null. A popup already marked for destruction can still be a
            // child and must not be counted as open.
            if (auto* p = container->Child(i)->GetComponent<InfoPopupScreen>();
                p && !p->GetGameObject()->IsBeingDestroyed()) {
                out.push_back(p);
            }
        }
        return out;
    }
    // Null counts as not shown, so a lookup that found nothing can be passed straight in. Only the
    // object's own active flag is read, not its parents' flags.
    static bool Shown(const engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    // Gives null for a path that is not in the view, unlike TextOf below, which needs both the
    // object and its Text component to exist.
    engine::RectTransform* Rect(engine::Component* owner, const char* path) const {
        engine::GameObject* go = owner->GetGameObject()->Find(path);
        return go ? go->GetComponent<engine::RectTransform>() : nullptr;
    }
    std::string TextOf(engine::Component* owner, const char* path) const {
        return owner->GetGameObject()->Find(path)->GetComponent<engine::Text>()->GetText();
    }
    // Stores an install date years in the past, as tick text, so that the delay after installation
    // in the lock rule has run out.
    void SetOldInstall() {
        Saves::SetString("savedata_install_date", engine::ToText(gamedatatest::Utc(2020, 1, 1).Ticks()));
    }
    // A reference to the global settings, so assigning to it changes what the game code reads. The
    // tests fill it by position: active, start-after delay, levels per session. {1, 0, 3} means
    // on, no delay, lock after three levels.
    static GameConfig::LockGameIfNoInternetFeatureClass& Lock() {
        return GlobalGameData::LockGameIfNoInternetFeature();
    }
};

// [UI root]

TEST_F(ScreensTest, UiRootHoldsTheCanvasesAndGameModeSwitchesTheGameAndBackCanvases) {
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_EQ(UIManager::DynamicPopupsContainer(),
              &Find("PopupsCanvas/DynamicPopupsContainer")->GetTransform());
    auto* game = Find("GameCanvas")->GetComponent<engine::Canvas>();
    auto* back = Find("BackCanvas")->GetComponent<engine::Canvas>();
    // The game canvas has to start disabled, otherwise the check after ActivateGameMode(true)
    // would pass without the call doing anything.
    EXPECT_FALSE(game->Enabled());
    UIManager::ActivateGameMode(true);
    EXPECT_TRUE(game->Enabled());
    EXPECT_TRUE(back->Enabled());
    EXPECT_TRUE(UIManager::IsGameModeActive());
    UIManager::ActivateGameMode(false);
    EXPECT_FALSE(game->Enabled());
    EXPECT_FALSE(back->Enabled());

    UIManager::ScreenBlockerEnable(true);
    EXPECT_TRUE(Find("BlockersCanvas/ScreenBlocker")->ActiveSelf());
    UIManager::StartAdBlockerEnable(true);
    UIManager::StartAdBlockerEnable(false);
    EXPECT_FALSE(Find("BlockersCanvas/StartAdBlocker")->ActiveSelf());
    UIManager::DisableMainUITopContainer();
    EXPECT_FALSE(Find("MainCanvas/MainUITopContainer")->ActiveSelf());
}

TEST_F(ScreensTest, EveryViewTemplateOfTheTableExistsBuildsAndCarriesItsScreen) {
    // The check returns a list of problems, empty when all is well. ADD_FAILURE does not stop the
    // test, so one run names every broken template.
    for (const ViewPaths::TemplateProblem& p : ViewPaths::CheckTemplates()) {
        ADD_FAILURE() << p.viewType << " (" << p.path << "): " << p.problem;
    }
    // A view made by its factory is inactive until it is shown.
    InfoPopupScreen* info = InfoPopupFactory().CreateInstance(UIManager::DynamicPopupsContainer());
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->GetGameObject()->ActiveSelf());
}

TEST_F(ScreensTest, MissingViewTemplateIsReportedWhenTheUiRootStarts) {
    std::filesystem::remove(std::filesystem::path(m_resources.Path()) /
                            "prefabs/Screens/InfoPopupScreen.json");
    // Templates are cached once loaded. Without clearing the cache the deleted file could still be
    // served from memory and the start-up check would find nothing missing.
    engine::Templates::ClearCache();
    testsupport::LogCapture log;
    engine::GameObject* second = engine::Templates::Instantiate("prefabs/UIRoot");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(log.Contains("[UIManager::CheckViewTemplates] the view InfoPopupScreen "
                             "(prefabs/Screens/InfoPopupScreen) cannot be shown"))
        << log.Lines().size();
    // The report has to name the broken view only; a view whose template is still there must not
    // be listed with it.
    EXPECT_FALSE(log.Contains("the view NeedLoadLevelScreen"));
}

// [Need-to-download popup]

TEST_F(ScreensTest, DownloadQuestionAnswersCloseExactlyOnceAfterItsHideAnimation) {
    // Answers are collected in a vector rather than a single variable, so a callback that runs
    // twice shows up as a second element.
    std::vector<Answer> answers;
    Ui().ShowNeedLoadLevelScreenForDlc([&answers](Answer a) { answers.push_back(a); });
    NeedLoadLevelScreen* popup = NeedLoad();
    ASSERT_NE(popup, nullptr);
    // This popup sits under PreloaderCanvas, not in the DynamicPopupsContainer that InfoPopups()
    // searches.
    EXPECT_EQ(popup->GetGameObject()->Parent(), Find("PreloaderCanvas"));
    StepSeconds(0.6);
    EXPECT_EQ(TextOf(popup, "Window/Header/Title"), "Download needed");
    EXPECT_TRUE(Shown(popup->GetGameObject()->Find("Window/CloseBtn")->GetComponent<engine::Button>()));
    EXPECT_EQ(PopupEvents().size(), 0u);
    // The popup's event is not among those PopupEvents() returns, which is empty here, so the last
    // entry of the full analytics record is read instead.
    ASSERT_EQ(quillmoor::services::GameEventsAnalyticsManager::Recorded().back().name,
              "check_internet_popup");

    EXPECT_TRUE(Tap(Rect(popup, "Window/CloseBtn")));
    EXPECT_TRUE(answers.empty()) << "the answer comes after the hide";
    EXPECT_TRUE(Tap(Rect(popup, "Window/CloseBtn"))); // a second tap during the hide changes nothing
    StepSeconds(0.5);
    EXPECT_EQ(answers, std::vector<Answer>{Answer::Close});
    EXPECT_FALSE(Shown(popup));
    // The extra second gives a late duplicate, for instance from the second tap, time to arrive
    // before the count is checked again.
    StepSeconds(1);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(NeedLoad(), popup) << "hidden, not destroyed: the factory hands it out again";
}

TEST_F(ScreensTest, DownloadQuestionAnswersOkAtOnceAndStaysUntilItsCallerHidesIt) {
    std::vector<Answer> answers;
    Ui().ShowNeedLoadLevelScreenForDlc([&answers](Answer a) { answers.push_back(a); });
    StepSeconds(0.6);
    NeedLoadLevelScreen* popup = NeedLoad();
    EXPECT_TRUE(Tap(Rect(popup, "Window/OkBtn")));
    // No time is stepped between the tap and this check: Ok is answered straight away, while Close
    // waits for the hide animation.
    EXPECT_EQ(answers, std::vector<Answer>{Answer::Ok});
    StepSeconds(1);
    EXPECT_TRUE(Shown(popup));
    EXPECT_EQ(answers.size(), 1u);

    int hidden = 0;
    // Hiding through the manager differs from the close button in two ways: the given callback
    // runs after the animation, and the popup is then destroyed instead of being kept for reuse.
    Ui().HideNeedLoadLevelScreen([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 0);
    StepSeconds(0.5);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(answers.size(), 1u) << "no Close after an Ok";
    Step();
    EXPECT_EQ(NeedLoad(), nullptr) << "hidden through the manager: destroyed";
    // No step follows this call, so the count going from 1 to 2 shows the callback running inside
    // it. A caller that waits for the hide is answered even when there is nothing to hide.
    Ui().HideNeedLoadLevelScreen([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 2) << "a hidden popup completes at once";
}

TEST_F(ScreensTest, DownloadQuestionClosedByTheBackKeyOrDestroyedAnswersCloseOnceAndACoverIsNoAnswer) {
    std::vector<Answer> answers;
    Ui().ShowNeedLoadLevelScreenForDlc([&answers](Answer a) { answers.push_back(a); });
    StepSeconds(0.6);
    // Covered by another popup: hidden, but no answer.
    UIManager::ShowInfoPopupScreen("Note", "covering", nullptr);
    // Long enough for the covering popup to come in and the question to go out. The question is
    // then inactive just as after a close, so only the empty answer list tells the two apart.
    StepSeconds(1.2);
    EXPECT_FALSE(Shown(NeedLoad()));
    EXPECT_TRUE(answers.empty());
    PressBack(); // closes the info popup; the question comes back
    StepSeconds(1.2);
    EXPECT_TRUE(Shown(NeedLoad()));
    EXPECT_TRUE(answers.empty());
    PressBack();
    // 0.1 s into the hide there must be no answer yet; the 0.4 s below bring the total to 0.5 s,
    // the same wait as after a tap on the close button.
    StepSeconds(0.1);
    EXPECT_TRUE(answers.empty());
    StepSeconds(0.4);
    EXPECT_EQ(answers, std::vector<Answer>{Answer::Close});

    std::vector<Answer> second;
    // A new list for the second showing keeps the two callbacks apart: the new one must get its
    // own Close, and the old one must not run again, so answers stays at one entry.
    Ui().ShowNeedLoadLevelScreenForDlc([&second](Answer a) { second.push_back(a); });
    engine::Object::Destroy(NeedLoad()->GetGameObject());
    // The destroy is carried out during this step, and the pending question is answered with Close
    // then. Otherwise a flow waiting for the player's choice would never continue.
    Step();
    EXPECT_EQ(second, std::vector<Answer>{Answer::Close});
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ScreensTest, HidingTheDownloadPopupBeforeItWasEverMadeCompletesAtOnce) {
    UIManager::ResetForTests(); // a process in which the factory was never made
    int hidden = 0;
    // With no popup there is no animation to wait for, so the callback has to run before the call
    // returns.
    Ui().HideNeedLoadLevelScreen([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 1);
}

// [Offline lock]

TEST_F(ScreensTest, LockRuleHoldsOnlyOfflineAfterItsLevelsAndDelayAndForgetsAStaleFlagOnline) {
    // One row of the lock rule, filled by position: the three lock settings and the levels won,
    // then the stored flag, the connection and the install age, and last the expected verdict and
    // whether the flag remains.
    struct Case {
        const char* name;
        int active, startAfter, perSession, won;
        bool flag, online, oldInstall;
        bool locks, flagAfter;
    };
    // With three levels per session, two wins do not lock and three do, while a stored flag locks
    // even with no wins. Being online is the one case that deletes the flag; a disabled feature or
    // a recent install refuses the lock but leaves the flag stored.
    const Case cases[] = {
        {"feature off", 0, 0, 3, 5, true, false, true, false, true},
        {"two of three levels won", 1, 0, 3, 2, false, false, true, false, false},
        {"third level won", 1, 0, 3, 3, false, false, true, true, false},
        {"flag from an earlier session", 1, 0, 3, 0, true, false, true, true, true},
        {"flag, online now", 1, 0, 3, 0, true, true, true, false, false},
        {"installed too recently", 1, 3600, 3, 5, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The checker of the previous row has to be gone before the next one starts with another
        // connection state. It is destroyed at once, not at the end of a frame, and the pointer is
        // cleared so that it does not dangle.
        if (m_checker) {
            engine::Object::DestroyImmediate(m_checker);
            m_checker = nullptr;
        }
        StartChecker(c.online);
        Lock() = {c.active, c.startAfter, c.perSession};
        GlobalGameData::LevelsPerSessionFinished = c.won;
        // The keys are removed first so that nothing carries over from the row before. In the last
        // row no install date is stored at all, and together with the 3600 delay this must count
        // as too recent.
        Saves::DeleteKey("savedata_install_date");
        if (c.oldInstall) {
            SetOldInstall();
        }
        Saves::DeleteKey(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED);
        if (c.flag) {
            Saves::SetInt(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED, 1);
        }
        // This call has to come before the flag is checked: asking the rule is itself what deletes
        // a stale flag when the game is online. It never sets the flag, as the row with the third
        // level won shows.
        EXPECT_EQ(NeedLoadLevelScreen::CanShowFake(), c.locks);
        EXPECT_EQ(Saves::HasKey(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED), c.flagAfter);
    }
}

TEST_F(ScreensTest, LockPopupEndsOnlyWithASuccessfulCheckAndTheBackKeyAsksForOne) {
    StartChecker(false);
    // One level per session and one level finished: 1 of 1 reaches the limit, so the rule holds
    // and the popup is really shown.
    Lock() = {1, 0, 1};
    GlobalGameData::LevelsPerSessionFinished = 1;
    SetOldInstall();
    int done = 0;
    UIManager::ShowNeedLoadLevelScreenFake([&done] { ++done; });
    NeedLoadLevelScreen* popup = NeedLoad();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurPopupType(), NeedLoadLevelScreen::PopupTypes::Fake);
    // The flag is stored as soon as the lock appears, so restarting the game does not get round
    // it: the next session locks with no levels won.
    EXPECT_EQ(Saves::GetInt(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED, 0), 1);
    StepSeconds(0.6);
    EXPECT_FALSE(popup->GetGameObject()->Find("Window/CloseBtn")->ActiveSelf());
    EXPECT_EQ(TextOf(popup, "Window/Header/Title"), "You are offline");

    // Offline: each press shrinks the window, shows the preloader and pops the window back after the check.
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        if (press == 0) {
            EXPECT_TRUE(Tap(Rect(popup, "Window/OkBtn")));
        } else {
            PressBack(); // acts as OK
        }
        EXPECT_TRUE(popup->IsChecking());
        // By 0.35 s the window has shrunk and the preloader is up. The 0.8 s after it cover the
        // failed check and the window growing back, 1.15 s after the press in all.
        StepSeconds(0.35);
        ASSERT_NE(LivePreloader(), nullptr) << "the check runs under the preloader";
        StepSeconds(0.8);
        EXPECT_FALSE(popup->IsChecking());
        EXPECT_EQ(LivePreloader(), nullptr);
        EXPECT_FLOAT_EQ(popup->windowRt->GetTransform().LocalScale().x, 1);
        // The button has to take presses again after a failed check, or the player could not retry
        // and the next round of this loop would have nothing to press.
        EXPECT_TRUE(popup->okBtn->Interactable());
        EXPECT_EQ(done, 0);
    }

    // Online: the lock is lifted, the popup hides and the level may start.
    m_online = true;
    // The checker started at the top is still the same one; only the m_online answer has changed.
    // The press therefore shows that each check asks anew and does not reuse the earlier failure.
    EXPECT_TRUE(Tap(Rect(popup, "Window/OkBtn")));
    StepSeconds(1.5);
    // Three presses but one completion: the two failed checks never reached the callback.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Shown(popup));
    EXPECT_FALSE(Saves::HasKey(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED));
    EXPECT_EQ(LivePreloader(), nullptr);
}

TEST_F(ScreensTest, LockRuleNotHoldingShowsNothingAndCompletesAtOnce) {
    // The feature is off while the flag of an earlier lock is still stored. The switch wins over
    // the flag, and the popup is not even created.
    Lock() = {0, 0, 0};
    Saves::SetInt(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED, 1);
    int done = 0;
    Ui().ShowNeedLoadLevelScreenFake([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(NeedLoad(), nullptr);
}

// [Preloader]

TEST_F(ScreensTest, PreloaderIsOneInstanceUntilItHidesAndTheBackKeyPassesBeneathIt) {
    PreloaderScreen* first = UIManager::GetPreloaderScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIManager::GetPreloaderScreen(), first);
    // The cast compares both pointers as the interface type, so this checks that the interface and
    // the static call hand out the same object.
    EXPECT_EQ(Ui().GetPreloaderScreen(), static_cast<IPreloaderScreen*>(first));
    EXPECT_FLOAT_EQ(first->indicatorShowShowDelay, 1);

    int closed = 0;
    UIManager::ShowInfoPopupScreen("Title", "Text", [&closed] { ++closed; });
    StepSeconds(0.6);
    int shown = 0;
    first->Show(0, -1, [&shown] { ++shown; });
    StepSeconds(0.6);
    EXPECT_EQ(shown, 1);
    PressBack();
    StepSeconds(0.6);
    EXPECT_EQ(closed, 1) << "the back key reached the popup beneath the preloader";
    EXPECT_TRUE(Shown(first));

    int hidden = 0;
    first->Hide([&hidden] { ++hidden; });
    // Both callers share one hide, and each callback is kept until it ends: none has run after
    // 0.15 s, both have by 0.65 s.
    first->Hide([&hidden] { ++hidden; }); // a second caller during the hide is answered too
    StepSeconds(0.15);
    EXPECT_EQ(hidden, 0) << "the spinner fades first";
    StepSeconds(0.5);
    EXPECT_EQ(hidden, 2);
    Step();
    PreloaderScreen* second = UIManager::GetPreloaderScreen();
    EXPECT_NE(second, nullptr);
    // The new preloader is compared with the live one, not with first: that object is destroyed by
    // now, and a new one could be given the same address.
    EXPECT_EQ(LivePreloader(), second);
    EXPECT_FALSE(Shown(second));
}

TEST_F(ScreensTest, PreloaderShowsItsBarItsAdCaptionAndHidesItselfAfterItsTime) {
    PreloaderScreen* p = UIManager::GetPreloaderScreen();
    p->ShowProgress(0, -1);
    p->SetProgressValue(37);
    Step();
    auto* bar = p->progressSlider.Get();
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    p->SetProgressValue(37);
    EXPECT_EQ(TextOf(p, "Window/Progress/Percent"), "37%");
    EXPECT_FALSE(p->preloader->GetGameObject()->ActiveSelf()) << "the bar, not the spinner";
    // Values above the range are clamped: 140 is kept as 100.
    p->SetProgressValue(140);
    EXPECT_EQ(p->ProgressValue(), 100);
    p->HideImmediate();
    Step();

    PreloaderScreen* ad = UIManager::GetPreloaderScreen();
    ad->ShowAd(nullptr);
    EXPECT_TRUE(ad->m_AdLoadingTextGO->ActiveSelf());
    EXPECT_TRUE(ad->preloader->GetGameObject()->ActiveSelf());
    // Each part ends with an immediate hide and a step, so the next GetPreloaderScreen() hands out
    // a new preloader without the bar or the caption of the last one.
    ad->HideImmediate();
    Step();

    PreloaderScreen* timed = UIManager::GetPreloaderScreen();
    // The second argument is how long the preloader stays, here 2 s. It must be alive at 1.5 s and
    // gone at 3 s, which leaves room for the fades.
    timed->Show(0, 2, nullptr);
    StepSeconds(1.5);
    EXPECT_EQ(LivePreloader(), timed);
    StepSeconds(1.5);
    EXPECT_EQ(LivePreloader(), nullptr) << "hidden and destroyed about 2 s after the spinner started";
}

// A coroutine shaped like a flow that shows the preloader while it waits. It can end in three
// ways: normally, by the exception after the delay, or by a cancellation during the delay. In the
// last two the lines after the wait do not run, so hiding is left to the guard's destructor.
engine::Task<void> GateLikeFlow(bool fail, engine::CancellationToken token) {
    IPreloaderScreen* preloader = IUIManager::Current()->GetPreloaderScreen();
    preloader->ShowProgress(0, -1);
    ScopedPreloader guard(preloader);
    co_await engine::Delay(500, token);
    if (fail) {
        throw std::runtime_error("the download broke");
    }
    // The guard has to let go before the normal Hide, otherwise its destructor would ask for a
    // second hide when the coroutine ends.
    guard.Release();
    preloader->Hide(nullptr);
}

TEST_F(ScreensTest, PreloaderOfAFlowEndingByAnExceptionOrACancellationIsHidden) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "thrown");
        engine::CancellationTokenSource cts;
        engine::Task<void> flow = GateLikeFlow(!cancel, cts.Token());
        bool ended = false;
        testsupport::LogCapture log; // the thrown flow is logged as it ends
        std::move(flow).Forget([&ended](std::exception_ptr) { ended = true; });
        // 0.2 s is still inside the flow's 500 ms delay, so the preloader is seen while the flow
        // waits, and the cancellation below hits it in the middle of that wait.
        StepSeconds(0.2);
        ASSERT_NE(LivePreloader(), nullptr);
        if (cancel) {
            cts.Cancel();
        }
        StepSeconds(1.5);
        EXPECT_TRUE(ended);
        EXPECT_EQ(LivePreloader(), nullptr);
    }
    // A guard whose preloader was replaced leaves the new one alone.
    PreloaderScreen* old = UIManager::GetPreloaderScreen();
    ScopedPreloader stale(old);
    old->HideImmediate();
    Step();
    PreloaderScreen* fresh = UIManager::GetPreloaderScreen();
    fresh->Show(0, -1, nullptr);
    // The guard still refers to the destroyed preloader here. It must notice that and do nothing;
    // the second that follows would let a wrongly started hide finish and be seen.
    stale.HideNow();
    StepSeconds(1);
    EXPECT_EQ(LivePreloader(), fresh);
}

// [Info popups]

TEST_F(ScreensTest, TwoStackedInfoPopupsCloseTopFirstWithTheBackKeyAndAnswerAfterTheirHides) {
    std::vector<std::string> closed;
    UIManager::ShowInfoPopupScreen("First", "below", [&closed] { closed.push_back("first"); });
    StepSeconds(0.6);
    UIManager::ShowInfoPopupScreen("Second", "on top", [&closed] { closed.push_back("second"); });
    StepSeconds(1.2);
    std::vector<InfoPopupScreen*> popups = InfoPopups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_FALSE(Shown(popups[0]));
    EXPECT_TRUE(Shown(popups[1]));
    EXPECT_EQ(TextOf(popups[1], "Window/Header/Title"), "Second");
    EXPECT_TRUE(closed.empty()) << "being covered is no close";

    PressBack();
    // After 0.45 s the upper popup has finished hiding and answered, and the lower one is active
    // again, but perhaps still animating. Its button is therefore checked only after another 0.6
    // s.
    StepSeconds(0.45);
    EXPECT_EQ(closed, std::vector<std::string>{"second"});
    EXPECT_TRUE(Shown(popups[0])) << "the lower one reappears";
    StepSeconds(0.6);
    // A closed info popup is destroyed, unlike the download popup, which stays for reuse after its
    // own close.
    EXPECT_EQ(InfoPopups().size(), 1u);
    EXPECT_TRUE(popups[0]->okBtn->IsInteractable()) << "and takes taps again";

    EXPECT_TRUE(Tap(popups[0]->okBtn.Get()));
    EXPECT_EQ(closed.size(), 1u) << "OK answers after the hide animation";
    StepSeconds(0.5);
    EXPECT_EQ(closed, (std::vector<std::string>{"second", "first"}));
    Step();
    EXPECT_TRUE(InfoPopups().empty());
    EXPECT_TRUE(BaseScreen::ActivePopups().empty());
}

// [New-section popup]

TEST_F(ScreensTest, NewSectionIsAnnouncedOnceStoredAndReportedAndNeverAgainAfterARestart) {
    m_sections.completed = 20;
    // Each rule is a level count followed by an active flag. With 20 levels completed only Rare
    // qualifies, since reaching the count exactly is enough. Mistery has passed its count of 10
    // but is switched off.
    m_sections.rules = {{LevelTypes::Rare, {20, 1}},
                        {LevelTypes::Vip, {0, 1}},
                        {LevelTypes::Fantasy, {40, 1}},
                        {LevelTypes::Mistery, {10, 0}}};
    std::vector<std::pair<NewLevelsSectionUnlockedScreenOkClickType, LevelTypes>> answers;
    auto record = [&answers](NewLevelsSectionUnlockedScreenOkClickType a, LevelTypes t) {
        answers.emplace_back(a, t);
    };
    UIManager::ShowNewLevelsSectionUnlockedScreen(record);
    // Because the key is written when the popup appears, quitting with the popup still open also
    // counts as announced.
    EXPECT_EQ(Saves::GetInt("savedata_new_section_unlocked_1", 0), 1) << "stored before the player answers";
    EXPECT_EQ(PopupEvents(), std::vector<std::string>{"new_section show"});
    StepSeconds(1);
    engine::GameObject* container = Find("PopupsCanvas/DynamicPopupsContainer");
    ASSERT_EQ(container->ChildCount(), 1u);
    auto* popup = container->Child(0)->GetComponent<NewLevelsSectionUnlockedScreen>();
    EXPECT_EQ(popup->InitializedType(), LevelTypes::Rare);
    EXPECT_EQ(popup->m_Img->GetSprite(), popup->m_Sprites.Rare);
    EXPECT_EQ(TextOf(popup, "Window/Description"), "The Rare section is open now. Take a look?");
    EXPECT_TRUE(Tap(popup->okBtn.Get()));
    EXPECT_TRUE(answers.empty());
    StepSeconds(0.5);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(NewLevelsSectionUnlockedScreenOkClickType::Ok, LevelTypes::Rare));
    EXPECT_EQ(PopupEvents(), (std::vector<std::string>{"new_section show", "new_section go"}));

    // The next start of the game: nothing left to announce (Vip opens by no count, Fantasy needs 40, Mistery
    // is not active).
    NewProcess();
    answers.clear();
    UIManager::ShowNewLevelsSectionUnlockedScreen(record);
    // No time is stepped here: with nothing to announce the callback runs inside the call, with
    // Close and Regular standing for no section.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0],
              std::make_pair(NewLevelsSectionUnlockedScreenOkClickType::Close, LevelTypes::Regular));
    Step();
    // The container was looked up before NewProcess(), so this relies on that call leaving the UI
    // root in place.
    EXPECT_EQ(container->ChildCount(), 0u);
    EXPECT_TRUE(PopupEvents().empty());
}

TEST_F(ScreensTest, SectionsOpeningTogetherAreAnnouncedOneACallAndTheBackKeyAnswersClose) {
    m_sections.completed = 20;
    // All three sections qualify at once. Each call announces one of them and stores it, so the
    // next call moves on to the next section in the order below.
    m_sections.rules = {
        {LevelTypes::Rare, {20, 1}}, {LevelTypes::Vip, {20, 1}}, {LevelTypes::Fantasy, {20, 1}}};
    std::vector<std::pair<NewLevelsSectionUnlockedScreenOkClickType, LevelTypes>> answers;
    auto record = [&answers](NewLevelsSectionUnlockedScreenOkClickType a, LevelTypes t) {
        answers.emplace_back(a, t);
    };
    const LevelTypes order[] = {LevelTypes::Rare, LevelTypes::Vip, LevelTypes::Fantasy};
    for (LevelTypes expected : order) {
        UIManager::ShowNewLevelsSectionUnlockedScreen(record);
        StepSeconds(1);
        engine::GameObject* container = Find("PopupsCanvas/DynamicPopupsContainer");
        // The newest popup is the last child; taking the first could pick one left from an earlier
        // round.
        auto* popup =
            container->Child(container->ChildCount() - 1)->GetComponent<NewLevelsSectionUnlockedScreen>();
        EXPECT_EQ(popup->m_Img->GetGameObject()->ActiveSelf(), expected != LevelTypes::Vip)
            << "Vip has no picture";
        PressBack();
        StepSeconds(0.6);
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back(), std::make_pair(NewLevelsSectionUnlockedScreenOkClickType::Close, expected));
    }
    EXPECT_EQ(answers.size(), 3u);
}

// [Fader]

TEST_F(ScreensTest, FaderShownDuringItsFadeOutStaysShownAndEveryCallerHearsOnce) {
    GlobalBackground* fader = Find("FaderCanvas/GlobalBackground")->GetComponent<GlobalBackground>();
    auto* spinner = fader->m_Preloader.Get();
    UIManager::ShowFaderNow();
    EXPECT_TRUE(UIManager::IsFaderShown());
    EXPECT_FLOAT_EQ(fader->Alpha(), 1);
    EXPECT_TRUE(spinner->IsSpinning());

    int hidden = 0;
    UIManager::HideFader([&hidden] { ++hidden; });
    EXPECT_FALSE(spinner->GetGameObject()->ActiveSelf()) << "the spinner goes when the fade-out starts";
    StepSeconds(0.5);
    // The fade-out takes about 1 s, so halfway through, at 0.5 s, the alpha is near 0.5.
    EXPECT_NEAR(fader->Alpha(), 0.5f, 0.05f);
    int shown = 0;
    UIManager::ShowFaderNow(0, [&shown] { ++shown; });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1) << "the fade-out's caller is answered when it is cut short";
    // Longer than what was left of the fade-out. Had it only been covered up and not stopped, it
    // would have ended by now and switched the fader off.
    StepSeconds(1.5);
    EXPECT_TRUE(UIManager::IsFaderShown());
    EXPECT_TRUE(fader->GetGameObject()->ActiveSelf()) << "the stopped fade-out never switches it off";
    EXPECT_FLOAT_EQ(fader->Alpha(), 1);
    EXPECT_EQ(hidden, 1);

    // Shown already: only the callback, the spinner keeps turning.
    int again = 0;
    UIManager::ShowFader(0.15f, 1, [&again] { ++again; });
    EXPECT_EQ(again, 1);
    EXPECT_TRUE(spinner->IsSpinning());

    UIManager::HideFader([&hidden] { ++hidden; });
    StepSeconds(1.1);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(fader->GetGameObject()->ActiveSelf());
    int fadedIn = 0;
    UIManager::ShowFader(0.5f, 0, [&fadedIn] { ++fadedIn; });
    // The fade-in lasts 0.5 s: at 0.25 s it must not have answered, at 0.6 s it must have.
    StepSeconds(0.25);
    EXPECT_EQ(fadedIn, 0);
    StepSeconds(0.35);
    EXPECT_EQ(fadedIn, 1);
    UIManager::HideFader(nullptr);
    // The call before this one has only started the fade-out. With no step in between, a fader on
    // its way out already counts as hidden, and the callback runs at once: 2 + 1 = 3.
    UIManager::HideFader([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 3) << "hiding a hidden fader only calls back";
}

// [Tracking-consent pre-prompt]

TEST_F(ScreensTest, TrackingPrePromptPassesStraightThroughAndItsNextTapStaysOnTheDevice) {
    engine::GameObject* go = engine::GameObject::Create("ATTContextScreen", Find("PopupsCanvas"));
    // Kept inactive until nextBtn is set, so the screen is activated with its button already in
    // place.
    go->SetActive(false);
    auto* screen = go->AddComponent<ATTContextScreen>();
    engine::GameObject* next = engine::GameObject::Create("Next", go);
    next->AddComponent<engine::RectTransform>();
    screen->nextBtn = next->AddComponent<engine::Button>();
    go->SetActive(true);
    int answered = 0;
    screen->Show([&answered] { ++answered; });
    EXPECT_EQ(answered, 1) << "before Show returns";
    // The screen answers without waiting for the player, so it must not stay registered for the
    // back key, where it would take a press meant for something else.
    EXPECT_FALSE(EscapeManager::IsRegistered(screen));
    screen->nextBtn->Press();
    // The callback given to Show is kept after its first run, so a press on the button calls it
    // again: 1 + 1 = 2.
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(m_store->GetInt(ATTContextScreen::SAVEDATA_ATT_NEXT_CLICKED, 0), 1);
    int hidden = 0;
    go->SetActive(false);
    screen->HideScreen([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 1);
}

} // namespace
