/*
 * Drives the AppLovin MAX ads provider from the factory that builds it up to a loaded rewarded ad
 * and a banner on screen. Each pass clears the recorded SDK calls, makes a provider, calls Init
 * and steps until it reports itself ready; the checks then read the recorded calls, the callbacks'
 * answers and the names of the child objects. The consent flow keeps its answer in static state,
 * so a test settles it before Init and the fixture's destructor resets it.
 */
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/AdsProviderFactory.h"
#include "ads/ApplovinMaxAds.h"
#include "ads/ApplovinMaxAdsProvider.h"
#include "services/ConsentFlowManager.h"

using namespace adstest;
using platform::AdMediationSdk;

namespace {

class MediationProviderTest : public MediationTest {
protected:
    // The consent answer is static and outlives the test object; without this reset a passed flow
    // would carry over into the next test.
    ~MediationProviderTest() override { quillmoor::services::ConsentFlowManager::ResetForTests(); }

    // The consent flow run to its end as the start-up runs it, the player having passed the notice.
    void PassConsentFlow() {
        using quillmoor::services::ConsentFlowManager;
        ConsentFlowManager::SetFlowForTests(
            [](engine::CancellationToken) -> engine::Task<void> { co_return; });
        bool done = false;
        // The completion writes to a local by reference, so it has to run before this helper
        // returns; the check on the next line demands that it already has.
        ConsentFlowManager::Init({}).Forget([&done](std::exception_ptr) { done = true; });
        EXPECT_TRUE(done);
        ConsentFlowManager::SetFlowForTests(nullptr);
    }
    ApplovinMaxAdsProvider* MakeProvider() {
        IAdsProvider* p = AdsProviderFactory().CreateAdsProvider(AdsProviderTypes::ApplovinMax,
                                                                 engine::GameObject::Create("AdsManager"));
        // The cast gives null both for a null provider and for one of another kind, so a single
        // null check in the test covers the two.
        return dynamic_cast<ApplovinMaxAdsProvider*>(p);
    }
};

} // namespace

TEST_F(MediationProviderTest, TheFactoryBuildsByKind) {
    engine::GameObject* parent = engine::GameObject::Create("AdsManager");
    AdsProviderFactory factory;
    EXPECT_NE(dynamic_cast<ApplovinMaxAdsProvider*>(
                  factory.CreateAdsProvider(AdsProviderTypes::ApplovinMax, parent)),
              nullptr);
    // For Appodeal and Huawei the answer is null, yet the names checked below show that a child
    // object was still added under the parent for each of them.
    EXPECT_EQ(factory.CreateAdsProvider(AdsProviderTypes::Appodeal, parent), nullptr);
    EXPECT_EQ(factory.CreateAdsProvider(AdsProviderTypes::Huawei, parent), nullptr);
    std::vector<std::string> names;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        names.push_back(parent->Child(i)->Name());
    }
    // Comparing whole vectors fixes the count and the order too: one child per request, in the
    // order of the requests.
    EXPECT_EQ(names, (std::vector<std::string>{"AdsProvider_ApplovinMax", "AdsProvider_Appodeal",
                                               "AdsProvider_Huawei"}));
}

TEST_F(MediationProviderTest, StartsTheNetworkWithTheConsentFlowsAnswersBeforeItInitialises) {
    struct Case {
        bool passed;
        const char* consent;
    };
    // The passed case runs first and leaves its consent behind, so both the SDKs and the consent
    // manager are reset at the top of each pass; otherwise the second case would start with "true"
    // as well.
    for (const Case& c : {Case{true, "true"}, Case{false, "false"}}) {
        ResetSdks();
        quillmoor::services::ConsentFlowManager::ResetForTests();
        if (c.passed) {
            PassConsentFlow();
        }
        ApplovinMaxAdsProvider* provider = MakeProvider();
        ASSERT_NE(provider, nullptr);
        std::vector<std::string> countries;
        provider->OnConsentInitedEvent().Add([&countries](std::string code) { countries.push_back(code); });
        bool inited = false;
        provider->Init([&inited] { inited = true; });
        // Before the network is up nothing is ready and a show answers NotReady at once.
        EXPECT_FALSE(provider->AdIsReady(PlacementId::Hint, AdTypes::Rewarded));
        // An empty optional means that the callback has not run. No frame is stepped before the
        // comparison, so the answer has to arrive inside ShowAd.
        std::optional<AdShowResTypes> early;
        provider->ShowAd(PlacementId::Hint, AdTypes::Rewarded, [&early](AdShowResTypes r) { early = r; });
        EXPECT_EQ(early, AdShowResTypes::NotReady);
        ASSERT_TRUE(StepUntil([&inited] { return inited; }));
        EXPECT_EQ(countries, std::vector<std::string>{"US"});

        // The calls up to this start's initialisation.
        std::vector<std::string> order = Calls("mediation", "value");
        // Searched from the back so that the latest initialize_sdk is the one found, whatever the
        // record holds before it.
        auto init = std::find(order.rbegin(), order.rend(), "initialize_sdk");
        ASSERT_NE(init, order.rend());
        // The distance from rbegin is the number of calls after that initialisation. With 8 calls
        // and initialize_sdk at index 5 the distance is 2, so the last 2 are dropped and the list
        // ends with initialize_sdk.
        order.erase(order.end() - (init - order.rbegin()), order.end());
        ASSERT_GE(order.size(), 5u);
        // Only the last five entries are compared, so calls ahead of them are free. The key and
        // the three privacy answers must all stand before the initialisation, in this order.
        EXPECT_EQ(std::vector<std::string>(order.end() - 5, order.end()),
                  (std::vector<std::string>{
                      "set_sdk_key", "set_is_age_restricted_user false", "set_do_not_sell false",
                      std::string("set_has_user_consent ") + c.consent, "initialize_sdk"}));
        EXPECT_EQ(RecordText("mediation").find(ValidSettings().sdkKey), std::string::npos)
            << "the key is not written";
        EXPECT_EQ(RecordText("mediation").find(ValidSettings().rewardedUnitId), std::string::npos);
        // Being inited is not yet having an ad: the rewarded unit is polled until it is ready, and
        // the network name is read after that.
        ASSERT_TRUE(
            StepUntil([provider] { return provider->AdIsReady(PlacementId::Hint, AdTypes::Rewarded); }));
        EXPECT_EQ(provider->GetNetworkName(AdTypes::Rewarded), "SimNetwork");
        EXPECT_EQ(provider->GetNetworkName(AdTypes::Banner), "");
        std::vector<std::string> units;
        for (size_t i = 0; i < provider->GetGameObject()->ChildCount(); ++i) {
            units.push_back(provider->GetGameObject()->Child(i)->Name());
        }
        EXPECT_EQ(units, (std::vector<std::string>{"ApplovingMaxAd_Interstitial", "ApplovingMaxAd_Rewarded",
                                                   "ApplovingMaxAd_Banner"}));
    }
}

TEST_F(MediationProviderTest, ABannerAskedForBeforeTheStartShowsOnceItsUnitIsReadyUnlessHiddenMeanwhile) {
    for (bool hideMeanwhile : {false, true}) {
        ResetSdks();
        ApplovinMaxAdsProvider* provider = MakeProvider();
        // Asked before Init, so the provider has to remember the wish until its banner unit
        // exists; HideBanner in the second pass has to cancel that remembered wish.
        provider->ShowBanner();
        if (hideMeanwhile) {
            provider->HideBanner();
        }
        provider->Init(nullptr);
        auto* banner = dynamic_cast<ApplovinMaxAdBanner*>(provider->Unit(AdTypes::Banner));
        ASSERT_TRUE(StepUntil([provider] { return provider->IsInited(); }));
        banner = dynamic_cast<ApplovinMaxAdBanner*>(provider->Unit(AdTypes::Banner));
        ASSERT_NE(banner, nullptr);
        ASSERT_TRUE(StepUntil([banner] { return banner->IsInitialized(); }));
        // One more frame after the unit is initialised lets a remembered show take effect, and in
        // the hidden pass gives a banner that should stay away the same chance to appear.
        Step();
        EXPECT_EQ(AdMediationSdk::IsBannerShown(), !hideMeanwhile) << hideMeanwhile;
    }
    // The shipped refresh of 0 sets no refresh parameter; the adaptive switch is always given.
    const std::vector<std::string> calls = Calls("mediation", "key");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "set_banner_extra_parameter adaptive_banner"),
              calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "set_banner_extra_parameter ad_refresh_seconds"),
              calls.end());
}
