// The consent flow, the analytics services and the notifications in the real binary, headless: what the
// player sees, what reaches each service's record, and what survives a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Bitmap.h"

using e2e::RunGame;

namespace {

// On the 540x960 headless screen.
constexpr int kAcceptX = 270, kAcceptY = 692;       // the notice's accept button
constexpr int kPrivacyX = 372, kPrivacyY = 587;     // its privacy link
constexpr int kAcceptAllX = 377, kAcceptAllY = 665; // the consent dialog's accept-all button
constexpr const char* kGdprKey = "savedata_gdpr_accepted";
constexpr const char* kCmpFlag = "savedata_usercentric_cmp_showed";
// The number at the end is the same 17 that the stored record carries as its EventName.
constexpr const char* kLateFinishKey = "save_data_events_late_event_17";

// A file that cannot be opened gives an empty string, which the callers' non-throwing parse turns
// into a discarded value.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A missing file gives no lines, which the test of the waiting notice relies on. Malformed lines
// become discarded values instead of throwing, so they still count as lines. The ordered type
// keeps the keys as written, which lets tests compare a dump literally.
std::vector<nlohmann::ordered_json> Lines(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        out.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    }
    return out;
}

// The reported events of one service's record, by name.
std::vector<nlohmann::ordered_json> Events(const testsupport::TempDir& data, const std::string& service,
                                           const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (auto& line : Lines(data.File("analytics/" + service + ".jsonl"))) {
        // Records without an event name, such as the consent calls, read as an empty string here
        // and are passed over.
        if (line.value("event", "") == name) {
            out.push_back(line);
        }
    }
    return out;
}

// Joins type and status in the order recorded, so one popup's life reads "gdpr show", "gdpr go",
// "gdpr close".
std::vector<std::string> PopupShows(const testsupport::TempDir& data) {
    std::vector<std::string> out;
    for (const auto& e : Events(data, "events", "popup_show")) {
        out.push_back(e["params"].value("type", "") + " " + e["params"].value("status", ""));
    }
    return out;
}

// Every call writes the same file, so a second script in a test replaces the first; the run using
// the first must be over by then. The stream is closed before the path is returned.
std::string Script(const testsupport::TempDir& data, const std::string& text) {
    const std::string path = data.File("input.txt");
    std::ofstream(path) << text;
    return path;
}

// Has to be called before the run that should see these settings.
void WriteStandins(const testsupport::TempDir& data, const std::string& json) {
    std::ofstream(data.File("standins.json")) << json;
}

// Frames set the length here, at 60 to the game second: 900 frames are 15 seconds.
std::vector<std::string> Args(const testsupport::TempDir& data, int frames,
                              std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--fixed-dt",          "0.0166667",           "--data-dir",
                                  data.Path(),  "--quit-after-frames", std::to_string(frames)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Compares the first three bytes as red, green and blue. The bound is strict, so a tolerance of 40
// accepts a difference of up to 39 in each channel.
bool Near(const uint8_t* p, int r, int g, int b, int tolerance = 40) {
    return std::abs(p[0] - r) < tolerance && std::abs(p[1] - g) < tolerance && std::abs(p[2] - b) < tolerance;
}

// Returns npos when the text is absent, so the tests compare with npos both to require a line and
// to rule one out.
size_t Find(const std::string& text, const std::string& what) {
    return text.find(what);
}

} // namespace

// Two runs share one directory. The first has to show the notice, wait for the tap and only then
// start the services; the second has to find the stored answer and ask nothing. The US setting
// keeps the separate consent dialog out of the way.
TEST(AnalyticsConsentE2E, TheFirstStartShowsTheNoticeAndStartsOnlyOnceItIsAccepted) {
    testsupport::TempDir data;
    WriteStandins(data, R"({"cmp": {"countryCode": "US"}})");
    const std::string shot = data.File("notice.png");
    // The picture is taken at frame 120, before the tap at frame 150, so the notice must still be
    // open in it.
    auto r = RunGame(
        Args(data, 900,
             {"--input-script",
              Script(data, "f150 tap " + std::to_string(kAcceptX) + " " + std::to_string(kAcceptY) + "\n"),
              "--screenshot", shot, "--at-frame", "120"}));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The notice is on screen: its window and its mint accept button over the dimmed splash.
    std::string error;
    auto image = engine::Bitmap::DecodeFile(shot, &error);
    ASSERT_TRUE(image) << error;
    // The point lies 100 pixels left of the tap position and 5 below it, still on the button's
    // face.
    EXPECT_TRUE(Near(image->PixelAt(kAcceptX - 100, kAcceptY + 5), 0x8f, 0xd3, 0xbd)) << "the accept button";
    // The tighter tolerance fits a nearly white colour: red may fall from 252 to 233 at the
    // lowest, which a dimmed background would not reach.
    EXPECT_TRUE(Near(image->PixelAt(60, 560), 0xfc, 0xfa, 0xf5, 20)) << "the window's paper";

    // The start-up waited for the tap, then went on to "main".
    const size_t shown = Find(r.output, "[GDPRManager::ShowGDPRPopup] Going to show");
    const size_t accepted = Find(r.output, "[GDPRManager::ShowGDPRPopup] Show Done; res:True");
    const size_t next = Find(r.output, "[RootServices::InitServices] 1");
    ASSERT_NE(shown, std::string::npos) << r.output;
    // Needed before the comparisons: a missing line would be npos, and any found position counts
    // as less than that.
    ASSERT_NE(accepted, std::string::npos) << r.output;
    EXPECT_LT(shown, accepted);
    EXPECT_LT(accepted, next);
    EXPECT_NE(Find(r.output, "[MainController::InitializeCoroutine]"), std::string::npos) << r.output;
    auto store = engine::PreferenceStore::Open(data.File("prefs.sqlite"));
    EXPECT_EQ(store->GetInt(kGdprKey, 0), 1);
    // Closes the preferences before the second run opens the same file.
    store.reset();

    // What the events service received.
    EXPECT_EQ(PopupShows(data), (std::vector<std::string>{"gdpr show", "gdpr go", "gdpr close"}));
    // The params object is compared field by field because the common parameters are mixed in with
    // the event's own.
    const auto started = Events(data, "events", "game_started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["params"]["device_lang"], "en");
    EXPECT_EQ(started[0]["params"]["selected_lang"], "en_en");
    EXPECT_TRUE(started[0]["params"].contains("level_count")) << "with the common parameters";
    EXPECT_EQ(Events(data, "events", "tech_data").size(), 1u);
    EXPECT_TRUE(Events(data, "events", "ab_group_main").empty()) << "not whitelisted";
    EXPECT_NE(Find(r.output, "[COHORT] Main Added"), std::string::npos) << "the cohort event was raised";

    // The second start: no notice, no popup_show, no device data.
    auto second = RunGame(Args(data, 600));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(Find(second.output, "Going to show"), std::string::npos);
    EXPECT_NE(Find(second.output, "[GDPRManager::ShowGDPRPopup] SAVEDATA_GDPR_ACCEPTED"), std::string::npos);
    EXPECT_NE(Find(second.output, "[MainController::InitializeCoroutine]"), std::string::npos);
    // The service records grow across runs, so these counts cover both starts: still three popup
    // events and one device record, but two game starts.
    EXPECT_EQ(PopupShows(data).size(), 3u);
    EXPECT_EQ(Events(data, "events", "tech_data").size(), 1u);
    EXPECT_EQ(Events(data, "events", "game_started").size(), 2u);
}

// The two keys come before the tap on the privacy link. If either had closed the notice, the link
// could not be pressed at frame 160, so the opened address shows that the notice survived them.
TEST(AnalyticsConsentE2E, NothingReachesTheServicesWhileTheNoticeWaitsAndTheBackKeyChangesNothing) {
    testsupport::TempDir data;
    WriteStandins(data, R"({"cmp": {"countryCode": "US"}})");
    // The game process inherits this variable. It is removed right after the run, ahead of the
    // assertions, so that a failing one cannot leave it set for later tests.
    setenv("QM_BROWSER_DRY_RUN", "1", 1);
    auto r = RunGame(Args(data, 400,
                          {"--input-script", Script(data, "f100 key escape\nf130 key back\nf160 tap " +
                                                              std::to_string(kPrivacyX) + " " +
                                                              std::to_string(kPrivacyY) + "\n")}));
    unsetenv("QM_BROWSER_DRY_RUN");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(Find(r.output, "[Browser] open https://www.example.com/quillmoor/privacy"), std::string::npos)
        << r.output;
    EXPECT_EQ(Find(r.output, "[RootServices::InitServices] 1"), std::string::npos) << "still waiting";
    // A record that was never created and an empty one both pass, since Lines returns nothing for
    // either.
    for (const char* service : {"events", "suite", "social", "attribution"}) {
        EXPECT_TRUE(Lines(data.File(std::string("analytics/") + service + ".jsonl")).empty()) << service;
    }
}

// The first start must send the stored event and delete its key; the second must find nothing left
// to send.
TEST(AnalyticsConsentE2E, ALevelFinishStoredByAKilledProcessIsSentOnceAtTheNextStart) {
    testsupport::TempDir data;
    e2e::SeedConsentAnswered(data.Path());
    {
        // What the gameplay stores when the application is cut off in a level, as a killed process leaves it.
        auto store = engine::PreferenceStore::Open(data.File("prefs.sqlite"));
        // Parameters and AdditionalParams are JSON texts inside a JSON record, hence the escaped
        // quotes. The two adjacent literals join into one string.
        store->SetString(kLateFinishKey,
                         R"({"EventName":17,"Parameters":"{\"level_number\":4,\"result\":\"game_closed\"}",)"
                         R"("AdditionalParams":"{\"level_count\":3}"})");
        store->Save();
    }
    auto r = RunGame(Args(data, 400));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto finishes = Events(data, "events", "level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    // The additional parameters are appended after the event's own, and the literal comparison
    // checks that order too; a type that sorts its keys would put level_count first.
    EXPECT_EQ(finishes[0]["params"].dump(), R"({"level_number":4,"result":"game_closed","level_count":3})");
    auto store = engine::PreferenceStore::Open(data.File("prefs.sqlite"));
    EXPECT_FALSE(store->HasKey(kLateFinishKey));
    store.reset();
    auto again = RunGame(Args(data, 300));
    ASSERT_EQ(again.exitCode, 0);
    // The record still holds the first start's event, so a total of one means that the second
    // start added none.
    EXPECT_EQ(Events(data, "events", "level_finish").size(), 1u) << "sent once";
}

// The first run leaves the dialog unanswered and the second answers it. Both use the same
// directory, so the second also shows that an unanswered dialog returns although its flag is
// already stored.
TEST(AnalyticsConsentE2E, InAListedCountryTheConsentDialogWaitsForTheAnswerWhichTheSuiteFollows) {
    testsupport::TempDir data;
    {
        auto store = engine::PreferenceStore::Open(data.File("prefs.sqlite"));
        // Only the notice is marked as accepted; the consent dialog's own flag is left unset, so
        // the dialog is still due.
        store->SetInt(kGdprKey, 1);
        store->Save();
    }
    const std::string shot = data.File("dialog.png");
    auto first = RunGame(Args(data, 300, {"--locale", "de_DE", "--screenshot", shot, "--at-frame", "200"}));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(Find(first.output, "[UserCentricsCMPManager] Waiting for CMP consent."), std::string::npos);
    EXPECT_EQ(Find(first.output, "[RootServices::InitServices] 1"), std::string::npos)
        << "waiting for the player";
    {
        // The inner scope closes the store again before the second run starts.
        auto store = engine::PreferenceStore::Open(data.File("prefs.sqlite"));
        EXPECT_EQ(store->GetInt(kCmpFlag, 0), 1) << "stored before the dialog";
    }
    std::string error;
    auto image = engine::Bitmap::DecodeFile(shot, &error);
    ASSERT_TRUE(image) << error;
    // Sampled 20 pixels below the tap position, at (377, 685).
    EXPECT_TRUE(Near(image->PixelAt(kAcceptAllX, kAcceptAllY + 20), 0x8f, 0xd3, 0xbd)) << "accept all";

    auto second = RunGame(Args(data, 900,
                               {"--locale", "de_DE", "--input-script",
                                Script(data, "f200 tap " + std::to_string(kAcceptAllX) + " " +
                                                 std::to_string(kAcceptAllY) + "\n")}));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(Find(second.output, "[UserCentricsCMPManager] CMP consents received 5"), std::string::npos)
        << second.output;
    EXPECT_NE(Find(second.output, "[MainController::InitializeCoroutine]"), std::string::npos);
    const auto consents = nlohmann::json::parse(ReadFile(data.File("cmp_consents.json")), nullptr, false);
    EXPECT_EQ(consents.value("interaction", ""), "AcceptAll");
    // Each matching line overwrites the flag, so the last setting in the record decides; an
    // earlier "enabled" followed by "disabled" would fail the test.
    bool collected = false;
    for (const auto& line : Lines(data.File("analytics/suite.jsonl"))) {
        if (line.value("call", "") == "set_consent") {
            EXPECT_EQ(line["params"]["analytics_storage"], "granted");
        }
        if (line.value("call", "") == "set_analytics_collection_enabled") {
            collected = line.value("value", false);
        }
    }
    EXPECT_TRUE(collected);
}

// Two separate players: one outside the listed countries, whose consents are granted without a
// dialog, and one whose consent platform never answers, where the start-up must go on by itself.
TEST(AnalyticsConsentE2E, OutsideTheCountriesConsentsAreForcedAndASilentPlatformIsLeftAfterEightSeconds) {
    testsupport::TempDir outside;
    e2e::SeedConsentAnswered(outside.Path());
    auto r = RunGame(Args(outside, 400));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(Find(r.output, "Skip CMP step! User region is not in CMP regions: US"), std::string::npos);
    bool forced = false;
    for (const auto& line : Lines(outside.File("analytics/suite.jsonl"))) {
        if (line.value("call", "") == "set_consent") {
            // The last consent call decides, and the literal comparison requires exactly these
            // four keys in this order, all granted.
            forced =
                line["params"].dump() ==
                R"({"ad_storage":"granted","ad_personalization":"granted","ad_user_data":"granted","analytics_storage":"granted"})";
        }
    }
    EXPECT_TRUE(forced);

    testsupport::TempDir silent;
    e2e::SeedConsentAnswered(silent.Path());
    WriteStandins(silent, R"({"cmp": {"answer": "silent"}})");
    // 1200 frames are 20 game seconds, which leaves about 12 for the start-up to finish after the
    // eight-second wait.
    auto s = RunGame(Args(silent, 1200));
    ASSERT_EQ(s.exitCode, 0) << s.output;
    EXPECT_NE(Find(s.output, "[UserCentricsCMPManager] Usercentrics initialization time out!!!"),
              std::string::npos);
    EXPECT_NE(Find(s.output, "[MainController::InitializeCoroutine]"), std::string::npos);
}

// Both runs start from the same clock and directory. The first ends with focus lost and so leaves
// the reminders scheduled; the second loses focus as well and then regains it, which must leave
// none.
TEST(AnalyticsConsentE2E, FocusLossSchedulesTheWeekAndFocusGainCancelsIt) {
    testsupport::TempDir data;
    e2e::SeedConsentAnswered(data.Path());
    // 18:50 local on a Monday: the day's 19:00 reminder is at most ten minutes ahead.
    const std::vector<std::string> clock{"--clock-start", "2026-03-02T18:50:00"};
    auto lost = clock;
    // Frame 500 is a little over eight seconds into the run, so the clock still reads 18:50 when
    // the week is scheduled.
    lost.insert(lost.end(), {"--input-script", Script(data, "f500 focus lost\n")});
    auto r = RunGame(Args(data, 560, lost));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto record = nlohmann::json::parse(ReadFile(data.File("notifications.json")), nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["channels"][0]["id"], "quillmoor_channel_0");
    std::vector<std::string> ids;
    for (const auto& n : record["scheduled"]) {
        ids.push_back(n["intent_data"]);
        // Every text must have had its level placeholder filled in before it was handed over.
        EXPECT_EQ(n["text"].get<std::string>().find("%level%"), std::string::npos) << n.dump();
    }
    // The list starts with the second day: the reminder due at 19:00 the same evening is too close
    // and is left out.
    EXPECT_EQ(ids, (std::vector<std::string>{"d2_noon", "d2_evening", "d3_evening", "d4_evening", "d5_noon",
                                             "d6_morning", "d6_evening", "d7_evening"}));
    // Index 1 is "d2_evening"; a player with no progress stored is at level 1, which is the number
    // filled in.
    EXPECT_EQ(record["scheduled"][1]["text"], "Level 1 still has a few missing pieces. Come and find them!");
    auto store = engine::PreferenceStore::Open(data.File("prefs.sqlite"));
    const auto stored = nlohmann::json::parse(store->GetString("savedata_scheduled_dates"), nullptr, false);
    // Nine are stored against the eight scheduled above.
    EXPECT_EQ(stored["SavedNotifiesList"].size(), 9u) << "the skipped one is kept in the week";
    store.reset();

    auto gained = clock;
    // Twenty frames pass between losing and regaining focus. The script replaces the earlier one
    // in the same file.
    gained.insert(gained.end(), {"--input-script", Script(data, "f500 focus lost\nf520 focus gained\n")});
    auto g = RunGame(Args(data, 560, gained));
    ASSERT_EQ(g.exitCode, 0) << g.output;
    record = nlohmann::json::parse(ReadFile(data.File("notifications.json")), nullptr, false);
    EXPECT_TRUE(record["scheduled"].empty());
    // The cancelling call must be the last one recorded, so nothing was scheduled after it.
    EXPECT_EQ(record["history"].back()["call"], "cancel_all_displayed");
}
