#pragma once
// The one background writer of the stand-ins' record files (the analytics services' JSON lines, the
// notification record). The callers never wait for the disk: a call only takes a lock, queues and wakes the
// writer thread, which writes in the order of the calls.
//
// Buffered lines (the events service's own buffer) stay in memory until their file is flushed, or until
// they have waited kMaxBufferedSeconds (the service's own sending schedule), or until the process ends. The
// thread starts with the first call and ends, after writing everything still queued or buffered, when the
// process's statics go away; a killed process loses what was still only buffered, as a real service would.
#include <string>

namespace platform::detail {

class RecordWriter {
public:
    static constexpr double kMaxBufferedSeconds = 5.0;

    static RecordWriter& Instance();

    // Appends one line (a newline is added) now. Any thread.
    void Append(const std::string& path, std::string line);
    // Appends one line to the file's buffer; it is written with the buffer.
    void AppendBuffered(const std::string& path, std::string line);
    // Writes the file's buffer now (the buffer's own order, after what was queued before).
    void FlushBuffered(const std::string& path);
    // Replaces the whole file atomically (written to a temporary file and renamed).
    void Replace(const std::string& path, std::string text);
    // Blocks until everything queued and buffered so far is on disk (tests, a clean shutdown).
    void WaitIdle();

    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

private:
    RecordWriter();
    struct State;
    State* m_state;
};

} // namespace platform::detail
