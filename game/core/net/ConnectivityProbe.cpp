#include "core/net/ConnectivityProbe.h"

#include <cctype>

#include "engine/io/FileSystem.h"
#include "engine/net/Http.h"
#include "engine/net/Ping.h"

namespace {

class PingProbe final : public IConnectivityProbe {
public:
    explicit PingProbe(std::shared_ptr<engine::PingOperation> op) : m_op(std::move(op)) {}
    ~PingProbe() override { Cancel(); }
    // Without an operation the probe is never done, so whoever polls it needs a time limit of its
    // own.
    bool IsDone() const override { return m_op && m_op->IsDone(); }
    // IsDone comes first: it rules out a null operation and keeps the time from being read before
    // the ping has ended.
    bool Succeeded() const override { return IsDone() && m_op->TimeMs() >= 0; }
    void Cancel() override {
        if (m_op && !m_op->IsDone()) {
            m_op->Cancel();
        }
    }

private:
    std::shared_ptr<engine::PingOperation> m_op;
};

class HeadRequestProbe final : public IConnectivityProbe {
public:
    explicit HeadRequestProbe(std::shared_ptr<engine::HttpOperation> op) : m_op(std::move(op)) {}
    ~HeadRequestProbe() override { Cancel(); }
    bool IsDone() const override { return m_op && m_op->IsDone(); }
    bool Succeeded() const override { return IsDone() && m_op->Response().Ok(); }
    void Cancel() override {
        if (m_op && !m_op->IsDone()) {
            m_op->Cancel();
        }
    }

private:
    std::shared_ptr<engine::HttpOperation> m_op;
};

class SettledProbe final : public IConnectivityProbe {
public:
    explicit SettledProbe(bool succeeded) : m_succeeded(succeeded) {}
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return m_succeeded; }
    void Cancel() override {}

private:
    bool m_succeeded;
};

// The local path of a file:// URL, its percent escapes decoded; "" when it names no local path.
std::string PathOfFileUrl(const std::string& url) {
    std::string path;
    for (size_t i = std::string("file://").size(); i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && std::isxdigit(static_cast<unsigned char>(url[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(url[i + 2]))) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return !path.empty() && path.front() == '/' ? path : std::string();
}

} // namespace

namespace connectivity {

std::unique_ptr<IConnectivityProbe> Settled(bool succeeded) {
    return std::make_unique<SettledProbe>(succeeded);
}

bool IsFileUrl(const std::string& url) {
    return url.rfind("file://", 0) == 0;
}

std::unique_ptr<IConnectivityProbe> StartPing(const std::string& host, int timeoutMs) {
    return std::make_unique<PingProbe>(engine::Ping::Send(host, timeoutMs));
}

std::unique_ptr<IConnectivityProbe> StartHeadRequest(const std::string& url, int timeoutMs) {
    if (IsFileUrl(url)) {
        const std::string path = PathOfFileUrl(url);
        // Looked up during this call, so timeoutMs plays no part here.
        return Settled(!path.empty() &&
                       (engine::FileSystem::DirectoryExists(path) || engine::FileSystem::FileExists(path)));
    }
    engine::HttpRequest request;
    request.url = url;
    request.method = "HEAD";
    request.connectTimeoutMs = timeoutMs;
    request.totalTimeoutMs = timeoutMs;
    return std::make_unique<HeadRequestProbe>(engine::Http::Send(std::move(request)));
}

std::string HostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    if (start < url.size() && url[start] == '[') { // an IPv6 literal: its colons are not the port's
        const size_t close = url.find(']', start);
        return close == std::string::npos ? std::string() : url.substr(start + 1, close - start - 1);
    }
    const size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace connectivity
