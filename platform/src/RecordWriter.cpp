/*
 * Queues file writes under one mutex and carries them out on a single background thread, in queue
 * order. Direct appends and replacements become jobs at once; buffered lines gather per path and
 * become one append job when flushed, when they reach the age limit, in WaitIdle or at
 * destruction. The thread swaps the whole queue out under the lock and writes it with the lock
 * released, so callers do not wait for the disk. One condition variable wakes the thread; the
 * other tells WaitIdle that nothing is queued or being written.
 */
#include "RecordWriter.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/io/FileSystem.h"

namespace platform::detail {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Job {
    enum class Kind { Append, Replace };
    Kind kind = Kind::Append;
    std::string path;
    std::string text; // whole lines, each ending in a newline, or the whole file
};

struct Buffer {
    // firstAt belongs to the first line and later lines do not move it, so a steady stream of
    // lines cannot put off the write.
    std::string text;
    SteadyClock::time_point firstAt;
};

// "a/b.jsonl" gives "a"; a bare name gives an empty string, on which Write skips creating a
// folder.
std::string ParentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Runs on the writer thread without the lock, so it must touch nothing but its job.
void Write(const Job& job) {
    const std::string parent = ParentOf(job.path);
    if (!parent.empty()) {
        engine::FileSystem::CreateDirectory(parent);
    }
    if (job.kind == Job::Kind::Replace) {
        engine::FileSystem::WriteAllText(job.path, job.text);
        return;
    }
    if (FILE* f = std::fopen(job.path.c_str(), "a")) {
        std::fwrite(job.text.data(), 1, job.text.size(), f);
        std::fclose(f);
    }
}

} // namespace

struct RecordWriter::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::map<std::string, Buffer> buffers;
    // True while a batch has left the queue but is not yet written; without it WaitIdle would take
    // the empty queue for finished work.
    bool busy = false;
    bool stop = false;
    std::thread thread;

    // Under the lock.
    void QueueBuffer(std::map<std::string, Buffer>::iterator it) {
        // The path is copied and the text moved out before erase destroys the map entry that holds
        // both.
        jobs.push_back({Job::Kind::Append, it->first, std::move(it->second.text)});
        buffers.erase(it);
    }
    void QueueAllBuffers() {
        while (!buffers.empty()) {
            QueueBuffer(buffers.begin());
        }
    }
    void QueueDueBuffers(SteadyClock::time_point now) {
        const auto limit = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(kMaxBufferedSeconds));
        for (auto it = buffers.begin(); it != buffers.end();) {
            // The successor is taken first because QueueBuffer erases the entry and so invalidates
            // its iterator.
            auto next = std::next(it);
            if (now - it->second.firstAt >= limit) {
                QueueBuffer(it);
            }
            it = next;
        }
    }
    std::optional<SteadyClock::time_point> EarliestDeadline() const {
        std::optional<SteadyClock::time_point> earliest;
        const auto limit = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(kMaxBufferedSeconds));
        for (const auto& [path, buffer] : buffers) {
            // Buffers begun at 10 s and 12 s with a limit of 5 s give 15 s.
            if (!earliest || buffer.firstAt + limit < *earliest) {
                earliest = buffer.firstAt + limit;
            }
        }
        return earliest;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            QueueDueBuffers(SteadyClock::now());
            if (jobs.empty()) {
                // Stop counts only once the queue is empty, so the jobs queued by the destructor
                // are still written.
                if (stop) {
                    return;
                }
                idle.notify_all();
                if (auto deadline = EarliestDeadline()) {
                    wake.wait_until(lock, *deadline);
                } else {
                    wake.wait(lock);
                }
                // Both waits can end early or without cause, so the due buffers and the queue are
                // looked at afresh.
                continue;
            }
            std::deque<Job> batch;
            batch.swap(jobs);
            busy = true;
            lock.unlock();
            for (const Job& job : batch) {
                Write(job);
            }
            lock.lock();
            busy = false;
        }
    }
};

RecordWriter& RecordWriter::Instance() {
    static RecordWriter writer;
    return writer;
}

RecordWriter::RecordWriter() : m_state(new State) {
    m_state->thread = std::thread([state = m_state] { state->Run(); });
}

RecordWriter::~RecordWriter() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->QueueAllBuffers();
        m_state->stop = true;
    }
    m_state->wake.notify_all();
    // Run uses the state until it returns, so the join must come before the delete.
    m_state->thread.join();
    delete m_state;
}

void RecordWriter::Append(const std::string& path, std::string line) {
    line.push_back('\n');
    {
        std::lock_guard lock(m_state->mutex);
        m_state->jobs.push_back({Job::Kind::Append, path, std::move(line)});
    }
    m_state->wake.notify_one();
}

void RecordWriter::AppendBuffered(const std::string& path, std::string line) {
    line.push_back('\n');
    bool first = false;
    {
        std::lock_guard lock(m_state->mutex);
        auto [it, inserted] = m_state->buffers.try_emplace(path);
        if (inserted) {
            it->second.firstAt = SteadyClock::now();
            first = true;
        }
        it->second.text += line;
    }
    if (first) {
        // Later lines leave the deadline as it was, so they need no wake-up.
        m_state->wake.notify_one(); // a new deadline to wait for
    }
}

void RecordWriter::FlushBuffered(const std::string& path) {
    {
        std::lock_guard lock(m_state->mutex);
        auto it = m_state->buffers.find(path);
        if (it == m_state->buffers.end()) {
            return;
        }
        m_state->QueueBuffer(it);
    }
    m_state->wake.notify_one();
}

void RecordWriter::Replace(const std::string& path, std::string text) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->jobs.push_back({Job::Kind::Replace, path, std::move(text)});
    }
    m_state->wake.notify_one();
}

void RecordWriter::WaitIdle() {
    std::unique_lock lock(m_state->mutex);
    m_state->QueueAllBuffers();
    m_state->wake.notify_one();
    // Waiting releases the mutex, which lets the thread take the jobs just queued.
    m_state->idle.wait(lock, [this] { return m_state->jobs.empty() && !m_state->busy; });
}

} // namespace platform::detail
