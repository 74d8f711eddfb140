// The real binary as a process among others: its command line, one instance per data folder, its log file.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameChild.h"
#include "GameProcess.h"

using e2e::GameChild;
using e2e::RunGame;

namespace {

constexpr double kTimeLimitSeconds = 120;
constexpr const char* kRunning = "[Application::Init] data folder: ";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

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
    GameChild first({"--headless", "--data-dir", data.Path()});
    ASSERT_TRUE(first.WaitFor(kRunning, kTimeLimitSeconds)) << first.Output();

    auto second =
        RunGame({"--headless", "--quit-after-frames", "5", "--data-dir", data.Path()}, kTimeLimitSeconds);
    EXPECT_NE(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("another instance is using data folder " + data.Path()), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find(kRunning), std::string::npos) << second.output;

    first.Signal(SIGTERM);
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
        args.insert(args.end(), {"--headless", "--data-dir", data.Path()});
        auto r = RunGame(args, kTimeLimitSeconds);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_EQ(r.output, c.line);
    }
}
