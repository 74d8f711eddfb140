#pragma once
// An in-process HTTP server for tests: serves a folder on 127.0.0.1 (ephemeral port) with faults that can
// be injected per path or for every path. HEAD is answered like GET without a body. Every request is
// logged so a test can assert what was asked for.
//
//   qmtest::HttpTestServer srv;                        // serves a fresh temporary folder
//   srv.WriteFile("a/b.txt", "hello");
//   Http::Get(srv.Url("a/b.txt"), ...);
//   srv.SetFault("a/b.txt", qmtest::Fault::NotFound);
//   EXPECT_EQ(srv.RequestCount("a/b.txt"), 1u);
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qmtest {

enum class Fault : uint8_t {
    None,
    NotFound,    // 404, whether or not the file exists
    ServerError, // 500
    Slow,        // waits before the headers, then sends the body in throttled chunks (see Slowness)
    Truncated,   // announces a Content-Length larger than the body, sends the body, closes the connection
    DropMidBody, // chunked body, closes the connection after half of it without the final chunk
};

struct Slowness {
    int headerDelayMs = 0;    // before the status line
    size_t chunkBytes = 1024; // body bytes per write
    int chunkDelayMs = 0;     // pause after each chunk
};

struct LoggedRequest {
    std::string method; // "GET", "HEAD"
    std::string path;   // as passed to Url(): no leading '/', percent-decoded
};

class HttpTestServer {
public:
    // Serves a fresh temporary folder, removed again when the server is destroyed.
    HttpTestServer();
    // Serves an existing folder (left in place).
    explicit HttpTestServer(std::filesystem::path root);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    const std::filesystem::path& Root() const;
    int Port() const;
    // "http://127.0.0.1:<port>/" + path (path without a leading '/').
    std::string Url(std::string_view path = "") const;
    // Writes a file under the root (folders are created) and returns its full path.
    std::filesystem::path WriteFile(std::string_view path, std::string_view content);

    // A fault for one path wins over the global one; Fault::None on a path clears it.
    void SetFault(std::string_view path, Fault fault);
    void SetGlobalFault(Fault fault);
    // Fault::Slow on that path with its own timing.
    void SetSlow(std::string_view path, Slowness slowness);
    // Timing of Fault::Slow where no path-specific one was given.
    void SetDefaultSlowness(Slowness slowness);
    void ClearFaults();

    std::vector<LoggedRequest> Requests() const;
    std::vector<std::string> RequestedPaths() const;
    size_t RequestCount(std::string_view path) const;
    void ClearRequests();

    // Stops serving (later requests fail to connect). Slow responses in progress are cut short.
    void Stop();
    bool IsRunning() const;

    // A URL on 127.0.0.1 whose port nobody listens on (for "server down" cases).
    static std::string ClosedPortUrl(std::string_view path = "");

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace qmtest
