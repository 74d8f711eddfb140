#pragma once
// The process around a runtime: data folder, log file, preference store, resources, clock, the window (or the
// offscreen target), the frame loop and the quit conditions of the command line.
#include <functional>
#include <memory>

#include "engine/app/AppOptions.h"

namespace engine {

class Runtime;
class PreferenceStore;

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;

    // Everything up to the first frame. False (with a log line) when the process cannot run.
    bool Init();
    // Frames until a quit condition or a quit request; the exit code.
    int Run();

    const AppOptions& Options() const { return m_options; }
    Runtime& GetRuntime();
    PreferenceStore& Preferences();

    // Called once per frame before the frame is stepped (test drivers, demos).
    void SetBeforeFrame(std::function<void(long long frame)> fn) { m_beforeFrame = std::move(fn); }

    // Asks the loop to stop after the current frame (thread- and signal-safe).
    static void RequestQuitFromAnyThread();

private:
    struct Impl;
    AppOptions m_options;
    std::unique_ptr<Impl> m_impl;
    std::function<void(long long)> m_beforeFrame;
};

} // namespace engine
