/*
 * Drives the ad analytics manager through its static log calls and reads back what the social
 * network, the suite and the attribution service recorded. The fixture writes settings, scripts
 * the fake SDKs and lowers the revenue buffer's count. A test then starts the services, logs views
 * or revenue, and compares the recorded calls as flat strings. View and milestone events wait in a
 * queue that is sent on a frame, so a test needs a Step before it reads them. The revenue buffer
 * lives in the key-value store, where tests read it or corrupt it directly.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "core/state/GlobalGameData.h"
#include "platform/SocialSdk.h"
#include "services/AdsTargetingAnalyticsManager.h"
#include "services/AppsflyerController.h"
#include "services/FBSDKInitializer.h"
#include "services/FacebookAnalyticsProvider.h"
#include "services/FirebaseInitializer.h"
#include "services/UserCentricsCMPManager.h"

using quillmoor::ads::AdTypes;
using quillmoor::services::AdsTargetingAnalyticsManager;
using quillmoor::services::AppsflyerController;
using quillmoor::services::FBAdRevenueMaxEventLogger;
using quillmoor::services::FBSDKInitializer;
using quillmoor::services::FirebaseInitializer;
using servicestest::ServicesTest;

namespace {

using A = AdsTargetingAnalyticsManager;

class AdsTargetingTest : public ServicesTest {
protected:
    // All of this has to be in place before StartAll, because the services are initialised there.
    // A count of 3 lets three impressions fill the revenue buffer.
    AdsTargetingTest() {
        WriteResource("ServicesSettings.json", servicestest::kTestServicesSettings);
        WriteResource("UserCentricsCmpSettings.json", servicestest::kTestCmpSettings);
        Script(R"({"cmp": {"countryCode": "US"}})"); // outside the consent platform's countries
        m_configs.config.FaceBookAdRevenueBufferCount = 3;
        GlobalGameData::SetConfigManager(&m_configs);
        quillmoor::services::ConsentFlowManager::SetFinishedForTests(true);
    }

    // The SDK start-ups and the manager, in the order of the ordered start-up.
    A* StartAll() {
        EXPECT_TRUE(Start(quillmoor::services::UserCentricsCMPManager::Initialize({})));
        // Child parents every service to this object, so it is created before the first Child
        // call; a test that skips StartAll creates it itself.
        m_root = engine::GameObject::Create("Services");
        EXPECT_TRUE(Start(Child<FBSDKInitializer>("FBSDKInitializer")->InitService({})));
        EXPECT_TRUE(Start(Child<FirebaseInitializer>("FirebaseInitializer")->InitService({})));
        EXPECT_TRUE(Start(Child<AppsflyerController>("AppsflyerController")->InitService({})));
        A* manager = Child<A>("AdsTargetingAnalyticsManager");
        EXPECT_TRUE(Start(manager->InitService({})));
        return manager;
    }
    template <class T> T* Child(const char* name) {
        return engine::GameObject::Create(name, m_root)->template AddComponent<T>();
    }
    // The social network's app events and purchases, and the suite's and the attribution's events.
    std::vector<std::string> Social() {
        // Each record becomes "call event params", then the sum or amount if it has one. A
        // purchase has no event name, which leaves two spaces in a row, as in "log_purchase
        // {...}".
        std::vector<std::string> out;
        for (const auto& line : Records("social")) {
            const std::string call = line.value("call", "");
            if (call == "log_app_event" || call == "log_purchase") {
                out.push_back(call + " " + line.value("event", "") + " " + line["params"].dump() +
                              (line.contains("value_to_sum") ? " sum=" + line["value_to_sum"].dump() : "") +
                              (line.contains("amount") ? " amount=" + line["amount"].dump() : ""));
            }
        }
        return out;
    }
    // Params and revenue are appended only when the record has them. A record without an event
    // name therefore starts with the space before its params, which the expected attribution
    // strings include.
    std::vector<std::string> Events(const std::string& service, const std::string& call) {
        std::vector<std::string> out;
        for (const auto& line : Records(service)) {
            if (line.value("call", "") == call) {
                out.push_back(line.value("event", "") +
                              (line.contains("params") ? " " + line["params"].dump() : "") +
                              (line.contains("revenue") ? " revenue=" + line["revenue"].dump() : ""));
            }
        }
        return out;
    }
    // The format stays "REWARDED" whatever the type, so the type argument alone decides whether an
    // impression counts for the social network.
    static void Revenue(double value, const std::string& network, AdTypes type) {
        A::LOG_EVENT_AD_REVENUE(value, "USD", "unit_1", network, "DE", "REWARDED", type);
    }

    // The global config manager is given this member's address, so it must not be used through
    // that pointer once the fixture is gone.
    gamedatatest::FakeConfigs m_configs;
    engine::GameObject* m_root = nullptr;
};

} // namespace

TEST_F(AdsTargetingTest, TheFifthViewReachesTheSocialNetworkOnlyAsACountAndAMilestone) {
    StartAll();
    for (int total = 5; total <= 6; ++total) {
        A::LOG_EVENT_ADS_VIEW(total);
        if (total == 5) {
            A::LOG_EVENT_ADS_VIEWS_COUNT_5();
        }
    }
    Step(); // the social provider sends its queue every frame
    // The queue keeps the order of the calls: the view with count 5, its milestone with a sum of
    // 1.0, then the view with count 6.
    EXPECT_EQ(Social(), (std::vector<std::string>{R"(log_app_event custom_ad_view {"count":5})",
                                                  R"(log_app_event custom_ads_views_count_5 {} sum=1.0)",
                                                  R"(log_app_event custom_ad_view {"count":6})"}));
    EXPECT_TRUE(Events("suite", "log_event").empty());
    EXPECT_TRUE(Events("attribution", "send_event").empty());
}

TEST_F(AdsTargetingTest, RevenueBelowACentIsReportedAsOneWhileTheBufferAddsTheTrueValueUntilItsCount) {
    StartAll();
    Revenue(0.004, "NetA", AdTypes::Rewarded);
    // Only the reported sum is raised to 0.01; the buffer keeps 0.004, so small impressions don't
    // inflate the later total.
    auto buffer = FBAdRevenueMaxEventLogger::ReadBuffer();
    EXPECT_DOUBLE_EQ(buffer.Value, 0.004);
    EXPECT_EQ(buffer.Count, 1);
    Revenue(0.5, "NetA", AdTypes::Banner); // banners leave the social network and its buffer alone
    EXPECT_EQ(FBAdRevenueMaxEventLogger::ReadBuffer().Count, 1);
    Revenue(0.02, "NetB", AdTypes::Interstitial);
    Revenue(0.001, "NetA", AdTypes::Rewarded); // the third counted impression: the total is reported
    buffer = FBAdRevenueMaxEventLogger::ReadBuffer();
    EXPECT_EQ(buffer.Count, 0);
    EXPECT_DOUBLE_EQ(buffer.Value, 0);
    // No Step is needed here, as revenue is recorded during the call and not queued like the
    // views.
    const std::vector<std::string> social = Social();
    // Three counted impressions give three ad_revenue_max events, and the third adds the purchase;
    // the banner gives none.
    ASSERT_EQ(social.size(), 4u);
    // The long sum is 0.01 held as a float and printed as a double.
    EXPECT_EQ(
        social[0],
        R"(log_app_event ad_revenue_max {"fb_num_items":1,"fb_content_type":"rewarded","fb_content_id":"NetA","fb_currency":"USD"} sum=0.009999999776482582)");
    EXPECT_EQ(social[1].rfind("log_app_event ad_revenue_max", 0), 0u);
    // A search from position 0 only checks how the string starts. The true total is 0.004 + 0.02 +
    // 0.001 = 0.025, so the digits after 0.02 are left open to float rounding.
    EXPECT_EQ(
        social[3].rfind(
            R"(log_purchase  {"fb_num_items":3,"fb_currency":"USD","fb_content_type":"ad_revenue"} amount=0.02)",
            0),
        0u)
        << social[3];
    // The stored buffer is device-local JSON.
    EXPECT_EQ(m_store->GetString(FBAdRevenueMaxEventLogger::kBufferKey), R"({"Value":0.0,"Count":0})");
}

TEST_F(AdsTargetingTest, AnUnreadableBufferStartsAgainAndCountsTheImpressionThatFoundIt) {
    StartAll();
    m_store->SetString(FBAdRevenueMaxEventLogger::kBufferKey, "{oops");
    testsupport::LogCapture log;
    Revenue(0.3, "NetA", AdTypes::Rewarded);
    EXPECT_TRUE(log.Contains("[Facebook::LogAdRevenue] json wrong format error: "));
    // The count is 1 and not 0: the impression that meets the bad JSON is still added to the fresh
    // buffer.
    EXPECT_EQ(FBAdRevenueMaxEventLogger::ReadBuffer().Count, 1);
}

TEST_F(AdsTargetingTest, OneImpressionIsAPurchaseThenAnAdImpressionForTheSuiteAndAdRevenueForAttribution) {
    StartAll();
    Revenue(0.25, "NetA", AdTypes::Rewarded);
    Step();
    EXPECT_EQ(
        Events("suite", "log_event"),
        (std::vector<std::string>{
            R"(purchase {"value":0.25,"currency":"USD","adUnitIdentifier":"unit_1","networkName":"NetA","location":"DE"})",
            R"(ad_impression {"ad_platform":"AppLovin","ad_source":"NetA","ad_unit_name":"unit_1","ad_format":"REWARDED","value":0.25,"currency":"USD"})"}));
    EXPECT_EQ(Events("attribution", "log_ad_revenue"),
              (std::vector<std::string>{
                  R"( {"af_quantity":"1","adUnitIdentifier":"unit_1","location":"DE"} revenue=0.25)"}));
}

TEST_F(AdsTargetingTest, MicroUnitsOfOneNetworkAreNormalisedOnceSoEveryServiceGetsTheSameValue) {
    // A network name containing "admob", in any case and with other text around it, has its value
    // divided by a million: 2500000 becomes 2.5. Other names keep their value.
    EXPECT_DOUBLE_EQ(A::NormaliseRevenue("  AdMob Bidding ", 2500000), 2.5);
    EXPECT_DOUBLE_EQ(A::NormaliseRevenue("GoogleADMOB", 1000000), 1.0);
    EXPECT_DOUBLE_EQ(A::NormaliseRevenue("NetA", 0.25), 0.25);
    StartAll();
    // 15000 becomes 0.015, which is above a cent and so is not raised. Dividing a second time
    // would give 0.000000015, and the checks below would fail.
    Revenue(15000, "admob", AdTypes::Interstitial);
    Step();
    // Cuts off the params so that only the revenue is compared.
    EXPECT_EQ(Events("attribution", "log_ad_revenue")[0].substr(
                  Events("attribution", "log_ad_revenue")[0].find("revenue=")),
              "revenue=0.015");
    EXPECT_NE(Events("suite", "log_event")[0].find(R"("value":0.015)"), std::string::npos);
    // This is 0.015 after passing through a float; the other two services get it as a double.
    EXPECT_NE(Social()[0].find("sum=0.014999999664723873"), std::string::npos) << Social()[0];
}

TEST_F(AdsTargetingTest, CallsBeforeTheStartReachNobodyAndASecondManagerRemovesItself) {
    A::LOG_EVENT_ADS_VIEW(1); // no manager
    m_root = engine::GameObject::Create("Services");
    A* first = Child<A>("AdsTargetingAnalyticsManager");
    A::LOG_EVENT_AD_REVENUE(1.0, "USD", "u", "NetA", "DE", "BANNER",
                            AdTypes::Interstitial); // not started yet
    // The social SDK is started here so that an empty record at the end can't be put down to an
    // SDK that never came up.
    EXPECT_TRUE(Start(Child<FBSDKInitializer>("FBSDKInitializer")->InitService({})));
    EXPECT_TRUE(Start(first->InitService({})));
    EXPECT_EQ(first->Providers().size(), 3u);
    A* second = engine::GameObject::Create("Later")->AddComponent<A>();
    // The second manager's object is looked for only after a frame, which gives its removal time
    // to take effect.
    Step();
    EXPECT_EQ(A::Instance(), first);
    EXPECT_EQ(engine::World::Current().Find("Later"), nullptr);
    (void)second;
    // A frame has passed since the start, so early calls that had been queued would have shown up
    // by now; they were dropped.
    EXPECT_TRUE(Social().empty());
}

TEST_F(AdsTargetingTest, ASocialSdkThatHadNotStartedKeepsTheMilestonesQueued) {
    // Scripted before StartAll, which runs the SDK's start-up. The initialiser is still expected
    // to complete when the SDK fails, so the services after it start as usual.
    Script(R"({"cmp": {"countryCode": "US"}, "social": {"initSucceeds": false}})");
    StartAll();
    A::LOG_EVENT_ADS_VIEWS_COUNT_10();
    // Several frames give the provider repeated chances to send; the milestone must neither go out
    // nor be lost.
    Step(3);
    auto* provider =
        engine::World::Current().FindObjectOfType<quillmoor::services::FacebookAnalyticsProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_FALSE(provider->IsInited());
    EXPECT_EQ(provider->QueuedCount(), 1u);
    EXPECT_TRUE(Social().empty());
}
