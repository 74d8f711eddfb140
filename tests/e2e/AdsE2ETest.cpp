// Advertisements end to end in the real binary over the simulated ad network, through the game's ads test
// driver (--test-ads), which asks for ads as the main loop will: an interstitial past its level gate shows
// the network's drawn ad, the driver presses its close button as the scripted player does, and the revenue of
// the impressions reaches the attribution, analytics-suite and social stand-ins with the same normalised
// value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "engine/base/DateTime.h"
#include "engine/base/Format.h"
#include "engine/io/PreferenceStore.h"

using e2e::RunGame;

namespace {

constexpr const char* kAppVersionKey = "quillmoor_briskloom_app_ver";
// A network that reports in micro-units: 12000 of them are 0.012.
constexpr const char* kScript = R"({"cmp": {"countryCode": "US"},
  "mediation": {"loadSeconds": 0, "network": "AdMob Bidding", "revenue": 12000, "countryCode": "DE",
                "countdownSeconds": 3},
  "bidding": {"answerAfterSeconds": 0}})";

class AdsE2ETest : public ::testing::Test {
protected:
    void Seed() {
        e2e::SeedConsentAnswered(m_data->Path());
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        store->SetString(kAppVersionKey, "0.9"); // not the install session: no first level at once
        // Installed two days before the clock starts: the first day's stricter interstitial rules are over.
        const auto installed =
            engine::DateTime::FromParts(2026, 5, 30, 10, 0, 0, 0, engine::DateTimeKind::Utc);
        store->SetString("savedata_install_date", engine::ToText(static_cast<long long>(installed.Ticks())));
        store->Save();
        std::ofstream(m_data->Path() + "/standins.json") << kScript;
    }
    // The clock follows the frames, so the gap after the session's start passes in game time.
    e2e::RunResult Run(std::vector<std::string> more, double gameSeconds = 110) {
        std::vector<std::string> args{"--headless",
                                      "--fixed-dt",
                                      "0.0166667",
                                      "--seed",
                                      "1",
                                      "--data-dir",
                                      m_data->Path(),
                                      "--clock-start",
                                      "2026-06-01T10:00:00Z",
                                      "--quit-after-seconds",
                                      std::to_string(gameSeconds)};
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(args, 240);
    }
    std::vector<nlohmann::json> Lines(const std::string& service) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(m_data->Path() + "/analytics/" + service + ".jsonl");
        for (std::string line; std::getline(in, line);) {
            out.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return out;
    }
    static bool Has(const e2e::RunResult& r, const std::string& text) {
        return r.output.find(text) != std::string::npos;
    }
    static long long FrameOf(const e2e::RunResult& r, const std::string& prefix) {
        const size_t at = r.output.find(prefix);
        return at == std::string::npos ? -1 : std::stoll(r.output.substr(at + prefix.size()));
    }

    std::unique_ptr<testsupport::TempDir> m_data = std::make_unique<testsupport::TempDir>();
};

} // namespace

TEST_F(AdsE2ETest, AnInterstitialPastItsGateShowsTheDrawnAdAndTheRevenueReachesEveryServiceAlike) {
    Seed();
    const e2e::RunResult r =
        Run({"--test-ads", "game_next_level,Hint", "--test-ads-level", "5", "--test-ads-close"});
    ASSERT_TRUE(Has(r, "[TestAds] done")) << r.output;
    EXPECT_TRUE(Has(r, "[TestAds] level 5"));
    EXPECT_TRUE(Has(r, "[TestAds] ready game_next_level 1")) << r.output;
    EXPECT_TRUE(Has(r, "[TestAds] on screen game_next_level frame "));
    EXPECT_TRUE(Has(r, "[TestAds] pressed AdCloseButton"));
    EXPECT_TRUE(Has(r, "[TestAds] result game_next_level Watched views 1")) << r.output;
    // The rewarded ad closed at once earns nothing and counts no view.
    EXPECT_TRUE(Has(r, "[TestAds] result Hint Canceled views 1")) << r.output;
    EXPECT_EQ(r.output.find("00000000000000"), std::string::npos) << "no ad-unit id in the log";

    // Two impressions, each 12000 micro-units: 0.012 at every service.
    std::vector<double> attribution, suitePurchase, suiteImpression, social;
    for (const auto& line : Lines("attribution")) {
        if (line.value("call", "") == "log_ad_revenue") {
            attribution.push_back(line.value("revenue", -1.0));
        }
    }
    for (const auto& line : Lines("suite")) {
        if (line.value("call", "") == "log_event" && line.value("event", "") == "purchase") {
            suitePurchase.push_back(line["params"].value("value", -1.0));
        }
        if (line.value("call", "") == "log_event" && line.value("event", "") == "ad_impression") {
            suiteImpression.push_back(line["params"].value("value", -1.0));
        }
    }
    for (const auto& line : Lines("social")) {
        if (line.value("call", "") == "log_app_event" && line.value("event", "") == "ad_revenue_max") {
            social.push_back(line.value("value_to_sum", -1.0));
        }
    }
    ASSERT_EQ(attribution.size(), 2u) << r.output;
    ASSERT_EQ(suitePurchase.size(), 2u);
    ASSERT_EQ(suiteImpression.size(), 2u);
    ASSERT_EQ(social.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(attribution[i], 0.012);
        EXPECT_DOUBLE_EQ(suitePurchase[i], 0.012);
        EXPECT_DOUBLE_EQ(suiteImpression[i], 0.012);
        EXPECT_NEAR(social[i], 0.012, 1e-6); // the social network takes single-precision values
    }

    // The same run again without the close: a picture of the drawn ad about a second after it
    // came up, its countdown running.
    const long long frame = FrameOf(r, "[TestAds] on screen game_next_level frame ");
    ASSERT_GT(frame, 0);
    m_data = std::make_unique<testsupport::TempDir>();
    Seed();
    testsupport::TempDir pictures;
    std::string shot = testsupport::KeptPicturePath("ads_interstitial.png");
    if (shot.empty()) {
        shot = pictures.File("ads_interstitial.png");
    }
    const e2e::RunResult again = Run({"--test-ads", "game_next_level,Hint", "--test-ads-level", "5",
                                      "--screenshot", shot, "--at-frame", std::to_string(frame + 60)},
                                     (frame + 90) / 60.0);
    // Loads finish on worker threads, so a busy machine can move the ad's frame by a few.
    EXPECT_NEAR(FrameOf(again, "[TestAds] on screen game_next_level frame "), frame, 10) << again.output;
    ASSERT_TRUE(Has(again, "screenshot of frame " + std::to_string(frame + 60))) << again.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(AdsE2ETest, TheBannerIsDrawnAtTheBottomCentreAndARewardedAdOverIt) {
    Seed();
    testsupport::TempDir pictures;
    auto picture = [&pictures](const std::string& name) {
        const std::string kept = testsupport::KeptPicturePath(name);
        return kept.empty() ? pictures.File(name) : kept;
    };
    const std::string banner = picture("ads_banner.png");
    const std::string rewarded = picture("ads_rewarded.png");
    // The banner from the start-up's close on; the rewarded ad ten seconds later, left open (its close button
    // shows at once, its countdown of three seconds gives the reward).
    const e2e::RunResult r =
        Run({"--test-ads", "banner,pause,Hint", "--test-ads-level", "6", "--screenshot", banner, "--at-frame",
             "600", "--screenshot", rewarded, "--at-frame", "1500"},
            25.5);
    ASSERT_TRUE(Has(r, "[TestAds] banner shown")) << r.output;
    EXPECT_TRUE(Has(r, "[AdsManager] Show Banner"));
    ASSERT_TRUE(Has(r, "screenshot of frame 600")) << r.output;
    ASSERT_TRUE(Has(r, "screenshot of frame 1500")) << r.output;
    const long long shown = FrameOf(r, "[TestAds] on screen Hint frame ");
    EXPECT_GT(shown, 600);
    EXPECT_LT(shown, 1500 - 180) << "the reward's countdown is over in the second picture";
    // The network paid for the banner's impression and the rewarded one's.
    std::vector<double> attribution;
    for (const auto& line : Lines("attribution")) {
        if (line.value("call", "") == "log_ad_revenue") {
            attribution.push_back(line.value("revenue", -1.0));
        }
    }
    EXPECT_EQ(attribution, (std::vector<double>{0.012, 0.012}));
}
