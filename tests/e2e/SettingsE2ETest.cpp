// The settings screens in the real binary, opened on the main UI through the settings test driver (until the
// level library's settings button and the main loop's win count call them): a switched-off sound that is
// reported, stored and still off after a restart, the dark theme, and the rate-us popup from its refusal in
// the first session to the store page after five stars. Screens are drawn at 540x960.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ConsentSeed.h"
#include "GameProcess.h"
#include "ScopedEnv.h"
#include "TestFiles.h"
#include "engine/base/Format.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Bitmap.h"

namespace {

constexpr double kTimeLimitSeconds = 120;
// The settings popup is up and its show has ended by then.
constexpr double kTapSeconds = 8.0;
// Where things sit on a 540x960 screen.
constexpr int kSwitchX = 411;
// Rows are the heights of the switches' centres. The music switch has no constant of its own: the
// sound test reads it at kSoundsY + 120 = 350.
constexpr int kSoundsY = 230;
constexpr int kThemeY = 410;
// The two knob positions lie 20 pixels either side of kSwitchX (411 + 20 and 411 - 20), so a tap
// in the middle hits the switch in both states.
constexpr int kKnobOnX = 431; // the switch's white knob when on
constexpr int kKnobOffX = 391;
constexpr int kPanelX = 270; // the window's body, right of nothing
constexpr int kPanelY = 650;
constexpr int kStar5X = 400;
constexpr int kStarsY = 490;

// Runs the game on a data folder that belongs to one test. Each Run in a test uses the same
// folder, so a second Run acts as a restart: preferences and the event log carry over from the
// first. Events and StoredInt read those files once the process has ended.
class SettingsE2E : public ::testing::Test {
protected:
    // Consent has to be seeded before the first Run, so that its notice does not lie over the
    // screens that are tapped and measured.
    SettingsE2E() { e2e::SeedConsentAnswered(m_data.Path()); }

    // The show argument goes to the settings test driver, and extra options are appended last.
    // With the fixed step, 60 frames make about one second, so frame counts and the script's
    // seconds can be converted by multiplying by 60.
    e2e::RunResult Run(const std::string& show, const std::string& script, int frames,
                       std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--fixed-dt",      "0.016666",
                                         "--data-dir", m_data.Path(),     "--locale",
                                         "en_US",      "--test-settings", show};
        // An empty script leaves the option out altogether. A script.txt from an earlier Run may
        // still lie in the folder, but is not replayed.
        if (!script.empty()) {
            m_data.Write("script.txt", script);
            args.insert(args.end(), {"--input-script", m_data.File("script.txt")});
        }
        args.insert(args.end(), {"--quit-after-frames", std::to_string(frames)});
        args.insert(args.end(), extra.begin(), extra.end());
        return e2e::RunGame(args, kTimeLimitSeconds);
    }

    // Gives the params of each logged event of that name, in file order. The whole log is read, so
    // after a restart the count includes the events of earlier runs. A log that does not exist
    // gives an empty list.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> out;
        std::ifstream in(m_data.File("analytics/events.jsonl"));
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a malformed line parses to a discarded value, which is
            // not an object and is skipped, so a half-written line does not abort the test.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("event", "") == name) {
                // dump() writes compact JSON without spaces, which is why the tests can search for
                // text such as "type":"sounds". An event without params gives "null".
                out.push_back(j["params"].dump());
            }
        }
        return out;
    }

    // The two negative results keep the cases apart: -1 means the store opened but holds no such
    // key, -2 that the store itself could not be opened.
    int StoredInt(const char* key) const {
        auto store = engine::PreferenceStore::Open(m_data.File("prefs.sqlite"));
        return store ? store->GetInt(key, -1) : -2;
    }

    engine::Bitmap Picture(const std::string& file, const std::string& keptName) const {
        std::string error;
        std::optional<engine::Bitmap> image = engine::Bitmap::DecodeFile(file, &error);
        EXPECT_TRUE(image.has_value()) << error;
        // Copying does not depend on the decode, so a picture that cannot be read is still kept
        // for inspection.
        if (const std::string kept = testsupport::KeptPicturePath(keptName); !kept.empty()) {
            std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
        }
        return image ? *image : engine::Bitmap();
    }

    // Integer mean of the first three bytes, leaving the fourth out. It runs from 0 to 255: a
    // pixel of 250, 240, 230 gives 720 / 3 = 240, which just fails a check for more than 240.
    static int Brightness(const engine::Bitmap& image, int x, int y) {
        const uint8_t* p = image.PixelAt(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    }

    testsupport::TempDir m_data;
};

TEST_F(SettingsE2E, SoundSwitchedOffIsReportedStoredAndStillOffAfterARestart) {
    const std::string before = m_data.File("before.png");
    // The tap at 8 s falls around frame 480. The picture is taken at frame 470, so it shows the
    // switch before the tap, and the run goes on to frame 600 to leave time for the change to be
    // reported and stored.
    auto r =
        Run("popup", engine::Format("{0}s tap {1} {2}\n", kTapSeconds, kSwitchX, kSoundsY), 600,
            {"--screenshot", before, "--at-frame", std::to_string(static_cast<int>(kTapSeconds * 60) - 10)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("[TestSettings] popup shown"), std::string::npos) << r.output;
    const engine::Bitmap on = Picture(before, "e2e_settings_sound_on.png");
    EXPECT_GT(Brightness(on, kKnobOnX, kSoundsY), 240) << "on before the tap";

    EXPECT_EQ(Events("popup_show").size(), 1u);
    const std::vector<std::string> settings = Events("settings");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_NE(settings[0].find("\"type\":\"sounds\""), std::string::npos) << settings[0];
    EXPECT_NE(settings[0].find("\"status\":\"off\""), std::string::npos) << settings[0];
    EXPECT_EQ(StoredInt("quillmoor_sounds_on"), 0);

    // The next start shows it off, and nothing is reported for showing it.
    const std::string after = m_data.File("after.png");
    // No script this time, so the switch can only be off because the stored value was read. Frame
    // 500 lies after kTapSeconds, when the popup has finished showing.
    r = Run("popup", "", 520, {"--screenshot", after, "--at-frame", "500"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const engine::Bitmap off = Picture(after, "e2e_settings_sound_off.png");
    EXPECT_GT(Brightness(off, kKnobOffX, kSoundsY), 240) << "the knob on the off side";
    // Both knob places are checked: a white spot on the off side alone would also be found if the
    // whole row were white.
    EXPECT_LT(Brightness(off, kKnobOnX, kSoundsY), 240);
    EXPECT_GT(Brightness(off, kKnobOnX, kSoundsY + 120), 240) << "music is still on";
    // The one event is the first run's, still in the log. A second would mean that showing the
    // popup reported a change.
    EXPECT_EQ(Events("settings").size(), 1u);
    EXPECT_EQ(StoredInt("quillmoor_sounds_on"), 0);
}

TEST_F(SettingsE2E, TheDarkThemeSwitchDarkensTheWindowAndHoldsAfterARestart) {
    const std::string light = m_data.File("light.png");
    const std::string dark = m_data.File("dark.png");
    const int tapFrame = static_cast<int>(kTapSeconds * 60);
    // With the tap at frame 480, the light picture is frame 470 and the dark one frame 520, which
    // gives the theme 40 frames to take hold. The run ends at frame 540.
    auto r = Run("popup", engine::Format("{0}s tap {1} {2}\n", kTapSeconds, kSwitchX, kThemeY), tapFrame + 60,
                 {"--screenshot", light, "--at-frame", std::to_string(tapFrame - 10), "--screenshot", dark,
                  "--at-frame", std::to_string(tapFrame + 40)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const engine::Bitmap before = Picture(light, "e2e_settings_light.png");
    const engine::Bitmap after = Picture(dark, "e2e_settings_dark.png");
    // The wide gap between the limits, 230 and 120, means that a window only partly darkened
    // passes neither check.
    EXPECT_GT(Brightness(before, kPanelX, kPanelY), 230) << "the light window";
    EXPECT_LT(Brightness(after, kPanelX, kPanelY), 120) << "the dark window";
    EXPECT_EQ(StoredInt("SAVEDATA_THEME"), 1);
    const std::vector<std::string> settings = Events("settings");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_NE(settings[0].find("\"type\":\"theme\""), std::string::npos) << settings[0];
    EXPECT_NE(settings[0].find("\"status\":\"on\""), std::string::npos) << settings[0];

    const std::string again = m_data.File("again.png");
    // The theme is not touched in this run, so a dark window here comes from the value stored by
    // the first.
    r = Run("popup", "", 520, {"--screenshot", again, "--at-frame", "500"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_LT(Brightness(Picture(again, "e2e_settings_dark_restart.png"), kPanelX, kPanelY), 120);
}

TEST_F(SettingsE2E, RateUsIsRefusedInTheFirstSessionAndLaterLeadsToTheStorePageAfterFiveStars) {
    // Set before the first Run and held to the end of the test, so that it covers both runs. The
    // store page is checked through the line in the output, not by opening a browser.
    testsupport::ScopedEnv dry("QM_BROWSER_DRY_RUN", "1");
    auto r = Run("rate", "", 560);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_NE(r.output.find("[TestSettings] rate closed"), std::string::npos) << "refused at once";
    EXPECT_TRUE(Events("rate_us").empty());
    // -1 is StoredInt's fallback: the refused popup must not have written a show count at all, not
    // even 0.
    EXPECT_EQ(StoredInt("quillmoor_rate_game_show_count"), -1);

    // The second session: five stars, which the shipped configuration's second logic version rates as soon
    // as the fifth star has filled, without the rate button.
    const std::string shot = m_data.File("rate.png");
    const std::string script = engine::Format("{0}s tap {1} {2}\n", kTapSeconds, kStar5X, kStarsY);
    // The run lasts (8 + 3) * 60 = 660 frames, leaving about three seconds after the tap for the
    // stars to fill and the popup to close. The picture is frame 480 + 24 = 504, shortly after the
    // tap.
    r = Run("rate", script, static_cast<int>((kTapSeconds + 3) * 60),
            {"--screenshot", shot, "--at-frame", std::to_string(static_cast<int>(kTapSeconds * 60) + 24)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const engine::Bitmap stars = Picture(shot, "e2e_rate_five_stars.png");
    // This picture is mainly for looking at; the test itself asks only that it has a width. The
    // outcome is proved by the stored values, the output and the event.
    EXPECT_GT(stars.Width(), 0);
    EXPECT_EQ(StoredInt("quillmoor_rate_game_show_count"), 1);
    EXPECT_EQ(StoredInt("quillmoor_rate_game_dontshow_again"), 1);
    EXPECT_NE(r.output.find("[Browser] store page "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[TestSettings] rate closed"), std::string::npos);
    const std::vector<std::string> rated = Events("rate_us");
    ASSERT_EQ(rated.size(), 1u);
    EXPECT_NE(rated[0].find("\"rate_result\":5"), std::string::npos) << rated[0];
}

} // namespace
