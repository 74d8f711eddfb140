/*
 * Serves files from a folder over HTTP on the loopback address, with faults that tests can switch
 * on for one path or for all. The constructor prepares the folder, binds a free port, starts a
 * thread for the accept loop and returns only once the port answers. Requests go through the
 * pre-routing handler to Impl::Handle, which logs them, picks the fault and sends the file whole,
 * slowly, cut short or not at all. One mutex guards what the test and server threads share, and
 * Stop wakes slow responses before it joins the thread.
 */
#include "HttpTestServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qmtest {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr auto kStartTimeout = std::chrono::seconds(5);
// How much longer than the body a Truncated response claims to be.
constexpr size_t kTruncatedExtraBytes = 1024;

struct FaultSpec {
    Fault fault = Fault::None;
    std::optional<Slowness> slowness; // Slow only; empty = the server's default
};

std::string ContentTypeOf(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".txt") {
        return "text/plain";
    }
    if (ext == ".json") {
        return "application/json";
    }
    if (ext == ".html") {
        return "text/html";
    }
    return "application/octet-stream";
}

// Makes "/a.txt" from a request and "a.txt" from a test the same key for faults, the log and
// files. Only leading slashes go; ".." is dealt with in Resolve.
std::string NormalisePath(std::string_view path) {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    return std::string(path);
}

// Connects and closes without sending a request, so the probe leaves no entry in the request log.
bool PortAnswers(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, kHost, &addr.sin_addr);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// The handlers and the server thread hold a plain pointer to this object, so it has to stay at one
// address and outlive the thread, which Stop joins.
struct HttpTestServer::Impl {
    std::filesystem::path root;
    bool ownsRoot = false;
    httplib::Server server;
    int port = 0;
    std::thread thread;

    // Guards the fields below it. It is mutable so that const members can lock it too.
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, FaultSpec, std::less<>> faults;
    // Used only for paths that have no entry of their own in faults.
    FaultSpec globalFault;
    Slowness defaultSlowness;
    std::vector<LoggedRequest> log;

    // Sleeps unless the server stops first. False when it is stopping.
    bool Pause(int ms) {
        std::unique_lock lock(mutex);
        if (ms > 0) {
            // The condition keeps a spurious wake-up from cutting the delay short, while Stop ends
            // it at once. A delay of zero skips the wait but still reports whether the server is
            // stopping.
            wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
        }
        return !stopping;
    }

    bool IsStopping() const {
        std::lock_guard lock(mutex);
        return stopping;
    }

    // The file under root that a request path names, or nothing when it is missing or escapes the root.
    // A folder answers with its index.html, as static servers do.
    std::optional<std::filesystem::path> Resolve(const std::string& path) const {
        // "docs/" is looked up as "docs/index.html" and an empty path as "index.html". A folder
        // named without the final slash counts as missing, since it is not a regular file.
        if (path.empty() || path.back() == '/') {
            return Resolve(path + "index.html");
        }
        // Normalising first lets harmless dots through: "a/../b.txt" becomes "b.txt", while
        // "a/../../b.txt" becomes "../b.txt" and is refused.
        const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
        if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
            return std::nullopt;
        }
        std::error_code ec;
        // Symbolic links are resolved here, so a link inside the root that points elsewhere shows
        // its real target to the check below.
        const std::filesystem::path full = std::filesystem::weakly_canonical(root / relative, ec);
        const std::filesystem::path base = std::filesystem::weakly_canonical(root, ec);
        if (ec) {
            return std::nullopt;
        }
        // Compares whole path components, not characters, so the root "/tmp/qm" does not match
        // "/tmp/qm2/file". Reaching the end of base means that every component of the root was
        // matched.
        auto [rootEnd, fullIt] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
        if (rootEnd != base.end() || !std::filesystem::is_regular_file(full, ec)) {
            return std::nullopt;
        }
        return full;
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        const std::string path = NormalisePath(req.path);
        FaultSpec rule;
        Slowness slowness;
        {
            // The request is logged before anything can fail, so error answers count as well. The
            // rule is copied out so that the lock is not held while the file is read or sent, and
            // a later change affects only later requests.
            std::lock_guard lock(mutex);
            log.push_back({req.method, path});
            auto it = faults.find(path);
            rule = it != faults.end() ? it->second : globalFault;
            slowness = rule.slowness.value_or(defaultSlowness);
        }

        if (rule.fault == Fault::NotFound) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        if (rule.fault == Fault::ServerError) {
            res.status = 500;
            res.set_content("Internal Server Error", "text/plain");
            return;
        }
        // The two error faults are decided above, so they also work for paths without a file. The
        // remaining faults need a real file to send.
        const auto file = Resolve(path);
        if (!file) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        // The content providers run after Handle has returned. Their copies of this pointer keep
        // the bytes alive until the response is finished.
        auto content = std::make_shared<std::string>();
        {
            std::ifstream in(*file, std::ios::binary);
            std::ostringstream buffer;
            buffer << in.rdbuf();
            *content = buffer.str();
        }
        const std::string type = ContentTypeOf(*file);
        res.status = 200;

        switch (rule.fault) {
        case Fault::Slow:
            // The library sends the headers after the handler returns, so waiting here delays even
            // the first byte of the response.
            if (!Pause(slowness.headerDelayMs)) {
                res.status = 503;
                return;
            }
            res.set_content_provider(
                content->size(), type,
                [this, content, slowness](size_t offset, size_t length, httplib::DataSink& sink) {
                    // Each call sends one piece and the library calls again with the new offset:
                    // 10 bytes with chunkBytes 4 go out as 4, 4 and 2. chunkBytes has to be above
                    // zero, or the offset would never advance.
                    const size_t n = std::min({length, slowness.chunkBytes, content->size() - offset});
                    if (IsStopping() || !sink.write(content->data() + offset, n)) {
                        return false;
                    }
                    // Returns false when the server is stopping, which ends the response early and
                    // lets Stop finish without waiting for the rest.
                    return Pause(slowness.chunkDelayMs);
                });
            return;
        case Fault::Truncated:
            // A file of 500 bytes is announced as 1524, so the client receives all the content and
            // then loses the connection while waiting for more.
            res.set_content_provider(content->size() + kTruncatedExtraBytes, type,
                                     [content](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= content->size()) {
                                             return false; // closes the connection short of Content-Length
                                         }
                                         return sink.write(content->data() + offset,
                                                           content->size() - offset);
                                     });
            return;
        case Fault::DropMidBody:
            // A chunked response announces no length, so the missing final chunk is the client's
            // only sign of the break. Of 11 bytes 5 are sent; a file of 0 or 1 byte sends none.
            res.set_chunked_content_provider(type, [content](size_t offset, httplib::DataSink& sink) {
                const size_t half = content->size() / 2;
                if (offset >= half) {
                    return false; // closes the connection without the final chunk
                }
                return sink.write(content->data() + offset, half - offset);
            });
            return;
        default:
            res.set_content(*content, type);
            return;
        }
    }
};

// An empty path asks the other constructor to create a temporary folder.
HttpTestServer::HttpTestServer() : HttpTestServer(std::filesystem::path()) {}

HttpTestServer::HttpTestServer(std::filesystem::path root) : m_impl(std::make_unique<Impl>()) {
    if (root.empty()) {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the folder's real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-http-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("HttpTestServer: cannot create a temporary folder");
        }
        root = pattern;
        // The destructor deletes only a folder created here. A root passed in by the caller is
        // left alone.
        m_impl->ownsRoot = true;
    }
    m_impl->root = std::move(root);

    Impl* impl = m_impl.get();
    // One request per connection: an idle keep-alive connection would hold up Stop for seconds.
    impl->server.set_keep_alive_max_count(1);
    // Every request is answered before routing, so no routes need registering. Methods other than
    // GET and HEAD get 405 and do not reach the log.
    impl->server.set_pre_routing_handler([impl](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "GET" && req.method != "HEAD") {
            res.status = 405;
            return httplib::Server::HandlerResponse::Handled;
        }
        impl->Handle(req, res);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Binding happens before the thread starts, so the port is already known and a failure can be
    // thrown with no thread to join.
    impl->port = impl->server.bind_to_any_port(kHost);
    if (impl->port <= 0) {
        throw std::runtime_error("HttpTestServer: cannot bind to 127.0.0.1");
    }
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });

    // The library has no readiness signal: wait until the accept loop runs and the port answers.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (!(impl->server.is_running() && PortAnswers(impl->port))) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The destructor does not run when the constructor throws, and destroying a thread
            // that is still joinable would terminate the program, so the thread is joined here by
            // hand.
            Stop();
            throw std::runtime_error("HttpTestServer: server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HttpTestServer::~HttpTestServer() {
    // The server stops before its folder goes, so no request is still reading from it. The error
    // code keeps a failed removal from throwing out of the destructor.
    Stop();
    if (m_impl->ownsRoot) {
        std::error_code ec;
        std::filesystem::remove_all(m_impl->root, ec);
    }
}

const std::filesystem::path& HttpTestServer::Root() const {
    return m_impl->root;
}
int HttpTestServer::Port() const {
    return m_impl->port;
}

std::string HttpTestServer::Url(std::string_view path) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(m_impl->port) + "/" + NormalisePath(path);
}

// Creates missing parent folders and replaces a file that already exists, so a test can change
// content between requests.
std::filesystem::path HttpTestServer::WriteFile(std::string_view path, std::string_view content) {
    const std::filesystem::path full = m_impl->root / NormalisePath(path);
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        throw std::runtime_error("HttpTestServer: cannot write " + full.string());
    }
    return full;
}

void HttpTestServer::SetFault(std::string_view path, Fault fault) {
    std::lock_guard lock(m_impl->mutex);
    // None removes the path's own rule, so the path falls back to the global fault. It does not
    // exempt the path from that fault.
    if (fault == Fault::None) {
        m_impl->faults.erase(NormalisePath(path));
    } else {
        // A Slow fault set here has no pace of its own and takes the server's default at the time
        // of each request.
        m_impl->faults[NormalisePath(path)] = FaultSpec{fault, std::nullopt};
    }
}

void HttpTestServer::SetGlobalFault(Fault fault) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->globalFault = FaultSpec{fault, std::nullopt};
}

void HttpTestServer::SetSlow(std::string_view path, Slowness slowness) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->faults[NormalisePath(path)] = FaultSpec{Fault::Slow, slowness};
}

void HttpTestServer::SetDefaultSlowness(Slowness slowness) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->defaultSlowness = slowness;
}

void HttpTestServer::ClearFaults() {
    std::lock_guard lock(m_impl->mutex);
    // Default slowness and the request log are kept; only the rules are removed.
    m_impl->faults.clear();
    m_impl->globalFault = FaultSpec{};
}

std::vector<LoggedRequest> HttpTestServer::Requests() const {
    std::lock_guard lock(m_impl->mutex);
    // Returns a copy made under the lock, since server threads may append while the caller looks
    // through it.
    return m_impl->log;
}

std::vector<std::string> HttpTestServer::RequestedPaths() const {
    std::lock_guard lock(m_impl->mutex);
    std::vector<std::string> paths;
    paths.reserve(m_impl->log.size());
    for (const auto& entry : m_impl->log) {
        paths.push_back(entry.path);
    }
    return paths;
}

// Includes requests answered with a fault or 404, because they are logged before the answer is
// chosen.
size_t HttpTestServer::RequestCount(std::string_view path) const {
    const std::string wanted = NormalisePath(path);
    std::lock_guard lock(m_impl->mutex);
    return static_cast<size_t>(std::count_if(m_impl->log.begin(), m_impl->log.end(),
                                             [&](const auto& e) { return e.path == wanted; }));
}

void HttpTestServer::ClearRequests() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->log.clear();
}

void HttpTestServer::Stop() {
    {
        // The flag is set under the mutex so that a Pause about to sleep cannot miss the wake-up;
        // otherwise the join below could last for a whole delay. A second call, such as the
        // destructor's after an explicit Stop, finds nothing left to join.
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    m_impl->wake.notify_all();
    m_impl->server.stop();
    if (m_impl->thread.joinable()) {
        m_impl->thread.join();
    }
}

bool HttpTestServer::IsRunning() const {
    return m_impl->thread.joinable() && m_impl->server.is_running();
}

std::string HttpTestServer::ClosedPortUrl(std::string_view path) {
    // Bind an ephemeral port and release it: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // Port 0 lets the system choose a free port, and getsockname then reads back which one it was.
    addr.sin_port = 0;
    ::inet_pton(AF_INET, kHost, &addr.sin_addr);
    socklen_t len = sizeof addr;
    // The conditions run from left to right, so bind and getsockname are reached only with a valid
    // socket, and the cleanup closes it only if it was opened.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("HttpTestServer: cannot pick a free port");
    }
    ::close(fd);
    // getsockname returns the port in network byte order, so it is converted before being printed.
    return "http://" + std::string(kHost) + ":" + std::to_string(ntohs(addr.sin_port)) + "/" +
           NormalisePath(path);
}

} // namespace qmtest
