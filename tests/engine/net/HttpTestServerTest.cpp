// The fixture itself: later tests rely on its faults and its request log.
#include "HttpTestServer.h"
#include "Waiting.h"

#include "engine/base/MainThread.h"
#include "engine/net/Http.h"

#include <gtest/gtest.h>

using namespace engine;
using qmtest::Fault;
using qmtest::HttpTestServer;
using testsupport::DrainUntil;

namespace {

// Servers are locals of each test body, so they are already destroyed when TearDown runs. TearDown
// then shuts the client down and empties the main-thread queue before the next test.
class HttpTestServerTest : public ::testing::Test {
protected:
    void TearDown() override {
        Http::Shutdown();
        MainThread::Drain();
    }

    // Drains the main thread until the operation reports that it is done. A timeout is recorded
    // with the URL but does not end the test, because EXPECT is not fatal.
    static HttpResponse Fetch(const std::string& url) {
        auto op = Http::Get(url);
        EXPECT_TRUE(DrainUntil([&] { return op->IsDone(); })) << url;
        return op->Response();
    }
};

TEST_F(HttpTestServerTest, PathFaultWinsOverGlobalFault) {
    HttpTestServer srv;
    srv.WriteFile("a.txt", "a");
    srv.WriteFile("b.txt", "b");
    srv.SetGlobalFault(Fault::ServerError);
    srv.SetFault("b.txt", Fault::NotFound);
    EXPECT_EQ(Fetch(srv.Url("a.txt")).statusCode, 500);
    EXPECT_EQ(Fetch(srv.Url("b.txt")).statusCode, 404);
    srv.SetFault("b.txt", Fault::None); // back to the global fault
    EXPECT_EQ(Fetch(srv.Url("b.txt")).statusCode, 500);
    srv.ClearFaults();
    EXPECT_EQ(Fetch(srv.Url("a.txt")).Text(), "a");
    EXPECT_EQ(Fetch(srv.Url("/b.txt")).Text(), "b") << "a leading slash names the same file";
}

TEST_F(HttpTestServerTest, LogsMethodAndPathOfEveryRequest) {
    HttpTestServer srv;
    srv.WriteFile("dir/file.bin", "x");
    Fetch(srv.Url("dir/file.bin"));
    auto head = Http::Head(srv.Url("dir/file.bin"));
    // The HEAD request has to finish before the next fetch starts, otherwise the order of the log
    // entries checked below would not be fixed.
    ASSERT_TRUE(DrainUntil([&] { return head->IsDone(); }));
    Fetch(srv.Url("missing"));
    const auto log = srv.Requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[1].method, "HEAD");
    // The count goes by path alone: one GET and one HEAD make 2.
    EXPECT_EQ(srv.RequestCount("dir/file.bin"), 2u);
    EXPECT_EQ(srv.RequestedPaths().back(), "missing");
    srv.ClearRequests();
    EXPECT_TRUE(srv.Requests().empty());
}

TEST_F(HttpTestServerTest, NeverServesFilesOutsideItsRoot) {
    HttpTestServer outer;
    outer.WriteFile("secret.txt", "secret");
    outer.WriteFile("served/ok.txt", "ok");
    // The inner root is a subdirectory of the outer one, so secret.txt really exists one level
    // above it and a 404 is not just a missing file.
    HttpTestServer inner(outer.Root() / "served");
    EXPECT_EQ(Fetch(inner.Url("ok.txt")).Text(), "ok");
    // Decoded, %2e is a dot and %2f a slash, so the paths ask for ../secret.txt twice and for
    // /etc/passwd.
    for (const char* escape : {"%2e%2e/secret.txt", "..%2fsecret.txt", "%2fetc%2fpasswd"}) {
        const HttpResponse r = Fetch(inner.Url(escape));
        EXPECT_EQ(r.statusCode, 404) << escape;
        EXPECT_EQ(r.Text().find("secret"), std::string::npos) << escape;
    }
}

TEST_F(HttpTestServerTest, StopEndsASlowResponseQuickly) {
    auto srv = std::make_unique<HttpTestServer>();
    srv->WriteFile("slow.txt", "slow");
    srv->SetSlow("slow.txt", {.headerDelayMs = 10000});
    auto op = Http::Get(srv->Url("slow.txt"));
    // Once the request is logged the server has received it, so the reset below meets a response
    // that still has most of its ten seconds to wait.
    ASSERT_TRUE(DrainUntil([&] { return srv->RequestCount("slow.txt") == 1; }));
    const auto start = std::chrono::steady_clock::now();
    srv.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(DrainUntil([&] { return op->IsDone(); }));
    EXPECT_FALSE(op->Response().Ok());
}

} // namespace
