/*
 * Drives the static ConsentPlatform through a fixture that gives each test its own data folder and
 * resets the platform before and after it. Script writes a JSON file into that folder to choose
 * the outcome, Init or ShowFirstLayer makes a request, and the callbacks fill optionals that the
 * test inspects after draining the main thread. The platform's state is shared by the whole
 * process, so anything left queued or configured by one test has to be cleared before the next
 * begins.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "PlatformTestUtil.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"
#include "platform/ConsentPlatform.h"
#include "platform/EventsSdk.h"

using platform::CmpReadyStatus;
using platform::CmpUserInteraction;
using platform::CmpUserResponse;
using platform::ConsentPlatform;

namespace {

class Presenter final : public platform::ICmpFirstLayerPresenter {
public:
    int shown = 0;
    // Kept after ShowFirstLayer returns, so that a test can answer when it likes and more than
    // once.
    std::function<void(CmpUserInteraction)> answer;
    void ShowFirstLayer(const std::vector<platform::CmpServiceConsent>&,
                        std::function<void(CmpUserInteraction)> onChoice) override {
        ++shown;
        answer = std::move(onChoice);
    }
};

class ConsentPlatformTest : public ::testing::Test {
protected:
    ConsentPlatformTest() {
        engine::FileSystem::SetDataRoot(m_data.Path());
        ConsentPlatform::ResetForTests();
        platform::CmpOptions options{.settingsId = "id", .deviceCountry = "FR"};
        ConsentPlatform::Configure(options);
    }
    ~ConsentPlatformTest() override {
        // Pending callbacks and event work finish here while the data folder still exists: m_data
        // is destroyed only after this body has run.
        engine::MainThread::Drain();
        platform::EventsSdk::WaitIdleForTests();
        ConsentPlatform::ResetForTests();
        engine::FileSystem::SetDataRoot("");
    }
    // Nests the given object under "cmp": {"firstLayer": "deny_all"} is written as {"cmp":
    // {"firstLayer": "deny_all"}}.
    void Script(const std::string& cmp) { m_data.Write("standins.json", R"({"cmp": )" + cmp + "}"); }
    // The ready status or the error of one initialisation.
    std::pair<std::optional<CmpReadyStatus>, std::optional<std::string>> Init() {
        std::optional<CmpReadyStatus> ready;
        std::optional<std::string> error;
        // Both callbacks write to locals of this call, so the drain has to happen before
        // returning. It ends as soon as either one is filled.
        ConsentPlatform::Initialize([&](CmpReadyStatus s) { ready = std::move(s); },
                                    [&](std::string e) { error = std::move(e); });
        testsupport::DrainUntil([&] { return ready || error; });
        return {ready, error};
    }
    testsupport::TempDir m_data;
};

} // namespace

TEST_F(ConsentPlatformTest, ConsentIsCollectedUntilAnAnswerIsStoredAndTheLocationIsTheDevices) {
    auto [ready, error] = Init();
    ASSERT_TRUE(ready);
    EXPECT_FALSE(error);
    EXPECT_TRUE(ready->shouldCollectConsent);
    EXPECT_EQ(ready->countryCode, "FR");
    EXPECT_EQ(ready->consents.size(), ConsentPlatform::DefaultServices().size());

    Presenter presenter;
    ConsentPlatform::SetFirstLayerPresenter(&presenter);
    std::optional<CmpUserResponse> response;
    ConsentPlatform::ShowFirstLayer([&](CmpUserResponse r) { response = std::move(r); });
    // There is no drain before this check, because a registered presenter is called inside
    // ShowFirstLayer itself.
    ASSERT_EQ(presenter.shown, 1);
    presenter.answer(CmpUserInteraction::AcceptAll);
    presenter.answer(CmpUserInteraction::DenyAll); // a second answer changes nothing
    ASSERT_TRUE(response);
    EXPECT_EQ(response->userInteraction, CmpUserInteraction::AcceptAll);
    for (const auto& c : response->consents) {
        EXPECT_TRUE(c.status) << c.templateId;
    }
    platform::EventsSdk::WaitIdleForTests();
    // Initialises again on the same data folder, where the accepted answer is now stored, so
    // consent need not be collected a second time.
    auto [again, none] = Init();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->shouldCollectConsent) << "the stored answer";
    EXPECT_TRUE(again->consents.front().status);
}

// The script changes between calls without another Configure, so each call has to follow the file
// as it is at that moment.
TEST_F(ConsentPlatformTest, ScriptedAnswersReachEveryBranch) {
    Script(R"({"answer": "error", "errorMessage": "bad id"})");
    auto [ready, error] = Init();
    EXPECT_FALSE(ready);
    EXPECT_EQ(error.value_or(""), "bad id");

    Script(
        R"({"countryCode": "US", "regionCode": "CA", "shouldCollectConsent": false, "bannerRequiredAtLocation": false})");
    auto [status, noError] = Init();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->countryCode, "US");
    EXPECT_EQ(status->regionCode, "CA");
    EXPECT_FALSE(status->shouldCollectConsent);

    Script(R"({"answer": "silent"})");
    bool answered = false;
    ConsentPlatform::Initialize([&](CmpReadyStatus) { answered = true; },
                                [&](std::string) { answered = true; });
    // Silence can only be shown by waiting: the queue is drained about every 2 ms for 200 ms, and
    // neither callback may run in that time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (std::chrono::steady_clock::now() < until) {
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(answered);

    Script(R"({"firstLayer": "deny_all"})");
    std::optional<CmpUserResponse> response;
    // No presenter is registered in this test, so the script supplies the choice, and it arrives
    // through the main thread's queue.
    ConsentPlatform::ShowFirstLayer([&](CmpUserResponse r) { response = std::move(r); });
    ASSERT_TRUE(testsupport::DrainUntil([&] { return response.has_value(); }));
    EXPECT_EQ(response->userInteraction, CmpUserInteraction::DenyAll);
}

TEST_F(ConsentPlatformTest, WithoutAPresenterTheDialogIsDismissedUnanswered) {
    std::optional<CmpUserResponse> response;
    ConsentPlatform::ShowFirstLayer([&](CmpUserResponse r) { response = std::move(r); });
    ASSERT_TRUE(testsupport::DrainUntil([&] { return response.has_value(); }));
    EXPECT_EQ(response->userInteraction, CmpUserInteraction::NoInteraction);
    // Closing the dialog without a choice must not be recorded as one, so no consents file may
    // appear.
    EXPECT_FALSE(engine::FileSystem::FileExists(ConsentPlatform::ConsentsPath()));
}
