// Two data folders of the real binary share one cloud folder, as two devices of one player. Device A, further
// on, saves to the cloud at start-up; device B, further back, is offered nothing unasked. Its player opens
// the settings popup (through the settings test driver, until the level library's button exists), taps the
// cloud-save button, then Load and OK, and OK on the info popup: B restarts on A's progress and keeps its own
// device id.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "TestFiles.h"
#include "engine/base/Format.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Bitmap.h"

using e2e::RunGame;

namespace {

// Level statuses as the status store writes them: every level Completed up to the last, which is Active.
const char* const kStatusA = "{\"Levels\":[{\"LevelNum\":1,\"Status\":0},{\"LevelNum\":2,\"Status\":0},{"
                             "\"LevelNum\":3,\"Status\":0},{\"LevelNum\":4,\"Status\":0},{\"LevelNum\":5,"
                             "\"Status\":0},{\"LevelNum\":6,\"Status\":0},{\"LevelNum\":7,\"Status\":1}]}";
const char* const kStatusB = "{\"Levels\":[{\"LevelNum\":1,\"Status\":0},{\"LevelNum\":2,\"Status\":0},{"
                             "\"LevelNum\":3,\"Status\":1}]}";

constexpr double kTimeLimitSeconds = 180;
constexpr const char* kLevelKey = "qnuillmoor_briskloom_level";
constexpr const char* kHintsKey = "quillmoor_briskloom_booster_hint";
constexpr const char* kStatusKey = "savedata_levels_status_0";
constexpr const char* kDeviceIdKey = "savedata_generated_device_id";
constexpr const char* kConsentKey = "savedata_gdpr_accepted";

// Where the found-save popup's Load button and the confirmation's OK button sit on a 540x960 screen (the
// two share a place, so one tap spot answers both).
constexpr int kAcceptX = 370;
constexpr int kAcceptY = 652;
// Where its Close button sits.
constexpr int kCloseX = 170;
constexpr int kCloseY = 652;
// The settings popup's cloud-save button (the first of its button column while the consent form does not
// apply), and the info popup's OK.
constexpr int kCloudX = 270;
constexpr int kCloudY = 522;
constexpr int kInfoOkX = 270;
constexpr int kInfoOkY = 610;
// The settings popup is up and its show has ended by then.
constexpr double kCloudTapSeconds = 8.0;

std::string Prefs(const testsupport::TempDir& data) {
    return data.File("prefs.sqlite");
}

void Seed(const testsupport::TempDir& data, int level, int hints, const std::string& statuses) {
    auto store = engine::PreferenceStore::Open(Prefs(data));
    ASSERT_NE(store, nullptr);
    store->SetInt(kLevelKey, level);
    store->SetInt(kHintsKey, hints);
    store->SetString(kStatusKey, statuses);
    store->SetInt(kConsentKey, 1);
    store->Save();
}

std::vector<std::string> PopupEvents(const testsupport::TempDir& data) {
    std::vector<std::string> out;
    std::ifstream in(data.File("analytics/events.jsonl"));
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("event", "") == "popup_show") {
            out.push_back(j["params"].value("type", "") + " " + j["params"].value("status", ""));
        }
    }
    return out;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Rough colour checks of the popup in a screenshot (top-down pixel coordinates).
bool Near(const engine::Bitmap& image, int x, int y, int r, int g, int b) {
    const uint8_t* p = image.PixelAt(x, y);
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 60;
}

void Keep(const std::string& file, const std::string& name) {
    if (const std::string kept = testsupport::KeptPicturePath(name); !kept.empty()) {
        std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
    }
}

// A run of one device on the shared cloud folder. Devices differ in their random seed, as installations
// do, so that their generated ids differ.
e2e::RunResult RunDevice(const testsupport::TempDir& data, const testsupport::TempDir& cloud,
                         const std::string& seed, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--fixed-dt",  "0.016666",   "--data-dir",
                                     data.Path(),  "--cloud-dir", cloud.Path(), "--locale",
                                     "en_US",      "--seed",      seed};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, kTimeLimitSeconds);
}

class CloudRestoreE2E : public ::testing::Test {
protected:
    void SaveDeviceA() {
        Seed(m_a, 7, 5, kStatusA);
        auto r = RunDevice(m_a, m_cloud, "1", {"--quit-after-frames", "360"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_NE(r.output.find("[SavesManager::Init] end"), std::string::npos) << r.output;
        auto store = engine::PreferenceStore::Open(Prefs(m_a));
        m_aId = store->GetInt(kDeviceIdKey, -1);
        ASSERT_NE(m_aId, -1);
    }

    testsupport::TempDir m_cloud;
    testsupport::TempDir m_a;
    testsupport::TempDir m_b;
    int m_aId = -1;
};

TEST_F(CloudRestoreE2E, NothingIsOfferedUnaskedAtStartUp) {
    SaveDeviceA();
    Seed(m_b, 3, 1, kStatusB);
    auto r = RunDevice(m_b, m_cloud, "2", {"--quit-after-frames", "600"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[SavesManager::CheckExistsHigherSaves]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[SavesManager::CheckSavedData] start"), std::string::npos) << r.output;
    EXPECT_TRUE(PopupEvents(m_b).empty());
}

TEST_F(CloudRestoreE2E, DeviceFurtherBackRestoresFromTheSettingsAndRestartsOnTheCloudSave) {
    SaveDeviceA();
    Seed(m_b, 3, 1, kStatusB);
    std::string script = "# the settings popup's cloud button\n";
    script += engine::Format("{0}s tap {1} {2}\n", kCloudTapSeconds, kCloudX, kCloudY);
    script += "# Load, then OK on the confirmation\n";
    for (int i = 0; i < 8; ++i) {
        script += engine::Format("{0}s tap {1} {2}\n", kCloudTapSeconds + 1.5 + 0.5 * i, kAcceptX, kAcceptY);
    }
    script += "# OK on the info popup\n";
    for (int i = 0; i < 6; ++i) {
        script += engine::Format("{0}s tap {1} {2}\n", kCloudTapSeconds + 6 + 0.5 * i, kInfoOkX, kInfoOkY);
    }
    m_b.Write("accept.txt", script);
    const std::string shot = m_b.File("offer.png");
    auto r = RunDevice(m_b, m_cloud, "2",
                       {"--test-settings", "popup", "--input-script", m_b.File("accept.txt"), "--screenshot",
                        shot, "--at-frame", "570", "--quit-after-frames", "1300"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The offer as the player saw it: the window's paper, the rose Close and the mint Load buttons.
    std::string error;
    std::optional<engine::Bitmap> image = engine::Bitmap::DecodeFile(shot, &error);
    ASSERT_TRUE(image.has_value()) << error;
    Keep(shot, "e2e_cloud_restore_offer.png");
    EXPECT_TRUE(Near(*image, 270, 580, 0xFF, 0xFD, 0xF7)) << "window";
    EXPECT_TRUE(Near(*image, kAcceptX - 60, kAcceptY + 8, 0x8F, 0xD3, 0xBD)) << "Load button";
    EXPECT_TRUE(Near(*image, kCloseX - 60, kCloseY + 8, 0xF4, 0xA3, 0xB1)) << "Close button";

    EXPECT_NE(r.output.find("[SavesManager::CheckSavedData] restore success: True"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("[OptionsScreen::OnSavesClick] result: SaveLoaded"), std::string::npos);
    EXPECT_NE(r.output.find("[OptionsScreen] reload the main scene on the restored data"), std::string::npos);
    EXPECT_EQ(Count(r.output, "[MainController::InitializeCoroutine]\n"), 2) << "the main scene reloads";
    EXPECT_EQ(PopupEvents(m_b), (std::vector<std::string>{
                                    "settings show", "save_found_base show", "save_found_confirm autoshow",
                                    "save_found_confirm go", "save_found_base go", "save_found_confirm close",
                                    "save_found_base close", "save_found_success autoshow"}));

    auto store = engine::PreferenceStore::Open(Prefs(m_b));
    EXPECT_EQ(store->GetInt(kLevelKey, -1), 7);
    EXPECT_EQ(store->GetInt(kHintsKey, -1), 5);
    EXPECT_EQ(store->GetString(kStatusKey, ""), kStatusA);
    EXPECT_EQ(store->GetInt(kConsentKey, -1), 1);
    const int bId = store->GetInt(kDeviceIdKey, -1);
    EXPECT_NE(bId, -1);
    EXPECT_NE(bId, m_aId) << "B keeps its own device id";
}

TEST_F(CloudRestoreE2E, BackKeyOnTheOfferKeepsTheDevicesProgress) {
    SaveDeviceA();
    Seed(m_b, 3, 1, kStatusB);
    m_b.Write("back.txt", engine::Format("{0}s tap {1} {2}\n{3}s key back\n", kCloudTapSeconds, kCloudX,
                                         kCloudY, kCloudTapSeconds + 2));
    auto r = RunDevice(
        m_b, m_cloud, "2",
        {"--test-settings", "popup", "--input-script", m_b.File("back.txt"), "--quit-after-frames", "780"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[OptionsScreen::OnSavesClick] result: Cancel"), std::string::npos) << r.output;
    EXPECT_EQ(PopupEvents(m_b),
              (std::vector<std::string>{"settings show", "save_found_base show", "save_found_base close"}));
    auto store = engine::PreferenceStore::Open(Prefs(m_b));
    EXPECT_EQ(store->GetInt(kLevelKey, -1), 3);
    EXPECT_EQ(store->GetInt(kHintsKey, -1), 1);
    EXPECT_EQ(store->GetString(kStatusKey, ""), kStatusB);
}

} // namespace
