/*
 * Runs the real start-up scenes from the splash to "main" and checks the order of the steps, the
 * progress bar, the consent wait and what happens when a step fails. A test loads "GamePrestart",
 * then steps frames until the main controller reports the start-up closed, or for a fixed count
 * when it is expected to stall. Results are read from the captured log, the recorded analytics
 * events and the active scene. A replacement consent flow has to be set before the scene loads,
 * because the start-up runs it as its first service step, ahead of the ordered services.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "StartupFixture.h"
#include "content/contracts/IDLCLoader.h"
#include "core/input/UserActionsRegistrator.h"
#include "core/startup/IInitOrderService.h"
#include "core/startup/ServicesInitOrderManager.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "services/CustomEventsHandlerManager.h"
#include "services/YandexAppMetrciaManager.h"

using quillmoor::services::ConsentFlowManager;
using quillmoor::services::GameEventsAnalyticsManager;
using startuptest::StartupTest;

namespace {

// The splash bar, sampled once a frame from the first frame to the splash's hide.
struct BarTrace {
    // One entry per sample taken while the splash instance exists; samples after the hide add
    // nothing, so the last entry is the bar's final value.
    std::vector<float> values;
    void Sample() {
        if (GamePrestartScreen* splash = GamePrestartScreen::Instance()) {
            values.push_back(splash->ProgressValue());
        }
    }
    // Counts the samples within eps of v, so a result of 2 or more shows that the bar rested there
    // and did not just pass.
    int FramesNear(float v, float eps = 1e-4f) const {
        int n = 0;
        for (float x : values) {
            n += std::fabs(x - v) < eps;
        }
        return n;
    }
};

// A consent flow that waits until its token is cancelled.
engine::Task<void> WaitForCancel(engine::CancellationToken token) {
    // The condition cannot become true, so cancelling the token is the one way out of the wait.
    auto never = [] { return false; };
    auto wait = engine::WaitUntil(never, token);
    co_await wait;
}

// A consent flow that never ends and ignores its token.
engine::Task<void> NeverEnds(engine::CancellationToken) {
    // The wait is given no token, so a cancel does not reach it either.
    auto never = [] { return false; };
    auto wait = engine::WaitUntil(never);
    co_await wait;
}

// An ordered service whose start throws before it hands back a task, as a vendor SDK that is missing would.
class ThrowingInitService : public engine::Component, public IInitOrderService {
public:
    // Has no co_await or co_return, so it is a plain function and the exception leaves the call
    // itself. The caller gets no task to await, and a handler placed only around the await would
    // miss it.
    engine::Task<void> InitService(engine::CancellationToken) override {
        throw std::runtime_error("vendor sdk not linked");
    }
};

} // namespace

TEST_F(StartupTest, NormalStartRunsTheStepsInOrderMovesTheBarAndHandsOverToMain) {
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    BarTrace bar;
    // Taken before the first step, to catch the bar at 0.
    bar.Sample();
    // StepUntil tests its condition before each step, so the bar is sampled once per frame, and
    // also on the frame where the start-up is found closed.
    ASSERT_TRUE(StepUntil([&] {
        bar.Sample();
        return StartUpClosed();
    }));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "main");

    // Every step once, in order, before "main" loads.
    const std::vector<std::string> lines = log.Lines();
    int at = IndexOf(lines, "[GamePrestartScreen::awake]");
    ASSERT_GE(at, 0);
    for (const std::string step :
         {"[GamePrestartScreen::start]", "[GamePrestartScreen::load next scene]", "[RootServices::awake]",
          "[RootServices::start]", "[RootServices::start init]", "[RootServices::InitServices] 0",
          "[RootServices::InitServices] 1", "[RootServices::InitServices] 2",
          "[RootServices::InitServices] 3", "[RootServices::InitServices] 4",
          "[RootServices::InitServices] 5", "[RootServices::InitServices] 6", "[RootServices::end init]",
          "[MainController::InitializeCoroutine]"}) {
        int next = IndexOf(lines, step, at + 1);
        EXPECT_GT(next, at) << step << " missing or out of order";
        // IndexOf accepts a part of a line, while this counts whole lines equal to the step, so a
        // repeat of the same line fails here.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), step), 1) << step;
        // A missing step gives -1; keeping the larger index means the steps after it are still
        // searched from the last good place, and one gap does not hide the order of the rest.
        at = std::max(at, next);
    }
    EXPECT_EQ(log.Count("[GamePrestartScreen::load next scene complete]"), 1);
    EXPECT_EQ(log.Count("init timout!"), 0);
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("exception"), 0);

    // The bar: 0 when shown, 0.2 once the services scene is in, then the ordered services' share up to
    // 0.95, where it waits for the main loop, which takes it to 1. It never moves backwards.
    ASSERT_FALSE(bar.values.empty());
    EXPECT_FLOAT_EQ(bar.values.front(), 0.0f);
    for (size_t i = 1; i < bar.values.size(); ++i) {
        EXPECT_GE(bar.values[i], bar.values[i - 1] - 1e-6f) << "frame " << i;
    }
    EXPECT_GE(bar.FramesNear(0.2f), 1);
    // At least two samples, since the bar has to wait here for the main loop.
    EXPECT_GE(bar.FramesNear(0.95f), 2);
    EXPECT_GE(bar.FramesNear(1.0f), 1);
    int belowServicesRange = 0; // frames strictly between 0.2 and 0.5: only the 0.2 s catch-up
    for (float v : bar.values) {
        belowServicesRange += v > 0.2f + 1e-4f && v < 0.5f;
    }
    // 0.2 s at 60 frames a second is 12 frames.
    EXPECT_LE(belowServicesRange, 12);
    EXPECT_FLOAT_EQ(bar.values.back(), 1.0f);

    // The splash hides through the main loop and is gone after its fade; the services root lives on.
    EXPECT_EQ(GamePrestartScreen::Instance(), nullptr);
    // The instance is cleared when the hide begins, but the object lives until its fade is over.
    // 31 frames cover half a second and one frame more.
    Step(31);
    EXPECT_EQ(engine::World::Current().FindObjectOfType<GamePrestartScreen>(true), nullptr);
    ASSERT_NE(ServicesRoot(), nullptr);
    EXPECT_TRUE(ServicesRoot()->SurvivesSceneLoads());
    EXPECT_NE(ServiceLocator::GetService<IConfigsManager>(), nullptr);
    EXPECT_NE(ServiceLocator::GetService<quillmoor::content::IDLCLoader>(), nullptr);
    EXPECT_NE(engine::World::Current().Find("MainCamera"), nullptr);
}

TEST_F(StartupTest, DeviceDataIsSentOnTheInstallSessionOnly) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    ASSERT_TRUE(StepUntil([] { return StartUpClosed(); }));
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("tech_data"), 1);
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("game_started"), 1);

    // The next launch on the same device.
    m_runtime.reset();
    NewProcess();
    ResetStartupStatics();
    m_runtime = std::make_unique<engine::Runtime>();
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    ASSERT_TRUE(StepUntil([] { return StartUpClosed(); }));
    // Shows that the second start-up got past the first service step, so the count of 0 below is
    // not due to one that stopped early.
    EXPECT_TRUE(log.Contains("[RootServices::InitServices] 1"));
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("tech_data"), 0);
}

TEST_F(StartupTest, QuittingDuringTheConsentFlowStopsQuietlyWithoutLoadingMain) {
    ConsentFlowManager::SetFlowForTests(&WaitForCancel);
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("[RootServices::InitServices] 0"); }));
    Step(30);
    ASSERT_NE(ServicesRoot(), nullptr);
    engine::Object::Destroy(ServicesRoot()); // what quitting does to the process's objects
    // Cleared after the destroy, so the lines checked below were all logged after the quit. 600
    // frames give a start-up that wrongly went on 10 s to show itself.
    log.Clear();
    Step(600);
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "main");
    EXPECT_EQ(Main(), nullptr);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("[RootServices::"), std::string::npos) << line;
    }
    // A cancelled wait is a normal end and must not be reported as an exception.
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("exception"), 0);
}

TEST_F(StartupTest, StartUpWaitsForAConsentFlowThatHasNotEnded) {
    // A player who never answers the notice: the start-up must not carry on under it, however long it waits.
    ConsentFlowManager::SetFlowForTests(&NeverEnds);
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    // 4500 frames are 75 s, five times the budget of 900 frames that bounds a start-up elsewhere,
    // so a timeout of up to that length would show.
    Step(75 * 60);
    EXPECT_TRUE(log.Contains("[RootServices::InitServices] 0"));
    EXPECT_FALSE(log.Contains("[RootServices::InitServices] 1"));
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "main");
    EXPECT_FALSE(ConsentFlowManager::FlowFinished());
}

TEST_F(StartupTest, AFailingStepEndsTheStartUpAsOneExceptionEventAndMainNeverLoads) {
    // The co_return is not reached, but it makes the lambda a coroutine: the exception is then
    // kept in the task and comes out where the task is awaited, unlike in ThrowingInitService,
    // which throws from the call.
    auto fails = [](engine::CancellationToken) -> engine::Task<void> {
        throw std::runtime_error("consent platform unreachable");
        co_return;
    };
    ConsentFlowManager::SetFlowForTests(fails);
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    Step(300);
    EXPECT_FALSE(log.Contains("[RootServices::InitServices] 1"));
    EXPECT_FALSE(log.Contains("[RootServices::end init]"));
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "main");
    ASSERT_EQ(GameEventsAnalyticsManager::CountOf("exception"), 1);
    for (auto& e : GameEventsAnalyticsManager::Recorded()) {
        if (e.name == "exception") {
            // Event text is normalised, so the spaces of the thrown message arrive as underscores.
            EXPECT_NE(e.parameters["msg"].get<std::string>().find("consent_platform_unreachable"),
                      std::string::npos)
                << e.parameters.dump();
        }
    }
    // The splash stays where its bar was.
    ASSERT_NE(GamePrestartScreen::Instance(), nullptr);
    // 0.2 is the value set once the services scene is in; the failure comes before the ordered
    // services, so none of their share is added.
    EXPECT_NEAR(GamePrestartScreen::Instance()->ProgressValue(), 0.2f, 1e-4f);
}

TEST_F(StartupTest, AnOrderedServiceWhoseStartThrowsIsLoggedAndTheStartUpStillReachesMain) {
    // The consent flow runs just before the ordered services: it puts the throwing one first in their list.
    ConsentFlowManager::SetFlowForTests([](engine::CancellationToken) -> engine::Task<void> {
        auto* ordered = engine::World::Current().FindObjectOfType<ServicesInitOrderManager>();
        if (ordered) {
            // The object's name matters: the expected log line identifies the service by it.
            auto* bad = engine::GameObject::Create("BrokenSdk", ordered->GetGameObject())
                            ->AddComponent<ThrowingInitService>();
            // In first place, so that the services after it also have to run although the one
            // before them threw.
            ordered->m_ServicesByOrderList.insert(ordered->m_ServicesByOrderList.begin(), bad);
        }
        co_return;
    });
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    ASSERT_TRUE(StepUntil([] { return StartUpClosed(); }));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "main");
    EXPECT_EQ(log.Count("[ServicesInitializer] service: BrokenSdk; init threw: vendor sdk not linked"), 1);
    EXPECT_EQ(log.Count("[RootServices::end init]"), 1);
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("exception"), 1); // logged as the exception it is
}

TEST_F(StartupTest, OnlyLoggedExceptionsBecomeTheExceptionEventWithTheRecentTaps) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    ASSERT_TRUE(StepUntil([] { return StartUpClosed(); }));
    auto* taps = engine::World::Current().FindObjectOfType<UserActionsRegistrator>();
    ASSERT_NE(taps, nullptr);
    // Recorded before any exception is logged, so that the event has a tap to carry.
    taps->Record({10, 20}, UserActionsRegistrator::TapStates::Down);

    engine::Log::Info("[Test] a plain message");
    engine::Log::Warning("[Test] a warning");
    engine::Log::Error("[Test] an error that is not an exception");
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("exception"), 0);

    // The first exception comes from another thread, and the join puts it ahead of the second one.
    // The checks below expect a single event that carries the worker's message, so the second
    // exception adds none.
    std::thread other([] { engine::Log::Exception("[Test] boom on a worker"); });
    other.join();
    engine::Log::Exception("[Test] a second one");
    ASSERT_EQ(GameEventsAnalyticsManager::CountOf("exception"), 1);
    for (auto& e : GameEventsAnalyticsManager::Recorded()) {
        if (e.name == "exception") {
            EXPECT_EQ(e.parameters["msg"], "[test]_boom_on_a_worker");
            // The tap history as the recorder gives it, through the analytics normalisation.
            std::string expected =
                engine::ReplaceAll(engine::ToLower(UserActionsRegistrator::GetJsonData()), " ", "_");
            EXPECT_EQ(e.parameters["taps"], expected);
            // The comparison above would also hold for an empty history on both sides; this makes
            // sure that the recorded tap is in it.
            EXPECT_NE(expected.find("\"tapstate\":\"down\""), std::string::npos);
        }
    }

    // Once the services root is gone nothing listens any more.
    engine::Object::Destroy(ServicesRoot());
    Step();
    // Drops the event counted above, otherwise the last check would still find 1.
    GameEventsAnalyticsManager::ResetForTests();
    engine::Log::Exception("[Test] after the root");
    EXPECT_EQ(GameEventsAnalyticsManager::CountOf("exception"), 0);
}

TEST_F(StartupTest, ServicesRootWiresTheServicesBeforeTheyStart) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    ASSERT_TRUE(StepUntil([] { return StartUpClosed(); }));
    engine::World& world = engine::World::Current();
    auto* analytics = world.FindObjectOfType<GameEventsAnalyticsManager>();
    auto* backend = world.FindObjectOfType<quillmoor::services::YandexAppMetrciaManager>();
    auto* milestones = world.FindObjectOfType<quillmoor::services::CustomEventsHandlerManager>();
    auto* ads = world.FindObjectOfType<quillmoor::ads::AdsManager>();
    // Asserted together before the pointers are used below; a missing one ends the test here.
    ASSERT_TRUE(analytics && backend && milestones && ads);
    // The size has to be asserted before element 0 is read.
    ASSERT_EQ(analytics->AnalyticsElems().size(), 1u);
    EXPECT_EQ(analytics->AnalyticsElems()[0], backend);
    EXPECT_EQ(GameEventsAnalyticsManager::Instance(), analytics);
    EXPECT_EQ(milestones->mAdsWatchDispatcher, ads);
    // Compares identity, not mere presence: the locator must hand out the very manager that lives
    // in the world.
    EXPECT_EQ(ServiceLocator::GetService<IConfigsManager>(), world.FindObjectOfType<ConfigsManager>());
    EXPECT_EQ(GlobalGameData::ConfigManager(), ServiceLocator::GetService<IConfigsManager>());
    // The engine settings of the services root.
    EXPECT_EQ(engine::Time::TargetFrameRate(), RootServices::kTargetFrameRate);
    EXPECT_EQ(engine::Tweens::TweenCapacity(), RootServices::kTweenCapacity);
    EXPECT_EQ(engine::Tweens::SequenceCapacity(), RootServices::kSequenceCapacity);
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    EXPECT_TRUE(LocalizationManager::IsLoaded());
}

TEST_F(StartupTest, TheShippedSplashDrivesItsSliderAndOpacityGroup) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePrestart"));
    GamePrestartScreen* splash = GamePrestartScreen::Instance();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->cg.Get(), nullptr);
    ASSERT_NE(splash->backImg.Get(), nullptr);
    ASSERT_NE(splash->progressSlider.Get(), nullptr);
    EXPECT_FALSE(splash->progressSlider->Interactable()); // a tap cannot move the bar
    // Above 0.5 the bar is well past the first fill to 0.2, so the ordered services are what moves
    // the slider.
    ASSERT_TRUE(StepUntil([&] { return splash->progressSlider->Value() > 0.5f; }));
    EXPECT_FLOAT_EQ(splash->ProgressValue(), splash->progressSlider->Value());

    // Fetched before the hide, because afterwards the instance is null and the group could not be
    // reached through it.
    engine::CanvasGroup* group = splash->cg.Get();
    ASSERT_TRUE(StepUntil([] { return GamePrestartScreen::Instance() == nullptr; })); // the hide has begun
    // 15 frames are about half of the 31 after which the first test finds the splash gone, so the
    // opacity should be near the middle. The wide limits leave room for the curve of the fade.
    Step(15);
    EXPECT_GT(group->Alpha(), 0.2f);
    EXPECT_LT(group->Alpha(), 0.8f);
}
