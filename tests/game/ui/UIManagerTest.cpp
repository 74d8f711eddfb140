/*
 * Runs the static UIManager without a UI root, where an operation that has nothing to show must
 * still answer its callback, or the code waiting on it would never go on. The manager's state is
 * static, so the fixture resets it on both sides of a test. A fake splash stands for the live
 * case: it holds the completion it is given until the test runs it, which tells forwarding apart
 * from the manager answering by itself. Further tests cover a destroyed splash, level picks while
 * the library is shown, and the game mode and fader flags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "ui/PreloaderScreen.h"
#include "ui/UIManager.h"

using quillmoor::ui::ChooseLevelScreenLevelPreviewClickAction;
using quillmoor::ui::IGamePrestartScreen;
using quillmoor::ui::NeedLoadLevelScreenOkClickType;
using quillmoor::ui::NextLevelScreenResult;
using quillmoor::ui::UIManager;

namespace {
class UIManagerTest : public testsupport::EngineTest {
protected:
    // Resetting before the test as well keeps out state left by other suites in the same process.
    // The destructor's reset runs before the base fixture's destructor, as C++ destroys the
    // derived part first.
    UIManagerTest() { UIManager::ResetForTests(); }
    ~UIManagerTest() override { UIManager::ResetForTests(); }
};

// A live splash that records what reaches it and answers when told.
class FakeSplash : public engine::Component, public IGamePrestartScreen {
public:
    // One entry per call, in order of arrival, with the arguments written into the text so that a
    // single string comparison checks them.
    std::vector<std::string> calls;
    // Holds the latest completion; a new call overwrites it, and running it does not clear it. It
    // is empty until the first call, when invoking it would throw std::bad_function_call.
    std::function<void()> pending;
    void SetProgressValue(float curVal, float nextVal, float duration,
                          std::function<void()> complete) override {
        // std::to_string prints a float with six decimals, so 0.5 is recorded as "0.500000".
        calls.push_back("SetProgressValue " + std::to_string(curVal) + " " + std::to_string(nextVal) + " " +
                        std::to_string(duration));
        pending = std::move(complete);
    }
    void Hide(std::function<void()> complete) override {
        calls.push_back("Hide");
        pending = std::move(complete);
    }
};
} // namespace

// A row passes when its counter is 1 straight after the call and still 1 after Step(5), so both a
// late answer and a repeated one fail.
TEST_F(UIManagerTest, EveryOperationWithNothingToShowCallsBackOnceAtOnce) {
    struct Case {
        const char* operation;
        // Gets the loop's counter by reference and has to raise it from inside the callback, not
        // after the call.
        std::function<void(int& calls)> run;
    };
    // The rows run against one manager with no reset between them, so a row starts from whatever
    // the rows before it left behind.
    const Case cases[] = {
        {"ShowChooseLevelScreen.onInitComplete",
         [](int& n) {
             UIManager::ShowChooseLevelScreen(
                 3, [&n] { ++n; }, nullptr);
         }},
        {"ShowNextLevelState",
         [](int& n) {
             UIManager::ShowNextLevelState(false, false, [&n](NextLevelScreenResult r, auto* starter) {
                 // With no screen to ask, the answer is Home and no starter. These checks run only
                 // if the callback does; the counter proves that it did.
                 EXPECT_EQ(r, NextLevelScreenResult::Home);
                 EXPECT_EQ(starter, nullptr);
                 ++n;
             });
         }},
        {"ShowRateScreen", [](int& n) { UIManager::ShowRateScreen([&n] { ++n; }); }},
        {"ShowNeedLoadLevelScreenForDlc",
         [](int& n) {
             UIManager::ShowNeedLoadLevelScreenForDlc([&n](NeedLoadLevelScreenOkClickType answer) {
                 EXPECT_EQ(answer, NeedLoadLevelScreenOkClickType::Close);
                 ++n;
             });
         }},
        {"HideNeedLoadLevelScreen", [](int& n) { UIManager::HideNeedLoadLevelScreen([&n] { ++n; }); }},
        {"ShowNeedLoadLevelScreenFake",
         [](int& n) { UIManager::ShowNeedLoadLevelScreenFake([&n] { ++n; }); }},
        {"HideGamePrestartScreen", [](int& n) { UIManager::HideGamePrestartScreen([&n] { ++n; }); }},
        {"GamePrestartScreenSetProgress",
         [](int& n) { UIManager::GamePrestartScreenSetProgress(0.95f, 1, 0.1f, [&n] { ++n; }); }},
        {"ShowFaderNow", [](int& n) { UIManager::ShowFaderNow(1, [&n] { ++n; }); }},
        {"ShowFader", [](int& n) { UIManager::ShowFader(0.15f, 1, [&n] { ++n; }); }},
        {"ShowFader already shown",
         [](int& n) {
             // Puts the fader into its shown state first, so this row covers a fade that has
             // nothing left to do and must still answer.
             UIManager::ShowFaderNow();
             UIManager::ShowFader(0.15f, 1, [&n] { ++n; });
         }},
        {"HideFader", [](int& n) { UIManager::HideFader([&n] { ++n; }); }},
        {"HidePreloaderIfCurrent", [](int& n) { UIManager::HidePreloaderIfCurrent(0, [&n] { ++n; }); }},
        {"ShowInfoPopupScreen", [](int& n) { UIManager::ShowInfoPopupScreen("t", "d", [&n] { ++n; }); }},
        {"ShowNewLevelsSectionUnlockedScreen",
         [](int& n) {
             UIManager::ShowNewLevelsSectionUnlockedScreen(
                 [&n](quillmoor::ui::NewLevelsSectionUnlockedScreenOkClickType answer, LevelTypes type) {
                     EXPECT_EQ(answer, quillmoor::ui::NewLevelsSectionUnlockedScreenOkClickType::Close);
                     EXPECT_EQ(type, LevelTypes::Regular);
                     ++n;
                 });
         }},
    };
    for (const Case& c : cases) {
        // A fresh counter for the row; it outlives Step(5), so a callback coming during the steps
        // still writes to a live variable.
        int calls = 0;
        c.run(calls);
        EXPECT_EQ(calls, 1) << c.operation << ": at once";
        Step(5);
        EXPECT_EQ(calls, 1) << c.operation << ": never again";
    }
}

// A nullptr becomes an empty std::function, and calling that throws, so the manager has to test a
// callback before it answers. Reaching the end without an exception is the whole check.
TEST_F(UIManagerTest, EmptyCallbacksAreAccepted) {
    UIManager::ShowChooseLevelScreen(1, nullptr, nullptr);
    UIManager::ShowNextLevelState(true, false, nullptr);
    UIManager::ShowRateScreen(nullptr);
    UIManager::ShowNeedLoadLevelScreenForDlc(nullptr);
    UIManager::HideGamePrestartScreen(nullptr);
    UIManager::HideFader(nullptr);
    UIManager::ShowInfoPopupScreen("t", "d", nullptr);
    UIManager::ShowNewLevelsSectionUnlockedScreen(nullptr);
    SUCCEED();
}

TEST_F(UIManagerTest, SplashOperationsForwardToTheLiveSplash) {
    // The game object owns the component; splash is a borrowed pointer, usable while that object
    // lives.
    auto* splash = engine::GameObject::Create("GamePrestartScreen")->AddComponent<FakeSplash>();
    UIManager::SetGamePrestartScreen(splash);

    int done = 0;
    UIManager::GamePrestartScreenSetProgress(0.5f, 0.95f, 3, [&done] { ++done; });
    EXPECT_EQ(done, 0); // the splash answers when its tween ends
    ASSERT_EQ(splash->calls.size(), 1u);
    EXPECT_EQ(splash->calls[0], "SetProgressValue 0.500000 0.950000 3.000000");
    // Ends the tween by hand: running the stored completion must reach the caller's lambda and
    // take done from 0 to 1.
    splash->pending();
    EXPECT_EQ(done, 1);

    UIManager::HideGamePrestartScreen([&done] { ++done; });
    EXPECT_EQ(splash->calls.back(), "Hide");
    // Hide has replaced the progress completion in pending, so this run answers the second request
    // and done becomes 2.
    splash->pending();
    EXPECT_EQ(done, 2);
}

TEST_F(UIManagerTest, DestroyedSplashIsForgottenAndCompletionComesAtOnce) {
    auto* go = engine::GameObject::Create("GamePrestartScreen");
    UIManager::SetGamePrestartScreen(go->AddComponent<FakeSplash>());
    // The object goes at once and the manager is not told, so it has to find out by itself that
    // the registered splash is gone.
    engine::Object::DestroyImmediate(go);

    int done = 0;
    // Called before LiveGamePrestartScreen, so hiding has to cope with the dead splash without an
    // earlier query having cleared it.
    UIManager::HideGamePrestartScreen([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(UIManager::LiveGamePrestartScreen(), nullptr);
}

TEST_F(UIManagerTest, LibraryPicksReachTheCallbackOnlyWhileItIsShown) {
    // Nothing has been shown since the reset, so there is no callback to take the pick and the
    // result is false.
    EXPECT_FALSE(UIManager::StandInPickLevel(1, LevelTypes::Regular, LevelTypes::Regular,
                                             ChooseLevelScreenLevelPreviewClickAction::Play));
    int picks = 0;
    UIManager::ShowChooseLevelScreen(5, nullptr,
                                     [&picks](int level, LevelTypes type, LevelTypes section,
                                              ChooseLevelScreenLevelPreviewClickAction action,
                                              std::shared_ptr<engine::Sprite> preview) {
                                         // The screen was opened with 5 and the pick is 4, so a
                                         // mix-up of the two numbers would show here.
                                         EXPECT_EQ(level, 4);
                                         EXPECT_EQ(type, LevelTypes::Rare);
                                         EXPECT_EQ(section, LevelTypes::Rare);
                                         EXPECT_EQ(action, ChooseLevelScreenLevelPreviewClickAction::View);
                                         // StandInPickLevel takes no sprite, so the callback gets
                                         // a null preview and must accept one.
                                         EXPECT_EQ(preview, nullptr);
                                         ++picks;
                                     });
    EXPECT_TRUE(UIManager::IsChooseLevelScreenShown());
    EXPECT_TRUE(UIManager::StandInPickLevel(4, LevelTypes::Rare, LevelTypes::Rare,
                                            ChooseLevelScreenLevelPreviewClickAction::View));
    // The pick is delivered inside the call, with no step needed.
    EXPECT_EQ(picks, 1);

    // Hiding cuts the callback off: the same pick now returns false and the count stays at 1.
    UIManager::HideChooseLevelScreen();
    EXPECT_FALSE(UIManager::StandInPickLevel(4, LevelTypes::Rare, LevelTypes::Rare,
                                             ChooseLevelScreenLevelPreviewClickAction::View));
    EXPECT_EQ(picks, 1);
}

// Without a UI root (the areas below the screens in their own tests) the state stays observable.
TEST_F(UIManagerTest, GameModeAndFaderKeepTheirStateWithoutAUiRootAndThereIsNoPreloader) {
    UIManager::ActivateGameMode(true);
    EXPECT_TRUE(UIManager::IsGameModeActive());
    UIManager::ActivateGameMode(false);
    EXPECT_FALSE(UIManager::IsGameModeActive());

    UIManager::ShowFaderNow();
    EXPECT_TRUE(UIManager::IsFaderShown());
    // The flag drops within the call, with no step between it and the check below.
    UIManager::HideFader(nullptr);
    EXPECT_FALSE(UIManager::IsFaderShown());

    EXPECT_EQ(UIManager::GetPreloaderScreen(), nullptr);
    EXPECT_EQ(UIManager::Facade().GetPreloaderScreen(), nullptr) << "none can be made without a root";
}
