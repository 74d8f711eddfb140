/*
 * Follows rewarded ads through the mediation SDK, from start and load to show and close, and
 * checks which callbacks come and in what order. Each test may write a script into a temporary
 * data root to choose fill, revenue and outcome, then drains the main thread until the awaited
 * answer arrives. The callbacks append short strings to one shared log, so a whole ad's life is
 * compared as a single list. A show is either driven by hand through a presenter or played out
 * from the script.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "Waiting.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"
#include "platform/AdMediationSdk.h"
#include "platform/BiddingSdk.h"
#include "platform/EventsSdk.h"

using platform::AdMediationSdk;
using platform::MediationAdFormat;
using platform::MediationAdInfo;

namespace {

// This length is accepted as a key, whereas "short" is not. Both strings are also distinctive
// enough to be searched for in the written record.
const std::string kKey(86, 'k');
const std::string kUnit = "00000000000000ab";

// Stands in for the screen: it draws nothing, counts the calls, and keeps the actions it is handed
// so that a test can play the user by invoking them later.
class Presenter final : public platform::IMediationAdPresenter {
public:
    int shown = 0, closedByNetwork = 0;
    std::string banner;
    platform::FullScreenAdActions actions;
    void ShowFullScreen(MediationAdFormat, const std::string&, double,
                        platform::FullScreenAdActions a) override {
        ++shown;
        actions = std::move(a);
    }
    void CloseFullScreen() override { ++closedByNetwork; }
    void ShowBanner(const std::string& network) override { banner = network; }
    void HideBanner() override { banner.clear(); }
};

class AdMediationSdkTest : public ::testing::Test {
protected:
    // The data root moves first, since both the script and the record file are found beneath it.
    // Callbacks are set for Rewarded only, the one format these tests load.
    AdMediationSdkTest() {
        engine::FileSystem::SetDataRoot(m_data.Path());
        AdMediationSdk::ResetForTests();
        platform::MediationAdCallbacks c;
        c.onLoaded = [this](const std::string&, const MediationAdInfo& ad) {
            log.push_back("loaded " + ad.networkName);
        };
        c.onLoadFailed = [this](const std::string&, const platform::MediationErrorInfo& e) {
            log.push_back(std::string("load failed ") + platform::ToString(e.code));
        };
        c.onDisplayed = [this](const std::string&, const MediationAdInfo&) { log.push_back("displayed"); };
        c.onClicked = [this](const std::string&, const MediationAdInfo&) { log.push_back("clicked"); };
        c.onRewardReceived = [this](const std::string&, const MediationAdInfo&) { log.push_back("reward"); };
        c.onHidden = [this](const std::string&, const MediationAdInfo&) { log.push_back("hidden"); };
        c.onDisplayFailed = [this](const std::string&, const platform::MediationErrorInfo&,
                                   const MediationAdInfo&) { log.push_back("display failed"); };
        c.onRevenuePaid = [this](const std::string&, const MediationAdInfo& ad) {
            // std::to_string prints six decimals, so 0.02 becomes "0.020000" and the first six
            // characters leave "0.0200".
            log.push_back("revenue " + std::to_string(ad.revenue).substr(0, 6) + " " + ad.networkName);
        };
        AdMediationSdk::SetCallbacks(MediationAdFormat::Rewarded, c);
    }
    // The callbacks write to log through this, so queued ones are drained while it still exists.
    // Record writes are then waited for before the data root is cleared and m_data, destroyed
    // after this body, goes away.
    ~AdMediationSdkTest() override {
        engine::MainThread::Drain();
        platform::EventsSdk::WaitIdleForTests();
        AdMediationSdk::ResetForTests();
        engine::FileSystem::SetDataRoot("");
    }
    void Script(const std::string& json) { m_data.Write("standins.json", json); }
    // The handler is registered before InitializeSdk so that the signal can't be missed. Returns
    // false if the wait ends without it.
    bool Start() {
        bool up = false;
        AdMediationSdk::SetSdkInitializedHandler(
            [&up](const platform::MediationSdkConfiguration&) { up = true; });
        AdMediationSdk::SetSdkKey(kKey);
        AdMediationSdk::InitializeSdk();
        return testsupport::DrainUntil([&up] { return up; });
    }
    bool Loaded() {
        AdMediationSdk::LoadAd(MediationAdFormat::Rewarded, kUnit);
        return testsupport::DrainUntil(
            [] { return AdMediationSdk::IsAdReady(MediationAdFormat::Rewarded, kUnit); });
    }

    testsupport::TempDir m_data;
    std::vector<std::string> log;
};

} // namespace

// The presenter's actions are called by hand, so the order of the log follows the order of these
// calls.
TEST_F(AdMediationSdkTest, ADrawnRewardedAdRewardsAtTheCountdownsEndAndEndsWhenClosed) {
    Script(R"({"mediation": {"loadSeconds": 0, "network": "NetX", "revenue": 0.02, "countryCode": "DE"}})");
    Presenter presenter;
    AdMediationSdk::SetPresenter(&presenter);
    ASSERT_TRUE(Start());
    EXPECT_EQ(AdMediationSdk::GetSdkConfiguration().countryCode, "DE");
    ASSERT_TRUE(Loaded());
    AdMediationSdk::ShowAd(MediationAdFormat::Rewarded, kUnit);
    ASSERT_TRUE(testsupport::DrainUntil([&presenter] { return presenter.shown == 1; }));
    EXPECT_FALSE(AdMediationSdk::IsAdReady(MediationAdFormat::Rewarded, kUnit)) << "a show uses the ad";
    presenter.actions.clicked();
    presenter.actions.countdownEnded();
    presenter.actions.countdownEnded(); // once only
    presenter.actions.closed();
    // Countdown and close are both reported twice, yet the expected log has one "reward" and one
    // "hidden".
    presenter.actions.closed();
    EXPECT_EQ(log, (std::vector<std::string>{"loaded NetX", "displayed", "revenue 0.0200 NetX", "clicked",
                                             "reward", "hidden"}));
    // The ad was closed from the presenter's side, so the SDK must not ask it to close again.
    EXPECT_EQ(presenter.closedByNetwork, 0);
}

// No presenter is set here, so the scripted "cancelled" ends the show by itself. noFillLoads of 1
// fails the first load only, and the second succeeds.
TEST_F(AdMediationSdkTest, ScriptedFillAndResultsReachEveryCallbackOnTheMainThread) {
    Script(R"({"mediation": {"loadSeconds": 0, "noFillLoads": 1, "revenue": -1,
                             "rewarded": {"show": "cancelled", "showSeconds": 0}}})");
    ASSERT_TRUE(Start());
    AdMediationSdk::LoadAd(MediationAdFormat::Rewarded, kUnit);
    EXPECT_TRUE(log.empty()) << "answers come on a later drain";
    ASSERT_TRUE(testsupport::DrainUntil([this] { return !log.empty(); }));
    EXPECT_EQ(log.back(), "load failed NoFill");
    ASSERT_TRUE(Loaded());
    AdMediationSdk::ShowAd(MediationAdFormat::Rewarded, kUnit);
    ASSERT_TRUE(testsupport::DrainUntil([this] { return log.back() == "hidden"; }));
    EXPECT_EQ(log,
              (std::vector<std::string>{"load failed NoFill", "loaded SimNetwork", "displayed", "hidden"}))
        << "no reward, and revenue -1 is not paid";
    // The show above used up the ad, so this one has to answer with a display failure.
    AdMediationSdk::ShowAd(MediationAdFormat::Rewarded, kUnit); // nothing loaded
    ASSERT_TRUE(testsupport::DrainUntil([this] { return log.back() == "display failed"; }));
}

TEST_F(AdMediationSdkTest, AMalformedKeyNeverStartsAndNeitherKeyNorIdsAreWritten) {
    AdMediationSdk::SetSdkKey("short");
    AdMediationSdk::InitializeSdk();
    AdMediationSdk::LoadAd(MediationAdFormat::Rewarded, kUnit);
    ASSERT_TRUE(testsupport::DrainUntil([this] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string>{"load failed NotInitialized"});
    ASSERT_TRUE(Start());
    platform::EventsSdk::WaitIdleForTests();
    std::ifstream in(m_data.File("analytics/mediation.jsonl"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Proves that the record was written at all; without it, the two searches below would also
    // pass on an empty file.
    EXPECT_NE(text.find("set_sdk_key"), std::string::npos);
    EXPECT_EQ(text.find(kKey), std::string::npos);
    EXPECT_EQ(text.find(kUnit), std::string::npos);
    EXPECT_TRUE(platform::BiddingSdk::IsValidKey("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"));
    // Differs from the key above in its last character alone, where z is no hex digit.
    EXPECT_FALSE(platform::BiddingSdk::IsValidKey("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1fz"));
}
