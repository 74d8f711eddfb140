#pragma once
// Logging with the "[Class::Method] text" convention. Listeners may be called from any thread, so a
// listener must only queue work (never touch objects).
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType : uint8_t { Log, Warning, Error, Exception };

const char* LogTypeName(LogType type);

class Log {
public:
    using Listener = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Returns an id for RemoveListener. Safe from any thread.
    static uint64_t AddListener(Listener listener);
    static void RemoveListener(uint64_t id);

    // Sinks: standard error (on by default) and an optional file (appended, flushed per line). Each file line
    // starts with its UTC time ("2026-12-26T08:47:33.120Z "); the rest is the line standard error gets. A
    // file that passes its capacity moves to <path>.1 (the older one to <path>.2, and so on, keeping the
    // given number of old files) and writing goes on in a new one. False (with the reason in `error`) when
    // the file cannot be opened.
    static constexpr uint64_t kDefaultFileCapacity = 4 * 1024 * 1024;
    static constexpr int kDefaultKeptFiles = 2;
    static void SetStderrEnabled(bool enabled);
    static bool OpenFile(const std::string& path, std::string* error = nullptr);
    static void CloseFile();
    // Takes effect at the next line written; 0 old files: a full file starts over empty.
    static void SetFileCapacity(uint64_t bytes, int keptOldFiles = kDefaultKeptFiles);
    // Lowest type written to the sinks (listeners always get everything).
    static void SetMinimumType(LogType type);
};

// Runs `f`; an exception it throws is logged as an exception (its message) instead of ending the frame loop.
template <class F> void RunLoggingExceptions(F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception");
    }
}

} // namespace engine
