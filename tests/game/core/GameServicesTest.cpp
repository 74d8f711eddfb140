/*
 * Runs GameServices::Init over a root object whose child services end their starts as scripted: at
 * once, after some frames, with a failure or not at all. Make builds the hierarchy and fills the
 * service list, Start launches the task with a callback that records its end, and Step then moves
 * the frames on. The names of started services collect in one list, so order and omissions show in
 * a single comparison. The late-failure test drives TimeLimitedAwait directly, without a
 * GameServices.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "ScriptedStart.h"
#include "core/startup/IGameService.h"
#include "core/startup/TimeLimitedAwait.h"
#include "core/wiring/GameServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace {

using testsupport::StartKind;

// A game service whose start ends the way the test says, recording its starts in a shared list.
class FakeGameService : public engine::Component, public IGameService {
public:
    StartKind kind = StartKind::Sync;
    int frames = 1;
    // Must be set before Init, which dereferences it unchecked; Make points it at the fixture's
    // list.
    std::vector<std::string>* started = nullptr;

    engine::Task<void> Init(engine::CancellationToken) override {
        // Recorded before the scripted start begins, so a service that fails or never ends still
        // counts as started.
        started->push_back(GetGameObject()->Name());
        return testsupport::ScriptedStart(kind, frames);
    }
};

struct Outcome {
    // Set on success, failure and cancellation alike; only a failure also fills `error`.
    bool ended = false;
    std::exception_ptr error;
};

class GameServicesTest : public testsupport::EngineTest {
protected:
    GameServices* Make(const std::vector<StartKind>& kinds) {
        auto* root = engine::GameObject::Create("GameServices");
        auto* services = root->AddComponent<GameServices>();
        for (size_t i = 0; i < kinds.size(); ++i) {
            auto* s = engine::GameObject::Create("Service" + std::to_string(i), root)
                          ->AddComponent<FakeGameService>();
            s->kind = kinds[i];
            s->started = &m_started;
            services->m_gameServices.push_back(s);
        }
        return services;
    }
    void Start(GameServices* services, engine::CancellationToken token = {}) {
        // The task is moved into Forget, so a test can follow it only through m_outcome.
        engine::Task<void> task = services->Init(token);
        std::move(task).Forget([this](std::exception_ptr e) {
            m_outcome.ended = true;
            m_outcome.error = e;
        });
    }
    // With the 20 s named in the log line below, this is 20 x 60 = 1200 frames.
    static constexpr int kLimitFrames = static_cast<int>(GameServices::kGameServiceTimeLimitSeconds * 60);

    std::vector<std::string> m_started;
    Outcome m_outcome;
};

} // namespace

TEST_F(GameServicesTest, ServicesStartOneAfterAnotherInListOrder) {
    auto* services = Make({StartKind::AfterFrames, StartKind::Sync});
    Start(services);
    EXPECT_EQ(m_started, (std::vector<std::string>{"Service0"})); // the second waits for the first
    Step(3);
    EXPECT_EQ(m_started, (std::vector<std::string>{"Service0", "Service1"}));
    EXPECT_TRUE(m_outcome.ended);
    EXPECT_FALSE(m_outcome.error);
}

TEST_F(GameServicesTest, AFailureEndsTheStartWithItAndLaterServicesDoNotStart) {
    Start(Make({StartKind::Fail, StartKind::Sync}));
    Step(2);
    ASSERT_TRUE(m_outcome.ended);
    EXPECT_TRUE(m_outcome.error);
    EXPECT_EQ(m_started, (std::vector<std::string>{"Service0"}));
}

TEST_F(GameServicesTest, AServiceThatNeverEndsIsLeftRunningAfterItsTimeLimit) {
    testsupport::LogCapture log;
    Start(Make({StartKind::Never, StartKind::Sync}));
    // Two frames short of the limit; the four steps further down end two frames past it, which
    // leaves a margin on both sides.
    Step(kLimitFrames - 2);
    EXPECT_EQ(m_started.size(), 1u);
    EXPECT_FALSE(m_outcome.ended);
    Step(4);
    EXPECT_EQ(m_started, (std::vector<std::string>{"Service0", "Service1"}));
    EXPECT_TRUE(m_outcome.ended);
    EXPECT_FALSE(m_outcome.error);
    EXPECT_EQ(log.Count("[GameServices::Init] service: Service0; no start within 20 s, going on"), 1);
}

TEST_F(GameServicesTest, ACancelledTokenEndsTheStartQuietly) {
    engine::CancellationTokenSource cts;
    Start(Make({StartKind::Never, StartKind::Sync}), cts.Token());
    Step(5);
    cts.Cancel();
    Step(2);
    EXPECT_TRUE(m_outcome.ended);
    EXPECT_FALSE(m_outcome.error);
    EXPECT_EQ(m_started.size(), 1u);
}

TEST_F(GameServicesTest, DestroyingTheStarterMidStartIsSafe) {
    auto* services = Make({StartKind::AfterFrames, StartKind::Sync});
    // Three frames instead of one keep the first start unfinished when the objects are destroyed.
    static_cast<FakeGameService*>(services->m_gameServices[0].Get())->frames = 3;
    Start(services);
    engine::Object::Destroy(services->GetGameObject()); // the services go with it
    Step(5);
    EXPECT_TRUE(m_outcome.ended);
    EXPECT_EQ(m_started.size(), 1u);
}

TEST_F(GameServicesTest, ALateFailureAfterTheTimeLimitIsStillLoggedAsAnException) {
    testsupport::LogCapture log;
    auto late = [](int frames) -> engine::Task<void> {
        for (int i = 0; i < frames; ++i) {
            auto next = engine::NextFrame();
            co_await next;
        }
        throw std::runtime_error("late trouble");
    };
    // Twenty frames are about 0.33 s against a limit of 0.1 s, about 6 frames. After 10 frames the
    // wait has timed out but nothing was thrown yet; after 25 the exception has come.
    engine::Task<void> task = late(20);
    auto bounded = TimeLimitedAwait::Await(std::move(task), 0.1, {}, "slow start");
    // Starts as the other value, so the TimedOut check passes only if the runner wrote it.
    TimeLimitedAwait::Outcome outcome = TimeLimitedAwait::Outcome::Finished;
    // The task and the pointer are parameters because a coroutine keeps its parameters in its
    // frame, while captures stay in the lambda object.
    auto awaitIt = [](engine::Task<TimeLimitedAwait::Outcome> t,
                      TimeLimitedAwait::Outcome* out) -> engine::Task<void> { *out = co_await t; };
    engine::Task<void> runner = awaitIt(std::move(bounded), &outcome);
    std::move(runner).Forget();
    Step(10);
    EXPECT_EQ(outcome, TimeLimitedAwait::Outcome::TimedOut);
    EXPECT_FALSE(log.Contains("late trouble"));
    Step(15);
    EXPECT_EQ(log.Count("[TimeLimitedAwait] slow start failed after its time limit: late trouble"), 1);
}

TEST_F(GameServicesTest, EntryDestroyedBeforeTheStartReadsAsMissingAndTheNextStarts) {
    auto* services = Make({StartKind::Sync, StartKind::Sync});
    // The entry stays in the list with its object gone, so the log has no name to give and the
    // start moves on.
    engine::Object::DestroyImmediate(services->m_gameServices[0]->GetGameObject());
    testsupport::LogCapture log;
    Start(services);
    Step(2);
    EXPECT_TRUE(m_outcome.ended);
    EXPECT_EQ(m_started, (std::vector<std::string>{"Service1"}));
    EXPECT_EQ(log.Count("[GameServices::Init] service: <missing>; no IGameService on its object"), 1);
}
