#pragma once
// An exclusive advisory lock (flock) on a file, held for the object's lifetime. It serialises processes and
// threads alike, since each lock has its own open file description.
#include <string>

namespace platform::detail {

class FileLock {
public:
    // Blocks until the lock is held; creates the lock file when missing.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool IsHeld() const { return m_held; }
    // strerror text of the failure when not held.
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    bool m_held = false;
    std::string m_error;
};

} // namespace platform::detail
