#pragma once
// One process per data folder. Two processes on one folder would each load the preference store and the
// saves, then overwrite each other's writes; the second one must stop instead. The lock is an advisory flock
// on <folder>/instance.lock, held while the object lives; the kernel drops it when the process ends in any
// way (SIGKILL included), so a lock file left behind never blocks the next start.
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class DataFolderLock {
public:
    enum class State : uint8_t {
        Held,        // this process owns the folder
        Busy,        // another process holds the lock
        Unavailable, // no lock could be taken (no lock file, a file system without locks): nothing is held
    };
    static constexpr const char* kFileName = "instance.lock";

    // Never blocks. Message(): "another instance is using data folder <folder>" when busy, the reason when
    // unavailable.
    static DataFolderLock Acquire(const std::string& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    State GetState() const { return m_state; }
    const std::string& Message() const { return m_message; }
    // Lets the folder go before the object dies.
    void Release();

private:
    DataFolderLock(State state, int fd, std::string message)
        : m_state(state), m_fd(fd), m_message(std::move(message)) {}
    State m_state;
    int m_fd;
    std::string m_message;
};

} // namespace engine
