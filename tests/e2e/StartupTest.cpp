/*
 * Smoke tests of the real binary: one plain run must stop at its frame limit with exit code 0, and
 * bad command lines must end with exit code 2.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "GameProcess.h"

using e2e::RunGame;

TEST(StartupE2E, HeadlessRunQuitsCleanlyAfterTheGivenFrames) {
    testsupport::TempDir data;
    auto r = RunGame(
        {"--headless", "--fixed-dt", "0.016666", "--quit-after-frames", "30", "--data-dir", data.Path()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("quit after 30 frames"), std::string::npos) << r.output;
}

TEST(StartupE2E, UsageErrorsExitWithCode2) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--no-such-option"},
                                          {"--window", "tiny"},
                                          {"--fixed-dt", "-1"},
                                          {"--clock-start", "yesterday"},
                                          {"--screenshot", "a.png"}}) {
        // The last case fails because --screenshot lacks its --at-frame. No case sets a frame
        // limit, so the 30 seconds bound a wrongly accepted one.
        auto r = RunGame(args, 30);
        EXPECT_EQ(r.exitCode, 2) << args[0] << "\n" << r.output;
    }
}
