/*
 * Starts the real game headless on a new data folder, once with a local server as its content URL
 * and once with a closed port, and reads the connectivity verdict from the run's output.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "GameProcess.h"
#include "HttpTestServer.h"

using e2e::RunGame;

namespace {
constexpr const char* kOnline = "[INTERNET_CHECKER] AVAILABLE:True";
constexpr const char* kOffline = "[INTERNET_CHECKER] AVAILABLE:False";
} // namespace

// The services scene carries the connectivity checker; a configured content server is what it probes.
TEST(ConnectivityE2E, TheCheckerProbesTheConfiguredContentServer) {
    qmtest::HttpTestServer server;
    server.WriteFile("index.html", "ok");
    testsupport::TempDir data;
    auto r = RunGame({"--headless", "--fixed-dt", "0.0166667", "--quit-after-seconds", "4", "--seed", "1",
                      "--data-dir", data.Path(), "--content-url", server.Url()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(kOnline), std::string::npos) << r.output;
    // One offline line anywhere in the run fails this, even if an online one follows.
    EXPECT_EQ(r.output.find(kOffline), std::string::npos) << r.output;
    // The log line alone would not show who was asked; the server's own count does.
    EXPECT_GE(server.RequestCount(""), 1u);
}

TEST(ConnectivityE2E, AnUnreachableContentServerReadsAsOffline) {
    testsupport::TempDir data;
    auto r = RunGame({"--headless", "--fixed-dt", "0.0166667", "--quit-after-seconds", "4", "--seed", "1",
                      "--data-dir", data.Path(), "--content-url", qmtest::HttpTestServer::ClosedPortUrl("")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Only the presence of an offline line is checked, so an online line beside it would go
    // unnoticed.
    EXPECT_NE(r.output.find(kOffline), std::string::npos) << r.output;
}
