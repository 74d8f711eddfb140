#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "core/startup/GamePrestartScreen.h"
#include "core/wiring/RootServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "ui/UIManager.h"

using quillmoor::ui::UIManager;

namespace {

// A call made between frames starts its tweens in the next frame, whose update only applies the start
// values: a move of n frames ends n + 1 frames after the call.
constexpr int kFirst = 1;

class GamePrestartScreenTest : public testsupport::EngineTest {
protected:
    GamePrestartScreenTest() {
        UIManager::ResetForTests();
        WriteResource("scenes/InitializeServices.json", R"({"name": "InitializeServices", "children": []})");
        m_splash = engine::GameObject::Create("Splash")->AddComponent<GamePrestartScreen>();
        Step(30); // the services scene has loaded and the bar has settled at 0.2
    }
    ~GamePrestartScreenTest() override { UIManager::ResetForTests(); }

    // Puts the bar at `value` the way callers can: a jump down from a higher value.
    void SetBar(float value) {
        m_splash->SetProgressValue(1.0f, 0, 0, nullptr);
        Step(13);
        m_splash->SetProgressValue(value, 0, 0, nullptr);
        ASSERT_FLOAT_EQ(m_splash->ProgressValue(), value);
    }
    float Bar() const { return m_splash->ProgressValue(); }

    GamePrestartScreen* m_splash = nullptr;
};

} // namespace

TEST_F(GamePrestartScreenTest, ShowsAtOnceThenMovesToTheLoadedMarkOnceTheServicesSceneIsIn) {
    UIManager::ResetForTests();
    testsupport::LogCapture log;
    auto* fresh = engine::GameObject::Create("Splash2")->AddComponent<GamePrestartScreen>();
    EXPECT_FLOAT_EQ(fresh->ProgressValue(), 0);
    EXPECT_FLOAT_EQ(fresh->Opacity(), 1);
    EXPECT_EQ(GamePrestartScreen::Instance(), fresh);
    EXPECT_EQ(UIManager::LiveGamePrestartScreen(), fresh);
    EXPECT_TRUE(fresh->GetGameObject()->SurvivesSceneLoads());
    Step(1); // Start: the load is asked for
    EXPECT_TRUE(log.Contains("[GamePrestartScreen::load next scene]"));
    Step(1); // the load runs at the start of this frame
    EXPECT_TRUE(log.Contains("[GamePrestartScreen::load next scene complete]"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "InitializeServices");
    Step(12);
    EXPECT_FLOAT_EQ(fresh->ProgressValue(), GamePrestartScreen::kLoadedProgress);
}

// Each case: the bar's value, a call, and the bar at given frames after it with the frame its completion
// came (-1: never within the frames stepped; 0: during the call).
struct ProgressCase {
    std::string name;
    float start;
    float curVal, nextVal, duration;
    std::vector<std::pair<int, float>> barAtFrame; // frame after the call -> expected bar (1e-4)
    int completeFrame;
    int framesToStep;
};

TEST_F(GamePrestartScreenTest, SetProgressValueFollowsItsRules) {
    // clang-format off
    const std::vector<ProgressCase> cases = {
        // name, bar, curVal, nextVal, duration, {frame, bar}..., completion frame, frames stepped
        {"below the bar: jumps at once and completes", 0.4f, 0.3f, 0.5f, 3, {{0, 0.3f}, {30, 0.3f}}, 0, 30},
        {"above the bar: 0.2 s up, then on over the duration", 0.2f, 0.3f, 0.5f, 3,
         {{kFirst + 12, 0.3f}, {kFirst + 102, 0.4f}, {kFirst + 192, 0.5f}, {kFirst + 240, 0.5f}}, kFirst + 192,
         kFirst + 240},
        {"at the bar: no first move", 0.95f, 0.95f, 1.0f, 0.1f, {{kFirst + 3, 0.975f}, {kFirst + 6, 1.0f}},
         kFirst + 6, 20},
        {"next not above current: only the first move", 0.2f, 0.6f, 0.6f, 3, {{kFirst + 12, 0.6f}, {200, 0.6f}},
         kFirst + 12, 200},
        {"next 0: only the first move", 0.2f, 0.6f, 0.0f, 3, {{kFirst + 12, 0.6f}, {200, 0.6f}}, kFirst + 12, 200},
        {"nothing to move: completes at once", 0.5f, 0.5f, 0.0f, 3, {{0, 0.5f}, {30, 0.5f}}, 0, 30},
    };
    // clang-format on
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBar(c.start);
        std::optional<int> completedAt;
        int frame = 0;
        m_splash->SetProgressValue(c.curVal, c.nextVal, c.duration, [&] {
            EXPECT_FALSE(completedAt.has_value()) << "completed twice";
            completedAt = frame;
        });
        for (frame = 0; frame <= c.framesToStep; ++frame) {
            if (frame > 0) {
                Step();
            }
            for (auto& [at, expected] : c.barAtFrame) {
                if (at == frame) {
                    EXPECT_NEAR(Bar(), expected, 1e-4f) << "frame " << frame;
                }
            }
        }
        ASSERT_TRUE(completedAt.has_value());
        EXPECT_EQ(*completedAt, c.completeFrame);
    }
}

TEST_F(GamePrestartScreenTest, TheCatchUpEasesInSoTheBarStartsSlowly) {
    SetBar(0.2f);
    m_splash->SetProgressValue(0.4f, 0, 0, nullptr);
    Step(kFirst + 6); // half of the 0.2 s
    EXPECT_GT(Bar(), 0.2f);
    EXPECT_LT(Bar(), 0.3f - 0.02f); // sine-in: well behind the straight line at half time
}

TEST_F(GamePrestartScreenTest, ALaterCallReplacesAnUnfinishedOneFromWhereTheBarStands) {
    SetBar(0.2f);
    int firstCompletions = 0;
    int secondCompletions = 0;
    m_splash->SetProgressValue(0.3f, 0.5f, 3, [&] { ++firstCompletions; });
    Step(kFirst + 42); // 0.2 s up to 0.3, then 0.5 s of the 3 s on to 0.5
    float mid = Bar();
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.5f);
    m_splash->SetProgressValue(0.6f, 0, 0, [&] { ++secondCompletions; });
    EXPECT_NEAR(Bar(), mid, 1e-6f); // no jump back
    Step(kFirst + 1);
    EXPECT_GE(Bar(), mid);
    Step(11);
    EXPECT_NEAR(Bar(), 0.6f, 1e-4f);
    Step(300);
    EXPECT_EQ(firstCompletions, 0);
    EXPECT_EQ(secondCompletions, 1);
}

TEST_F(GamePrestartScreenTest, ServicesProgressMapsOntoTheUpperPartOfTheBar) {
    // 0.5 + 0.45 x the fraction, each step moving on towards the next fraction over 3 s.
    SetBar(0.2f);
    RootServices::ShowServicesProgress(0.0f, 0.25f);
    Step(kFirst + 12);
    EXPECT_NEAR(Bar(), 0.5f, 1e-4f);
    Step(180);
    EXPECT_NEAR(Bar(), 0.6125f, 1e-4f);

    // (1, 1): up to 0.95 and it stays there, with no second move.
    RootServices::ShowServicesProgress(1.0f, 1.0f);
    Step(kFirst + 12);
    EXPECT_NEAR(Bar(), 0.95f, 1e-4f);
    Step(300);
    EXPECT_NEAR(Bar(), 0.95f, 1e-4f);

    // The main loop's final move starts from exactly there: no first move, 1 after 0.1 s.
    bool done = false;
    UIManager::GamePrestartScreenSetProgress(0.95f, 1.0f, 0.1f, [&] { done = true; });
    Step(kFirst + 1);
    EXPECT_GT(Bar(), 0.95f);
    Step(5);
    EXPECT_NEAR(Bar(), 1.0f, 1e-4f);
    EXPECT_TRUE(done);
}

TEST_F(GamePrestartScreenTest, HideFadesOutThenCompletesAndDestroysTheSplash) {
    engine::Handle<GamePrestartScreen> handle(m_splash);
    int completions = 0;
    bool aliveAtCompletion = false;
    UIManager::HideGamePrestartScreen([&] {
        ++completions;
        aliveAtCompletion = handle.IsAlive();
    });
    EXPECT_EQ(GamePrestartScreen::Instance(), nullptr); // null as soon as the hide starts
    EXPECT_EQ(UIManager::LiveGamePrestartScreen(), nullptr);
    Step(kFirst + 15);
    EXPECT_NEAR(m_splash->Opacity(), 0.5f, 0.02f);
    EXPECT_EQ(completions, 0);
    Step(15);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(aliveAtCompletion);
    Step(1);
    EXPECT_FALSE(handle.IsAlive());

    // Afterwards the facade answers at once.
    int later = 0;
    UIManager::HideGamePrestartScreen([&] { ++later; });
    UIManager::GamePrestartScreenSetProgress(0.95f, 1, 0.1f, [&] { ++later; });
    EXPECT_EQ(later, 2);
}

TEST_F(GamePrestartScreenTest, HideStillCompletesOnceWhenTheSplashIsDestroyedDuringTheFade) {
    int completions = 0;
    m_splash->Hide([&] { ++completions; });
    Step(10);
    engine::Object::Destroy(m_splash->GetGameObject());
    Step(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(GamePrestartScreenTest, TheProgressGoesOnDuringTheHideAndStopsWithTheSplash) {
    SetBar(0.2f);
    int progressDone = 0;
    m_splash->SetProgressValue(0.3f, 0, 0, [&] { ++progressDone; });
    m_splash->Hide(nullptr);
    Step(kFirst + 12);
    EXPECT_EQ(progressDone, 1); // Hide does not stop the bar

    m_splash = engine::GameObject::Create("Splash2")->AddComponent<GamePrestartScreen>();
    Step(30);
    m_splash->SetProgressValue(0.9f, 0, 0, [&] { ++progressDone; });
    Step(3);
    engine::Object::Destroy(m_splash->GetGameObject());
    Step(30);
    EXPECT_EQ(progressDone, 1); // destroyed first: killed, no completion
}

TEST_F(GamePrestartScreenTest, PartsDestroyedWithTheirObjectsReadAsAbsent) {
    auto* view = engine::GameObject::Create("SplashView");
    m_splash->cg = view->AddComponent<engine::CanvasGroup>();
    m_splash->progressSlider = engine::GameObject::Create("Bar", view)->AddComponent<engine::Slider>();
    SetBar(0.4f);
    EXPECT_FLOAT_EQ(m_splash->progressSlider->Value(), 0.4f);
    engine::Object::DestroyImmediate(view);
    EXPECT_EQ(m_splash->cg.Get(), nullptr);
    EXPECT_EQ(m_splash->progressSlider.Get(), nullptr);
    // The logic stands without its view, as when the view never had these parts.
    m_splash->SetProgressValue(0.3f, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(Bar(), 0.3f);
    EXPECT_FLOAT_EQ(m_splash->Opacity(), 1.0f);
}
