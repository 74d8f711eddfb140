/*
 * Runs HTTP transfers on one background thread that drives a libcurl multi handle. Submit queues
 * an operation under m_mutex and wakes the thread; Run takes the queue, starts a Transfer for each
 * operation, lets libcurl move data through the Transfer callbacks, and turns finished ones into
 * an HttpResponse. Results and progress reach the operation only through MainThread::Post. The
 * mutex guards the queue, the stop flag and the life of the multi handle, while the list of active
 * transfers belongs to the thread alone. Shutdown joins the thread, and a later Submit starts a
 * new one.
 */
#include "HttpWorker.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// A long because curl_easy_setopt is variadic and reads this option as a long.
constexpr long kMaxRedirects = 5;
// Longest wait of the worker when nothing happens; libcurl's own timers and Wake() end it earlier.
constexpr int kIdlePollMs = 1000;
constexpr const char* kUserAgent = "engine-http/1.0";
// file:// lets callers read packaged files through the same path; redirects may only go to the web.
constexpr const char* kAllowedProtocols = "http,https,file";
constexpr const char* kRedirectProtocols = "http,https";

// Workers may be started again after a Shutdown, but libcurl's global setup must run once per
// process.
std::once_flag s_curlInit;

bool HasLineBreakOrNul(std::string_view text) {
    // The explicit length 3 keeps the NUL in the set; as a plain C string it would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

} // namespace

// State of one transfer, used on the worker thread only. libcurl holds raw pointers to this object
// and its error buffer, so it lives behind a unique_ptr, cannot be copied and must stay in place
// until the easy handle is gone.
struct HttpWorker::Transfer {
    std::shared_ptr<HttpOperation> op;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    // Tells FinishTransfer that a write error came from our own size limit.
    bool bodyTooLarge = false;
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first because libcurl does not copy the header list and may refer
        // to it until cleanup.
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (headers) {
            curl_slist_free_all(headers);
        }
    }

    // Appends one chunk; returning anything other than n makes libcurl abort with
    // CURLE_WRITE_ERROR. The declared length is checked before anything is stored, and the running
    // total on each chunk, since the length may be unknown. With a limit of 100, 90 held bytes
    // plus 10 pass, but 90 plus 20 fail.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        const size_t limit = t->op->Request().maxBodyBytes;
        if (t->body.empty()) {
            curl_off_t declared = -1;
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
            if (declared > 0 && static_cast<uint64_t>(declared) > limit) {
                t->bodyTooLarge = true;
                return CURL_WRITEFUNC_ERROR;
            }
            if (declared > 0) {
                // Comes after the limit check, so a declared length cannot reserve more than
                // maxBodyBytes.
                t->body.reserve(static_cast<size_t>(declared));
            }
        }
        if (t->body.size() + n > limit) {
            t->bodyTooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        t->body.insert(t->body.end(), data, data + n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string_view line(data, n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (StartsWith(line, "HTTP/")) {
            // A new status line starts a new response (after a redirect or a 100 Continue).
            t->statusLine = std::string(line);
            t->responseHeaders.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            t->responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return n;
    }

    static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t,
                          curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        if (t->op->IsCancelRequested()) {
            return 1; // aborts the transfer with CURLE_ABORTED_BY_CALLBACK
        }
        // An unknown total arrives as 0 and leaves the fraction at 0, so only the byte count
        // moves. With a known total, 25 of 100 bytes gives 0.25.
        float fraction = 0.0f;
        if (downloadTotal > 0) {
            fraction = std::min(1.0f, static_cast<float>(downloaded) / static_cast<float>(downloadTotal));
        }
        if (t->op->RaiseProgress(fraction, static_cast<uint64_t>(std::max<curl_off_t>(downloaded, 0)))) {
            // Captures the operation, not the Transfer, which may be destroyed before the main
            // thread drains its queue.
            std::shared_ptr<HttpOperation> op = t->op;
            MainThread::Post([op] { op->DeliverProgress(); });
        }
        return 0;
    }
};

HttpWorker& HttpWorker::Instance() {
    // Never destroyed: the application joins the worker with Http::Shutdown before it exits, and a static
    // destructor would run after libcurl's TLS back end may already have been torn down.
    static HttpWorker* s_instance = new HttpWorker();
    return *s_instance;
}

void HttpWorker::Submit(std::shared_ptr<HttpOperation> op) {
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
        // The worker may already have made its last pass over the queue, so an operation added now
        // could be left without a completion.
        PostCancelled(op);
        return;
    }
    // The first request, or the first after a Shutdown, starts the worker. m_multi is set before
    // the thread exists, so Run can use it without the lock.
    if (!m_thread.joinable()) {
        std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { Run(); });
    }
    m_incoming.push_back(std::move(op));
    // Ends the worker's poll at once; otherwise the request could wait up to kIdlePollMs.
    curl_multi_wakeup(m_multi);
}

// Lets a cancel take effect promptly. Holding the lock keeps Shutdown from freeing the handle
// between the check and the call, and with no worker there is nothing to wake.
void HttpWorker::Wake() {
    std::lock_guard lock(m_mutex);
    if (m_multi) {
        curl_multi_wakeup(m_multi);
    }
}

void HttpWorker::Shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            return;
        }
        m_stopping = true;
        curl_multi_wakeup(m_multi);
        // The thread is moved out so that the join happens without the lock. Run takes m_mutex on
        // every pass, so joining while holding it would deadlock.
        thread = std::move(m_thread);
    }
    thread.join();
    std::lock_guard lock(m_mutex);
    // Only after the join, because Run uses m_multi without the lock. Clearing the flag afterwards
    // lets Submit start a new worker.
    curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    m_stopping = false;
}

// Each pass takes new work, drops cancelled transfers, lets libcurl proceed, collects finished
// transfers and then sleeps in the poll. A stop request ends the loop after every queued and
// active operation has been posted as cancelled.
void HttpWorker::Run() {
    pthread_setname_np(pthread_self(), "http");
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::shared_ptr<HttpOperation>> incoming;
        bool stopping = false;
        {
            std::lock_guard lock(m_mutex);
            // Swapping empties the shared queue in one step, so callers of Submit are not held up
            // while transfers are set up.
            incoming.swap(m_incoming);
            stopping = m_stopping;
        }
        if (stopping) {
            for (auto& op : incoming) {
                PostCancelled(op);
            }
            for (auto& t : active) {
                // Handles must leave the multi handle before the Transfer destructors clean them
                // up as active goes out of scope.
                curl_multi_remove_handle(m_multi, t->easy);
                PostCancelled(t->op);
            }
            return;
        }
        for (auto& op : incoming) {
            if (op->IsCancelRequested()) {
                PostCancelled(op);
            } else {
                StartTransfer(active, std::move(op));
            }
        }
        // Catches cancels seen between calls to libcurl; OnProgress catches those that arrive
        // while it is running.
        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->op->IsCancelRequested()) {
                curl_multi_remove_handle(m_multi, (*it)->easy);
                PostCancelled((*it)->op);
                it = active.erase(it);
            } else {
                ++it;
            }
        }

        int running = 0;
        curl_multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            // Copied out now because msg is no longer valid once the handle is removed below.
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it =
                std::find_if(active.begin(), active.end(), [easy](const auto& t) { return t->easy == easy; });
            if (it == active.end()) {
                continue;
            }
            std::unique_ptr<Transfer> done = std::move(*it);
            active.erase(it);
            curl_multi_remove_handle(m_multi, easy);
            FinishTransfer(std::move(done), code);
        }
        // Returns early on socket activity, a libcurl timer or a wakeup. A wakeup sent before the
        // poll begins is kept and ends it at once, so none is lost.
        curl_multi_poll(m_multi, nullptr, 0, kIdlePollMs, nullptr);
    }
}

// Checks the request, sets up its handle and hands it to the multi handle. Every early return
// posts a completion first, and the Transfer destructor then frees whatever had been created.
void HttpWorker::StartTransfer(std::vector<std::unique_ptr<Transfer>>& active,
                               std::shared_ptr<HttpOperation> op) {
    auto t = std::make_unique<Transfer>();
    t->op = std::move(op);
    const HttpRequest& request = t->op->Request();
    auto fail = [&t](std::string error) {
        HttpResponse response;
        response.result = HttpResult::DataProcessingError;
        response.error = std::move(error);
        PostCompletion(t->op, std::move(response));
    };
    if (request.method != "GET" && request.method != "HEAD") {
        fail("Unsupported method: " + request.method);
        return;
    }
    for (const auto& [name, value] : request.headers) {
        // A line break in a header would let data smuggle extra headers into the request.
        if (name.empty() || name.find(':') != std::string::npos || HasLineBreakOrNul(name) ||
            HasLineBreakOrNul(value)) {
            // The name is cut at its first line break so that the message stays on one line.
            fail("Invalid request header: " + name.substr(0, name.find_first_of("\r\n")));
            return;
        }
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
        Log::Error("[HttpWorker::StartTransfer] curl_easy_init failed");
        HttpResponse response;
        response.result = HttpResult::ConnectionError;
        response.error = "Could not create a transfer";
        PostCompletion(t->op, std::move(response));
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kRedirectProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl reads 0 as its own default timeout, so 0 and negative values become 1 ms instead.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(request.connectTimeoutMs, 1)));
    if (request.totalTimeoutMs > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
    }
    curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
    if (t->headers) {
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    if (request.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    }
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    // The raw pointer stays valid when the unique_ptr is moved into active, since only the
    // ownership moves.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    // Progress calls are off by default; without this OnProgress would never run.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    const CURLMcode added = curl_multi_add_handle(m_multi, e);
    if (added != CURLM_OK) {
        HttpResponse response;
        response.result = HttpResult::ConnectionError;
        response.error = curl_multi_strerror(added);
        PostCompletion(t->op, std::move(response));
        return;
    }
    // Added only once libcurl has accepted the handle, so each entry in active is also in the
    // multi handle, as the removals in Run expect.
    active.push_back(std::move(t));
}

// Maps libcurl's code and the HTTP status to one result. CURLE_OK only means that the exchange
// completed: a 404 arrives that way and becomes ProtocolError here.
void HttpWorker::FinishTransfer(std::unique_ptr<Transfer> t, CURLcode code) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    response.headers = std::move(t->responseHeaders);

    switch (code) {
    case CURLE_OK:
        if (status >= 400) {
            response.result = HttpResult::ProtocolError;
            response.error = t->statusLine.empty() ? Format("HTTP status {0}", status) : t->statusLine;
        } else {
            response.result = HttpResult::Success;
        }
        break;
    case CURLE_OPERATION_TIMEDOUT:
        response.result = HttpResult::Timeout;
        break;
    // Comes from OnProgress returning 1 after a cancel request.
    case CURLE_ABORTED_BY_CALLBACK:
        response.result = HttpResult::Cancelled;
        break;
    case CURLE_WRITE_ERROR:
        response.result = t->bodyTooLarge ? HttpResult::DataProcessingError : HttpResult::ConnectionError;
        break;
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_FILESIZE_EXCEEDED:
        response.result = HttpResult::DataProcessingError;
        break;
    default:
        // Includes a body that ended before its Content-Length (CURLE_PARTIAL_FILE): the connection broke.
        response.result = HttpResult::ConnectionError;
        break;
    }

    if (code != CURLE_OK) {
        if (response.result == HttpResult::Cancelled) {
            response.error = kCancelledText;
        } else if (t->bodyTooLarge) {
            response.error =
                Format("Response body exceeds the limit of {0} bytes", t->op->Request().maxBodyBytes);
        } else {
            // The buffer holds the more specific message but may be empty, in which case the
            // general text for the code is used.
            response.error = t->errorBuffer[0] != '\0' ? Trim(t->errorBuffer) : curl_easy_strerror(code);
        }
    }
    // A partial body is never handed out; an error page's body is (callers may want its text).
    if (response.result == HttpResult::Success || response.result == HttpResult::ProtocolError) {
        response.body = std::move(t->body);
    }
    PostCompletion(t->op, std::move(response));
}

void HttpWorker::PostCompletion(const std::shared_ptr<HttpOperation>& op, HttpResponse response) {
    // The captured pointer keeps the operation alive until the main thread runs this, even if the
    // caller has dropped its own. The lambda is mutable so that the response can be moved out.
    MainThread::Post([op, response = std::move(response)]() mutable { op->Complete(std::move(response)); });
}

void HttpWorker::PostCancelled(const std::shared_ptr<HttpOperation>& op) {
    HttpResponse response;
    response.result = HttpResult::Cancelled;
    response.error = kCancelledText;
    PostCompletion(op, std::move(response));
}

} // namespace engine
