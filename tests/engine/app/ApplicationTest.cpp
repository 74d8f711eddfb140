// The application's shutdown: it leaves no network worker running behind it.
#include <gtest/gtest.h>

#include <chrono>

#include "EngineTest.h"
#include "HttpTestServer.h"
#include "engine/app/Application.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"
#include "engine/net/Http.h"

using namespace engine;

TEST(ApplicationTest, ShutdownCancelsRequestsStillInFlight) {
    testsupport::TempDir data;
    qmtest::HttpTestServer server;
    server.WriteFile("slow.txt", "late");
    server.SetSlow("slow.txt", {.headerDelayMs = 3000});
    std::shared_ptr<HttpOperation> op;
    {
        AppOptions options;
        options.appName = "apptest";
        options.dataDir = data.Path();
        options.resourcesDir = QM_TEST_RESOURCE_DIR;
        options.headless = true;
        Application app(options);
        ASSERT_TRUE(app.Init());
        op = Http::Get(server.Url("slow.txt"));
    }
    // The worker was joined with the application: its cancellation is already queued.
    const auto start = std::chrono::steady_clock::now();
    MainThread::Drain();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Response().result, HttpResult::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    FileSystem::SetDataRoot(""); // the folder goes with the test
}
