/*
 * Opens the lock file and waits for an exclusive flock in the constructor, then unlocks and closes
 * in the destructor; on failure the object exists but is not held, and carries the error text.
 */
#include "FileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::detail {

FileLock::FileLock(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        m_error = std::strerror(errno);
        return;
    }
    int result;
    // A signal can interrupt the wait; that is no failure, so the wait starts again.
    do {
        result = ::flock(m_fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        m_error = std::strerror(errno);
        return;
    }
    m_held = true;
}

FileLock::~FileLock() {
    if (m_fd >= 0) {
        if (m_held) {
            ::flock(m_fd, LOCK_UN);
        }
        ::close(m_fd);
    }
}

} // namespace platform::detail
