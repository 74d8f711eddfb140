#pragma once
// What a caller asks of the HTTP client. Plain data: build one, hand it to Http::Send.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    static constexpr int kDefaultConnectTimeoutMs = 10000;
    // Bodies are held in memory until the caller takes them, so an unbounded download could exhaust it.
    static constexpr size_t kDefaultMaxBodyBytes = size_t{64} * 1024 * 1024;

    std::string url;                                          // http://, https:// or file://
    std::string method = "GET";                               // "GET" or "HEAD"
    int connectTimeoutMs = kDefaultConnectTimeoutMs;          // time allowed to reach the server
    int totalTimeoutMs = 0;                                   // whole transfer; 0 = no limit
    size_t maxBodyBytes = kDefaultMaxBodyBytes;               // a longer body fails the request
    std::vector<std::pair<std::string, std::string>> headers; // extra request headers (name, value)
};

} // namespace engine
