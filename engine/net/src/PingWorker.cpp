/*
 * Runs pings one after another on a single background thread. Submit stamps a deadline, starts the
 * thread if needed and queues the job; Run takes jobs in order, lets Execute resolve the host and
 * exchange an ICMP echo, and posts the outcome to the main thread. m_mutex guards the queue and
 * the stop flag and is not held while a ping runs. Shutdown cancels what is queued or waiting for
 * a reply, and a later Submit starts a new thread.
 */
#include "PingWorker.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// How often a ping waiting for its reply looks for a cancellation or a shutdown.
constexpr int kCancelCheckMs = 20;
constexpr size_t kPayloadBytes = 24;
constexpr size_t kHeaderBytes = 8; // type, code, checksum, identifier, sequence
constexpr uint8_t kEchoRequestV4 = 8;
constexpr uint8_t kEchoReplyV4 = 0;
constexpr uint8_t kEchoRequestV6 = 128;
constexpr uint8_t kEchoReplyV6 = 129;

std::atomic<uint16_t> s_sequence{0};
std::atomic<bool> s_unavailableLogged{false};

// Closes the descriptor on every way out.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

struct AddressList {
    addrinfo* list = nullptr;
    ~AddressList() {
        if (list) {
            ::freeaddrinfo(list);
        }
    }
};

// Ones' complement of the ones' complement sum of big-endian 16-bit words; an odd last byte counts
// as a high byte. The checksum bytes in the data must still be zero.
uint16_t Checksum(const uint8_t* data, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    }
    if (size % 2) {
        sum += static_cast<uint32_t>(data[size - 1] << 8);
    }
    // One fold can carry again: 0x2FFFF becomes 0x10001, then 0x0002.
    while (sum >> 16) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<uint16_t>(~sum);
}

} // namespace

PingWorker& PingWorker::Instance() {
    // Never destroyed, like the HTTP worker: Ping::Shutdown joins the thread before exit.
    static PingWorker* s_instance = new PingWorker();
    return *s_instance;
}

void PingWorker::Submit(std::shared_ptr<PingOperation> op) {
    // The clock starts here, so time spent queued behind other pings uses up the timeout. A
    // negative timeout counts as 0 and ends as Timeout.
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(op->m_timeoutMs, 0));
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
        PostCompletion(op, {PingResult::Cancelled, -1});
        return;
    }
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] { Run(); });
    }
    m_jobs.push_back({std::move(op), deadline});
    m_wake.notify_one();
}

void PingWorker::Shutdown() {
    std::thread thread;
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) {
            return;
        }
        m_stopping = true;
        // Taking the handle out under the lock lets a second Shutdown return early. The join must
        // happen unlocked, because Run and IsStopping need m_mutex to finish.
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    thread.join();
    std::lock_guard lock(m_mutex);
    // Cleared only after the join; until then Submit cancels new pings instead of starting a
    // second thread.
    m_stopping = false;
}

bool PingWorker::IsStopping() {
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

void PingWorker::Run() {
    pthread_setname_np(pthread_self(), "ping");
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping is checked before the queue, so pending jobs are completed as Cancelled
            // rather than run.
            if (m_stopping) {
                for (const Job& pending : m_jobs) {
                    PostCompletion(pending.op, {PingResult::Cancelled, -1});
                }
                m_jobs.clear();
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        PostCompletion(job.op, Execute(job));
    }
}

PingWorker::Outcome PingWorker::Execute(const Job& job) {
    if (job.op->IsCancelRequested()) {
        return {PingResult::Cancelled, -1};
    }
    if (Clock::now() >= job.deadline) {
        return {PingResult::Timeout, -1};
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    AddressList addresses;
    if (::getaddrinfo(job.op->Host().c_str(), nullptr, &hints, &addresses.list) != 0 || !addresses.list) {
        return {PingResult::HostNotFound, -1};
    }
    // IPv4 first: it is the family the ping permission is most often granted for.
    const addrinfo* target = nullptr;
    for (const addrinfo* a = addresses.list; a; a = a->ai_next) {
        if (a->ai_family == AF_INET && !target) {
            target = a;
        }
    }
    // Runs only when no IPv4 address was found, and stops at the first IPv6 one.
    for (const addrinfo* a = addresses.list; a && !target; a = a->ai_next) {
        if (a->ai_family == AF_INET6) {
            target = a;
        }
    }
    if (!target) {
        return {PingResult::HostNotFound, -1};
    }
    const bool v6 = target->ai_family == AF_INET6;

    Socket sock;
    sock.fd =
        ::socket(target->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, v6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP});
    if (sock.fd < 0) {
        if (!s_unavailableLogged.exchange(true)) {
            Log::Info(std::string("[Ping::Send] ICMP datagram sockets are not available: ") +
                      std::strerror(errno));
        }
        return {PingResult::Unavailable, -1};
    }

    // Wraps from 65535 to 0. It is sent high byte first: 258 goes out as 1, 2.
    const uint16_t sequence = s_sequence.fetch_add(1);
    std::array<uint8_t, kHeaderBytes + kPayloadBytes> packet{};
    packet[0] = v6 ? kEchoRequestV6 : kEchoRequestV4;
    packet[6] = static_cast<uint8_t>(sequence >> 8);
    packet[7] = static_cast<uint8_t>(sequence & 0xFF);
    for (size_t i = 0; i < kPayloadBytes; ++i) {
        packet[kHeaderBytes + i] = static_cast<uint8_t>('a' + i);
    }
    // Must come after the payload is filled, since the sum covers the whole packet.
    if (!v6) { // the kernel fills in the identifier and, for ICMPv6, the checksum
        const uint16_t sum = Checksum(packet.data(), packet.size());
        packet[2] = static_cast<uint8_t>(sum >> 8);
        packet[3] = static_cast<uint8_t>(sum & 0xFF);
    }

    // Taken after the lookup, so the reported time leaves out name resolution.
    const auto sent = Clock::now();
    if (::sendto(sock.fd, packet.data(), packet.size(), 0, target->ai_addr, target->ai_addrlen) < 0) {
        return {PingResult::Unreachable, -1};
    }
    const uint8_t replyType = v6 ? kEchoReplyV6 : kEchoReplyV4;
    // Replies that do not match this sequence, such as a late echo, are dropped and the wait goes
    // on until the deadline.
    for (;;) {
        if (job.op->IsCancelRequested() || IsStopping()) {
            return {PingResult::Cancelled, -1};
        }
        const auto now = Clock::now();
        if (now >= job.deadline) {
            return {PingResult::Timeout, -1};
        }
        // Rounded up so that 0.4 ms left waits 1 ms instead of polling with 0 in a tight loop.
        // With 500 ms left, the wait is cut to 20.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(job.deadline - now).count();
        pollfd pfd{sock.fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left, kCancelCheckMs)));
        // A wait that ran out goes back to the cancel and deadline checks above.
        if (ready <= 0) {
            continue;
        }
        std::array<uint8_t, 1500> reply{};
        const ssize_t n = ::recv(sock.fd, reply.data(), reply.size(), 0);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            return {PingResult::Unreachable, -1};
        }
        // Datagram ICMP sockets hand over the ICMP message without the IP header, and only replies to
        // this socket's identifier.
        if (static_cast<size_t>(n) >= kHeaderBytes && reply[0] == replyType && reply[6] == packet[6] &&
            reply[7] == packet[7]) {
            // Whole milliseconds, rounded down: a reply after 0.7 ms reports 0.
            const auto rtt =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
            return {PingResult::Success, static_cast<int>(rtt)};
        }
    }
}

void PingWorker::PostCompletion(const std::shared_ptr<PingOperation>& op, Outcome outcome) {
    // The lambda holds its own reference, keeping the operation alive until Complete has run even
    // if the caller dropped it.
    MainThread::Post([op, outcome] { op->Complete(outcome.result, outcome.timeMs); });
}

} // namespace engine
