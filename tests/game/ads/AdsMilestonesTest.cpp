// Counted ad views reach the marketing services with their milestones, through the real fan-out and the
// stand-ins' records.
#include <gtest/gtest.h>

#include <filesystem>

#include "../services/ServicesFixture.h"
#include "AdsFixture.h"
#include "ads/MediationConsent.h"
#include "services/AdsTargetingAnalyticsManager.h"
#include "services/AppsflyerController.h"
#include "services/FBSDKInitializer.h"
#include "services/FirebaseInitializer.h"
#include "services/UserCentricsCMPManager.h"

using namespace quillmoor::ads;

namespace {

// Runs the real services against scripted settings and a scripted ad provider. A test calls
// StartServices itself, so one that needs only the consent flow can leave the rest unstarted.
class AdsMilestonesTest : public servicestest::ServicesTest {
protected:
    // The settings files and the script are written before any service starts, because the
    // services read them during their start. The consent flow is marked as finished since
    // StartServices does not run it.
    AdsMilestonesTest() {
        AdsManager::ResetForTests();
        WriteResource("ServicesSettings.json", servicestest::kTestServicesSettings);
        WriteResource("UserCentricsCmpSettings.json", servicestest::kTestCmpSettings);
        Script(R"({"cmp": {"countryCode": "US"}})");
        GlobalGameData::SetConfigManager(&m_configs);
        quillmoor::services::ConsentFlowManager::SetFinishedForTests(true);
    }
    // This body runs before the members are destroyed, so the manager is reset while m_provider,
    // to which its factory holds a pointer, still exists.
    ~AdsMilestonesTest() override { AdsManager::ResetForTests(); }

    void StartServices() {
        using namespace quillmoor::services;
        // The consent platform comes first and the ads manager last, so that the analytics
        // services are up before the first view is counted.
        EXPECT_TRUE(Start(UserCentricsCMPManager::Initialize({})));
        engine::GameObject* root = engine::GameObject::Create("Services");
        auto child = [root](const char* name) { return engine::GameObject::Create(name, root); };
        EXPECT_TRUE(Start(child("FBSDKInitializer")->AddComponent<FBSDKInitializer>()->InitService({})));
        EXPECT_TRUE(
            Start(child("FirebaseInitializer")->AddComponent<FirebaseInitializer>()->InitService({})));
        EXPECT_TRUE(
            Start(child("AppsflyerController")->AddComponent<AppsflyerController>()->InitService({})));
        EXPECT_TRUE(Start(child("AdsTargetingAnalyticsManager")
                              ->AddComponent<AdsTargetingAnalyticsManager>()
                              ->InitService({})));
        auto* ads = child("AdsManager")->AddComponent<AdsManager>();
        // The factory has to be handed over before Init, which is where the provider is obtained.
        ads->SetupDI(std::make_unique<adstest::OneProviderFactory>(&m_provider));
        EXPECT_TRUE(Start(ads->Init({})));
    }

    gamedatatest::FakeConfigs m_configs;
    adstest::ScriptedProvider m_provider;
};

} // namespace

TEST_F(AdsMilestonesTest, TheFifthTenthTwentiethAndFortiethViewsEachSendTheirMilestoneOnce) {
    StartServices();
    m_provider.result = AdShowResTypes::Watched;
    // One view more than the last milestone: the 41st must add to the count without sending an
    // event.
    for (int i = 0; i < 41; ++i) {
        bool done = false;
        AdsManager::ShowAd(PlacementId::Hint, [&done](AdShowResTypes) { done = true; });
        // The answer may take some frames. The loop stops as soon as it arrives and gives up after
        // five, and the assertion then ends the test.
        for (int f = 0; f < 5 && !done; ++f) {
            Step();
        }
        ASSERT_TRUE(done);
    }
    m_provider.result = AdShowResTypes::Canceled; // counts nothing
    // A show without a callback is allowed too. It leaves the expected totals below at 41.
    AdsManager::ShowAd(PlacementId::Hint, nullptr);
    Step(3);
    std::vector<std::string> milestones;
    int views = 0;
    for (const auto& line : Records("social")) {
        const std::string event = line.value("event", "");
        // A match at position 0 makes this a prefix test, so the milestone events are collected in
        // the order they were sent.
        if (event.rfind("custom_ads_views_count_", 0) == 0) {
            milestones.push_back(event);
        }
        // The comparison adds 1 for a plain view event and 0 for anything else, milestones
        // included.
        views += event == "custom_ad_view";
    }
    EXPECT_EQ(milestones,
              (std::vector<std::string>{"custom_ads_views_count_5", "custom_ads_views_count_10",
                                        "custom_ads_views_count_20", "custom_ads_views_count_40"}));
    EXPECT_EQ(views, 41);
    EXPECT_EQ(AdsManager::AdsViewsCount(), 41);
}

TEST_F(AdsMilestonesTest, TheNetworksPrivacyFlagsFollowTheConsentPlatformsAnswer) {
    struct Case {
        const char* firstLayer;
        bool consent, doNotSell;
    };
    // The two flags are opposites: denying everything gives no consent and do-not-sell, accepting
    // everything gives consent and no do-not-sell.
    for (const Case& c : {Case{"deny_all", false, true}, Case{"accept_all", true, false}}) {
        // Both managers keep static state, so each pass has to begin like a new process or the
        // second would reuse the first answer.
        quillmoor::services::UserCentricsCMPManager::ResetForTests();
        quillmoor::services::ConsentFlowManager::ResetForTests();
        // The notice counts as accepted in both passes, yet the flags differ between them. That
        // shows they come from the consent platform's answer and not from the notice.
        m_store->SetInt("savedata_gdpr_accepted", 1); // the notice answered at an earlier start
        platform::EventsSdk::WaitIdleForTests();      // the earlier answer is on disk, then gone: asked again
        // The wait has to come before this removal, or a write still under way could put the file
        // back.
        std::filesystem::remove(m_data.File("cmp_consents.json"));
        Script(std::string(R"({"cmp": {"countryCode": "DE", "firstLayer": ")") + c.firstLayer + R"("}})");
        ASSERT_TRUE(Start(quillmoor::services::ConsentFlowManager::Init({}))) << c.firstLayer;
        EXPECT_TRUE(quillmoor::services::ConsentFlowManager::ConsentAccepted()) << "the notice was passed";
        const MediationConsent consent = MediationConsent::FromConsentFlow();
        EXPECT_EQ(consent.hasUserConsent, c.consent) << c.firstLayer;
        EXPECT_EQ(consent.doNotSell, c.doNotSell) << c.firstLayer;
        EXPECT_FALSE(consent.ageRestrictedUser);
    }
}
