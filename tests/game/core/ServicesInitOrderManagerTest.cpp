/*
 * Runs ServicesInitOrderManager frame by frame and checks when services start, which progress is
 * reported and that the run completes exactly once. MakeInitializer builds the manager with a
 * FakeInitService for each requested StartKind: ordered services start one after another once
 * InitServices is called, immediate ones together when the manager itself starts. The fakes note
 * their start, Recorder collects the callbacks and LogCapture the log lines; a test steps frames
 * and then compares these. Waits are measured on the engine's clock, which moves with the steps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "EngineTest.h"
#include "ScriptedStart.h"
#include "core/startup/IInitOrderService.h"
#include "core/startup/ServicesInitOrderManager.h"
#include "core/wiring/CoreServiceComponents.h"
#include "engine/base/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace {
using testsupport::StartKind;

// How a start goes wrong before it hands back a task.
enum class ThrowKind { None, StdException, NotAnException };

// A service whose start ends the way the test says, recording when it began.
class FakeInitService : public engine::Component, public IInitOrderService {
public:
    StartKind kind = StartKind::Sync;
    ThrowKind throwsOnStart = ThrowKind::None;
    int frames = 1;
    int starts = 0;
    // -1 here and in startTime means the service has not started.
    int64_t startFrame = -1;
    double startTime = -1;
    engine::CancellationToken token;

    // Not a coroutine itself: a throw in this body leaves the call before any task exists.
    // StartKind::Fail, by contrast, throws inside the ScriptedStart coroutine, so that failure
    // travels in the returned task. The manager has to cope with both.
    engine::Task<void> InitService(engine::CancellationToken t) override {
        // Noted before any throw, so a start that goes wrong is counted too.
        ++starts;
        startFrame = engine::Time::FrameCount();
        startTime = engine::Time::RealtimeSinceStartup();
        // Kept so that a test can see later whether the manager cancelled this start.
        token = t;
        if (throwsOnStart == ThrowKind::StdException) {
            throw std::runtime_error("sdk missing");
        }
        if (throwsOnStart == ThrowKind::NotAnException) {
            // Not derived from std::exception, so there is no message to log and a handler for
            // std::exception alone would miss it.
            throw 42;
        }
        return testsupport::ScriptedStart(kind, frames);
    }
};

// Counts the lines logged as exceptions while it lives.
class ExceptionCounter {
public:
    // The listener gets its own reference to the counter, so the count stays valid for as long as
    // the log holds the listener. It adds 1 for an exception line and 0 for any other.
    ExceptionCounter()
        : m_id(engine::Log::AddListener(
              [count = m_count](std::string_view, std::string_view, engine::LogType t) {
                  *count += t == engine::LogType::Exception;
              })) {}
    ~ExceptionCounter() { engine::Log::RemoveListener(m_id); }
    int Count() const { return *m_count; }
    void Clear() { *m_count = 0; }

private:
    // Must stay declared before m_id: members are initialized in order of declaration, and the
    // listener made for m_id copies this pointer. Atomic, because lines may be logged from other
    // threads.
    std::shared_ptr<std::atomic<int>> m_count = std::make_shared<std::atomic<int>>(0);
    uint64_t m_id;
};

struct Recorder {
    std::vector<std::pair<float, float>> progress;
    int completes = 0;
    // The returned callbacks hold `this`, so the Recorder must stay at its address until the run
    // is over.
    std::function<void(float, float)> OnProgress() {
        return [this](float c, float n) { progress.emplace_back(c, n); };
    }
    std::function<void()> OnComplete() {
        return [this] { ++completes; };
    }
};

class ServicesInitOrderManagerTest : public testsupport::EngineTest {
protected:
    // An initializer with the given ordered services (created inactive, filled, then activated, as a scene
    // would).
    ServicesInitOrderManager* MakeInitializer(const std::vector<StartKind>& ordered,
                                              const std::vector<StartKind>& immediate = {}) {
        root = engine::GameObject::Create("RootServices");
        // Inactive while the lists are filled. On an active root the manager could start its
        // immediate group before the entries are there.
        root->SetActive(false);
        auto* manager = root->AddComponent<ServicesInitOrderManager>();
        int i = 0;
        for (StartKind k : ordered) {
            auto* s = engine::GameObject::Create("Ordered" + std::to_string(i++), root)
                          ->AddComponent<FakeInitService>();
            s->kind = k;
            // Appended, never cleared here: a test that builds a second initializer has to empty
            // the list first, or index 0 would still be the old service.
            orderedServices.push_back(s);
            manager->m_ServicesByOrderList.push_back(s);
        }
        // Counts afresh, so names are Ordered0, Ordered1 and Immediate0, Immediate1. The log
        // checks rely on these names.
        i = 0;
        for (StartKind k : immediate) {
            auto* s = engine::GameObject::Create("Immediate" + std::to_string(i++), root)
                          ->AddComponent<FakeInitService>();
            s->kind = k;
            immediateServices.push_back(s);
            manager->m_ServicesStartImmediateList.push_back(s);
        }
        root->SetActive(true);
        return manager;
    }
    // Steps until `done` or `maxFrames`; the frames stepped.
    int StepUntil(const std::function<bool()>& done, int maxFrames) {
        int n = 0;
        // The condition is tested first, so nothing is stepped if it already holds. A condition
        // that is never met ends at maxFrames, and the checks that follow then fail rather than
        // the test hanging.
        while (!done() && n < maxFrames) {
            Step();
            ++n;
        }
        return n;
    }

    engine::GameObject* root = nullptr;
    std::vector<FakeInitService*> orderedServices;
    std::vector<FakeInitService*> immediateServices;
    Recorder rec;
    testsupport::LogCapture log;
    ExceptionCounter exceptions;
};
} // namespace

TEST_F(ServicesInitOrderManagerTest, SynchronouslyCompletingServiceCostsNoFrame) {
    auto* manager = MakeInitializer({StartKind::Sync, StartKind::Sync});
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return rec.completes > 0; }, 120);

    ASSERT_EQ(rec.completes, 1);
    // No frame passed between its start and its log line: the elapsed real time is exactly zero.
    EXPECT_EQ(log.Count("[ServicesInitializer] service: Ordered0; init secs: 0 "), 1);
    // The second starts after the 200 ms pause, not a frame later.
    double gap = orderedServices[1]->startTime - orderedServices[0]->startTime;
    // The 1e-9 absorbs rounding in the subtraction. The upper limit allows one frame, because the
    // end of a pause can be noticed only when a frame is stepped.
    EXPECT_GE(gap, 0.2 - 1e-9);
    EXPECT_LT(gap, 0.2 + testsupport::kFrame + 1e-9);
}

TEST_F(ServicesInitOrderManagerTest, FirstOrderedServiceStartsAfterTheStartDelay) {
    auto* manager = MakeInitializer({StartKind::Sync});
    double calledAt = engine::Time::RealtimeSinceStartup();
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return orderedServices[0]->starts > 0; }, 60);
    // The first service waits 0.3 s from the call, with the same allowance of one frame.
    EXPECT_GE(orderedServices[0]->startTime - calledAt, 0.3 - 1e-9);
    EXPECT_LT(orderedServices[0]->startTime - calledAt, 0.3 + testsupport::kFrame + 1e-9);
}

TEST_F(ServicesInitOrderManagerTest, NeverCompletingServiceTimesOutOnceAfterThreeSecondsAndTheNextStarts) {
    auto* manager = MakeInitializer({StartKind::Never, StartKind::Sync});
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    const std::string timeout = "[ServicesInitializer] service: Ordered0; init timout!";

    StepUntil([&] { return log.Count(timeout) > 0; }, 400);
    ASSERT_EQ(log.Count(timeout), 1);
    double waited = engine::Time::RealtimeSinceStartup() - orderedServices[0]->startTime;
    // The constant is compared with engine time in seconds here, whatever its name suggests.
    EXPECT_GT(waited, ServicesInitOrderManager::TIMEOUTMILLISECONDS);
    EXPECT_LT(waited, ServicesInitOrderManager::TIMEOUTMILLISECONDS + 2 * testsupport::kFrame);
    // The progress still advanced by one step.
    ASSERT_EQ(rec.progress.size(), 2u);
    EXPECT_FLOAT_EQ(rec.progress[1].first, 0.5f);
    EXPECT_FLOAT_EQ(rec.progress[1].second, 1.0f);

    StepUntil([&] { return rec.completes > 0; }, 120);
    EXPECT_EQ(orderedServices[1]->starts, 1);
    EXPECT_EQ(rec.completes, 1);
    // The first service is still pending at the end of the run, and this must not bring a second
    // time-out line.
    EXPECT_EQ(log.Count(timeout), 1);
    EXPECT_EQ(orderedServices[0]->starts, 1); // neither cancelled nor started again
    EXPECT_FALSE(orderedServices[0]->token.IsCancellationRequested());
}

TEST_F(ServicesInitOrderManagerTest, FailingServiceIsTreatedLikeASuccess) {
    auto* manager = MakeInitializer({StartKind::Fail, StartKind::Sync});
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return rec.completes > 0; }, 120);

    EXPECT_EQ(rec.completes, 1);
    // The same line as for a success: the manager notes that the service ended, not how.
    EXPECT_EQ(log.Count("[ServicesInitializer] service: Ordered0; init secs: "), 1);
    EXPECT_EQ(log.Count("timout"), 0);
    EXPECT_EQ(log.Count("could not start"), 0); // the failure is the service's to report
    EXPECT_EQ(orderedServices[1]->starts, 1);
    // Two services make three reports, one before each service and a last one at 1.
    ASSERT_EQ(rec.progress.size(), 3u);
    EXPECT_FLOAT_EQ(rec.progress[2].first, 1.0f);
}

TEST_F(ServicesInitOrderManagerTest, ProgressReportsEachStepOfThreeServices) {
    auto* manager = MakeInitializer({StartKind::Sync, StartKind::AfterFrames, StartKind::Sync});
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return rec.completes > 0; }, 200);

    // Each pair is the share done and the share reached once the current step ends. With n = 3
    // report i is (i/3, (i+1)/3), the second value capped at 1, so the fourth report is (1, 1) and
    // not (1, 4/3).
    const std::vector<std::pair<float, float>> expected = {
        {0.0f, 1.0f / 3}, {1.0f / 3, 2.0f / 3}, {2.0f / 3, 1.0f}, {1.0f, 1.0f}};
    ASSERT_EQ(rec.progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(rec.progress[i].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ(rec.progress[i].second, expected[i].second) << i;
    }
    EXPECT_EQ(rec.completes, 1);
}

TEST_F(ServicesInitOrderManagerTest, EmptyOrderedListReportsWholeAndCompletesAfterTheStartDelay) {
    auto* manager = MakeInitializer({});
    double calledAt = engine::Time::RealtimeSinceStartup();
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return rec.completes > 0; }, 60);

    EXPECT_EQ(rec.completes, 1);
    // An empty list doesn't skip the start delay, so a caller never gets the completion from
    // inside InitServices.
    EXPECT_GE(engine::Time::RealtimeSinceStartup() - calledAt, 0.3 - 1e-9);
    ASSERT_EQ(rec.progress.size(), 1u); // no division by zero: the ordered part is whole at once
    EXPECT_FLOAT_EQ(rec.progress[0].first, 1.0f);
    EXPECT_FLOAT_EQ(rec.progress[0].second, 1.0f);
}

TEST_F(ServicesInitOrderManagerTest, CallbacksMayBeAbsent) {
    auto* manager = MakeInitializer({StartKind::Sync});
    // Both callbacks are empty std::function objects, and calling one throws
    // std::bad_function_call. The service can start only if the progress report before it is
    // skipped.
    manager->InitServices(nullptr, nullptr);
    Step(60);
    EXPECT_EQ(orderedServices[0]->starts, 1);
}

TEST_F(ServicesInitOrderManagerTest, DestroyingTheInitializerDuringAWaitCompletesOnceAndStartsNothingMore) {
    auto* manager = MakeInitializer({StartKind::Never, StartKind::Sync});
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return orderedServices[0]->starts > 0; }, 60);
    Step(10);
    // Only the manager component goes; its object and the services stay, so their tokens can still
    // be read. Destroy takes effect with the frames stepped next.
    engine::Object::Destroy(manager);
    Step(2);

    EXPECT_EQ(rec.completes, 1);
    EXPECT_TRUE(orderedServices[0]->token.IsCancellationRequested());
    // As many frames as the time-out test allows for the full wait, so a run that had gone on
    // would have logged its time-out and started the second service by now.
    Step(400);
    EXPECT_EQ(rec.completes, 1);
    EXPECT_EQ(orderedServices[1]->starts, 0);
    EXPECT_EQ(log.Count("timout"), 0);
}

TEST_F(ServicesInitOrderManagerTest, DestroyingTheInitializerDuringTheStartDelayCompletesOnce) {
    auto* manager = MakeInitializer({StartKind::Sync});
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    // Three frames are well inside the 0.3 s start delay, so the run ends before its first service
    // and before its first progress report.
    Step(3);
    engine::Object::Destroy(manager);
    Step(60);
    // The completion still comes, because whoever waits for the start-up would otherwise wait for
    // ever.
    EXPECT_EQ(rec.completes, 1);
    EXPECT_EQ(orderedServices[0]->starts, 0);
    EXPECT_TRUE(rec.progress.empty());
}

TEST_F(ServicesInitOrderManagerTest, ImmediateServicesStartTogetherWhenActiveAndAreCancelledOnDestroy) {
    // InitServices is not called in this test: the immediate group depends only on the manager
    // becoming active.
    auto* manager = MakeInitializer({}, {StartKind::Never, StartKind::Sync});
    Step(); // Start runs before the first update
    ASSERT_EQ(immediateServices[0]->starts, 1);
    ASSERT_EQ(immediateServices[1]->starts, 1);
    // The first service never finishes, yet the second starts in the same frame, so the group
    // isn't awaited one by one.
    EXPECT_EQ(immediateServices[0]->startFrame, immediateServices[1]->startFrame);
    EXPECT_FALSE(immediateServices[0]->token.IsCancellationRequested());

    // Destroyed at once and not at the end of a frame, so the token can be checked on the next
    // line without a step.
    engine::Object::DestroyImmediate(manager);
    EXPECT_TRUE(immediateServices[0]->token.IsCancellationRequested());
    EXPECT_EQ(log.Count("[ServicesInitializer]"), 0); // never reported or timed
}

TEST_F(ServicesInitOrderManagerTest, ServiceFinishedOnAPoolThreadIsSeenByTheRun) {
    auto* manager = MakeInitializer({StartKind::OnPool});
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    // The pool works in real time: step with short real pauses, bounded well below the time-out.
    for (int i = 0; i < 150 && rec.completes == 0; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(rec.completes, 1);
    // The line for a finished service and no time-out: the end on the other thread was noticed
    // while the run was still waiting.
    EXPECT_EQ(log.Count("[ServicesInitializer] service: Ordered0; init secs: "), 1);
    EXPECT_EQ(log.Count("timout"), 0);
}

TEST_F(ServicesInitOrderManagerTest, EntryWithoutAStartContractIsLoggedAndSkipped) {
    auto* manager = MakeInitializer({StartKind::Sync});
    // A bare component fits the list's element type but doesn't implement IInitOrderService, so
    // the mismatch shows only when the run reaches it.
    auto* plain = engine::GameObject::Create("NotAService", root)->AddComponent<engine::Component>();
    // Put in front, so that the real service can start only if the run gets past the bad entry.
    manager->m_ServicesByOrderList.insert(manager->m_ServicesByOrderList.begin(), plain);
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return rec.completes > 0; }, 120);

    EXPECT_EQ(rec.completes, 1);
    EXPECT_EQ(log.Count("NotAService; no IInitOrderService"), 1);
    EXPECT_EQ(orderedServices[0]->starts, 1);
    // The skipped entry still counts as a step: two entries give three reports, and the progress
    // reaches 1 as usual.
    EXPECT_EQ(rec.progress.size(), 3u);
}

TEST_F(ServicesInitOrderManagerTest, SceneListsBothGroupsByReference) {
    // Component types are looked up by the names in the JSON, so both registrations must come
    // before the scene is built.
    RegisterCoreServiceComponents();
    engine::ComponentRegistry::Register<FakeInitService>("FakeInitService");
    const char* kRoot = R"({ "name": "RootServices",
        "components": [ { "type": "ServicesInitOrderManager",
            "m_ServicesByOrderList": [ { "ref": "Consent:FakeInitService" }, { "ref": "Ads" } ],
            "m_ServicesStartImmediateList": [ { "ref": "Analytics:FakeInitService" } ] } ],
        "children": [
            { "name": "Consent", "components": [ { "type": "FakeInitService" } ] },
            { "name": "Ads", "components": [ { "type": "FakeInitService" } ] },
            { "name": "Analytics", "components": [ { "type": "FakeInitService" } ] } ] })";
    engine::GameObject* go = engine::Templates::InstantiateJson(engine::Json::parse(kRoot), "test");
    ASSERT_NE(go, nullptr) << engine::Templates::LastError();
    auto* manager = go->GetComponent<ServicesInitOrderManager>();
    ASSERT_NE(manager, nullptr);
    // Both forms of reference resolve: "Consent:FakeInitService" names the object and the
    // component, "Ads" the object alone.
    ASSERT_EQ(manager->m_ServicesByOrderList.size(), 2u);
    EXPECT_EQ(manager->m_ServicesByOrderList[1]->GetGameObject()->Name(), "Ads");
    ASSERT_EQ(manager->m_ServicesStartImmediateList.size(), 1u);

    // One frame starts the immediate service; the ordered ones wait for the InitServices call
    // below.
    Step();
    EXPECT_EQ(go->Find("Analytics")->GetComponent<FakeInitService>()->starts, 1);
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return rec.completes > 0; }, 120);
    EXPECT_EQ(go->Find("Ads")->GetComponent<FakeInitService>()->starts, 1);
}

// A start that throws before it returns its task, or a progress handler that throws, must not keep the run
// (and with it the start-up) from reaching its end.
TEST_F(ServicesInitOrderManagerTest, ThrowingStartOrProgressHandlerCountsAsFinishedAndTheRunCompletes) {
    struct Case {
        const char* name;
        ThrowKind firstStart;
        bool progressThrows;
        const char* logged; // the exception line expected
        int times;          // how often: a throwing handler throws at every report
    };
    // The handler row expects three lines because two services give three reports and the handler
    // throws at each. The second row's line ends after "threw", as a thrown int carries no text.
    const Case cases[] = {
        {"start throws an exception", ThrowKind::StdException, false,
         "[ServicesInitializer] service: Ordered0; init threw: sdk missing", 1},
        {"start throws a non-exception", ThrowKind::NotAnException, false,
         "[ServicesInitializer] service: Ordered0; init threw", 1},
        {"progress handler throws", ThrowKind::None, true, "progress screen gone", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, and MakeInitializer appends to this list. Without the reset,
        // orderedServices[0] would be a service destroyed with the previous row's root.
        orderedServices.clear();
        // Assigned in place, so the address held by the callbacks handed out below is that of the
        // same object.
        rec = Recorder{};
        log.Clear();
        exceptions.Clear();
        auto* manager = MakeInitializer({StartKind::Sync, StartKind::Sync});
        // Set after the object is active, which is early enough: ordered services don't start
        // before InitServices is called.
        orderedServices[0]->throwsOnStart = c.firstStart;
        std::function<void(float, float)> progress = rec.OnProgress();
        if (c.progressThrows) {
            progress = [this](float cur, float next) {
                // Recorded before the throw, so the size check below counts the reports that
                // failed as well.
                rec.progress.emplace_back(cur, next);
                throw std::runtime_error("progress screen gone");
            };
        }
        manager->InitServices(progress, rec.OnComplete());
        StepUntil([&] { return rec.completes > 0; }, 120);

        EXPECT_EQ(rec.completes, 1);
        EXPECT_EQ(orderedServices[0]->starts, 1);
        EXPECT_EQ(orderedServices[1]->starts, 1);
        EXPECT_EQ(rec.progress.size(), 3u); // every step reported, the throwing one included
        EXPECT_EQ(log.Count("timout"), 0);
        EXPECT_EQ(exceptions.Count(), c.times);
        EXPECT_EQ(log.Count(c.logged), c.times);
        // Further frames after the end, to show that the completion isn't called again.
        Step(30);
        EXPECT_EQ(rec.completes, 1);
        // Removes the manager together with its services, so nothing of this row runs on or logs
        // during the next one.
        engine::Object::DestroyImmediate(root);
    }
}

TEST_F(ServicesInitOrderManagerTest, ImmediateServiceWhoseStartThrowsDoesNotKeepTheOthersFromStarting) {
    MakeInitializer({}, {StartKind::Sync, StartKind::Sync});
    // The group starts in the first Step and not on activation, so there is still time to change
    // the service here.
    immediateServices[0]->throwsOnStart = ThrowKind::StdException;
    Step();
    EXPECT_EQ(immediateServices[0]->starts, 1);
    EXPECT_EQ(immediateServices[1]->starts, 1);
    EXPECT_EQ(log.Count("[ServicesInitializer] service: Immediate0; init threw: sdk missing"), 1);
}

TEST_F(ServicesInitOrderManagerTest, EntryDestroyedBeforeTheRunReadsAsMissingAndIsSkipped) {
    auto* manager = MakeInitializer({StartKind::Sync, StartKind::Sync}, {StartKind::Sync});
    // The manager's lists still hold entries for the two destroyed services, and the run has to
    // recognise them as gone rather than call into them.
    engine::Object::DestroyImmediate(orderedServices[0]->GetGameObject());
    engine::Object::DestroyImmediate(immediateServices[0]->GetGameObject());
    Step(); // the immediate group starts with its entry gone
    manager->InitServices(rec.OnProgress(), rec.OnComplete());
    StepUntil([&] { return rec.completes > 0; }, 120);

    EXPECT_EQ(rec.completes, 1);
    EXPECT_EQ(orderedServices[1]->starts, 1);
    // One line from each group: the immediate entry at the first Step, the ordered one during the
    // run. The name is gone with the object, hence the placeholder.
    EXPECT_EQ(log.Count("[ServicesInitializer] service: <missing>; no IInitOrderService"), 2);
    // The missing entry keeps its place in the count, so two entries still give three reports.
    EXPECT_EQ(rec.progress.size(), 3u);
}
