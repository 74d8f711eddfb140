// The real binary as a process among others: its command line, one instance per data folder, its log file.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "GameChild.h"
#include "GameProcess.h"

using e2e::GameChild;
using e2e::RunGame;

namespace {

constexpr double kTimeLimitSeconds = 120;
// Marks a game that has got hold of its data folder. The tests wait for it before they signal a
// game or start a second one, and count it in the log to tell how many games got that far.
constexpr const char* kRunning = "[Application::Init] data folder: ";

// A file that can't be opened gives an empty text, so a missing log fails the checks that look for
// a line in it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Counts occurrences that don't overlap: "aa" is found twice in "aaaa". part must not be empty, or
// the search would never move on.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++n;
    }
    return n;
}

} // namespace

TEST(ProcessLifeE2E, SecondGameOnOneDataFolderStopsBeforeTouchingIt) {
    testsupport::TempDir data;
    // No frame or time limit is given, so this game keeps the folder until it is told to stop.
    GameChild first({"--headless", "--data-dir", data.Path()});
    // Without this wait the second game could reach the folder first, and the wrong one would be
    // refused.
    ASSERT_TRUE(first.WaitFor(kRunning, kTimeLimitSeconds)) << first.Output();

    auto second =
        RunGame({"--headless", "--quit-after-frames", "5", "--data-dir", data.Path()}, kTimeLimitSeconds);
    EXPECT_NE(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("another instance is using data folder " + data.Path()), std::string::npos)
        << second.output;
    // The refused game must stop before it announces the folder or saves preferences, since either
    // would mean it had worked on data that the first one is using.
    EXPECT_EQ(second.output.find(kRunning), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("preferences saved"), std::string::npos) << second.output;

    first.Signal(SIGTERM);
    // Reaps the first game before its log is read, so the log is complete and the folder is free
    // for the third run.
    first.Wait(kTimeLimitSeconds);
    EXPECT_EQ(first.exitCode, 0) << first.Output();
    // Only the first process wrote the log: the second stopped before opening it.
    const std::string log = ReadFile(data.File("logs/quillmoor.log"));
    EXPECT_EQ(Count(log, kRunning), 1) << log;
    EXPECT_EQ(Count(log, "another instance"), 0) << log;

    // With the first one gone the folder is free again.
    auto third =
        RunGame({"--headless", "--quit-after-frames", "5", "--data-dir", data.Path()}, kTimeLimitSeconds);
    EXPECT_EQ(third.exitCode, 0) << third.output;
}

TEST(ProcessLifeE2E, RefusedOptionsSayTheirRangeInOneLine) {
    testsupport::TempDir data;
    // 300 digits fit no built-in integer type, so this checks that a number too long to convert
    // gets the same range message as one that is merely too large.
    const std::string huge(300, '9');
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    const Case cases[] = {
        {{"--quit-after-seconds", "nan"},
         "quillmoor: --quit-after-seconds must be a number of seconds from 0 to 1000000000\n"},
        {{"--screenshot", data.File("a.png"), "--at-frame", huge},
         "quillmoor: --at-frame must be a whole number from 1 to 1000000000\n"},
        {{"--screenshot", data.File("missing/a.png"), "--at-frame", "1"},
         "quillmoor: --screenshot " + data.File("missing/a.png") + ": its folder " + data.File("missing") +
             " does not exist\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The options under test come first and the usual ones after them, so a refusal has to
        // hold even though the rest of the command line is valid.
        args.insert(args.end(), {"--headless", "--data-dir", data.Path()});
        auto r = RunGame(args, kTimeLimitSeconds);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        // Compares the whole output, so a refused option may print its one line and nothing else,
        // not even a start-up message.
        EXPECT_EQ(r.output, c.line);
    }
}

// A terminal's Ctrl+C and a service manager's SIGTERM end the game alike: the frame loop quits, the
// preferences are saved and the workers joined, the folder is let go, and the exit is clean.
TEST(ProcessLifeE2E, SigintAndSigtermShutDownTheSameCleanWay) {
    // A new folder and a new game for each signal, so the log read at the end belongs to that game
    // alone.
    for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
        testsupport::TempDir data;
        GameChild game({"--headless", "--data-dir", data.Path()});
        ASSERT_TRUE(game.WaitFor(kRunning, kTimeLimitSeconds)) << game.Output();
        // Used as a pause that keeps reading the pipe: the text is not expected yet, so the result
        // is ignored.
        game.WaitFor("[Application::Run] quit", 1.0); // a second of frames (it runs until told to quit)
        game.Signal(signal);
        game.Wait(kTimeLimitSeconds);
        EXPECT_EQ(game.exitCode, 0) << name << "\n" << game.Output();
        // A game that died of the signal would have it here and -1 as its exit code; 0 shows that
        // it handled the signal and left by itself.
        EXPECT_EQ(game.termSignal, 0) << name;
        for (const std::string& line :
             {std::string("[Application::Run] ") + name + ": quitting",
              std::string("[Application::Run] quit after "),
              std::string("[Application] shut down: preferences saved, workers joined")}) {
            EXPECT_NE(game.Output().find(line), std::string::npos) << name << ": " << line << "\n"
                                                                   << game.Output();
        }
        // In a build with sanitizers, a report printed during shutdown fails the test even if the
        // exit code is 0.
        EXPECT_EQ(game.Output().find("Sanitizer"), std::string::npos) << game.Output();
        const std::string log = ReadFile(data.File("logs/quillmoor.log"));
        // In the log file the message follows a prefix ending in Z, and the newline shows that the
        // line was written out in full.
        EXPECT_NE(log.find("Z [Application] shut down: preferences saved, workers joined\n"),
                  std::string::npos)
            << log;
    }
}

TEST(ProcessLifeE2E, WithoutADisplayTheGameSaysItRunsOffscreenAndHowToQuit) {
    const std::string line =
        "no display: the game runs offscreen and shows nothing; quit with Ctrl+C or SIGTERM";
    // The notice is for someone who expected a window: it must appear once when the display is
    // merely missing, and not at all when --headless asked for it.
    for (bool headless : {false, true}) {
        testsupport::TempDir data;
        std::vector<std::string> args{"--fixed-dt", "0.0166667",  "--quit-after-frames",
                                      "3",          "--data-dir", data.Path()};
        if (headless) {
            args.push_back("--headless");
        }
        GameChild game(args, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        // No signal is needed here, because the game quits by itself after 3 frames.
        game.Wait(kTimeLimitSeconds);
        EXPECT_EQ(game.exitCode, 0) << game.Output();
        if (game.Output().find("no GL") != std::string::npos) {
            // Leaves the whole test, so when the first pass reports no GL the headless pass is not
            // run either.
            GTEST_SKIP() << "no GL on this machine";
        }
        EXPECT_EQ(Count(game.Output(), line), headless ? 0 : 1) << game.Output();
    }
}
