/*
 * Steps the connection checker frame by frame against a local HTTP server and a manual clock, and
 * compares what it reports. The fixture's handlers collect the result of each finished check in
 * m_results, and UntilChecks runs frames until enough have arrived. Much of the checker is reached
 * through static functions, so its state is reset around each test. Address, probe factory and
 * reachability have to be set before the frame in which a check starts. Waits are in frame time,
 * 60 frames to the second, while the server answers in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "EngineTest.h"
#include "HttpTestServer.h"
#include "core/loca/LocalizationManager.h"
#include "core/net/IInternetDependentButton.h"
#include "core/net/IInternetWarningPanel.h"
#include "core/net/InternetChecker.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"

namespace {

// An ICMP echo as this machine answers one: at once, without a reply (unprivileged ICMP is not allowed here).
class UnansweredPing final : public IConnectivityProbe {
public:
    // Done from the first query on but without success, so the HTTP request alone decides the
    // result of a check.
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return false; }
    void Cancel() override {}
};

class RecordingPanel final : public IInternetWarningPanel {
public:
    bool IsShowing() const override { return showing; }
    void Show(const std::string& text) override {
        texts.push_back(text);
        showing = true;
    }
    // Set by Show and cleared by the tests alone, so the panel counts as visible until a test says
    // it has gone.
    bool showing = false;
    std::vector<std::string> texts;
};

class RecordingButton final : public IInternetDependentButton {
public:
    void SetInteractable(bool v) override { calls.push_back(v); }
    std::vector<bool> calls;
};

class RecordingBooster final : public IInternetDependentBooster {
public:
    void EnableBtn(bool v) override { calls.push_back(v); }
    std::vector<bool> calls;
};

constexpr const char* kProbeFile = "probe.txt";

class InternetCheckerTest : public testsupport::EngineTest {
protected:
    // The handlers capture the fixture and must not be called once it is gone. The en_US override
    // keeps the expected warning text independent of the machine's locale.
    InternetCheckerTest() {
        engine::Resources::SetRoot(QM_TEST_RESOURCE_DIR);
        LocalizationManager::ResetForTests();
        LocalizationManager::SetLocaleOverride("en_US");
        engine::Clock::SetSource(m_clock);
        InternetChecker::ResetForTests();
        InternetChecker::SetPingProbeFactory(
            [](const std::string&, int) { return std::make_unique<UnansweredPing>(); });
        m_server.WriteFile(kProbeFile, "ok");
        InternetChecker::SetRequestAddress(m_server.Url(kProbeFile));
        InternetChecker::OnInternetConnectionCheckedEvent.Add([this](bool r) { m_results.push_back(r); });
        InternetChecker::OnInternetAvailableEvent.Add([this] { ++m_available; });
    }
    // The checker holds the address of m_panel, so the object is destroyed here, while the members
    // still exist. A test that destroys its checker itself sets m_object to null, or it would be
    // destroyed twice.
    ~InternetCheckerTest() override {
        if (m_object) {
            engine::Object::DestroyImmediate(m_object);
        }
        InternetChecker::ResetForTests();
        LocalizationManager::SetLocaleOverride("");
        LocalizationManager::ResetForTests();
        engine::Clock::SetSource(nullptr);
    }

    // Overwrites m_object, so a test that needs another checker destroys the first one beforehand.
    InternetChecker* Create() {
        m_object = engine::GameObject::Create("InternetChecker");
        InternetChecker* checker = m_object->AddComponent<InternetChecker>();
        checker->SetWarningPanel(&m_panel);
        return checker;
    }

    // One frame, the clock moving with it.
    void Frame() {
        // The clock moves before the step, so the step already sees the new time.
        m_clock->Advance(engine::TimeSpan::FromSeconds(testsupport::kFrame));
        Step();
        ++m_frames;
    }
    // Frames until `count` checks have finished, with a little real time for the network each frame.
    bool UntilChecks(size_t count, int maxFrames = 2000) {
        // `count` is the total in m_results, not a number of further checks: UntilChecks(1) is
        // followed by UntilChecks(2). The limit of 2000 frames is about 33 s of frame time.
        for (int i = 0; i < maxFrames && m_results.size() < count; ++i) {
            Frame();
            // Without the sleep, frame time would outrun the server; with it, the 180 frames of
            // the 3 s timeout take at least 90 ms of real time.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return m_results.size() >= count;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }

    std::shared_ptr<engine::ManualClockSource> m_clock = std::make_shared<engine::ManualClockSource>(
        engine::DateTime::FromParts(2026, 5, 1, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    qmtest::HttpTestServer m_server;
    engine::GameObject* m_object = nullptr;
    RecordingPanel m_panel;
    std::vector<bool> m_results;
    int m_available = 0;
    int m_frames = 0;
};

} // namespace

TEST_F(InternetCheckerTest, EachKindOfCheckLogsItsOutcome) {
    struct Case {
        const char* name;
        std::function<void(qmtest::HttpTestServer&)> setUp;
        bool reachable;
        bool result;
        const char* line;
    };
    // The lines tell the causes of a failure apart. A closed port and a server error both end the
    // request, so it is complete without success; the slow server leaves it incomplete and sets
    // isTimeout. Without a network neither probe is complete, although UnansweredPing reports done
    // as soon as it is asked.
    const Case cases[] = {
        {"online", [](qmtest::HttpTestServer&) {}, true, true,
         "[INTERNET_CHECKER] AVAILABLE:True; noNetwork:False; isTimeout:False; ping[complete:True, "
         "success:False]; "
         "request[complete:True, success:True]"},
        {"server down",
         [](qmtest::HttpTestServer&) {
             InternetChecker::SetRequestAddress(qmtest::HttpTestServer::ClosedPortUrl(kProbeFile));
         },
         true, false,
         "[INTERNET_CHECKER] AVAILABLE:False; noNetwork:False; isTimeout:False; ping[complete:True, "
         "success:False]; "
         "request[complete:True, success:False]"},
        {"server error",
         [](qmtest::HttpTestServer& s) { s.SetFault(kProbeFile, qmtest::Fault::ServerError); }, true, false,
         "[INTERNET_CHECKER] AVAILABLE:False; noNetwork:False; isTimeout:False; ping[complete:True, "
         "success:False]; "
         "request[complete:True, success:False]"},
        {"slow server",
         [](qmtest::HttpTestServer& s) {
             s.SetSlow(kProbeFile, qmtest::Slowness{60000, 1024, 0});
         },
         true, false,
         "[INTERNET_CHECKER] AVAILABLE:False; noNetwork:False; isTimeout:True; ping[complete:True, "
         "success:False]; "
         "request[complete:False, success:False]"},
        {"no network at all", [](qmtest::HttpTestServer&) {}, false, false,
         "[INTERNET_CHECKER] AVAILABLE:False; noNetwork:True; isTimeout:False; ping[complete:False, "
         "success:False]; "
         "request[complete:False, success:False]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server and the static settings, so faults and address are put back
        // first. c.setUp has to come after that, because it may replace the address again.
        m_server.ClearFaults();
        InternetChecker::SetRequestAddress(m_server.Url(kProbeFile));
        InternetChecker::SetNetworkReachability([reachable = c.reachable] { return reachable; });
        c.setUp(m_server);
        m_results.clear();
        m_available = 0;
        m_frames = 0;
        testsupport::LogCapture log;
        Create();
        EXPECT_FALSE(InternetChecker::InternetAvailable()); // false until the first check ends
        ASSERT_TRUE(UntilChecks(1));
        EXPECT_EQ(log.Count("[INTERNET_CHECKER]"), 1);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(m_results, std::vector<bool>{c.result});
        EXPECT_EQ(m_available, c.result ? 1 : 0);
        EXPECT_EQ(InternetChecker::InternetAvailable(), c.result);
        // Compared as std::string, since == on two char pointers would compare addresses. The
        // timeout's 180 frames are counted after the starting frame: 1 + 180 = 181.
        if (std::string(c.name) == "slow server") {
            // 3 s of frame time: the check that starts in frame 1 gives up in the frame after 3 s have
            // passed.
            EXPECT_EQ(m_frames, 181);
        }
        engine::Object::DestroyImmediate(m_object);
        m_object = nullptr;
        EXPECT_FALSE(InternetChecker::InternetAvailable());
    }
}

TEST_F(InternetCheckerTest, TheEnginesOwnPingRacesTheRequest) {
    InternetChecker::SetPingProbeFactory(nullptr);
    Create()->m_pingServer = "127.0.0.1";
    testsupport::LogCapture log;
    ASSERT_TRUE(UntilChecks(1));
    EXPECT_EQ(m_results, std::vector<bool>{true}); // whichever probe answers first, the result is online
    // The expected text stops before the ping's state, which depends on the race and on whether
    // this machine allows ICMP.
    EXPECT_TRUE(
        log.Contains("[INTERNET_CHECKER] AVAILABLE:True; noNetwork:False; isTimeout:False; ping[complete:"));
}

TEST_F(InternetCheckerTest, ChecksRepeatEveryTenSecondsAndEverySuccessRaisesAvailable) {
    Create();
    ASSERT_TRUE(UntilChecks(1));
    const int firstDone = m_frames;
    // 590 frames are about 9.8 s, just short of the 600 that make 10 s. The bound of 600 below is
    // a minimum, because the second request takes frames of its own.
    Frames(590);
    EXPECT_EQ(m_results.size(), 1u); // still inside the 10 s pause
    ASSERT_TRUE(UntilChecks(2));
    EXPECT_GE(m_frames - firstDone, 600);
    EXPECT_EQ(m_results, (std::vector<bool>{true, true}));
    EXPECT_EQ(m_available, 2);
}

TEST_F(InternetCheckerTest, WarningPanelShowsAtOnceThenAtMostEveryTwentySeconds) {
    InternetChecker::SetRequestAddress(qmtest::HttpTestServer::ClosedPortUrl(kProbeFile));
    Create();
    ASSERT_TRUE(UntilChecks(1));
    ASSERT_EQ(m_panel.texts, std::vector<std::string>{"No internet connection"});
    m_panel.showing = false;     // it has slid out again
    ASSERT_TRUE(UntilChecks(2)); // about 10 s later
    // Held back by the spacing alone, since the panel is no longer showing.
    EXPECT_EQ(m_panel.texts.size(), 1u);
    ASSERT_TRUE(UntilChecks(3)); // 20 s or more after the first show
    EXPECT_EQ(m_panel.texts.size(), 2u);

    // A direct call is dropped while the panel is showing, as it is after the third check. Once
    // hidden, the next call gets through although the last show was a moment ago.
    InternetChecker::ShowWarningPanel("while showing");
    EXPECT_EQ(m_panel.texts.size(), 2u);
    m_panel.showing = false;
    InternetChecker::ShowWarningPanel("no spacing for this one");
    EXPECT_EQ(m_panel.texts.back(), "no spacing for this one");
}

TEST_F(InternetCheckerTest, RegisteredControlsFollowTheResultOnlyWhenItChanges) {
    InternetChecker::SetRequestAddress(qmtest::HttpTestServer::ClosedPortUrl(kProbeFile));
    Create();
    // The checker is given the addresses of these locals, so both are unregistered before the test
    // ends.
    RecordingButton button;
    RecordingBooster booster;
    InternetChecker::RegisterButton(&button);
    InternetChecker::RegisterButton(&button); // once only
    InternetChecker::RegisterBoosterButton(&booster);
    // Registering tells a control the current state at once, here false because no check has
    // ended. The second registration repeats that call but adds no second entry; otherwise the
    // change to online would reach the button twice.
    EXPECT_EQ(button.calls, (std::vector<bool>{false, false}));
    EXPECT_EQ(booster.calls, std::vector<bool>{false});

    ASSERT_TRUE(UntilChecks(1)); // offline again: no change
    EXPECT_EQ(button.calls.size(), 2u);
    InternetChecker::SetRequestAddress(m_server.Url(kProbeFile));
    bool answered = false;
    InternetChecker::CheckInternetConnectionImmediate([&answered](bool) { answered = true; });
    ASSERT_TRUE(UntilChecks(2)); // online: both follow, once
    EXPECT_TRUE(answered);
    EXPECT_EQ(button.calls, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(booster.calls, (std::vector<bool>{false, true}));
    InternetChecker::CheckInternetConnectionImmediate({});
    ASSERT_TRUE(UntilChecks(3)); // still online
    EXPECT_EQ(button.calls.size(), 3u);
    EXPECT_EQ(booster.calls.size(), 2u);

    InternetChecker::UnregisterButton(&button);
    EXPECT_EQ(button.calls.back(), true);
    InternetChecker::UnregisterBoosterButton(&booster); // online: nothing to undo
    EXPECT_EQ(booster.calls.size(), 2u);
}

TEST_F(InternetCheckerTest, ImmediateCheckEndsTheWaitAndAnswersEveryRequester) {
    Create();
    ASSERT_TRUE(UntilChecks(1));
    // One second into the pause, about 540 frames of it are left. The limit of 120 below can be
    // met only if the request ends the pause.
    Frames(60); // inside the 10 s pause
    InternetChecker::SetRequestAddress(qmtest::HttpTestServer::ClosedPortUrl(kProbeFile));
    std::vector<int> first, second;
    InternetChecker::CheckInternetConnectionImmediate([&first](bool r) { first.push_back(r); });
    InternetChecker::CheckInternetConnectionImmediate([&second](bool r) { second.push_back(r); });
    const int asked = m_frames;
    ASSERT_TRUE(UntilChecks(2));
    EXPECT_LT(m_frames - asked, 120); // at once, not after the pause
    EXPECT_EQ(first, std::vector<int>{0});
    EXPECT_EQ(second, std::vector<int>{0});
    // One further result for two requests: the same check answered both.
    EXPECT_EQ(m_results, (std::vector<bool>{true, false}));
}

TEST_F(InternetCheckerTest, RequestersOfACheckCutShortAreAnsweredByTheNextOne) {
    m_server.SetSlow(kProbeFile, qmtest::Slowness{60000, 1024, 0});
    Create();
    Frames(10); // the first check is waiting on the slow server
    std::vector<int> early, late;
    // Cuts the first check short; the one it asks for meets the slow server too.
    InternetChecker::CheckInternetConnectionImmediate([&early](bool r) { early.push_back(r); });
    Frames(10);
    m_server.ClearFaults();
    InternetChecker::CheckInternetConnectionImmediate([&late](bool r) { late.push_back(r); });
    ASSERT_TRUE(UntilChecks(1));
    EXPECT_EQ(early, std::vector<int>{1});
    EXPECT_EQ(late, std::vector<int>{1});
    // A check that is cut short raises no event, so the last one alone gives a result.
    EXPECT_EQ(m_results, std::vector<bool>{true});
}

TEST_F(InternetCheckerTest, ProbeThatFailsToRunReportsOfflineNotThePreviousResult) {
    Create();
    ASSERT_TRUE(UntilChecks(1));
    // Without an online result first, the false expected below could be no more than the initial
    // state.
    ASSERT_TRUE(InternetChecker::InternetAvailable());
    // The body only throws, so the return type is spelled out; it would otherwise be deduced as
    // void.
    InternetChecker::SetPingProbeFactory([](const std::string&, int) -> std::unique_ptr<IConnectivityProbe> {
        throw std::runtime_error("no socket");
    });
    testsupport::LogCapture log;
    std::vector<int> answers;
    InternetChecker::CheckInternetConnectionImmediate([&answers](bool r) { answers.push_back(r); });
    // A probe factory that throws still ends the check: the event is raised and the requester is
    // answered, both with false.
    ASSERT_TRUE(UntilChecks(2));
    EXPECT_TRUE(log.Contains("msg:no socket; stack:"));
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FALSE(InternetChecker::InternetAvailable());
    EXPECT_EQ(m_results, (std::vector<bool>{true, false}));
}

TEST_F(InternetCheckerTest, WithoutACheckerRequestersHearFalseAtOnceAndPendingOnesAtItsEnd) {
    std::vector<int> answers;
    // The callback runs inside the call itself, so the answer can be compared before a single
    // frame has passed.
    InternetChecker::CheckInternetConnectionImmediate([&answers](bool r) { answers.push_back(r); });
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FALSE(InternetChecker::InternetAvailable());

    m_server.SetSlow(kProbeFile, qmtest::Slowness{60000, 1024, 0});
    Create();
    Frames(2);
    // The check is still waiting on the slow server, so this answer is due when the checker is
    // destroyed, and destroying it delivers false. Neither early answer counts as a finished check
    // in m_results.
    InternetChecker::CheckInternetConnectionImmediate([&answers](bool r) { answers.push_back(r); });
    engine::Object::DestroyImmediate(m_object);
    m_object = nullptr;
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    Frames(5);
    EXPECT_TRUE(m_results.empty());
}

// HostOf drops scheme, port and path, and also takes an address without a scheme. The brackets of
// an IPv6 address are removed without its colons being taken for a port, while a zone after %25
// stays in its escaped form.
TEST(ConnectivityProbeHost, PingTargetOfAContentServerAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:8765/content/", "127.0.0.1"},
        {"https://cdn.example.org/levels?x=1", "cdn.example.org"},
        {"http://[::1]:8765/content/", "::1"},
        {"http://[fe80::1%25eth0]/", "fe80::1%25eth0"},
        {"content.example.org:80", "content.example.org"},
        {"http://[::1", ""},
    };
    for (const auto& [url, host] : cases) {
        EXPECT_EQ(connectivity::HostOf(url), host) << url;
    }
}
