#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct ListenerEntry {
    uint64_t id;
    Log::Listener fn;
};

struct LogState {
    std::mutex sinkMutex;
    std::mutex listenerMutex;
    std::vector<ListenerEntry> listeners;
    uint64_t nextId = 1;
    bool toStderr = true;
    FILE* file = nullptr;
    LogType minimum = LogType::Log;
};

LogState& State() {
    static LogState* s = new LogState(); // never destroyed: logging may happen during static teardown
    return *s;
}

thread_local int t_depth = 0; // a listener that logs must not recurse forever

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

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    if (static_cast<int>(type) >= static_cast<int>(s.minimum)) {
        std::lock_guard lock(s.sinkMutex);
        const char* prefix = type == LogType::Log       ? ""
                             : type == LogType::Warning ? "W: "
                             : type == LogType::Error   ? "E: "
                                                        : "X: ";
        if (s.toStderr) {
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        }
        if (s.file) {
            std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
            std::fflush(s.file);
        }
    }
    if (t_depth > 0) {
        return;
    }
    std::vector<ListenerEntry> copy;
    {
        std::lock_guard lock(s.listenerMutex);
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

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.sinkMutex);
    if (s.file) {
        std::fclose(s.file);
    }
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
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
