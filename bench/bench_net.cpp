// HTTP client against the in-process test server on 127.0.0.1: per-request overhead (worker hand-off,
// libcurl set-up, the post back to the main thread) and body throughput.
#include "HttpTestServer.h"

#include "engine/base/MainThread.h"
#include "engine/net/Http.h"

#include <benchmark/benchmark.h>

#include <string>
#include <thread>

namespace {

// Times whole GETs against a local server built on first use: each iteration starts one request
// and pumps the main-thread queue until it is done, so requests never overlap. Both benchmarks
// share that server, which stays alive until main deletes it, after the HTTP client has shut down.
qmtest::HttpTestServer& Server() {
    static qmtest::HttpTestServer* s_server = [] {
        auto* srv = new qmtest::HttpTestServer();
        srv->WriteFile("small.txt", std::string(1024, 's'));
        srv->WriteFile("large.bin", std::string(size_t{8} * 1024 * 1024, 'L'));
        return srv;
    }();
    return *s_server;
}

void Fetch(const std::string& url, benchmark::State& state) {
    auto op = engine::Http::Get(url);
    // The result is posted back to this thread, so the loop has to drain the queue itself;
    // yielding gives the worker a chance to run.
    while (!op->IsDone()) {
        engine::MainThread::Drain();
        std::this_thread::yield();
    }
    if (!op->Response().Ok()) {
        state.SkipWithError(op->Response().error.c_str());
    }
}

void BM_HttpSmallGet(benchmark::State& state) {
    const std::string url = Server().Url("small.txt");
    for (auto _ : state) {
        Fetch(url, state);
    }
}
BENCHMARK(BM_HttpSmallGet)->Unit(benchmark::kMicrosecond);

void BM_HttpLargeGet(benchmark::State& state) {
    const std::string url = Server().Url("large.bin");
    for (auto _ : state) {
        Fetch(url, state);
    }
    // Has to match the 8 MiB that Server() writes to large.bin.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 8 * 1024 * 1024);
}
BENCHMARK(BM_HttpLargeGet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    engine::Http::Shutdown();
    delete &Server();
    return 0;
}
