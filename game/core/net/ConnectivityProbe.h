#pragma once
// One probe of a connectivity check (an ICMP echo or an HTTP HEAD request) as the checker polls it once a
// frame. The default probes are the engine's Ping and Http; tests put their own ping in place, since whether
// this machine may send ICMP echoes is the operating system's choice.
#include <functional>
#include <memory>
#include <string>

class IConnectivityProbe {
public:
    virtual ~IConnectivityProbe() = default;
    virtual bool IsDone() const = 0;
    // Meaningful once done: a ping answered (0 ms or more), a request with a successful result.
    virtual bool Succeeded() const = 0;
    // Stops it; it is not polled again.
    virtual void Cancel() = 0;
};

using ConnectivityProbeFactory =
    std::function<std::unique_ptr<IConnectivityProbe>(const std::string& target, int timeoutMs)>;

namespace connectivity {

// An ICMP echo through engine::Ping.
std::unique_ptr<IConnectivityProbe> StartPing(const std::string& host, int timeoutMs);
// An HTTP HEAD request through engine::Http, limited to timeoutMs in all. A file:// URL (a content tree on
// this machine) is settled at once: reachable when the file or folder it names exists.
std::unique_ptr<IConnectivityProbe> StartHeadRequest(const std::string& url, int timeoutMs);
// A probe that is done already, with the given outcome.
std::unique_ptr<IConnectivityProbe> Settled(bool succeeded);
bool IsFileUrl(const std::string& url);

// The host of a URL, the ping target that goes with it: "http://127.0.0.1:8765/x" -> "127.0.0.1",
// "http://[::1]:8765/" -> "::1"; the text up to its port or path when it has no scheme.
std::string HostOf(const std::string& url);

} // namespace connectivity
