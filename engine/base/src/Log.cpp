/*
 * Writes messages to standard error and to an optional file, then passes them to the registered
 * listeners. The four shorthand calls all go through Log::Write, which runs the sinks under
 * sinkMutex, copies the listeners under listenerMutex, and calls them with neither lock held. A
 * line that would take the file past its capacity first rotates it into numbered old files. The
 * minimum type filters the sinks only; listeners get messages of every type.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace engine {
namespace {

struct ListenerEntry {
    uint64_t id;
    Log::Listener fn;
};

// sinkMutex covers the file and its limits, listenerMutex the listeners and nextId. No function
// here holds both at once, so there is no lock order to keep.
struct LogState {
    std::mutex sinkMutex;
    std::mutex listenerMutex;
    std::vector<ListenerEntry> listeners;
    uint64_t nextId = 1;
    bool toStderr = true;
    FILE* file = nullptr;
    std::string filePath;
    uint64_t fileSize = 0; // bytes in the current file, as far as this process knows
    uint64_t capacity = Log::kDefaultFileCapacity;
    int keptFiles = Log::kDefaultKeptFiles;
    LogType minimum = LogType::Log;
};

LogState& State() {
    static LogState* s = new LogState(); // never destroyed: logging may happen during static teardown
    return *s;
}

thread_local int t_depth = 0; // a listener that logs must not recurse forever

constexpr const char* kAppendMode = "ae"; // "e": the descriptor is not inherited by child processes
constexpr const char* kTruncateMode = "we";
constexpr size_t kTimeStampSize = 96; // room for any int the format could print

// "2026-12-26T08:47:33.120Z " (the wall clock, not the game's injectable one: log lines are for people).
std::string UtcStamp() {
    using namespace std::chrono;
    const int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Rounds down also before 1970, which keeps milli within 0 to 999: ms = -1 gives second -1 and
    // milli 999.
    const time_t seconds = static_cast<time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    const int milli = static_cast<int>(ms - static_cast<int64_t>(seconds) * 1000);
    std::tm t{};
    gmtime_r(&seconds, &t);
    char out[kTimeStampSize];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, milli);
    return out;
}

std::string OldFile(const std::string& path, int index) {
    return path + "." + std::to_string(index);
}

// Under sinkMutex. The full file becomes <path>.1 after shifting the older ones up; the oldest falls off. A
// file that cannot be moved is emptied instead, so the size stays bounded either way.
void RotateLocked(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    bool moved = false;
    if (s.keptFiles > 0) {
        // Highest index first, so no file is overwritten before it has moved: with three kept, .2
        // becomes .3, .1 becomes .2, then the current file becomes .1. Renames of files that do
        // not exist yet simply fail, so their results are ignored.
        for (int i = s.keptFiles - 1; i >= 1; --i) {
            std::rename(OldFile(s.filePath, i).c_str(), OldFile(s.filePath, i + 1).c_str());
        }
        moved = std::rename(s.filePath.c_str(), OldFile(s.filePath, 1).c_str()) == 0;
    }
    // If this fails, file stays null and messages skip the file sink until OpenFile is called
    // again.
    s.file = std::fopen(s.filePath.c_str(), moved ? kAppendMode : kTruncateMode);
    s.fileSize = 0;
}

void WriteFileLocked(LogState& s, const char* prefix, std::string_view message) {
    std::string line = UtcStamp();
    line += prefix;
    line += message;
    line += '\n';
    // The test for a nonempty file lets a line longer than the capacity into an empty file whole;
    // rotating would not make it fit.
    if (s.fileSize > 0 && s.fileSize + line.size() > s.capacity) {
        RotateLocked(s);
        if (!s.file) {
            return;
        }
    }
    s.fileSize += std::fwrite(line.data(), 1, line.size(), s.file);
    // Flushed line by line, so the last messages are in the file even if the process aborts right
    // after.
    std::fflush(s.file);
}

} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Log:
        return "Log";
    case LogType::Warning:
        return "Warning";
    case LogType::Error:
        return "Error";
    case LogType::Exception:
        return "Exception";
    }
    return "?";
}

void Log::Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

// The stack trace goes to the listeners only; neither sink writes it.
void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    if (static_cast<int>(type) >= static_cast<int>(s.minimum)) {
        std::lock_guard lock(s.sinkMutex);
        const char* prefix = type == LogType::Log       ? ""
                             : type == LogType::Warning ? "W: "
                             : type == LogType::Error   ? "E: "
                                                        : "X: ";
        if (s.toStderr) {
            // A string_view need not end in a null character, so the length is passed along.
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        }
        if (s.file) {
            WriteFileLocked(s, prefix, message);
        }
    }
    // What a listener logs has already reached the sinks above; only the listeners are skipped.
    if (t_depth > 0) {
        return;
    }
    std::vector<ListenerEntry> copy;
    {
        std::lock_guard lock(s.listenerMutex);
        // Calling from a copy lets a listener add or remove listeners without deadlocking on this
        // mutex. In turn, a listener removed meanwhile on another thread can still get this
        // message.
        copy = s.listeners;
    }
    struct DepthGuard { // a listener that throws must not leave this thread's listeners switched off
        DepthGuard() { ++t_depth; }
        ~DepthGuard() { --t_depth; }
    } guard;
    for (auto& entry : copy) {
        entry.fn(message, stackTrace, type);
    }
}

uint64_t Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.listenerMutex);
    // Ids start at 1 and are not reused, so removing one twice cannot hit a later listener.
    uint64_t id = s.nextId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void Log::RemoveListener(uint64_t id) {
    LogState& s = State();
    std::lock_guard lock(s.listenerMutex);
    std::erase_if(s.listeners, [id](const ListenerEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().sinkMutex);
    State().toStderr = enabled;
}

bool Log::OpenFile(const std::string& path, std::string* error) {
    LogState& s = State();
    std::lock_guard lock(s.sinkMutex);
    // The old file is closed first, so a failed open leaves no file sink at all.
    if (s.file) {
        std::fclose(s.file);
    }
    s.filePath = path;
    s.fileSize = 0;
    s.file = std::fopen(path.c_str(), kAppendMode);
    if (!s.file) {
        if (error) {
            struct stat st {};
            *error = ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "is a directory"
                                                                           : std::strerror(errno);
        }
        return false;
    }
    if (struct stat st{}; ::fstat(fileno(s.file), &st) == 0) {
        s.fileSize = static_cast<uint64_t>(st.st_size); // a file left full by the last run rotates first
    }
    return true;
}

void Log::SetFileCapacity(uint64_t bytes, int keptOldFiles) {
    LogState& s = State();
    std::lock_guard lock(s.sinkMutex);
    s.capacity = bytes;
    // With 0 kept files rotation empties the full file in place.
    s.keptFiles = keptOldFiles < 0 ? 0 : keptOldFiles;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.sinkMutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

void Log::SetMinimumType(LogType type) {
    std::lock_guard lock(State().sinkMutex);
    State().minimum = type;
}

} // namespace engine
