/*
 * Checks how the rewarded and interstitial ad units load, retry, show and report while JSON
 * scripts decide what the mediation and bidding sides answer. StartUnit brings the network up and
 * creates a unit, the test then steps time until the unit can show or has failed, and
 * ShowUntilAnswered turns the show's callback into a return value. Outcomes are read from the
 * unit, the captured log and the recorded network calls. The two AdUnitRules tests need none of
 * this, as they call static functions only.
 */
#include <gtest/gtest.h>

#include "MediationFixture.h"
#include "ads/AdsProviderFactory.h"
#include "ads/ApplovinMaxAds.h"
#include "ads/ApplovinMaxAdsProvider.h"

using namespace adstest;
using platform::AdMediationSdk;
using platform::MediationAdFormat;

namespace {

class AdUnitsTest : public MediationTest {
protected:
    // A started network and a unit of the kind on its own object.
    template <class U> U* StartUnit(ApplovingMaxAdsTypes type) {
        // The order matters: the key is set before the network starts, and the unit is created
        // only after the network has reported in and the bidder is initialized, so its first load
        // finds both.
        bool up = false;
        AdMediationSdk::SetSdkInitializedHandler(
            [&up](const platform::MediationSdkConfiguration&) { up = true; });
        AdMediationSdk::SetSdkKey(ValidSettings().sdkKey);
        AdMediationSdk::InitializeSdk();
        EXPECT_TRUE(StepUntil([&up] { return up; }));
        AmazonAds::Init();
        // The cast is unchecked, so U must be the class that the factory makes for this type, such
        // as ApplovinMaxAdRewarded for Rewarded.
        auto* unit =
            static_cast<U*>(ApplovinMaxAdsFactory().CreateAdInstance(type, engine::GameObject::Create("P")));
        unit->Init(nullptr);
        return unit;
    }
    // Shows and steps until the unit answers.
    AdShowResTypes ShowUntilAnswered(IApplovinMaxAd* unit) {
        // Stays empty until the callback runs, which keeps a missing answer apart from a real
        // NotReady. With no answer the expectation fails, and NotReady is returned only to let the
        // test go on.
        std::optional<AdShowResTypes> got;
        unit->Show("Hint", [&got](AdShowResTypes r) { got = r; });
        EXPECT_TRUE(StepUntil([&got] { return got.has_value(); }));
        return got.value_or(AdShowResTypes::NotReady);
    }
};

} // namespace

TEST(AdUnitRules, RetryDelayDoublesUpToSixtyFourSeconds) {
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    // The delay is 2 to the power of n, with n held at 6: the sixth failure gives 64, and so do
    // the seventh and eighth.
    for (int n = 1; n <= 8; ++n) {
        EXPECT_DOUBLE_EQ(ApplovinMaxFullScreenAd::RetryDelaySeconds(n), expected[n - 1]) << n;
    }
}

TEST(AdUnitRules, RewardedResultFromClickAndReward) {
    struct Case {
        bool click, reward;
        AdShowResTypes left, expected;
    };
    // A click or a reward outranks the result passed in, which comes through only when neither
    // happened. So the last row gives ClickAndWatch although NotReady was passed.
    const Case cases[] = {
        {true, true, AdShowResTypes::Canceled, AdShowResTypes::ClickAndWatch},
        {true, false, AdShowResTypes::Canceled, AdShowResTypes::Clicked},
        {false, true, AdShowResTypes::Canceled, AdShowResTypes::Watched},
        {false, false, AdShowResTypes::Canceled, AdShowResTypes::Canceled},
        {false, false, AdShowResTypes::NotReady, AdShowResTypes::NotReady},
        {true, true, AdShowResTypes::NotReady, AdShowResTypes::ClickAndWatch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplovinMaxAdRewarded::BuildResult(c.click, c.reward, c.left), c.expected)
            << c.click << c.reward << ToString(c.left);
    }
}

TEST_F(AdUnitsTest, SevenFailedLoadsWaitLongerEachTimeUntilTheCap) {
    Script(R"({"mediation": {"fill": false, "loadSeconds": 0, "initAfterSeconds": 0},
               "bidding": {"answerAfterSeconds": 0}})");
    testsupport::LogCapture log;
    auto* unit = StartUnit<ApplovinMaxAdRewarded>(ApplovingMaxAdsTypes::Rewarded);
    // Each failure is answered on the next drain; between them the unit waits its delay in game time.
    for (int failures = 0; failures < 7;) {
        // The step is short beside the smallest wait of 2 s. The waits add up to 2 + 4 + 8 + 16 +
        // 32 + 64 = 126 s, about 504 steps.
        Step(1, 0.25);
        failures = unit->RetryAttempt();
    }
    std::vector<std::string> delays;
    for (const std::string& line : log.Lines()) {
        // The search for the colon begins at the message itself, so a colon earlier in the log
        // line cannot be taken for the one before the number.
        if (auto at = line.find("[ApplovinMaxAdRewarded] StartLoad after delay:"); at != std::string::npos) {
            delays.push_back(line.substr(line.find(':', at) + 1));
        }
    }
    // Seven loads: the first at once, then six after a wait. The wait that follows the seventh
    // failure is not among them.
    EXPECT_EQ(delays, (std::vector<std::string>{"0", "2", "4", "8", "16", "32", "64"}));
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load with error code: NoFill; msg:no fill"));
    EXPECT_EQ(Count("bidding", "create_video_request"), 1) << "one rewarded bid per process";
    EXPECT_EQ(Count("mediation", "load_ad"), 7);
}

TEST_F(AdUnitsTest, ALoadAfterFailuresResetsTheBackOff) {
    Script(R"({"mediation": {"noFillLoads": 2, "loadSeconds": 0, "initAfterSeconds": 0},
               "bidding": {"answerAfterSeconds": 0}})");
    auto* unit = StartUnit<ApplovinMaxAdInterstitial>(ApplovingMaxAdsTypes::Interstitial);
    // The first two loads get no fill and the third succeeds, which must take the attempt count
    // back to 0; otherwise the next failure would continue from the longer waits.
    EXPECT_TRUE(StepUntil([unit] { return unit->CanShow(); }));
    EXPECT_EQ(unit->RetryAttempt(), 0);
    EXPECT_EQ(unit->NetworkName(), "SimNetwork");
    EXPECT_FALSE(unit->CreativeID().empty());
}

TEST_F(AdUnitsTest, RewardedShowsEndAsTheNetworkScriptedThem) {
    struct Case {
        const char* show;
        AdShowResTypes expected;
    };
    const Case cases[] = {{"watched", AdShowResTypes::Watched},
                          {"cancelled", AdShowResTypes::Canceled},
                          {"clicked", AdShowResTypes::Clicked},
                          {"clicked_watched", AdShowResTypes::ClickAndWatch},
                          {"display_failed", AdShowResTypes::NotReady}};
    // One unit serves all the cases, so each round after the first also shows that the unit loads
    // again by itself after a show, even after one that failed to display.
    auto* unit = StartUnit<ApplovinMaxAdRewarded>(ApplovingMaxAdsTypes::Rewarded);
    for (const Case& c : cases) {
        // The first piece ends with an opening quote and the last begins with the closing one, so
        // the first case yields "show": "watched". The std::string is needed because two plain
        // literals cannot be added.
        Script(std::string(
                   R"({"mediation": {"loadSeconds": 0, "initAfterSeconds": 0, "showSeconds": 0, "show": ")") +
               c.show + R"("}, "bidding": {"answerAfterSeconds": 0}})");
        ASSERT_TRUE(StepUntil([unit] { return unit->CanShow(); })) << c.show;
        EXPECT_EQ(ShowUntilAnswered(unit), c.expected) << c.show;
    }
    // Nothing loaded: NotReady without asking the network to show.
    Script(R"({"mediation": {"fill": false, "loadSeconds": 0, "showSeconds": 0, "show": "watched"}})");
    // An ad from an earlier load is still held, so the unit can show once more although new loads
    // now get no fill.
    ASSERT_TRUE(StepUntil([unit] { return unit->CanShow(); }));
    EXPECT_EQ(ShowUntilAnswered(unit), AdShowResTypes::Watched); // the reload after it finds nothing
    // A counted failure proves that the reload has come back empty; showing earlier could meet a
    // load still under way.
    ASSERT_TRUE(StepUntil([unit] { return unit->RetryAttempt() > 0; }));
    const int shows = Count("mediation", "show_ad");
    EXPECT_EQ(ShowUntilAnswered(unit), AdShowResTypes::NotReady);
    EXPECT_EQ(Count("mediation", "show_ad"), shows);
    EXPECT_EQ(Count("bidding", "create_video_request"), 1) << "later loads go on without a bid";
}

TEST_F(AdUnitsTest, InterstitialResultFollowsTheClickAndStartsFromTheLastOne) {
    auto* unit = StartUnit<ApplovinMaxAdInterstitial>(ApplovingMaxAdsTypes::Interstitial);
    struct Case {
        const char* show;
        AdShowResTypes expected;
    };
    // The rows differ from the rewarded ones: a click here also counts as watched. The plain
    // watched row comes right after the clicked one, so a click carried over from the show before
    // would be noticed.
    const Case cases[] = {{"clicked", AdShowResTypes::ClickAndWatch},
                          {"watched", AdShowResTypes::Watched},
                          {"cancelled", AdShowResTypes::Watched}, // an interstitial closed is seen
                          {"display_failed", AdShowResTypes::NotReady}};
    for (const Case& c : cases) {
        Script(std::string(R"({"mediation": {"loadSeconds": 0, "showSeconds": 0, "show": ")") + c.show +
               R"("}, "bidding": {"answerAfterSeconds": 0}})");
        ASSERT_TRUE(StepUntil([unit] { return unit->CanShow(); })) << c.show;
        EXPECT_EQ(ShowUntilAnswered(unit), c.expected) << c.show;
    }
}

TEST_F(AdUnitsTest, ABidderThatNeverAnswersIsGivenUpOnAndTheLoadGoesOn) {
    Script(R"({"mediation": {"loadSeconds": 0, "initAfterSeconds": 0}, "bidding": {"answer": "silent"}})");
    testsupport::LogCapture log;
    auto* unit = StartUnit<ApplovinMaxAdRewarded>(ApplovingMaxAdsTypes::Rewarded);
    Step(60, 0.025); // 1.5 s: still waiting for the bid
    EXPECT_EQ(Count("mediation", "load_ad"), 0);
    // Together with the 60 steps before, this makes 140 * 0.025 = 3.5 s.
    Step(80, 0.025); // past the 3 s limit
    EXPECT_TRUE(StepUntil([unit] { return unit->CanShow(); }));
    // Giving up on the bid has to start the load once, not once for the timeout and again for a
    // late answer.
    EXPECT_EQ(Count("mediation", "load_ad"), 1);
    EXPECT_TRUE(log.Contains("no bid answer in 3 s; the load goes on without it"));
}

TEST_F(AdUnitsTest, BidAnswersReachTheUnitAsLocalExtraParameters) {
    Script(R"({"mediation": {"loadSeconds": 0, "initAfterSeconds": 0},
               "bidding": {"answerAfterSeconds": 0, "answer": "failure", "errorCode": 7, "errorMessage": "none"}})");
    testsupport::LogCapture log;
    StartUnit<ApplovinMaxAdInterstitial>(ApplovingMaxAdsTypes::Interstitial);
    // A failed bid must not stop the load. The bid's parameters have to be set before the load is
    // asked for, so they can be looked up once it is recorded.
    EXPECT_TRUE(StepUntil([this] { return Count("mediation", "load_ad") == 1; }));
    EXPECT_TRUE(log.Contains("[AmazonAds::RequestInter] onFailedWithError: code:7; msg: none"));
    const std::vector<std::string> calls = Calls("mediation", "key");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "set_local_extra_parameter bidder_error"), calls.end());
    // The index takes the sixth entry, so adding or reordering the recorded calls that precede it
    // moves the expected one.
    EXPECT_EQ(Calls("bidding", "versions")[5], R"(set_mraid_supported_versions ["1.0","2.0","3.0"])");
}
