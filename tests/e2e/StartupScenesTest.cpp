/*
 * Starts the real game headless on a fresh data folder and judges the run by what it leaves
 * behind: console output, log file, event log and screenshots. The first test follows the start-up
 * through its scenes by looking for log lines in a fixed order, the second checks which text file
 * a locale selects. The files are read only after RunGame has returned. A file that could not be
 * read comes back as empty text, so the checks that look for content in it fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ConsentSeed.h"
#include "EngineTest.h"
#include "GameProcess.h"

using e2e::RunGame;

namespace {

// Binary mode keeps the bytes as they are, which the PNG signature check needs, since the
// signature contains line-end characters.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Compares the eight signature bytes that open every PNG file. The size test comes first and also
// turns down a file that holds nothing but the signature.
bool IsPng(const std::string& bytes) {
    return bytes.size() > 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// Each line found after the previous one; the first missing one is named.
std::string MissingInOrder(const std::string& text, const std::vector<std::string>& lines) {
    // The search position only moves forward. For the text "b a" and the lines "a", "b", the "a"
    // is found at 2, the search for "b" starts at 3, and "b" is returned although it occurs
    // earlier. Other output between the lines does no harm.
    size_t at = 0;
    for (const std::string& line : lines) {
        size_t found = text.find(line, at);
        if (found == std::string::npos) {
            return line;
        }
        at = found + line.size();
    }
    return {};
}

} // namespace

TEST(StartupScenesE2E, HeadlessStartRunsThroughTheThreeScenesAndExitsCleanly) {
    testsupport::TempDir data;
    e2e::SeedConsentAnswered(data.Path());
    const std::string splashShot = data.File("splash.png");
    const std::string mainShot = data.File("main.png");
    // Ten seconds at this step are about 600 frames, so both pictures fall inside the run: frame
    // 20 at about 0.33 s, frame 300 at about 5 s.
    auto r = RunGame({"--headless", "--quit-after-seconds", "10", "--fixed-dt", "0.0166667", "--data-dir",
                      data.Path(), "--screenshot", splashShot, "--at-frame", "20", "--screenshot", mainShot,
                      "--at-frame", "300"});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::vector<std::string> sequence = {"[GamePrestartScreen::awake]",
                                               "[GamePrestartScreen::start]",
                                               "[GamePrestartScreen::load next scene]",
                                               "[RootServices::awake]",
                                               "[RootServices::start]",
                                               "[RootServices::start init]",
                                               "[RootServices::InitServices] 0",
                                               "[RootServices::InitServices] 1",
                                               "[RootServices::InitServices] 2",
                                               "[RootServices::InitServices] 3",
                                               "[RootServices::InitServices] 4",
                                               "[RootServices::InitServices] 5",
                                               "[RootServices::InitServices] 6",
                                               "[RootServices::end init]",
                                               "[MainController::InitializeCoroutine]"};
    EXPECT_EQ(MissingInOrder(r.output, sequence), "") << r.output;
    // Checked apart from the sequence, so this line must appear but may do so at any point.
    EXPECT_NE(r.output.find("[GamePrestartScreen::load next scene complete]"), std::string::npos);
    // A check for absence passes on any text that does not match, so this string must stay exactly
    // as the game prints it.
    EXPECT_EQ(r.output.find("init timout!"), std::string::npos) << r.output;

    // The same lines reach the log file in the data folder.
    std::string logFile = ReadFile(data.File("logs/quillmoor.log"));
    EXPECT_EQ(MissingInOrder(logFile, sequence), "");

    // What the events service received: the start event, no exception.
    std::string events = ReadFile(data.File("analytics/events.jsonl"));
    EXPECT_NE(events.find("\"event\":\"game_started\""), std::string::npos) << events;
    EXPECT_EQ(events.find("\"event\":\"exception\""), std::string::npos) << events;

    // A picture of the splash and one of the main scene after the splash has gone.
    std::string splash = ReadFile(splashShot);
    std::string main = ReadFile(mainShot);
    EXPECT_TRUE(IsPng(splash));
    EXPECT_TRUE(IsPng(main));
    EXPECT_GT(splash.size(), 20000u); // a picture, not a flat colour
    EXPECT_GT(main.size(), 20000u);
    // Two identical files would mean that the splash was still up at frame 300, or that the
    // picture never changed.
    EXPECT_NE(splash, main);
}

TEST(StartupScenesE2E, TheLocaleOfTheCommandLineChoosesTheTextFile) {
    testsupport::TempDir data;
    // Five frames are enough, as the locale is reported early. The output must show de_DE split
    // into language and region, and the file name in lower case.
    auto r = RunGame({"--headless", "--quit-after-frames", "5", "--fixed-dt", "0.0166667", "--data-dir",
                      data.Path(), "--locale", "de_DE"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("DeviceLangCode:de; DeviceRegionCode:DE"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LoadedFile:de_de"), std::string::npos) << r.output;
}
