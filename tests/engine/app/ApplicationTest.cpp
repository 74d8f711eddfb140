// The application's run and shutdown: quit by signal, failed screenshots, refused starts, and no network
// worker left running behind it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <utility>

#include "EngineTest.h"
#include "HttpTestServer.h"
#include "engine/app/Application.h"
#include "engine/base/Format.h"
#include "engine/base/MainThread.h"
#include "engine/io/FileSystem.h"
#include "engine/net/Http.h"

using namespace engine;

// The inner scope's end destroys the application while the request is still waiting for its
// headers. What the test then checks is that the operation was finished as Cancelled rather than
// left pending.
TEST(ApplicationTest, ShutdownCancelsRequestsStillInFlight) {
    testsupport::TempDir data;
    qmtest::HttpTestServer server;
    server.WriteFile("slow.txt", "late");
    // Headers are held back for 3 s, so the request cannot complete normally between Get and the
    // end of the scope just after it.
    server.SetSlow("slow.txt", {.headerDelayMs = 3000});
    // Declared outside the scope so that the operation outlives the application and its result can
    // still be read.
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
    // A single drain has to be enough: nothing here polls or waits for a worker, and the
    // one-second limit below covers just this call and the checks.
    MainThread::Drain();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Response().result, HttpResult::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    FileSystem::SetDataRoot(""); // the folder goes with the test
}

namespace {

// Shared setup for the tests below, which then change single fields. The step is fixed at 1/60 s,
// so simulated time does not depend on how fast the machine runs. The caller's temporary folder
// must outlive the application that uses it as its data folder.
AppOptions HeadlessOptions(const std::string& data) {
    AppOptions options;
    options.appName = "apptest";
    options.dataDir = data;
    options.resourcesDir = QM_TEST_RESOURCE_DIR;
    options.headless = true;
    options.fixedDt = 1.0 / 60;
    return options;
}

} // namespace

// The screenshot is due at frame 3 in a folder that was not created. The limit of 50 frames is a
// backstop: the logged count of 3 shows that the failure ended the run and not the limit, and exit
// code 1 passes the failure on to the caller.
TEST(ApplicationTest, ScreenshotThatCannotBeWrittenEndsTheRunWithAFailure) {
    testsupport::TempDir data;
    testsupport::LogCapture log;
    AppOptions options = HeadlessOptions(data.Path());
    options.screenshots = {{data.File("no-folder/shot.png"), 3}};
    options.quitAfterFrames = 50;
    int code = 0;
    {
        Application app(options);
        ASSERT_TRUE(app.Init());
        code = app.Run();
    }
    FileSystem::SetDataRoot("");
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(
        log.Contains(Format("[Application] screenshot of frame 3 failed: the folder {0} does not exist",
                            data.File("no-folder"))));
    EXPECT_TRUE(log.Contains("[Application::Run] quit after 3 frames"));
}

TEST(ApplicationTest, InputScriptThatIsNoFileStopsTheStartWithItsKind) {
    testsupport::TempDir data;
    // Opening a FIFO for reading normally blocks until someone opens it for writing. A start that
    // opened the script before looking at its kind would therefore hang here instead of failing.
    ASSERT_EQ(mkfifo(data.File("fifo").c_str(), 0600), 0);
    ASSERT_TRUE(FileSystem::CreateDirectory(data.File("folder")));
    // Each pair holds a path and the end of the message expected for it.
    for (const auto& [path, kind] : {std::pair{data.File("folder"), "is a directory"},
                                     std::pair{data.File("fifo"), "is not a regular file"}}) {
        // A new capture for each round, so a message from the round before cannot satisfy this
        // round's check.
        testsupport::LogCapture log;
        AppOptions options = HeadlessOptions(data.File("app"));
        options.inputScript = path;
        {
            Application app(options);
            EXPECT_FALSE(app.Init()); // and no wait for a writer of the FIFO
        }
        FileSystem::SetDataRoot("");
        EXPECT_TRUE(log.Contains("[Application::Init] input script " + path + ": " + kind)) << path;
    }
}

TEST(ApplicationTest, ClockStartOutsideTheTickRangeStopsTheStart) {
    testsupport::TempDir data;
    testsupport::LogCapture log;
    AppOptions options = HeadlessOptions(data.Path());
    // The offset of -01:00 puts UTC one hour ahead of the written time: 23:59:59 on the last day
    // of 9999 becomes 00:59:59 on 1 January 10000. The date as written still looks in range, so
    // the check has to count the offset.
    options.clockStart = "9999-12-31T23:59:59-01:00";
    {
        Application app(options);
        EXPECT_FALSE(app.Init());
    }
    FileSystem::SetDataRoot("");
    EXPECT_TRUE(log.Contains("[Application::Init] --clock-start 9999-12-31T23:59:59-01:00 must be between"));
}

// Ctrl+C and a plain kill end the run alike: through the frame loop's quit, then the whole shutdown.
TEST(ApplicationTest, SigintAndSigtermBothQuitThroughTheFrameLoop) {
    for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
        struct sigaction before {};
        // With a null new action, sigaction changes nothing and just reports the handler in place,
        // to be compared after the shutdown.
        sigaction(signal, nullptr, &before);
        testsupport::TempDir data;
        // Created before the application's scope and read after it, so it also holds the lines
        // logged during destruction.
        testsupport::LogCapture log;
        // Starts at a value other than 0, so the success checked below must come from Run.
        int code = -1;
        int quits = 0;
        {
            AppOptions options = HeadlessOptions(data.Path());
            // Bounds the run should the signal be lost; the frame count checked below tells the
            // two endings apart.
            options.quitAfterFrames = 100;
            Application app(options);
            ASSERT_TRUE(app.Init());
            app.GetRuntime().OnQuit.Add([&quits] { ++quits; });
            // The signal goes into the capture under a new name because C++ before C++20 does not
            // let a lambda capture a structured binding. std::raise returns after the handler has
            // run, so the request to quit is in place before frame 3 goes on.
            app.SetBeforeFrame([sent = signal](long long frame) {
                if (frame == 3) {
                    std::raise(sent);
                }
            });
            code = app.Run();
        }
        FileSystem::SetDataRoot("");
        EXPECT_EQ(code, 0) << name;
        EXPECT_EQ(quits, 1) << name;
        EXPECT_TRUE(log.Contains(std::string("[Application::Run] ") + name + ": quitting")) << name;
        EXPECT_TRUE(log.Contains("[Application::Run] quit after 4 frames")) << name;
        EXPECT_TRUE(log.Contains("[Application] shut down: preferences saved, workers joined")) << name;
        // The test process gets its own handler back.
        struct sigaction after {};
        sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << name;
    }
}

TEST(ApplicationTest, WindowOnTheOffscreenDriverSaysHowToQuit) {
    // The test environment has no display: SDL_VIDEODRIVER=offscreen stands for the fallback.
    for (bool headless : {false, true}) {
        testsupport::TempDir data;
        testsupport::LogCapture log;
        {
            AppOptions options = HeadlessOptions(data.Path());
            // Overrides the shared headless setting: the first round asks for a window, the second
            // does not.
            options.headless = headless;
            Application app(options);
            ASSERT_TRUE(app.Init());
            // Without a graphics context the message cannot be judged. The skip returns from the
            // whole test, and the application is still destroyed on the way out.
            if (!app.GetGraphicsContext()) {
                GTEST_SKIP() << "no GL on this machine";
            }
        }
        FileSystem::SetDataRoot("");
        // The hint must appear exactly once for the windowed start and not at all for the headless
        // one, where running without a display was asked for.
        EXPECT_EQ(
            log.Count("[Application::Init] no display: the game runs offscreen and shows nothing; quit with "
                      "Ctrl+C or SIGTERM, or give --quit-after-frames N or --quit-after-seconds S"),
            headless ? 0 : 1)
            << headless;
    }
}
