#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/AttributionSdk.h"
#include "platform/SocialSdk.h"
#include "services/AppsflyerController.h"
#include "services/FBSDKInitializer.h"
#include "services/FirebaseInitializer.h"
#include "services/UserCentricsCMPManager.h"

using quillmoor::services::AppsflyerController;
using quillmoor::services::FBSDKInitializer;
using quillmoor::services::FirebaseInitializer;
using servicestest::ServicesTest;

namespace {
class SdkStartupTest : public ServicesTest {
protected:
    // The base constructor has already reset the services here and the test body runs later, so
    // each start finds the settings with the attribution key.
    SdkStartupTest() { WriteResource("ServicesSettings.json", servicestest::kTestServicesSettings); }
};
} // namespace

TEST_F(SdkStartupTest, AQuestionBeforeTheSuitesStartIsAnsweredWhenItFinishesOneAfterAtOnce) {
    auto* suite = engine::GameObject::Create("FirebaseInitializer")->AddComponent<FirebaseInitializer>();
    std::vector<bool> answers;
    FirebaseInitializer::CheckCanUseFirebase([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Start(suite->InitService({})));
    EXPECT_EQ(answers, std::vector<bool>{true});
    FirebaseInitializer::CheckCanUseFirebase([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(SdkStartupTest, AnUnavailableSuiteAnswersFalseAndIsNeverConfigured) {
    Script(R"({"suite": {"dependencyStatus": "UnavailableMissing"}})");
    auto* suite = engine::GameObject::Create("FirebaseInitializer")->AddComponent<FirebaseInitializer>();
    testsupport::LogCapture log;
    // Start reports only that the task ended, so it is true for a failed start as well.
    EXPECT_TRUE(Start(suite->InitService({})));
    // Begins as true so that a callback that never runs fails the check below.
    bool answer = true;
    FirebaseInitializer::CheckCanUseFirebase([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(log.Contains("[FirebaseInitializer] init failed; "));
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    EXPECT_EQ(Calls("suite"), std::vector<std::string>{"check_dependencies"});
}

TEST_F(SdkStartupTest, ACancelledSuiteStartLeavesTheQuestionsUnanswered) {
    auto* suite = engine::GameObject::Create("FirebaseInitializer")->AddComponent<FirebaseInitializer>();
    int answers = 0;
    FirebaseInitializer::CheckCanUseFirebase([&](bool) { ++answers; });
    engine::CancellationTokenSource cancel;
    auto task = suite->InitService(cancel.Token());
    bool done = false;
    // Sets done for a normal end and for an exception alike, since the exception pointer is
    // ignored.
    std::move(task).Forget([&](std::exception_ptr) { done = true; });
    cancel.Cancel();
    Step(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(answers, 0);
}

TEST_F(SdkStartupTest, TheAttributionSdkStartsWithItsKeyAndASecondControllerRemovesItself) {
    int raised = 0;
    // Adds 1 for a success and 0 for a failure, so a raised of 1 means exactly one successful
    // start was reported.
    AppsflyerController::OnInitEvent.Add([&](bool ok) { raised += ok; });
    auto* controller = engine::GameObject::Create("AppsflyerController")->AddComponent<AppsflyerController>();
    EXPECT_TRUE(controller->IsInstallSession());
    testsupport::LogCapture log;
    EXPECT_TRUE(Start(controller->InitService({})));
    EXPECT_TRUE(AppsflyerController::IsInited());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(platform::AttributionSdk::IsStarted());
    EXPECT_EQ(Calls("attribution"), (std::vector<std::string>{"init_sdk", "start_sdk", "start_ad_revenue"}));
    EXPECT_TRUE(log.Contains("[AppsflyerController] startSDK"));
    // The secret is never written or logged.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("abcdefghij0123456789AB"), std::string::npos) << line;
    }
    // dump() writes out the whole record, so the key is found in whichever field it might stand.
    for (const auto& line : Records("attribution")) {
        EXPECT_EQ(line.dump().find("abcdefghij0123456789AB"), std::string::npos);
    }
    Step(); // the organic conversion data of the first start
    EXPECT_TRUE(log.Contains("[AppsflyerController::onConversionDataSuccess] data:"));

    engine::GameObject::Create("Later")->AddComponent<AppsflyerController>();
    Step();
    EXPECT_EQ(AppsflyerController::Instance(), controller);
    EXPECT_EQ(engine::World::Current().Find("Later"), nullptr);
}

TEST_F(SdkStartupTest, AFailedSocialStartAnswersEveryWaitingCallerFalseAndALaterCallTriesAgain) {
    Script(R"({"social": {"initSucceeds": false}})");
    std::vector<bool> answers;
    FBSDKInitializer::InitFBSDK([&](bool ok) { answers.push_back(ok); });
    FBSDKInitializer::InitFBSDK([&](bool ok) { answers.push_back(ok); }); // queued behind the running start
    EXPECT_TRUE(FBSDKInitializer::InitInProcess());
    Step(4);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(FBSDKInitializer::InitInProcess());

    Script(R"({"social": {"initSucceeds": true}})");
    auto* starter = engine::GameObject::Create("FBSDKInitializer")->AddComponent<FBSDKInitializer>();
    EXPECT_TRUE(Start(starter->InitService({})));
    EXPECT_TRUE(platform::SocialSdk::IsInitialized());
    // The record file still holds the first attempt: the two queued callers shared one init, the
    // retry added the second, and activate_app follows only the one that succeeded.
    EXPECT_EQ(Calls("social"), (std::vector<std::string>{"init", "init", "activate_app"}));
    FBSDKInitializer::InitFBSDK([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers.back(), true) << "an initialised SDK answers at once";
}
