// The offers in the real binary through the game's offers test driver (--test-offers), which opens their
// popups as the level session and the level library will: each popup is shown over the main scene (a
// screenshot to look at is kept in QM_TEST_IMAGE_DIR when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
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

// Each test seeds a data folder, runs the game on it one or more times and then reads the saved
// preferences back. State passes between runs only through that folder, so Seed comes before the
// first Run, and the stored values are read after the game has exited.
class OffersE2ETest : public ::testing::Test {
protected:
    // The game inherits this environment, so its local time, the --clock-start values and the
    // ticks computed here share one zone, and local midnight falls at 00:00Z.
    OffersE2ETest() { setenv("TZ", "UTC", 1); }

    // Prepares the folder as that of a player who has answered the consent question and is past
    // the install session, with ad behaviour that needs no real network. It must run again
    // whenever m_data is replaced.
    void Seed() {
        e2e::SeedConsentAnswered(m_data->Path());
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        store->SetString("quillmoor_briskloom_app_ver", "0.9"); // not the install session: no first level
        store->Save();
        // A network whose rewarded ads load at once and end watched by themselves.
        std::ofstream(m_data->Path() + "/standins.json")
            << R"({"cmp": {"countryCode": "US"}, "mediation": {"loadSeconds": 0, "revenue": 0.01,
                  "rewarded": {"show": "watched", "showSeconds": 0.5}}})";
    }
    // Opens the store anew for each call, so it sees what the last run saved.
    std::string Stored(const std::string& key) const {
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        return store->GetString(key);
    }
    // -1 tells a key that was never stored from a stored 0.
    int StoredInt(const std::string& key) const {
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        return store->GetInt(key, -1);
    }
    // The text form in which the game stores its times. The argument must be a valid ISO 8601
    // time, since the parse result is used unchecked.
    static std::string Ticks(const char* iso) {
        return engine::ToText(static_cast<long long>(engine::DateTime::ParseIso8601(iso)->Ticks()));
    }
    // gameSeconds is counted in the game's own time: at the fixed step 12 seconds are about 720
    // frames, however long they take to compute. The 240 passed to RunGame is the limit in real
    // seconds.
    e2e::RunResult Run(const std::string& clockStart, std::vector<std::string> more,
                       double gameSeconds = 12) {
        std::vector<std::string> args{"--headless",
                                      "--fixed-dt",
                                      "0.0166667",
                                      "--seed",
                                      "1",
                                      "--data-dir",
                                      m_data->Path(),
                                      "--clock-start",
                                      clockStart,
                                      "--quit-after-seconds",
                                      std::to_string(gameSeconds)};
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(args, 240);
    }
    static bool Has(const e2e::RunResult& r, const std::string& line) {
        return r.output.find(line) != std::string::npos;
    }
    std::string ShotPath(const std::string& name) const {
        const char* dir = std::getenv("QM_TEST_IMAGE_DIR");
        return (std::filesystem::path(dir ? dir : m_data->Path()) / ("e2e_offers_" + name + ".png")).string();
    }

    // Held by pointer so that a test can swap in a new folder halfway through.
    std::unique_ptr<testsupport::TempDir> m_data = std::make_unique<testsupport::TempDir>();
};

} // namespace

TEST_F(OffersE2ETest, EveryPopupOpensOverTheMainScene) {
    for (const char* popup : {"hint", "hint3", "thanks3", "removeads", "exit", "unlock-regular:12"}) {
        SCOPED_TRACE(popup);
        // A new folder for each popup, so nothing saved while showing one affects the next.
        m_data = std::make_unique<testsupport::TempDir>();
        Seed();
        std::string name = popup;
        // Drops the argument after the colon: unlock-regular:12 becomes unlock-regular. Without a
        // colon find returns npos and the whole name stays.
        name = name.substr(0, name.find(':'));
        const std::string shot = ShotPath(name);
        // Frame 600 is 10 seconds in at this step, so a run of 11 seconds still reaches the
        // screenshot.
        const e2e::RunResult r = Run("2026-03-15T12:00:00Z",
                                     {"--test-offers", popup, "--screenshot", shot, "--at-frame", "600"}, 11);
        EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
        EXPECT_TRUE(Has(r, std::string("[TestOffers] open ") + name));
        EXPECT_FALSE(Has(r, "E: [OfferPopups")) << "the template builds";
        EXPECT_TRUE(std::filesystem::exists(shot));
    }
}

// All three runs share one folder. From an allowance of five, the first watched ad leaves 4 and
// the second, a minute later on the same day, leaves 3; the third runs after midnight, so it
// starts from five again and leaves 4.
TEST_F(OffersE2ETest, TheSingleHintAllowanceCountsWithinADayAndStartsAfreshAfterMidnight) {
    Seed();
    struct Case {
        const char* clock;
        int allowance;
    };
    // The shipped chain keeps the allowance of five a day even where its popup does not show it.
    for (const Case& c : {Case{"2026-03-15T23:58:00Z", 4}, Case{"2026-03-15T23:59:00Z", 3},
                          Case{"2026-03-16T00:00:30Z", 4}}) {
        SCOPED_TRACE(c.clock);
        const int hintsBefore = StoredInt("quillmoor_briskloom_booster_hint");
        const e2e::RunResult r = Run(c.clock, {"--test-offers", "hint,watch"}, 16);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(Has(r, "[TestOffers] pressed watch"));
        EXPECT_TRUE(Has(r, "[TestOffers] answered watched"))
            << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
        EXPECT_EQ(StoredInt("savedata_limited_rewards_hints_count"), c.allowance);
        const std::string last = Stored("savedata_limited_rewards_hints_last_dt");
        // Compared as text, which agrees with the order in time as long as both tick counts have
        // the same number of digits.
        EXPECT_GE(last, Ticks(c.clock)) << "the time of the reward, in local ticks";
        // Before the first run no hint count may be stored yet; then there is nothing to compare
        // with and the check is left out.
        if (hintsBefore >= 0) {
            EXPECT_EQ(StoredInt("quillmoor_briskloom_booster_hint"), hintsBefore + 1);
        }
    }
}

TEST_F(OffersE2ETest, ThreeWatchedAdsStartTheAdFreePeriodWhichRefusesInterstitialsAndTheBannerUntilItEnds) {
    Seed();
    {
        // Installed two days before: the first day's stricter interstitial rules are over.
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        store->SetString("savedata_install_date", Ticks("2026-05-30T10:00:00Z"));
        store->Save();
    }
    const e2e::RunResult r =
        Run("2026-06-01T10:00:00Z", {"--test-offers", "removeads,watch,watch,watch"}, 30);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(Has(r, "[TestOffers] removeads 0 period 1"))
        << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
    // The third ad starts the period and sets the count back, so the stored value is 0 and not 3.
    EXPECT_EQ(StoredInt("savedata_removeadspopup_watchcount"), 0);
    const std::string start = Stored("savedata_removeadspopup_watchstartdt");
    const std::string next = Stored("savedata_removeadspopup_watchnextdt");
    EXPECT_GE(start, Ticks("2026-06-01T10:00:00Z"));
    // There are ten million ticks in a second, so 30 minutes are 18,000,000,000 ticks between the
    // two stored times.
    EXPECT_EQ(std::stoll(next) - std::stoll(start), 1800LL * 10'000'000) << "the shipped 30 minutes";

    struct Case {
        const char* clock;
        bool inPeriod;
    };
    // The period began shortly after 10:00 and lasts 30 minutes: 10:05 falls inside it and 10:45
    // after it. Both runs use the folder the first run left behind.
    for (const Case& c : {Case{"2026-06-01T10:05:00Z", true}, Case{"2026-06-01T10:45:00Z", false}}) {
        SCOPED_TRACE(c.clock);
        const e2e::RunResult later =
            Run(c.clock,
                {"--test-ads", "banner,game_next_level", "--test-ads-level", "5", "--test-ads-close"}, 110);
        EXPECT_TRUE(Has(later, std::string("[TestAds] ready game_next_level ") + (c.inPeriod ? "0" : "1")))
            << later.output.substr(later.output.size() > 4000 ? later.output.size() - 4000 : 0);
        // The banner has to follow the same rule as the interstitial: absent during the period,
        // shown once it is over.
        EXPECT_EQ(Has(later, "[AdsManager] Show Banner"), !c.inPeriod);
    }
}
