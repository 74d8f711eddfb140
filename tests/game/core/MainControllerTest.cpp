/*
 * Drives MainController and RootDI against real static services, with a fake splash whose
 * callbacks the test releases by hand. MakeMain adds the controller to a new object, and the Step
 * calls then move its opening steps forward, so a test can stop between two steps and look at the
 * state. UIManager, ServiceLocator, AdsManager and GlobalGameData hold static state, so services
 * have to be registered before the controller is made. The session tests move the fixture's clock
 * instead of waiting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "ads/AdsManager.h"
#include "content/DLCLoader.h"
#include "core/util/ServiceLocator.h"
#include "core/wiring/MainController.h"
#include "core/wiring/RootDI.h"
#include "services/CustomEventsHandlerManager.h"
#include "services/YandexAppMetrciaManager.h"
#include "ui/UIManager.h"

using quillmoor::ui::UIManager;

namespace {

// A splash that records what it is asked and answers only when the test says so.
class FakeSplash : public quillmoor::ui::IGamePrestartScreen {
public:
    std::vector<std::string> calls;
    // The completion is stored, not called, so the opening steps stay parked until a test invokes
    // it.
    std::function<void()> pendingProgress;
    std::function<void()> pendingHide;

    void SetProgressValue(float curVal, float nextVal, float duration,
                          std::function<void()> complete) override {
        calls.push_back(engine::Format("progress {0} {1} {2}", curVal, nextVal, duration));
        pendingProgress = std::move(complete);
    }
    void Hide(std::function<void()> complete) override {
        calls.push_back("hide");
        pendingHide = std::move(complete);
    }
};

class MainControllerTest : public gamedatatest::GameDataTest {
protected:
    MainControllerTest() {
        UIManager::ResetForTests();
        ServiceLocator::ClearForTests();
        quillmoor::ads::AdsManager::ResetForTests();
    }
    // The runtime is released here, ahead of the static resets, because a base class destructor
    // would run only after them. Objects that go down with it still find the registrations in
    // place.
    ~MainControllerTest() override {
        m_runtime.reset();
        UIManager::ResetForTests();
        ServiceLocator::ClearForTests();
    }
    MainController* MakeMain() {
        return engine::GameObject::Create("MainController")->AddComponent<MainController>();
    }
};

} // namespace

TEST_F(MainControllerTest, OpeningStepsTakeTheBarToTheEndBeforeHidingTheSplash) {
    FakeSplash splash;
    UIManager::SetGamePrestartScreen(&splash);
    auto* loader = engine::GameObject::Create("DLCLoader")->AddComponent<quillmoor::content::DLCLoader>();
    // Registered before the controller exists, since the test expects the controller to have
    // picked up this very instance after one step.
    ServiceLocator::RegisterService<quillmoor::content::IDLCLoader>(loader);
    testsupport::LogCapture log;

    MainController* main = MakeMain();
    Step();
    EXPECT_TRUE(log.Contains("[MainController::InitializeCoroutine]"));
    EXPECT_TRUE(GlobalGameData::Initialized);
    EXPECT_EQ(main->m_dlcLoader, loader);
    EXPECT_TRUE(UIManager::IsFaderShown());
    ASSERT_EQ(splash.calls, (std::vector<std::string>{"progress 0.95 1 0.1"}));
    Step(10);
    EXPECT_EQ(splash.calls.size(), 1u); // waits for the bar before the hide

    // Stands for the bar reaching its end. The hide request shows up on the following step, and
    // start-up counts as closed only once the hide has been answered too.
    splash.pendingProgress();
    Step();
    ASSERT_EQ(splash.calls.size(), 2u);
    EXPECT_EQ(splash.calls[1], "hide");
    EXPECT_FALSE(UIManager::IsGameModeActive());
    EXPECT_FALSE(main->StartUpClosed());
    splash.pendingHide();
    Step();
    EXPECT_TRUE(main->StartUpClosed());
    // UIManager was given the address of a local, so it is cleared before the splash goes out of
    // scope.
    UIManager::SetGamePrestartScreen(nullptr);
}

TEST_F(MainControllerTest, WithoutASplashTheOpeningStepsRunThroughAtOnce) {
    MainController* main = MakeMain();
    Step(3);
    EXPECT_TRUE(main->StartUpClosed());
}

TEST_F(MainControllerTest, EveryLoadOfMainCountsASessionAndAReturnAfterHalfAnHourCountsAnother) {
    testsupport::LogCapture log;
    MainController* main = MakeMain();
    Step();
    // The log line carries the count from before the increment: it says 0 while the stored count
    // is already 1.
    EXPECT_EQ(log.Count("new Session!!! SessionCounts:0"), 1);
    EXPECT_EQ(GlobalGameData::SessionsCount(), 1);

    main->IncrementSession(); // no time away
    EXPECT_EQ(GlobalGameData::SessionsCount(), 1);

    Rt().NotifyFocus(false);
    m_clock->Advance(engine::TimeSpan::FromMinutes(29.9));
    main->IncrementSession();
    EXPECT_EQ(GlobalGameData::SessionsCount(), 1);
    // 29.9 + 0.1 reaches exactly 30 minutes, which already counts. The call at 29.9 must leave the
    // recorded time alone, otherwise only 0.1 minutes would have passed here.
    m_clock->Advance(engine::TimeSpan::FromMinutes(0.1));
    main->IncrementSession();
    EXPECT_EQ(GlobalGameData::SessionsCount(), 2);
    EXPECT_EQ(log.Count("new Session!!! SessionCounts:1"), 1);
}

TEST_F(MainControllerTest, LosingFocusRecordsTheTimeEvenDuringAnAdvertisement) {
    MainController* main = MakeMain();
    Step();
    // Moves the clock away from the start, so the time recorded at focus loss cannot be mistaken
    // for the start time.
    m_clock->Advance(engine::TimeSpan::FromMinutes(5));
    quillmoor::ads::AdsManager::NowShow = true;
    Rt().NotifyFocus(false);
    EXPECT_EQ(main->LastUnfocusTime(), engine::Clock::UtcNow());
    quillmoor::ads::AdsManager::NowShow = false;
}

TEST_F(MainControllerTest, RootDIWiresTheServicesOfASceneWithoutAServicesRoot) {
    using namespace quillmoor::services;
    // The backend sits elsewhere in the scene: the analytics pair is searched scene-wide.
    auto* backend = engine::GameObject::Create("Backend")->AddComponent<YandexAppMetrciaManager>();
    auto* root = engine::GameObject::Create("Services");
    auto* analytics =
        engine::GameObject::Create("Analytics", root)->AddComponent<GameEventsAnalyticsManager>();
    auto* milestones =
        engine::GameObject::Create("Milestones", root)->AddComponent<CustomEventsHandlerManager>();
    auto* ads = engine::GameObject::Create("Ads", root)->AddComponent<quillmoor::ads::AdsManager>();
    engine::GameObject::Create("Configs", root)->AddComponent<ConfigsManager>();
    // Added last, when the children it has to wire are already in place under the root.
    root->AddComponent<RootDI>();

    ASSERT_EQ(analytics->AnalyticsElems().size(), 1u);
    EXPECT_EQ(analytics->AnalyticsElems()[0], backend);
    EXPECT_EQ(milestones->mAdsWatchDispatcher, ads);
    // The configuration manager now listens for the consent country code.
    ads->OnConsentInitedEvent().Raise("DE");
    // The code is raised in upper case and kept in lower case.
    EXPECT_EQ(ConfigsManager::CountryCode(), "de");
    // It registers nothing.
    EXPECT_EQ(ServiceLocator::GetService<IConfigsManager>(), nullptr);
}
