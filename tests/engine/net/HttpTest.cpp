/*
 * Tests the Http client end to end against a test server that can delay, throttle or break its
 * replies. A request runs on a worker, which posts its result to the MainThread queue; the
 * callback runs and the operation counts as done only when the test drains that queue. The tests
 * therefore pump with DrainUntil instead of blocking, and one of them holds back the drain to
 * cancel a finished transfer. Whatever happens to a request, exactly one completion is expected.
 */
#include "HttpTestServer.h"
#include "Waiting.h"

#include "engine/base/MainThread.h"
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;
using qmtest::Fault;
using qmtest::HttpTestServer;
using testsupport::DrainFor;
using testsupport::DrainUntil;

namespace {

// What a completion callback left behind. The count exposes a missing or repeated delivery, and
// the response is a copy that doesn't depend on the operation.
struct Outcome {
    int calls = 0;
    HttpResponse response;
};

class HttpTest : public ::testing::Test {
protected:
    // The queue is static and shared by the tests, so leftovers from an earlier one are dropped
    // first.
    void SetUp() override { MainThread::Clear(); }
    void TearDown() override {
        // Shutdown comes first because it cancels pending requests and queues their completions;
        // the drain then delivers them, so none is left for the next test. The server is a fixture
        // member and still exists at this point.
        Http::Shutdown();
        MainThread::Drain();
    }

    // Sends and pumps until the completion callback ran.
    Outcome Run(HttpRequest request) {
        Outcome out;
        // The callback runs on this thread from within DrainUntil, so writing to the local needs
        // no lock.
        auto op = Http::Send(std::move(request), [&out](const HttpResponse& r) {
            ++out.calls;
            out.response = r;
        });
        // The URL is read from the operation because the request was moved from above.
        EXPECT_TRUE(DrainUntil([&] { return op->IsDone(); })) << "no completion for " << op->Request().url;
        return out;
    }
    Outcome RunGet(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return Run(std::move(request));
    }

    std::string Pattern(size_t size) {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i) {
            // The second term shifts the sequence so that it doesn't simply repeat every 256
            // bytes: index 0 gives 0, while index 256 gives 1793 & 0xFF = 1.
            data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        }
        return data;
    }

    HttpTestServer m_server;
};

TEST_F(HttpTest, GetDeliversBodyAsTextAndBytes) {
    m_server.WriteFile("docs/hello.txt", "Hello, world");
    // Covers each byte value, including NUL, CR and LF, which a text-minded transfer would cut or
    // alter.
    std::string binary;
    for (int i = 0; i < 256; ++i) {
        binary.push_back(static_cast<char>(i));
    }
    m_server.WriteFile("bin/all-bytes.bin", binary);

    Outcome text = RunGet(m_server.Url("docs/hello.txt"));
    EXPECT_EQ(text.calls, 1);
    EXPECT_EQ(text.response.result, HttpResult::Success);
    EXPECT_TRUE(text.response.Ok());
    EXPECT_EQ(text.response.statusCode, 200);
    EXPECT_EQ(text.response.error, "");
    EXPECT_EQ(text.response.Text(), "Hello, world");
    EXPECT_EQ(text.response.Header("content-type"), "text/plain");

    Outcome bytes = RunGet(m_server.Url("bin/all-bytes.bin"));
    ASSERT_EQ(bytes.response.result, HttpResult::Success);
    ASSERT_EQ(bytes.response.body.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(bytes.response.body[i], static_cast<uint8_t>(i));
    }
    // The exact list also shows that each file was requested once and in order.
    EXPECT_EQ(m_server.RequestedPaths(), (std::vector<std::string>{"docs/hello.txt", "bin/all-bytes.bin"}));
}

TEST_F(HttpTest, HeadSucceedsWithHeadersAndNoBody) {
    m_server.WriteFile("big.bin", Pattern(5000));
    Outcome out;
    auto op = Http::Head(m_server.Url("big.bin"), [&out](const HttpResponse& r) {
        ++out.calls;
        out.response = r;
    });
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }));
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.result, HttpResult::Success);
    EXPECT_EQ(out.response.statusCode, 200);
    EXPECT_TRUE(out.response.body.empty());
    // The length describes the body a GET would return. A client that waited for those 5000 bytes
    // would hang or report a truncated transfer.
    EXPECT_EQ(out.response.Header("Content-Length"), "5000");
    ASSERT_EQ(m_server.Requests().size(), 1u);
    EXPECT_EQ(m_server.Requests()[0].method, "HEAD");
}

TEST_F(HttpTest, ProgressIsMonotoneAndReachesOne) {
    const size_t size = 256 * 1024;
    m_server.WriteFile("blob.bin", Pattern(size));
    // 256 KiB in chunks of 16 KiB makes 16 chunks with 5 ms between them, slow enough for several
    // progress reports.
    m_server.SetSlow("blob.bin", {.headerDelayMs = 0, .chunkBytes = 16 * 1024, .chunkDelayMs = 5});

    std::vector<float> reported;
    std::vector<float> polled;
    int completions = 0;
    HttpRequest request;
    request.url = m_server.Url("blob.bin");
    auto op = Http::Send(
        request, [&](const HttpResponse&) { ++completions; }, [&](float p) { reported.push_back(p); });
    // The condition runs again on each pump, so it doubles as a sampler of the polled progress.
    ASSERT_TRUE(DrainUntil([&] {
        polled.push_back(op->Progress());
        return op->IsDone();
    }));

    EXPECT_EQ(completions, 1);
    ASSERT_EQ(op->Response().result, HttpResult::Success);
    EXPECT_EQ(op->Response().body.size(), size);
    EXPECT_EQ(op->BytesReceived(), size);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    ASSERT_GE(reported.size(), 3u) << "a throttled body should report progress several times";
    EXPECT_FLOAT_EQ(reported.back(), 1.0f);
    EXPECT_GT(reported.front(), 0.0f);
    EXPECT_LT(reported.front(), 1.0f);
    // Callbacks must bring a higher value each time, whereas polling may see the same value twice
    // and only must not see it fall.
    for (size_t i = 1; i < reported.size(); ++i) {
        EXPECT_GT(reported[i], reported[i - 1]) << "callback values rise strictly, at " << i;
    }
    for (size_t i = 1; i < polled.size(); ++i) {
        EXPECT_GE(polled[i], polled[i - 1]) << "polled values never fall, at " << i;
    }
}

TEST_F(HttpTest, ErrorStatusesAreProtocolErrorsWithStatusLine) {
    m_server.WriteFile("present.txt", "here");
    struct Case {
        const char* path;
        Fault fault;
        long status;
        const char* error;
    };
    // The first two rows force an error on a file that exists; the last has no fault and gets its
    // 404 because the file is absent. All three are complete HTTP exchanges, so the status code is
    // kept and the status line becomes the error text.
    const Case cases[] = {
        {"present.txt", Fault::NotFound, 404, "HTTP/1.1 404 Not Found"},
        {"present.txt", Fault::ServerError, 500, "HTTP/1.1 500 Internal Server Error"},
        {"missing.txt", Fault::None, 404, "HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        m_server.SetFault(c.path, c.fault);
        Outcome out = RunGet(m_server.Url(c.path));
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.response.result, HttpResult::ProtocolError);
        EXPECT_FALSE(out.response.Ok());
        EXPECT_EQ(out.response.statusCode, c.status);
        EXPECT_EQ(out.response.error, c.error);
    }
}

TEST_F(HttpTest, SlowHeadersRunIntoTotalTimeout) {
    m_server.WriteFile("late.txt", "late");
    m_server.SetSlow("late.txt", {.headerDelayMs = 5000});
    HttpRequest request;
    request.url = m_server.Url("late.txt");
    request.totalTimeoutMs = 200;
    const auto start = std::chrono::steady_clock::now();
    Outcome out = Run(request);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(out.response.result, HttpResult::Timeout);
    EXPECT_FALSE(out.response.error.empty());
    // The bound lies between the 200 ms timeout and the 5000 ms header delay, so it can hold only
    // if the client gave up by itself.
    EXPECT_LT(elapsed, 2s);
}

TEST_F(HttpTest, ThrottledBodyRunsIntoTotalTimeout) {
    m_server.WriteFile("trickle.bin", Pattern(64 * 1024));
    // 64 chunks at 50 ms apiece need about 3.2 s. Data keeps arriving all the while, so a limit on
    // idle time would not trigger; only one on the total time ends this at 300 ms.
    m_server.SetSlow("trickle.bin", {.headerDelayMs = 0, .chunkBytes = 1024, .chunkDelayMs = 50});
    HttpRequest request;
    request.url = m_server.Url("trickle.bin");
    request.totalTimeoutMs = 300;
    Outcome out = Run(request);
    EXPECT_EQ(out.response.result, HttpResult::Timeout);
    EXPECT_TRUE(out.response.body.empty()) << "a partial body is never handed out";
}

TEST_F(HttpTest, BrokenBodiesNeverSucceed) {
    m_server.WriteFile("broken.bin", Pattern(40000));
    for (Fault fault : {Fault::Truncated, Fault::DropMidBody}) {
        SCOPED_TRACE(static_cast<int>(fault));
        m_server.SetFault("broken.bin", fault);
        Outcome out = RunGet(m_server.Url("broken.bin"));
        EXPECT_EQ(out.calls, 1);
        // Either result is accepted, since a cut body may surface as a lost connection or as bad
        // data. What matters is that it isn't a success and that no partial body is handed out.
        EXPECT_TRUE(out.response.result == HttpResult::ConnectionError ||
                    out.response.result == HttpResult::DataProcessingError)
            << HttpResultName(out.response.result);
        EXPECT_FALSE(out.response.error.empty());
        EXPECT_TRUE(out.response.body.empty());
    }
}

TEST_F(HttpTest, BodyOverLimitIsDataProcessingError) {
    m_server.WriteFile("large.bin", Pattern(5000));
    // With a declared length of 5000 the client can refuse at once; without one it has to count
    // the bytes as they arrive. Both ways must end in the same result.
    for (Fault fault : {Fault::None, Fault::DropMidBody}) { // declared length, and no length at all
        SCOPED_TRACE(static_cast<int>(fault));
        m_server.SetFault("large.bin", fault);
        HttpRequest request;
        request.url = m_server.Url("large.bin");
        request.maxBodyBytes = 1000;
        Outcome out = Run(request);
        EXPECT_EQ(out.response.result, HttpResult::DataProcessingError);
        // The message has to name the limit that was exceeded.
        EXPECT_NE(out.response.error.find("1000"), std::string::npos) << out.response.error;
        EXPECT_TRUE(out.response.body.empty());
    }
}

TEST_F(HttpTest, CancelMidDownloadDeliversCancelledOnce) {
    m_server.WriteFile("long.bin", Pattern(512 * 1024));
    // 128 chunks at 10 ms each keep the transfer running for over a second, so the cancel lands in
    // the middle of it.
    m_server.SetSlow("long.bin", {.headerDelayMs = 0, .chunkBytes = 4096, .chunkDelayMs = 10});
    Outcome out;
    HttpRequest request;
    request.url = m_server.Url("long.bin");
    auto op = Http::Send(request, [&out](const HttpResponse& r) {
        ++out.calls;
        out.response = r;
    });
    ASSERT_TRUE(DrainUntil([&] { return op->BytesReceived() > 0; }));
    ASSERT_FALSE(op->IsDone());
    op->Cancel();
    op->Cancel(); // a second cancel changes nothing
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }, 2s)) << "cancel must end the transfer promptly";
    // Keeps pumping after completion so that a second, late delivery would still be counted.
    DrainFor(100ms);
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.result, HttpResult::Cancelled);
    EXPECT_EQ(op->Response().result, HttpResult::Cancelled);
    EXPECT_TRUE(out.response.body.empty());
}

TEST_F(HttpTest, CancelBeforeDeliveryWinsOverFinishedTransfer) {
    m_server.WriteFile("quick.txt", "done");
    int calls = 0;
    HttpResult seen = HttpResult::InProgress;
    auto op = Http::Get(m_server.Url("quick.txt"), [&](const HttpResponse& r) {
        ++calls;
        seen = r.result;
    });
    // The worker has finished and posted the result, which nobody has drained yet.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Only looks at the queue and does not drain it, which keeps the finished result undelivered.
    // The deadline stops a lost result from hanging the test.
    while (MainThread::Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_GT(MainThread::Pending(), 0u);
    EXPECT_FALSE(op->IsDone()) << "done only once the result is delivered on the main thread";
    // The transfer has already succeeded, but a caller who cancels before delivery must not be
    // told of a success.
    op->Cancel();
    MainThread::Drain();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, HttpResult::Cancelled);
}

TEST_F(HttpTest, DoneFlagAndCallbackAgree) {
    m_server.WriteFile("a.txt", "a");
    // Declared ahead of the call because the callback reads it. The assignment is complete by
    // then, as callbacks wait for the drain below.
    std::shared_ptr<HttpOperation> op;
    bool doneInsideCallback = false;
    op = Http::Get(m_server.Url("a.txt"), [&](const HttpResponse& r) {
        doneInsideCallback = op->IsDone();
        // Comparing addresses shows that the callback gets the operation's own response, not a
        // copy.
        EXPECT_EQ(&r, &op->Response());
    });
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }));
    EXPECT_TRUE(doneInsideCallback);
}

TEST_F(HttpTest, ClosedPortIsConnectionError) {
    Outcome out = RunGet(HttpTestServer::ClosedPortUrl("nothing.txt"));
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.result, HttpResult::ConnectionError);
    // No HTTP reply arrived, so there is no status to report.
    EXPECT_EQ(out.response.statusCode, 0);
    EXPECT_FALSE(out.response.error.empty());
}

TEST_F(HttpTest, StoppedServerIsConnectionError) {
    m_server.WriteFile("a.txt", "a");
    // The URL is built while the server still runs, so that only the request meets the stopped
    // one.
    const std::string url = m_server.Url("a.txt");
    m_server.Stop();
    EXPECT_EQ(RunGet(url).response.result, HttpResult::ConnectionError);
}

TEST_F(HttpTest, ShutdownCancelsPendingRequestsAndWorkerRestarts) {
    m_server.WriteFile("slow.txt", "slow");
    m_server.WriteFile("fast.txt", "fast");
    m_server.SetSlow("slow.txt", {.headerDelayMs = 5000});
    int calls = 0;
    auto op = Http::Get(m_server.Url("slow.txt"), [&](const HttpResponse&) { ++calls; });
    // Waits until the server has seen the request, so Shutdown hits a transfer in flight and not
    // one still waiting to start.
    ASSERT_TRUE(DrainUntil([&] { return m_server.RequestCount("slow.txt") == 1; }));
    const auto start = std::chrono::steady_clock::now();
    Http::Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    // Shutdown returns with the completion still queued, so a drain is needed before the operation
    // is done.
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(op->Response().result, HttpResult::Cancelled);

    // Sending after Shutdown needs no explicit restart.
    Outcome after = RunGet(m_server.Url("fast.txt"));
    EXPECT_EQ(after.response.result, HttpResult::Success);
    EXPECT_EQ(after.response.Text(), "fast");
}

TEST_F(HttpTest, ConcurrentRequestsAllComplete) {
    constexpr int kCount = 12;
    std::vector<std::shared_ptr<HttpOperation>> ops;
    for (int i = 0; i < kCount; ++i) {
        // Squares give each file its own content, so a response handed to the wrong operation
        // shows: n/3.txt holds 9.
        m_server.WriteFile("n/" + std::to_string(i) + ".txt", std::to_string(i * i));
    }
    // Holding back one early request makes it likely to finish after later ones, so completion
    // order can't be assumed to match sending order.
    m_server.SetSlow("n/3.txt", {.headerDelayMs = 100});
    for (int i = 0; i < kCount; ++i) {
        ops.push_back(Http::Get(m_server.Url("n/" + std::to_string(i) + ".txt")));
    }
    ASSERT_TRUE(DrainUntil([&] {
        for (const auto& op : ops) {
            if (!op->IsDone()) {
                return false;
            }
        }
        return true;
    }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(ops[i]->Response().Text(), std::to_string(i * i));
    }
}

TEST_F(HttpTest, FileUrlReadsLocalFiles) {
    const auto path = m_server.WriteFile("local/packaged.txt", "packaged text");
    Outcome found = RunGet("file://" + path.string());
    EXPECT_EQ(found.response.result, HttpResult::Success);
    EXPECT_EQ(found.response.Text(), "packaged text");
    Outcome missing = RunGet("file://" + (m_server.Root() / "local/absent.txt").string());
    // A file URL has no HTTP status, so a missing file is reported as a connection error and not
    // as a 404.
    EXPECT_EQ(missing.response.result, HttpResult::ConnectionError);
    EXPECT_FALSE(missing.response.error.empty());
}

TEST_F(HttpTest, InvalidRequestsFailWithoutReachingTheServer) {
    m_server.WriteFile("a.txt", "a");
    HttpRequest post;
    post.url = m_server.Url("a.txt");
    post.method = "POST";
    HttpRequest injected;
    injected.url = m_server.Url("a.txt");
    // Sent as it stands, the line break would end this header and start a second one that the
    // caller did not declare as a header.
    injected.headers = {{"X-Test", "1\r\nX-Injected: yes"}};
    for (HttpRequest& request : std::vector<HttpRequest>{post, injected}) {
        Outcome out = Run(request);
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(out.response.result, HttpResult::DataProcessingError);
    }
    HttpRequest ftp;
    ftp.url = "ftp://127.0.0.1/a.txt";
    // An unsupported scheme gives a different result from the malformed requests above.
    EXPECT_EQ(Run(ftp).response.result, HttpResult::ConnectionError);
    // The empty log proves that the requests were refused before anything was sent, not turned
    // down by the server.
    EXPECT_EQ(m_server.Requests().size(), 0u);
}

} // namespace
