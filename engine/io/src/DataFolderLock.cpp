#include "engine/io/DataFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

#include "engine/io/FileSystem.h"

namespace engine {
namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// The holder's process id, for whoever looks at the file; the lock itself is the flock, not the content.
void WritePid(int fd) {
    const std::string pid = std::to_string(static_cast<long long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

} // namespace

DataFolderLock DataFolderLock::Acquire(const std::string& folder) {
    const std::string path = FileSystem::Combine(folder, kFileName);
    // O_CLOEXEC: a child process must not inherit the lock and keep the folder busy after this one is gone.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return DataFolderLock(State::Unavailable, -1, path + ": " + ErrnoText(errno));
    }
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            return DataFolderLock(State::Busy, -1, "another instance is using data folder " + folder);
        }
        return DataFolderLock(State::Unavailable, -1, path + ": " + ErrnoText(err));
    }
    WritePid(fd);
    return DataFolderLock(State::Held, fd, {});
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_state(other.m_state), m_fd(other.m_fd), m_message(std::move(other.m_message)) {
    other.m_fd = -1;
    other.m_state = State::Unavailable;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        m_state = other.m_state;
        m_fd = other.m_fd;
        m_message = std::move(other.m_message);
        other.m_fd = -1;
        other.m_state = State::Unavailable;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    if (m_fd >= 0) {
        ::close(m_fd); // closing the only descriptor drops the flock
        m_fd = -1;
        m_state = State::Unavailable;
    }
}

} // namespace engine
