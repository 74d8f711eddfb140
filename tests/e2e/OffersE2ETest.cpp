// The offers in the real binary through the game's offers test driver (--test-offers), which opens their
// popups as the level session and the level library will: each popup is shown over the main scene (a
// screenshot to look at is kept in QM_TEST_IMAGE_DIR when set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "engine/io/PreferenceStore.h"

using e2e::RunGame;

namespace {

class OffersE2ETest : public ::testing::Test {
protected:
    OffersE2ETest() { setenv("TZ", "UTC", 1); }

    void Seed() {
        e2e::SeedConsentAnswered(m_data->Path());
        auto store = engine::PreferenceStore::Open(m_data->Path() + "/prefs.sqlite");
        store->SetString("quillmoor_briskloom_app_ver", "0.9"); // not the install session: no first level
        store->Save();
    }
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

    std::unique_ptr<testsupport::TempDir> m_data = std::make_unique<testsupport::TempDir>();
};

} // namespace

TEST_F(OffersE2ETest, EveryPopupOpensOverTheMainScene) {
    for (const char* popup : {"hint", "hint3", "thanks3", "removeads", "exit", "unlock-regular:12"}) {
        SCOPED_TRACE(popup);
        m_data = std::make_unique<testsupport::TempDir>();
        Seed();
        std::string name = popup;
        name = name.substr(0, name.find(':'));
        const std::string shot = ShotPath(name);
        const e2e::RunResult r = Run("2026-03-15T12:00:00Z",
                                     {"--test-offers", popup, "--screenshot", shot, "--at-frame", "600"}, 11);
        EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
        EXPECT_TRUE(Has(r, std::string("[TestOffers] open ") + name));
        EXPECT_FALSE(Has(r, "E: [OfferPopups")) << "the template builds";
        EXPECT_TRUE(std::filesystem::exists(shot));
    }
}
